#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Hobnook::Save {

// Text helpers shared by the client rules. Texts are UTF-8; letter case and
// white space are the ASCII ones, which is all the stable codes and keys the
// rules compare against use.
class TextRules {
public:
    static bool IsWhiteSpace(char c);
    static std::string_view Trim(std::string_view text);
    static bool IsBlank(std::string_view text) { return Trim(text).empty(); }
    static std::string ToLowerAscii(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Trimmed and lower-cased, the form in which error texts are matched.
    static std::string NormalizeForMatch(std::string_view text);
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
    // Length in UTF-16 code units, the unit in which the backend and the
    // screens count characters. Malformed bytes count one unit each.
    static std::size_t Utf16Length(std::string_view text);
    // The longest prefix of at most maxUnits UTF-16 code units that does not
    // split a character.
    static std::string_view Utf16Prefix(std::string_view text, std::size_t maxUnits);
};

}  // namespace Hobnook::Save
