#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// What a failed backend exchange becomes: its one-line text, the parsed
// error body kept for the caller, and whether it means the backend is out
// of reach. Matching is exact and case-sensitive unless a rule says not.
class LambdaErrorRules {
public:
    static constexpr const char* NetworkTimeoutText =
        "Network timeout. Please check your internet and try again.";
    static constexpr const char* CannotConnectText =
        "Cannot connect to server. Please check your internet and try again.";
    static constexpr const char* UsernameExistsText = "Username already exists";

    struct SelectedError {
        // The parsed error body (or the object under "body"); null when none.
        std::shared_ptr<const Json> jsonData;
        std::string text;
    };

    // The error body's "message" (looking through a "body" object or a
    // "body" JSON text), else the raw error; a raw error that is a JSON
    // object gives its own "message". When the raw error is the body itself
    // and holds no "message", the text is the body redacted as for a log
    // line ("[UNPARSEABLE_JSON_BODY]" for one that looks like JSON but cannot
    // be read; plain text as it is): it is shown, logged and reported.
    static SelectedError SelectErrorText(std::string_view rawError, std::string_view rawBody);

    // Removes the status line "HTTP/1.1 571 Unknown HTTP status", line feeds
    // and carriage returns, trims, humanises network codes and maps the
    // taken-name codes to "Username already exists".
    static std::string FinalizeErrorText(std::string_view text);

    // "Connection error: 6" becomes the time-out text, codes 1 to 5 the
    // cannot-connect text; anything else (code 7 too) stays.
    static std::string HumanizeNetworkErrorMessage(std::string_view text);

    // The text holds one of the phrases that mean the backend is unreachable.
    static bool IsNetworkErrorText(std::string_view text);

    // "paid_map_not_owned" or "json_url_blocked", ignoring case: never toasted.
    static bool IsSoftDenyMessage(std::string_view text);
};

}  // namespace Hobnook::Backend
