#pragma once

#include <optional>
#include <string_view>

namespace Platform::Eos {

// The result codes the online services answer with. Their names are what
// callers log and match on ("NotFound", "LobbyTooManyPlayers", ...), so
// ToString gives exactly the enumerator's name.
enum class Result : int {
    Success = 0,
    NoConnection,
    InvalidCredentials,
    InvalidUser,
    InvalidAuth,
    AccessDenied,
    InvalidParameters,
    InvalidState,
    NotFound,
    DuplicateNotAllowed,
    TimedOut,
    LimitExceeded,
    NotImplemented,
    UnexpectedError,
    LobbyNotOwner,
    LobbyTooManyPlayers,
};

std::string_view ToString(Result result);
std::optional<Result> ResultFromString(std::string_view name);

}  // namespace Platform::Eos
