#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Hobnook::Save::Migration {

// One value of the earlier engine's config text: a text, a boolean, a whole
// number or a float.
using GodotConfigValue = std::variant<std::string, bool, std::int64_t, double>;
using GodotConfigSection = std::map<std::string, GodotConfigValue>;
// Keys before the first section header sit in the section with the empty name.
using GodotConfigSections = std::map<std::string, GodotConfigSection>;

// Reads the subset of the earlier engine's config-file text that the earlier
// edition wrote. It never fails as a whole: a line it cannot read (composite
// values such as vectors and arrays, unquoted words, bad escapes) is skipped.
// It only reads; nothing here writes the format.
class GodotConfigFile {
public:
    static GodotConfigSections Parse(std::string_view text);

    // A quoted text, "true"/"false" (lower case only), a whole number or a
    // float; nothing else.
    static std::optional<GodotConfigValue> TryParseScalar(std::string_view raw);

    static std::optional<std::string> GetString(const GodotConfigSections& sections, std::string_view section,
                                                std::string_view key);
    static std::optional<bool> GetBool(const GodotConfigSections& sections, std::string_view section,
                                       std::string_view key);
    // A float or a whole number, as a 32-bit float.
    static std::optional<float> GetFloat(const GodotConfigSections& sections, std::string_view section,
                                         std::string_view key);

    // The inside of a quoted value with its escapes resolved; none when an
    // escape is invalid (a lone backslash at the end, a short or non-hex \u,
    // an unknown escaped character). Valid UTF-8 stays valid UTF-8: a \u
    // surrogate pair becomes one character, a lone surrogate U+FFFD.
    static std::optional<std::string> UnescapeGodotString(std::string_view inside);

private:
    static const GodotConfigValue* Find(const GodotConfigSections& sections, std::string_view section,
                                        std::string_view key);
};

}  // namespace Hobnook::Save::Migration
