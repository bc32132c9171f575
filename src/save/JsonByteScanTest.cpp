/*
 * Checks the word tests and finds of JsonByteScan against the byte rule, written out here a second
 * time in its simplest form. Most of the work is brute force: one byte of each value is put at
 * each place of a text of plain letters, so an alarm or a stop can only come from that byte.
 */
#include "save/JsonByteScan.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Save {
namespace {

// Every byte value at every place of a word of plain letters: the word tests
// must agree with the byte-by-byte rule exactly.
TEST(JsonByteScan, WordTestsMatchTheByteRuleForEveryByteAndPlace) {
    for (int value = 0; value < 256; ++value) {
        const bool special = value < 0x20 || value == '"' || value == '\\';
        for (std::size_t place = 0; place < JsonByteScan::WordSize; ++place) {
            std::string text(JsonByteScan::WordSize, 'a');
            text[place] = static_cast<char>(value);
            const std::uint64_t word = JsonByteScan::LoadWord(text, 0);
            EXPECT_EQ(JsonByteScan::HasQuoteBackslashOrControl(word), special) << value << " at " << place;
            EXPECT_EQ(JsonByteScan::HasNonAscii(word), value >= 0x80) << value << " at " << place;
        }
    }
}

TEST(JsonByteScan, PlainTextRaisesNoAlarm) {
    const std::string text = "0123456789:,abcdefghijklmnopqrstuvwxyz ABC~{}[]";
    // Moving one byte at a time also loads unaligned words. The bound ends at the last full word
    // because LoadWord reads eight bytes without checking the size.
    for (std::size_t i = 0; i + JsonByteScan::WordSize <= text.size(); ++i) {
        const std::uint64_t word = JsonByteScan::LoadWord(text, i);
        EXPECT_FALSE(JsonByteScan::HasQuoteBackslashOrControl(word)) << i;
        EXPECT_FALSE(JsonByteScan::HasNonAscii(word)) << i;
    }
}

// Every byte value at every place of a text long enough for whole rounds of
// blocks, single blocks and a tail: the finds must stop at the first byte the
// byte rule picks.
TEST(JsonByteScan, FindsStopAtTheFirstByteTheByteRulePicks) {
    constexpr std::size_t Length = 140;
    for (int value = 0; value < 256; ++value) {
        const bool special = value < 0x20 || value == '"' || value == '\\';
        for (std::size_t place = 0; place < Length; ++place) {
            std::string text(Length, 'a');
            text[place] = static_cast<char>(value);
            // From 37, 103 bytes remain: one 64-byte round, then two 16-byte blocks or one 32-byte
            // block, then a tail of 7. From 0 the tail of 12 follows two full rounds.
            for (const std::size_t from : {std::size_t{0}, std::size_t{3}, std::size_t{37}, std::size_t{71}}) {
                // A special byte before the start must not be reported: place 10 searched from 37
                // gives 140, the text's size.
                const std::size_t expectedSpecial = special && place >= from ? place : Length;
                const std::size_t expectedHigh = value >= 0x80 && place >= from ? place : Length;
                const std::size_t expectedStringStop =
                    (special || value >= 0x80) && place >= from ? place : Length;
                EXPECT_EQ(JsonByteScan::FindQuoteBackslashOrControl(text, from), expectedSpecial)
                    << value << " at " << place << " from " << from;
                EXPECT_EQ(JsonByteScan::FindNonAscii(text, from), expectedHigh)
                    << value << " at " << place << " from " << from;
                EXPECT_EQ(JsonByteScan::FindStringSpecial(text, from), expectedStringStop)
                    << value << " at " << place << " from " << from;
                // Called directly because FindStringSpecial takes the AVX2 path where the
                // processor has it, which would leave this one untested there.
                EXPECT_EQ(JsonByteScan::FindStringSpecialSse2(text, from), expectedStringStop)
                    << value << " at " << place << " from " << from;
#if defined(HOBNOOK_JSON_SCAN_AVX2)
                // The AVX2 find may only run on a processor that has those instructions.
                if (JsonByteScan::HasAvx2()) {
                    EXPECT_EQ(JsonByteScan::FindStringSpecialAvx2(text, from), expectedStringStop)
                        << value << " at " << place << " from " << from;
                }
#endif
            }
        }
    }
}

}  // namespace
}  // namespace Hobnook::Save
