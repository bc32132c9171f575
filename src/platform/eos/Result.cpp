/*
 * Turns result codes into names and back by searching one table, so the two directions cannot
 * disagree.
 */
#include "platform/eos/Result.h"

#include <array>
#include <utility>

namespace Platform::Eos {
namespace {

// A new enumerator needs a row here and a larger size. With too few rows the spare entries would
// be Success with an empty name, and an empty string would then be read as Success.
constexpr std::array<std::pair<Result, std::string_view>, 16> ResultNames = {{
    {Result::Success, "Success"},
    {Result::NoConnection, "NoConnection"},
    {Result::InvalidCredentials, "InvalidCredentials"},
    {Result::InvalidUser, "InvalidUser"},
    {Result::InvalidAuth, "InvalidAuth"},
    {Result::AccessDenied, "AccessDenied"},
    {Result::InvalidParameters, "InvalidParameters"},
    {Result::InvalidState, "InvalidState"},
    {Result::NotFound, "NotFound"},
    {Result::DuplicateNotAllowed, "DuplicateNotAllowed"},
    {Result::TimedOut, "TimedOut"},
    {Result::LimitExceeded, "LimitExceeded"},
    {Result::NotImplemented, "NotImplemented"},
    {Result::UnexpectedError, "UnexpectedError"},
    {Result::LobbyNotOwner, "LobbyNotOwner"},
    {Result::LobbyTooManyPlayers, "LobbyTooManyPlayers"},
}};

}  // namespace

std::string_view ToString(Result result) {
    for (const auto& [value, name] : ResultNames) {
        if (value == result) {
            return name;
        }
    }
    // A value without a row reads as UnexpectedError.
    return "UnexpectedError";
}

// The match is exact, so "notfound" gives nullopt.
std::optional<Result> ResultFromString(std::string_view name) {
    for (const auto& [value, text] : ResultNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Platform::Eos
