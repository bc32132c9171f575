#include "backend/LogRedaction.h"

#include <nlohmann/json.hpp>

#include "backend/TextRules.h"

namespace Hobnook::Backend {

namespace {

Json Redact(const Json& value);

// A reply may carry its payload as JSON text inside a string ("body"); such
// text is redacted like the object it holds, so its secrets stay hidden.
// A web address keeps its place and path but never its query: a presigned
// storage address carries its signature there.
bool IsWebAddress(std::string_view text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

Json RedactString(const Json& value) {
    const std::string& text = value.get_ref<const std::string&>();
    if (IsWebAddress(text)) {
        const std::size_t query = text.find_first_of("?#");
        return query == std::string::npos ? value : Json(text.substr(0, query) + "?" + LogRedaction::Redacted);
    }
    std::optional<Json> inner = LambdaJson::TryParseJson(text);
    if (!inner || !(inner->is_object() || inner->is_array())) {
        return value;
    }
    return Json(LambdaJson::Write(Redact(*inner)));
}

Json Redact(const Json& value) {
    if (value.is_object()) {
        Json copy = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            copy[it.key()] =
                LogRedaction::IsSensitiveLogKey(it.key()) ? Json(LogRedaction::Redacted) : Redact(it.value());
        }
        return copy;
    }
    if (value.is_array()) {
        Json copy = Json::array();
        for (const Json& element : value) {
            copy.push_back(Redact(element));
        }
        return copy;
    }
    if (value.is_string()) {
        return RedactString(value);
    }
    return value;
}

// A player's invite code is handed out by the player, never by the log.
bool IsInviteCodeKey(std::string_view lower) {
    return lower == "mycode" || lower == "referralcode" || lower == "invitecode";
}

bool IsNullWord(std::string_view text) {
    return TextRules::EqualsIgnoringCase(TextRules::Trim(text), "null");
}

}  // namespace

bool LogRedaction::IsSensitiveLogKey(std::string_view name) {
    const std::string lower = TextRules::ToLowerAscii(name);
    return lower.find("password") != std::string::npos || lower.find("token") != std::string::npos ||
           lower.find("adminkey") != std::string::npos || lower.find("authorization") != std::string::npos ||
           lower == "secret" || IsInviteCodeKey(lower);
}

Json LogRedaction::RedactSensitiveForLog(const Json* value) {
    if (value == nullptr) {
        return Json();
    }
    return Redact(*value);
}

Json LogRedaction::SanitizeJsonStringForLog(std::string_view text) {
    if (std::optional<Json> parsed = LambdaJson::TryParseJson(text)) {
        return Redact(*parsed);
    }
    if (IsNullWord(text)) {
        return Json();
    }
    return Json(UnparseableParams);
}

std::string LogRedaction::SanitizeResponseBodyForLog(std::string_view text) {
    if (TextRules::Trim(text).empty()) {
        return "";
    }
    std::optional<Json> parsed = LambdaJson::TryParseJson(text);
    if (!parsed) {
        return IsNullWord(text) ? std::string("null") : std::string(UnparseableBody);
    }
    return LambdaJson::Write(Redact(*parsed));
}

}  // namespace Hobnook::Backend
