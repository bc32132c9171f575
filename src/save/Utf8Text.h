#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Save {

// UTF-8 decoding for texts that come off the disk. Stored texts are read
// leniently: a damaged sequence becomes U+FFFD instead of failing the read.
class Utf8Text {
public:
    static constexpr char32_t ReplacementCharacter = 0xFFFD;

    // The code points of the text; every maximal ill-formed subsequence gives
    // one U+FFFD.
    static std::vector<char32_t> DecodeLenient(std::string_view bytes);
    // The text with every ill-formed subsequence replaced by U+FFFD, so that
    // the result is always valid UTF-8.
    static std::string Repair(std::string_view bytes);
    // Repair without a copy for the usual case: a valid text is left as it is.
    static void RepairInPlace(std::string& text);
    // Where the first ill-formed sequence starts; the size when there is none.
    static std::size_t FirstIllFormed(std::string_view bytes);
    static void AppendCodePoint(std::string& text, char32_t codePoint);
    // The length of the well-formed sequence the text starts with; 0 when it
    // starts with an ill-formed one (or is empty).
    static std::size_t ValidSequenceLength(std::string_view text);
    // The number of bytes one U+FFFD stands for at the start of the text.
    static std::size_t IllFormedLength(std::string_view text);
};

}  // namespace Hobnook::Save
