/*
 * Turns a failed backend exchange into one line of text and a parsed error body. SelectErrorText
 * chooses the text from the raw error and the body, FinalizeErrorText then strips and maps it, and
 * the two predicates classify a finished text by the phrases in it. That order matters for
 * reachability: "Connection error: 6" holds none of the network phrases until it has been
 * humanised. The functions share no state, so each result depends on the arguments alone.
 */
#include "backend/LambdaErrorRules.h"

#include <nlohmann/json.hpp>

#include "backend/LogRedaction.h"
#include "backend/TextRules.h"
#include "core/ServerMessageRules.h"

namespace Hobnook::Backend {

namespace {

constexpr std::string_view ConnectionErrorPrefix = "Connection error: ";

// Whether the text holds "Connection error: " directly followed by one of the digits.
bool HasConnectionErrorCode(std::string_view text, std::string_view digits) {
    // Just the one character after the prefix is compared, and digits is a set of accepted
    // characters, not a number.
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(ConnectionErrorPrefix, from);
        if (at == std::string_view::npos) {
            return false;
        }
        const std::size_t digitAt = at + ConnectionErrorPrefix.size();
        if (digitAt < text.size() && digits.find(text[digitAt]) != std::string_view::npos) {
            return true;
        }
        // The search resumes one past the last match, so a prefix followed by some other character
        // does not hide a later one that carries a wanted digit.
        from = at + 1;
    }
}

std::string TextFromRawError(std::string_view rawError) {
    // Only the very first character is tested, so a raw error with a leading blank is returned as
    // it is.
    if (!rawError.empty() && rawError.front() == '{') {
        return Core::ServerMessageRules::ExtractServerMessage(rawError);
    }
    return std::string(rawError);
}

// The road hands over the error body itself as the raw error. Without a
// "message" the body stands in for the text, and that text is toasted, sent
// to analytics and logged by callers: a JSON body gets its secrets redacted,
// a body that only looks like JSON (it cannot be read, so nothing in it can
// be redacted) becomes the unreadable-body marker. Plain text stays.
bool IsTheBody(std::string_view rawError, std::string_view rawBody) {
    // An empty body never counts, so two empty texts fall through to the raw-error path.
    return !rawBody.empty() && rawError == rawBody;
}

std::string BodyStandingInForMessage(std::string_view rawBody) {
    // Any JSON value takes this branch, a bare number or quoted text included.
    if (LambdaJson::TryParseJson(rawBody)) {
        return LogRedaction::SanitizeResponseBodyForLog(rawBody);
    }
    // The trimmed copy serves the test alone. StringToJson looks at the untrimmed first character,
    // so a broken body after a blank gets past it as a marker object and is caught here.
    const std::string trimmed = TextRules::Trim(rawBody);
    if (!trimmed.empty() && (trimmed.front() == '{' || trimmed.front() == '[')) {
        return LogRedaction::UnparseableBody;
    }
    return std::string(rawBody);
}

// Missing, null and empty messages all come back as "", which the caller reads as no message. A
// message of another type is written as compact JSON, so {"message":5} gives "5".
std::string MessageOf(const Json& object) {
    const auto message = object.find("message");
    if (message == object.end() || message->is_null()) {
        return "";
    }
    return message->is_string() ? message->get<std::string>() : LambdaJson::Write(*message);
}

}  // namespace

LambdaErrorRules::SelectedError LambdaErrorRules::SelectErrorText(std::string_view rawError,
                                                                  std::string_view rawBody) {
    SelectedError selected;
    // The empty body is tested first because StringToJson logs an error line for empty text.
    std::optional<Json> parsed = rawBody.empty() ? std::nullopt : LambdaJson::StringToJson(rawBody);
    if (!parsed) {
        selected.text =
            IsTheBody(rawError, rawBody) ? BodyStandingInForMessage(rawBody) : TextFromRawError(rawError);
        return selected;
    }
    if (parsed->is_object()) {
        const auto body = parsed->find("body");
        if (body != parsed->end() && body->is_string()) {
            std::optional<Json> inner = LambdaJson::StringToJson(body->get_ref<const std::string&>());
            // Text that is not JSON comes back as a marker object. Skipping it keeps the outer
            // object, so {"body":"oops","message":"outer"} still yields "outer".
            if (inner && !LambdaJson::HasRawErrorContent(&*inner)) {
                parsed = std::move(inner);
            }
        } else if (body != parsed->end() && body->is_object()) {
            // body points into parsed, so the inner object is copied out before parsed is
            // overwritten.
            Json inner = *body;
            parsed = std::move(inner);
        }
    }
    const std::string message = parsed->is_object() ? MessageOf(*parsed) : std::string();
    if (!message.empty()) {
        selected.text = message;
    } else if (IsTheBody(rawError, rawBody)) {
        selected.text = BodyStandingInForMessage(rawBody);
    } else {
        selected.text = parsed->is_object() ? std::string(rawError) : TextFromRawError(rawError);
    }
    // Moved last, since the message and the branches above still read parsed. The kept body is not
    // redacted; only the text is.
    selected.jsonData = std::make_shared<const Json>(std::move(*parsed));
    return selected;
}

std::string LambdaErrorRules::FinalizeErrorText(std::string_view text) {
    std::string cleaned = TextRules::RemoveAll(text, "HTTP/1.1 571 Unknown HTTP status");
    cleaned = TextRules::RemoveAll(cleaned, "\n");
    cleaned = TextRules::RemoveAll(cleaned, "\r");
    // Trimming comes after the removals because they can expose blanks: the status line, two line
    // breaks and "  cooldown_active " end up as "cooldown_active".
    cleaned = HumanizeNetworkErrorMessage(TextRules::Trim(cleaned));
    // Both spellings are needed, as "username_exists" does not contain "username_exit". A hit
    // replaces the whole text.
    if (cleaned.find("username_exit") != std::string::npos ||
        cleaned.find("username_exists") != std::string::npos) {
        return UsernameExistsText;
    }
    return cleaned;
}

std::string LambdaErrorRules::HumanizeNetworkErrorMessage(std::string_view text) {
    // Code 6 is tested first, so a text holding both code 6 and code 1 becomes the time-out text.
    if (HasConnectionErrorCode(text, "6")) {
        return NetworkTimeoutText;
    }
    if (HasConnectionErrorCode(text, "12345")) {
        return CannotConnectText;
    }
    return std::string(text);
}

bool LambdaErrorRules::IsNetworkErrorText(std::string_view text) {
    return text.find("Please check your internet") != std::string_view::npos ||
           text.find("Cannot connect to server") != std::string_view::npos ||
           text.find("Network timeout") != std::string_view::npos;
}

bool LambdaErrorRules::IsSoftDenyMessage(std::string_view text) {
    return TextRules::ContainsIgnoringCase(text, "paid_map_not_owned") ||
           TextRules::ContainsIgnoringCase(text, "json_url_blocked");
}

}  // namespace Hobnook::Backend
