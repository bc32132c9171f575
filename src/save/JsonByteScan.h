#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace Hobnook::Save {

// Eight bytes at a time through the stretches of JSON text that need no
// attention, with the usual word-at-a-time tests. A borrow can only raise a
// false alarm above a real hit, and any alarm just sends the caller to its
// byte-by-byte path, so the tests never skip a byte that matters.
class JsonByteScan {
public:
    static constexpr std::size_t WordSize = sizeof(std::uint64_t);

    static std::uint64_t LoadWord(std::string_view text, std::size_t position) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + position, WordSize);
        return word;
    }

    // Some byte is a control character, '"' or '\'.
    static bool HasQuoteBackslashOrControl(std::uint64_t word) {
        const std::uint64_t quote = word ^ (Ones * '"');
        const std::uint64_t backslash = word ^ (Ones * '\\');
        const std::uint64_t belowSpace = (word - Ones * 0x20) & ~word;
        const std::uint64_t isQuote = (quote - Ones) & ~quote;
        const std::uint64_t isBackslash = (backslash - Ones) & ~backslash;
        return ((belowSpace | isQuote | isBackslash) & Highs) != 0;
    }

    static bool HasNonAscii(std::uint64_t word) { return (word & Highs) != 0; }

private:
    static constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    static constexpr std::uint64_t Highs = 0x8080808080808080ULL;
};

}  // namespace Hobnook::Save
