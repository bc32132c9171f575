#pragma once

#include <string>
#include <string_view>

namespace HN::UI::Screens {

// Room codes: six characters of a 31-letter alphabet that leaves out the
// look-alikes I, L, O, 0 and 1.
class JoinCodeRules {
public:
    static constexpr std::string_view Alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    static constexpr int CodeLength = 6;

    // The character upper-cased (ASCII only, whatever the locale) when the
    // result is in the alphabet; '\0' (refused) otherwise.
    static char NormalizeChar(char typed);
    // What typing text into an empty field leaves: refused characters
    // dropped, at most CodeLength kept.
    static std::string Filter(std::string_view typed);
    static bool IsComplete(std::string_view code) { return code.size() == static_cast<std::size_t>(CodeLength); }
};

}  // namespace HN::UI::Screens
