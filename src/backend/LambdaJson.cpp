/*
 * Reads and writes JSON texts for the backend client. TryParseJson is the silent, strict reader;
 * StringToJson builds on it, logs failures and decides whether unreadable text gives no value or a
 * marker object that HasRawErrorContent can recognise.
 */
#include "backend/LambdaJson.h"

#include <nlohmann/json.hpp>

#include "backend/LambdaLog.h"
#include "backend/LogRedaction.h"

namespace Hobnook::Backend {

std::string LambdaJson::Write(const Json& value) {
    // Replacing invalid UTF-8 keeps a log line or request from throwing on a
    // malformed text that came from outside.
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<Json> LambdaJson::TryParseJson(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The last two arguments mean no callback and no exceptions, so malformed text comes back as a
    // discarded value, which must be turned into an empty optional here.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Json> LambdaJson::StringToJson(std::string_view text) {
    if (text.empty()) {
        LambdaLog::Error("StringToJSON: Input data is empty.");
        return std::nullopt;
    }
    if (std::optional<Json> parsed = TryParseJson(text)) {
        return parsed;
    }
    // Both log lines below use this sanitised copy, while the marker keeps the received text
    // unchanged.
    const std::string sanitized = LogRedaction::SanitizeResponseBodyForLog(text);
    LambdaLog::Error("StringToJSON: Cannot parse JSON: " + sanitized);
    // Only the first character decides: "{broken" gives no value, " {broken" gives the marker.
    if (text.front() == '{' || text.front() == '[') {
        return std::nullopt;
    }
    LambdaLog::Error("StringToJSON: Response does not appear to be JSON. Raw: " + sanitized);
    Json marker = Json::object();
    marker[RawErrorContentKey] = std::string(text);
    return marker;
}

bool LambdaJson::HasRawErrorContent(const Json* value) {
    return value != nullptr && value->is_object() && value->contains(RawErrorContentKey);
}

}  // namespace Hobnook::Backend
