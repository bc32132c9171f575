#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Hobnook::Backend {

using Json = nlohmann::ordered_json;

// Reading and writing of the backend's JSON texts. Members keep their order,
// integers, reals and texts stay apart, and a parsed JSON null is told apart
// from text that does not parse (an empty optional).
class LambdaJson {
public:
    // The member that marks a received text that was not JSON at all.
    static constexpr const char* RawErrorContentKey = "_raw_error_content";

    // Compact text: members in order, no white space, non-ASCII as it is.
    static std::string Write(const Json& value);

    // Exactly one JSON value, trailing white space allowed; anything else
    // gives no value. Never throws for malformed text.
    static std::optional<Json> TryParseJson(std::string_view text);

    // Reads a reply text. Empty text, and broken JSON whose first character
    // is "{" or "[", give no value; any other text that is not JSON gives the
    // marker object {"_raw_error_content": text}. Failures are logged.
    static std::optional<Json> StringToJson(std::string_view text);

    static bool HasRawErrorContent(const Json* value);
};

}  // namespace Hobnook::Backend
