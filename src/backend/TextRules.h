#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Backend {

// Small culture-independent text helpers of the backend client.
class TextRules {
public:
    // Without leading and trailing blanks (space, tab, CR, LF, FF, VT).
    static std::string Trim(std::string_view text);
    // ASCII letters lower-cased, other bytes as they are.
    static std::string ToLowerAscii(std::string_view text);
    static bool ContainsIgnoringCase(std::string_view text, std::string_view part);
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    // Removes every occurrence of the part.
    static std::string RemoveAll(std::string_view text, std::string_view part);
    // At most the first count UTF-16 code units, never cutting a character.
    static std::string Utf16Prefix(std::string_view text, std::size_t count);
    // The length in UTF-16 code units, as length limits count characters.
    static std::size_t Utf16Length(std::string_view text);
};

}  // namespace Hobnook::Backend
