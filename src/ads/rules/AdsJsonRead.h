#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Hobnook::Config {

// Replies and the server configuration reach the ads rules as the backend client reads them:
// members in order.
using Json = nlohmann::ordered_json;

// How the ads rules read the backend's loosely typed values. A missing member and a JSON null
// are both "absent". Numbers may come as JSON numbers or as numeric texts, so every conversion
// accepts both; anything else cannot be converted. None of these throws.
class AdsJsonRead {
public:
    // The member of an object; null when value is null, not an object, lacks the key or holds
    // JSON null there.
    static const Json* Member(const Json* value, std::string_view key);
    // The member when it is an object (an array, or anything else, gives null).
    static const Json* ObjectMember(const Json* value, std::string_view key);
    // The member's text when it is a JSON string; empty for every other case.
    static std::string StringMember(const Json* value, std::string_view key);

    // A JSON integer in range; a finite real, rounded half to even, in range; or a text holding
    // one integer (surrounding white space and one sign allowed). Empty for anything else.
    static std::optional<std::int32_t> ToInt32(const Json& value);
    static std::optional<std::int64_t> ToInt64(const Json& value);
    // A JSON boolean; the text "true" or "false" in any case, white space around allowed; or a
    // number (not zero is true). Empty for anything else.
    static std::optional<bool> ToBool(const Json& value);

    // The text parsed as one JSON object; empty when it is not valid JSON or not an object.
    static std::optional<Json> ParseObject(std::string_view text);
};

}  // namespace Hobnook::Config
