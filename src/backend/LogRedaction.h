#pragma once

#include <string>
#include <string_view>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// What the backend client may write to a log: copies of parameters and
// bodies with every secret replaced by "[REDACTED]". No password, token or
// admin key may reach a log line, also when a reply carries its payload as
// JSON text inside a string member (a "body" holding "{\"token\":...}").
class LogRedaction {
public:
    static constexpr const char* Redacted = "[REDACTED]";
    static constexpr const char* UnparseableParams = "[UNPARSEABLE_JSON]";
    static constexpr const char* UnparseableBody = "[UNPARSEABLE_JSON_BODY]";

    // The lower-cased name contains "password", "token", "adminkey" or
    // "authorization", or is exactly "secret".
    static bool IsSensitiveLogKey(std::string_view name);

    // A new value: sensitive members' values become "[REDACTED]" at any
    // depth, inside arrays too; a string that itself holds a JSON object or
    // array is redacted inside and kept as compact text; a string holding an
    // http(s) address keeps it up to its query, which becomes
    // "?[REDACTED]" (a presigned address's signature). The input is
    // never changed; no value gives a JSON null.
    static Json RedactSensitiveForLog(const Json* value);

    // Parameter text for a request log line: the redacted value, a JSON null
    // for the text "null" in any case, else the string "[UNPARSEABLE_JSON]".
    static Json SanitizeJsonStringForLog(std::string_view text);

    // Body text for a log line: empty for blank text, "[UNPARSEABLE_JSON_BODY]"
    // for text that is not JSON, else the redacted value as compact text.
    static std::string SanitizeResponseBodyForLog(std::string_view text);
};

}  // namespace Hobnook::Backend
