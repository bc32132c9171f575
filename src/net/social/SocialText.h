#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Hobnook::Net::Voice {

// Text helpers shared by the social and invite rules. Texts are UTF-8;
// lengths and cuts count UTF-16 code units, as the backend and the other
// clients count them. A malformed byte counts as one unit.
class SocialText {
public:
    static std::size_t Utf16Length(std::string_view text);
    // The longest prefix of at most maxUnits UTF-16 units. A character that
    // would straddle the limit is dropped whole, so no half pair is left.
    static std::string_view CutToUtf16Units(std::string_view text, std::size_t maxUnits);

    // White space is the ASCII set (space, tab, line feed, vertical tab,
    // form feed, carriage return).
    static bool IsSpace(char c);
    static std::string_view Trim(std::string_view text);
    static bool IsBlank(std::string_view text);

    // Case is folded for ASCII letters only; every other byte compares exactly.
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    static bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
    static bool ContainsIgnoringCase(std::string_view text, std::string_view part);

    // True when the text holds a control character (below 0x20, or 0x7F).
    static bool HasControlCharacter(std::string_view text);
};

}  // namespace Hobnook::Net::Voice
