#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Hobnook::Save {

// The distinct 1-based story levels the player has cleared, as the rate
// prompt counts them. The stored text has been written in several forms over
// time; reading accepts all of them.
class ClearedStoryLevelSet {
public:
    // Blank text: empty. A text starting with "[" that is a JSON array: its
    // integer elements above 0. Otherwise the pieces between ",", ";" and " "
    // that are whole numbers above 0.
    static std::set<int> Parse(std::string_view text);
    // Ascending, joined by "," without spaces; the empty set is empty text.
    static std::string Format(const std::set<int>& levels);
};

}  // namespace Hobnook::Save
