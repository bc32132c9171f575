#pragma once

#include <string>
#include <string_view>

namespace HN::UI::Screens {

// Small text rules the social screens share.
class SocialScreenText {
public:
    static constexpr int ShortUidLength = 10;

    // "?" for an empty uid; up to 10 characters as it is; else its first 10
    // characters and "…". Characters are UTF-8 code points, never cut apart.
    static std::string ShortUid(std::string_view uid);
    static std::string Trim(std::string_view text);
    // ASCII letters compared without case.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool ContainsIgnoreCase(std::string_view text, std::string_view needle);
};

}  // namespace HN::UI::Screens
