/*
 * Builds the JSON text of admin requests, checks typed input, reads HTTP answers and hides secrets
 * in text meant for a log. EscapeJsonString underlies all the request builders. For logs,
 * RedactJsonSecretsForLog parses the text, RedactSensitiveForLog walks the tree, and the key tests
 * decide whether a value is kept, partly shown or fully hidden. ParseHttpResponse uses that path
 * for the body of a failed answer. The functions keep no state, and bad input comes back as an Ok
 * flag with an error text or as a placeholder.
 */
#include "backend/AdminSupportRules.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "backend/TextRules.h"

namespace Hobnook::Backend {

namespace {

// The number of stars is fixed, so the stars themselves say nothing about the secret; LengthNote
// gives the length separately.
constexpr const char* Stars = "********";
constexpr const char* Ellipsis = "\xE2\x80\xA6";

// UTF-8 continuation bytes have the form 10xxxxxx. For é, stored as C3 A9, A9 masked with C0 gives
// 80 and matches, while C3 gives C0 and does not.
bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The last count code points of the text.
std::string LastCharacters(const std::string& text, std::size_t count) {
    std::size_t at = text.size();
    std::size_t taken = 0;
    while (at > 0 && taken < count) {
        --at;
        // Moves back to the lead byte so that a multi-byte character counts once and is not cut in
        // half.
        while (at > 0 && IsContinuationByte(static_cast<unsigned char>(text[at]))) {
            --at;
        }
        ++taken;
    }
    return text.substr(at);
}

std::string LengthNote(std::size_t length) {
    return " (redacted, len=" + std::to_string(length) + ")";
}

// The key must already be lower case. Three words match anywhere, so "newpassword" counts, but
// "secret" must be the whole key, so "secretx" does not.
bool IsFullySecretKey(const std::string& lowerKey) {
    return lowerKey.find("password") != std::string::npos || lowerKey.find("adminkey") != std::string::npos ||
           lowerKey.find("authorization") != std::string::npos || lowerKey == "secret";
}

// A string gives its bare content without quotes. Other values give their JSON text, so {"a":1} is
// later reported with length 7.
std::string MemberText(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return LambdaJson::Write(value);
}

// Missing, empty and all-blank input fail alike. On success Value is the trimmed text, which
// callers should use in place of their input.
AdminSupportRules::RequiredText Require(const AdminSupportRules::Text& value, const char* error) {
    AdminSupportRules::RequiredText result;
    result.Value = TextRules::Trim(value.value_or(""));
    result.Ok = !result.Value.empty();
    if (!result.Ok) {
        result.Error = error;
    }
    return result;
}

}  // namespace

std::string AdminSupportRules::EscapeJsonString(const Text& value) {
    std::string out = "\"";
    for (const char c : value.value_or("")) {
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // The cast matters where char is signed: the bytes of a UTF-8 character would be
                // negative, compare below 0x20 and be escaped one by one. With it they pass
                // through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// The params are escaped as a string and not embedded as an object, so {"uid":"a"} becomes
// "{\"uid\":\"a\"}" and the receiver has to parse twice. Whether they are valid JSON is not
// checked.
std::string AdminSupportRules::BuildRequestBody(const Text& funcName, const Text& paramsJson) {
    return "{\"function\":" + EscapeJsonString(funcName.value_or("")) +
           ",\"params\":" + EscapeJsonString(paramsJson.value_or("{}")) + "}";
}

std::string AdminSupportRules::BuildUsernameAdminParams(const Text& username, const Text& adminKey) {
    return "{\"username\":" + EscapeJsonString(username) + ",\"adminKey\":" + EscapeJsonString(adminKey) +
           "}";
}

// The level is written as given, negative numbers included; range checks such as
// TryParsePositiveInt are up to the caller.
std::string AdminSupportRules::BuildUsernameLevelAdminParams(const Text& username, int level,
                                                             const Text& adminKey) {
    return "{\"username\":" + EscapeJsonString(username) + ",\"level\":" + std::to_string(level) +
           ",\"adminKey\":" + EscapeJsonString(adminKey) + "}";
}

std::string AdminSupportRules::BuildUsernameGemsAdminParams(const Text& username, int gems,
                                                            const Text& adminKey) {
    return "{\"username\":" + EscapeJsonString(username) + ",\"gems\":" + std::to_string(gems) +
           ",\"adminKey\":" + EscapeJsonString(adminKey) + "}";
}

std::string AdminSupportRules::BuildUidAdminParams(const Text& uid, const Text& adminKey) {
    return "{\"uid\":" + EscapeJsonString(uid) + ",\"adminKey\":" + EscapeJsonString(adminKey) + "}";
}

AdminSupportRules::RequiredText AdminSupportRules::TryRequireUsername(const Text& username) {
    return Require(username, "Username is empty");
}

AdminSupportRules::RequiredText AdminSupportRules::TryRequireAdminKey(const Text& adminKey) {
    return Require(adminKey, "Admin key is empty. Enter a key or set env HN_ADMIN_KEY.");
}

AdminSupportRules::ParsedInt AdminSupportRules::TryParsePositiveInt(const Text& text,
                                                                    std::string_view fieldName) {
    ParsedInt result;
    std::string trimmed = TextRules::Trim(text.value_or(""));
    // from_chars does not accept a leading plus, so one is removed. "+7" gives 7, while "++7"
    // still fails.
    if (!trimmed.empty() && trimmed[0] == '+') {
        trimmed.erase(0, 1);
    }
    int value = 0;
    const char* first = trimmed.data();
    const char* last = trimmed.data() + trimmed.size();
    const std::from_chars_result parsed = std::from_chars(first, last, value);
    // The whole text must be consumed: "12a" and "1.5" stop early and are refused. A number beyond
    // int, such as 2147483648, sets the error code instead.
    const bool whole = !trimmed.empty() && parsed.ec == std::errc() && parsed.ptr == last &&
                       (trimmed[0] == '-' || (trimmed[0] >= '0' && trimmed[0] <= '9'));
    if (!whole) {
        result.Error = "Invalid " + std::string(fieldName);
        return result;
    }
    // Value is stored before the sign check, so "-4" returns -4 with Ok false. Callers must test
    // Ok, not Value.
    result.Value = value;
    if (value <= 0) {
        result.Error = std::string(fieldName) + " must be positive";
        return result;
    }
    result.Ok = true;
    return result;
}

// A negative keep counts as 0. "abcdef" with keep 2 gives "ab…" and a note of length 6, while
// "abc" with keep 3 gives "***".
std::string AdminSupportRules::RedactSecret(const Text& secret, int keep) {
    if (!secret || secret->empty()) {
        return "";
    }
    const std::size_t length = TextRules::Utf16Length(*secret);
    const std::size_t kept = keep < 0 ? 0 : static_cast<std::size_t>(keep);
    if (kept >= length) {
        return std::string(length, '*');
    }
    return TextRules::Utf16Prefix(*secret, kept) + Ellipsis + LengthNote(length);
}

std::string AdminSupportRules::RedactToken(const Text& token) {
    if (!token || token->empty()) {
        return "";
    }
    const std::size_t length = TextRules::Utf16Length(*token);
    // Lengths are in UTF-16 units, not bytes. A token of 15 shows only stars, and one of 16 shows
    // four characters at each end.
    if (length < MinPartlyShownTokenLength) {
        return std::string(Stars) + LengthNote(length);
    }
    return TextRules::Utf16Prefix(*token, 4) + Ellipsis + LastCharacters(*token, 4) + LengthNote(length);
}

std::string AdminSupportRules::RedactFully(const Text& secret) {
    if (!secret || secret->empty()) {
        return "";
    }
    return std::string(Stars) + LengthNote(TextRules::Utf16Length(*secret));
}

// The key is compared as it stands, so the caller must lower it first, as IsSensitiveLogKey does.
bool AdminSupportRules::IsDiagnosticAllowlistedKey(std::string_view lowerCaseKey) {
    if (lowerCaseKey.empty()) {
        return false;
    }
    if (lowerCaseKey == "token_error" || lowerCaseKey == "wallet_error" || lowerCaseKey == "message" ||
        lowerCaseKey == "error" || lowerCaseKey == "error_message" || lowerCaseKey == "errormessage") {
        return true;
    }
    return lowerCaseKey.ends_with("_present") || lowerCaseKey.ends_with("_error");
}

bool AdminSupportRules::IsSensitiveLogKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    const std::string lower = TextRules::ToLowerAscii(key);
    // The allowlist is asked first: "token_error" contains "token" and would otherwise be hidden,
    // losing the reason for a failure.
    if (IsDiagnosticAllowlistedKey(lower)) {
        return false;
    }
    return IsFullySecretKey(lower) || lower.find("token") != std::string::npos;
}

// Works on a copy and leaves the input alone. A null pointer gives JSON null, and the recursion
// passes through objects and arrays at any depth.
Json AdminSupportRules::RedactSensitiveForLog(const Json* value) {
    if (value == nullptr) {
        return Json(nullptr);
    }
    if (value->is_object()) {
        Json copy = Json::object();
        for (auto it = value->begin(); it != value->end(); ++it) {
            if (!IsSensitiveLogKey(it.key())) {
                copy[it.key()] = RedactSensitiveForLog(&it.value());
                continue;
            }
            // A sensitive member is not descended into. Its whole value, even an object or array,
            // is turned into text and replaced by one redacted string.
            const std::string text = MemberText(it.value());
            // Keys that are sensitive only because they contain "token" may show the ends of a
            // long value; the fully secret ones show none of it.
            copy[it.key()] =
                IsFullySecretKey(TextRules::ToLowerAscii(it.key())) ? RedactFully(text) : RedactToken(text);
        }
        return copy;
    }
    if (value->is_array()) {
        Json copy = Json::array();
        for (const Json& element : *value) {
            copy.push_back(RedactSensitiveForLog(&element));
        }
        return copy;
    }
    return *value;
}

std::string AdminSupportRules::RedactJsonSecretsForLog(const Text& raw) {
    if (!raw || raw->empty()) {
        return "";
    }
    const std::optional<Json> parsed = LambdaJson::TryParseJson(*raw);
    // Without a parse there are no keys to judge by, so none of the text is repeated, only its
    // length.
    if (!parsed) {
        return "[UNPARSEABLE_BODY len=" + std::to_string(TextRules::Utf16Length(*raw)) + "]";
    }
    return LambdaJson::Write(RedactSensitiveForLog(&*parsed));
}

AdminSupportRules::ParsedHttpResult AdminSupportRules::ParseHttpResponse(int statusCode, const Text& body,
                                                                         const Text& funcName,
                                                                         const Text& host) {
    const std::string text = body.value_or("");
    const std::string function = funcName.value_or("");
    const std::string status = std::to_string(statusCode);
    ParsedHttpResult result;
    result.StatusCode = statusCode;
    // Only 200 counts as success; 201 or 204 also end up here. The body goes into the message in
    // redacted form.
    if (statusCode != 200) {
        result.ErrorMessage =
            "HTTP " + status + ": " +
            (text.empty() ? "Lambda invocation " + function + " failed with status code " + status + "."
                          : RedactJsonSecretsForLog(text));
        return result;
    }
    if (TextRules::Trim(text).empty()) {
        result.ErrorMessage = "HTTP 200: Cannot parse JSON response. Raw content: (empty)";
        return result;
    }
    std::optional<Json> parsed = LambdaJson::TryParseJson(text);
    const std::string length = std::to_string(TextRules::Utf16Length(text));
    if (!parsed) {
        result.ErrorMessage = "HTTP 200: Cannot parse JSON response. Raw content length: " + length;
        return result;
    }
    result.Ok = true;
    // BodyText and BodyToken carry the answer as received, without redaction. Diagnostic holds
    // just the function, the host and the length.
    result.BodyText = text;
    result.BodyToken = std::make_shared<const Json>(std::move(*parsed));
    result.Diagnostic = "OK " + function + " host=" + host.value_or("") + " bodyLen=" + length;
    return result;
}

bool AdminSupportRules::IsHttpsUrl(const Text& address) {
    // Trimming serves only the blank check. The prefix is compared on the untrimmed text, so a
    // leading space makes the answer false.
    const std::string trimmed = TextRules::Trim(address.value_or(""));
    if (trimmed.empty()) {
        return false;
    }
    const std::string text = address.value_or("");
    return text.size() >= 8 && TextRules::EqualsIgnoringCase(std::string_view(text).substr(0, 8), "https://");
}

}  // namespace Hobnook::Backend
