#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// What a support or administration tool needs to talk to the backend: the
// request body in the envelope's text form, the admin actions' parameters,
// input checks, secret redaction for its log, and a readable reading of an
// HTTP answer. The game itself never calls it. Pure; any thread.
class AdminSupportRules {
public:
    // Names a tool may use; nothing here reads them.
    static constexpr const char* AdminKeyPrefKey = "HN.Admin.AdminKey";
    static constexpr const char* UseTestServerPrefKey = "HN.Admin.UseTestServer";
    static constexpr const char* RememberAdminKeyPrefKey = "HN.Admin.RememberAdminKey";
    static constexpr const char* AdminKeyEnvVar = "HN_ADMIN_KEY";

    // Tokens at least this long show their first and last 4 characters in a
    // log; anything shorter shows nothing of itself.
    static constexpr std::size_t MinPartlyShownTokenLength = 16;

    using Text = std::optional<std::string>;

    struct RequiredText {
        bool Ok = false;
        std::string Value;
        std::string Error;
    };

    struct ParsedInt {
        bool Ok = false;
        int Value = 0;
        std::string Error;
    };

    struct ParsedHttpResult {
        bool Ok = false;
        std::string ErrorMessage;
        int StatusCode = 0;
        std::string Diagnostic;
        std::string BodyText;
        // The parsed body of a successful answer, else none.
        std::shared_ptr<const Json> BodyToken;
    };

    // {"function":<name>,"params":<params text as a JSON string>}; missing
    // params stand for {}. No token is added.
    static std::string BuildRequestBody(const Text& funcName, const Text& paramsJson);
    // A JSON string literal, quotes included; a missing text gives "".
    static std::string EscapeJsonString(const Text& value);

    static std::string BuildUsernameAdminParams(const Text& username, const Text& adminKey);
    static std::string BuildUsernameLevelAdminParams(const Text& username, int level, const Text& adminKey);
    static std::string BuildUsernameGemsAdminParams(const Text& username, int gems, const Text& adminKey);
    static std::string BuildUidAdminParams(const Text& uid, const Text& adminKey);

    static RequiredText TryRequireUsername(const Text& username);
    static RequiredText TryRequireAdminKey(const Text& adminKey);
    // A 32-bit integer above 0, white space around it allowed.
    static ParsedInt TryParsePositiveInt(const Text& text, std::string_view fieldName);

    // The first keep characters and the length; all stars when keep covers
    // the whole secret.
    static std::string RedactSecret(const Text& secret, int keep);
    // Long tokens: first 4 + "…" + last 4 + " (redacted, len=N)". Shorter
    // ones, where 8 shown characters would be most of the token: only
    // "********" and the length.
    static std::string RedactToken(const Text& token);
    // Passwords, admin keys, authorisations and secrets: never a character.
    static std::string RedactFully(const Text& secret);

    // Keys that name an error or a presence flag, never a secret.
    static bool IsDiagnosticAllowlistedKey(std::string_view lowerCaseKey);
    static bool IsSensitiveLogKey(std::string_view key);
    // A redacted copy; sensitive members' values become their redacted text.
    static Json RedactSensitiveForLog(const Json* value);
    // The text redacted and written compactly; text that is not JSON gives
    // "[UNPARSEABLE_BODY len=N]".
    static std::string RedactJsonSecretsForLog(const Text& raw);

    static ParsedHttpResult ParseHttpResponse(int statusCode, const Text& body, const Text& funcName,
                                              const Text& host);
    // Begins with "https://", ignoring case.
    static bool IsHttpsUrl(const Text& address);
};

}  // namespace Hobnook::Backend
