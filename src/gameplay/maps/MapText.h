#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// Text helpers shared by the map code. Map texts are UTF-8; every name rule
// of the maps works on ASCII letters, so letter case is folded for ASCII
// only and other characters compare as they are.
class MapText {
public:
    // Length of the text in UTF-16 code units, the unit in which map size
    // limits are counted (a character outside the basic plane counts two).
    static std::size_t Utf16Length(std::string_view utf8);

    // Length in bytes of the white-space character starting at pos (ASCII
    // and Unicode spaces, line and paragraph separators), 0 when the
    // character there is not white space.
    static std::size_t WhiteSpaceLengthAt(std::string_view text, std::size_t pos);
    static std::size_t WhiteSpaceLengthBefore(std::string_view text, std::size_t end);
    static bool IsBlank(std::string_view text);
    static std::string_view Trim(std::string_view text);

    // Case folds as Platform::Engine::AsciiText does.
    static bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

    static bool Contains(std::string_view text, std::string_view part);
    static bool StartsWith(std::string_view text, std::string_view prefix);
    static bool EndsWith(std::string_view text, std::string_view suffix);
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
};

}  // namespace Hobnook::Gameplay::Maps
