/*
 * Declares the code point bounds and the three static functions that filter a name; there is no
 * state to set up. ForLabel handles a whole string and asks IsSafeCodepoint about single
 * characters, which in turn consults IsAllowlistedSymbol. Bounds are inclusive at both ends, and
 * some neighbouring blocks are tested as one span, so moving a bound can affect more than its own
 * block.
 */
#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// Makes a user-written map name safe to show with the game's Latin fonts:
// Latin letters, their accents and a few typographic symbols pass, runs of
// white space become one space, and everything else (controls, emoji,
// private-use and other scripts) is dropped. Works on UTF-8 code points and
// never cuts inside one; malformed bytes are dropped.
class UgcDisplayText {
public:
    // DEL sits directly before the C1 controls, so a single test from C0Del to C1End covers 127 to
    // 159.
    static constexpr char32_t C0Del = 127;
    static constexpr char32_t C1Start = 128;
    static constexpr char32_t C1End = 159;
    // The first value after the C1 range. IsSafeCodepoint accepts it, but ForLabel turns it into
    // an ordinary space before asking.
    static constexpr char32_t Nbsp = 160;
    static constexpr char32_t SurrogateStart = 0xD800;
    static constexpr char32_t SurrogateEnd = 0xDFFF;
    static constexpr char32_t BmpPuaStart = 0xE000;
    static constexpr char32_t BmpPuaEnd = 0xF8FF;
    static constexpr char32_t SuppPuaAStart = 0xF0000;
    static constexpr char32_t SuppPuaAEnd = 0xFFFFD;
    static constexpr char32_t SuppPuaBStart = 0x100000;
    static constexpr char32_t SuppPuaBEnd = 0x10FFFD;
    // This block ends at 0x1F2FF, right before EmojiPictographsStart, so both are refused as one
    // span, which also contains the regional indicators.
    static constexpr char32_t MiscCardsStart = 0x1F000;
    static constexpr char32_t MiscCardsEnd = 0x1F2FF;
    static constexpr char32_t EmojiPictographsStart = 0x1F300;
    static constexpr char32_t EmojiPictographsEnd = 0x1FAFF;
    static constexpr char32_t MiscSymbolsStart = 0x2600;
    static constexpr char32_t MiscSymbolsEnd = 0x26FF;
    static constexpr char32_t DingbatsStart = 0x2700;
    static constexpr char32_t DingbatsEnd = 0x27BF;
    static constexpr char32_t VariationSelectorStart = 0xFE00;
    static constexpr char32_t VariationSelectorEnd = 0xFE0F;
    static constexpr char32_t CombiningEnclosingKeycap = 0x20E3;
    static constexpr char32_t RegionalIndicatorStart = 0x1F1E6;
    static constexpr char32_t RegionalIndicatorEnd = 0x1F1FF;
    static constexpr char32_t Latin1Max = 0x00FF;
    static constexpr char32_t LatinExtAStart = 0x0100;
    static constexpr char32_t LatinExtBEnd = 0x024F;
    static constexpr char32_t LatinExtAdditionalStart = 0x1E00;
    static constexpr char32_t LatinExtAdditionalEnd = 0x1EFF;
    // Combining marks are kept so that an accent written as a letter plus a mark, such as e and
    // U+0301, survives without being composed.
    static constexpr char32_t CombiningDiacriticalStart = 0x0300;
    static constexpr char32_t CombiningDiacriticalEnd = 0x036F;
    static constexpr char32_t ZeroWidthSpace = 0x200B;
    static constexpr char32_t ZeroWidthNonJoiner = 0x200C;
    static constexpr char32_t ZeroWidthJoiner = 0x200D;
    static constexpr char32_t Bom = 0xFEFF;
    static constexpr char32_t WordJoiner = 0x2060;
    static constexpr char32_t MiddleDot = 0x00B7;
    static constexpr char32_t EnDash = 0x2013;
    static constexpr char32_t EmDash = 0x2014;
    static constexpr char32_t LeftSingleQuote = 0x2018;
    static constexpr char32_t RightSingleQuote = 0x2019;
    static constexpr char32_t LeftDoubleQuote = 0x201C;
    static constexpr char32_t RightDoubleQuote = 0x201D;
    static constexpr char32_t Bullet = 0x2022;
    static constexpr char32_t Ellipsis = 0x2026;
    static constexpr char32_t RightArrow = 0x2192;
    static constexpr char32_t BlackHeart = 0x2665;

    // Returns an empty string when nothing in the name can be shown, so a caller must be ready for
    // a blank label.
    static std::string ForLabel(std::string_view raw);
    static bool IsSafeCodepoint(char32_t cp);
    static bool IsAllowlistedSymbol(char32_t cp);
};

}  // namespace Hobnook::Gameplay::Maps
