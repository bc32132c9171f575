/*
 * Pins the stored save format by checking SaveFileCodec against fixed container bytes, so a change
 * to the layout, the cipher or the padding shows up as a failed comparison. StoredText rebuilds
 * the JSON that the first container holds, and FromHex turns the hex constants into files. Open
 * must give that text back, and Seal with the same key and IV must give the same bytes. The
 * remaining tests cover UTF-8 repair, agreement between Open and OpenInPlace, and independence of
 * one call from the next.
 */
#include "save/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/crypto/Hex.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {
namespace {

using Platform::Crypto::Bytes;

// Files as the container has always stored them, made with the openssl
// command line tool (AES-256-CBC, PKCS#7) under the key 00 01 .. 1f and the
// IV a0 a1 .. af, behind the magic and the IV.
const std::array<std::uint8_t, 32> FixtureKey = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

const char* const StoredCipherText =
    "484e5331a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"  // "HNS1", then the IV
    "c1b46353824d374b0009d22ee824d873999cce066faf42e98328d837a1b04badcf92e49ee4c3b8f50bbbd2e1a38593b0"
    "85c98a671e79dd503e91902e9b5f99c871aa1ad216bf16efa5ed44330cd73530acc7904b3ac36239797e37604b7a44f1"
    "668ddfd5a2a0dda4683fdc3ddce90bd79af88107527e46e608cff56821d45d452599ec9445cd0e4a1fa3e7c0fb6afcc5"
    "db405c4fee7d52f102287f7e39ed187fd2ae6e8519234ef4349912ca3f746b6872874824258f0e5d8b5fa9c3a6ac728b"
    "3377c158e7d5243bfcde0ab15dfccec1f5486c2acdb10e67707106ca7625593794818934d3818e790628becf91a866fa"
    "8f4129294582590f76cde334148321f215f36c6a654d33f155d668c7ff15f93e33ac28eebf634793a1c92cdef64f6e34"
    "4acf73b9fdaf02fe056c6b9c5fdedf07";

// The same container around a text with two bytes that are not UTF-8.
const char* const StoredDamagedText =
    "484e5331a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"  // "HNS1", then the IV
    "4b99b499c1120da123d7f284c8d914d0c6999329d5d200746e30f1000da98d4f";

// Gives "1:2,2:3,3:1,4:2" and so on up to "40:2", 190 characters in all, so that the text runs
// over many cipher blocks. The encrypted constant holds exactly this text, so a change to the loop
// or the formula breaks the comparisons.
std::string LevelStars() {
    std::string stars;
    for (int level = 1; level <= 40; ++level) {
        stars += (level > 1 ? "," : "") + std::to_string(level) + ":" + std::to_string(1 + level % 3);
    }
    return stars;
}

// The text is 300 bytes, which PKCS#7 pads with four bytes of 04 to 304, or 19 blocks. The literal
// is split before the "f" because a hex escape takes in every hex digit that follows, and "\xABf"
// would be read as one escape.
std::string StoredText() {
    return "{\"UserName\":\"Ch\xC3\xAB" "f \\\"Bench\\\" \xE2\x9C\x93\",\"PassTutorial\":true,\"Coins\":1250,"
           "\"Ratio\":0.5,\"Nothing\":null,\"LevelStars\":\"" +
           LevelStars() + "\"}";
}

Bytes FromHex(const char* hex) {
    return Platform::Crypto::Hex::Decode(hex).value_or(Bytes{});
}

TEST(SaveFileCodecTest, ReadsAFileStoredByEarlierVersionsAsItWasWritten) {
    const SaveFileOpenResult opened = SaveFileCodec::Open(FromHex(StoredCipherText), FixtureKey);

    ASSERT_TRUE(opened.Ok) << opened.Error;
    EXPECT_TRUE(opened.WasEncrypted);
    EXPECT_EQ(opened.Text, StoredText());
}

TEST(SaveFileCodecTest, WritesTheSameBytesEarlierVersionsWrote) {
    const Bytes stored = FromHex(StoredCipherText);
    // The IV is read out of the stored file itself, right behind the magic. CBC gives the same
    // output for the same key, IV and text, so whole files can be compared. The view points into
    // stored, which must outlive it.
    const Platform::Crypto::ByteView iv(stored.data() + SaveFileCodec::Magic.size(), SaveFileCodec::IvSize);

    const std::optional<Bytes> sealed = SaveFileCodec::Seal(StoredText(), FixtureKey, iv);

    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(*sealed, stored);
}

TEST(SaveFileCodecTest, ReplacesBytesThatAreNotUtf8InAStoredFile) {
    const SaveFileOpenResult opened = SaveFileCodec::Open(FromHex(StoredDamagedText), FixtureKey);

    ASSERT_TRUE(opened.Ok) << opened.Error;
    // Each of the two bad bytes becomes its own U+FFFD, three bytes long, so the 28 stored bytes
    // come back as 32.
    EXPECT_EQ(opened.Text, "{\"UserName\":\"Chef \xEF\xBF\xBD\xEF\xBF\xBD Bench\"}");
}

// Opening in place gives the bytes Open gives before its UTF-8 repair, and
// the same refusals.
TEST(SaveFileCodecTest, OpensInPlaceAsOpenDoes) {
    const Bytes stored = FromHex(StoredCipherText);
    const Bytes damagedText = FromHex(StoredDamagedText);
    // One byte short leaves 303 cipher bytes, which is no whole number of 16-byte blocks.
    const Bytes truncated(stored.begin(), stored.end() - 1);
    Bytes badPadding = stored;
    // In CBC a bit flipped in one cipher block flips the same bit in the next block's plaintext.
    // The byte 17 from the end closes the last block but one, so the final padding byte turns from
    // 04 into 05 and no longer fits the 04 bytes before it.
    badPadding[badPadding.size() - 17] ^= 0x01;
    const std::string plain = "{\"user_id\":\"42\"}";
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"stored file", stored},
        {"stored file with broken UTF-8", damagedText},
        {"plain text", Bytes(plain.begin(), plain.end())},
        {"truncated", truncated},
        {"bad padding", badPadding},
        {"header only", Bytes(stored.begin(), stored.begin() + SaveFileCodec::HeaderSize)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveFileOpenResult opened = SaveFileCodec::Open(c.file, FixtureKey);
        // OpenInPlace works on a buffer of its own, which has to stay alive as long as the view it
        // returns.
        Bytes buffer = c.file;
        const SaveFileTextView inPlace = SaveFileCodec::OpenInPlace(buffer, FixtureKey);

        EXPECT_EQ(inPlace.Ok, opened.Ok);
        EXPECT_EQ(inPlace.WasEncrypted, opened.WasEncrypted);
        EXPECT_EQ(inPlace.Error, opened.Error);
        if (opened.Ok) {
            EXPECT_EQ(Utf8Text::Repair(inPlace.Text), opened.Text);
            // Both ends of the text must lie within the buffer, which shows that the view refers
            // to it and not to a copy.
            EXPECT_GE(inPlace.Text.data(), reinterpret_cast<const char*>(buffer.data()));
            EXPECT_LE(inPlace.Text.data() + inPlace.Text.size(),
                      reinterpret_cast<const char*>(buffer.data() + buffer.size()));
        }
    }
    // The loop only compares the two functions with each other; this compares OpenInPlace with the
    // known text, which is valid UTF-8 and needs no repair.
    Bytes buffer = stored;
    EXPECT_EQ(SaveFileCodec::OpenInPlace(buffer, FixtureKey).Text, StoredText());
}

TEST(SaveFileCodecTest, OneKeyAfterAnotherAndAFailureBetweenLeaveNothingBehind) {
    const Bytes stored = FromHex(StoredCipherText);
    std::array<std::uint8_t, 32> otherKey = FixtureKey;
    otherKey[0] ^= 0x5A;

    // The failing call comes first, so anything it left behind would spoil the second one.
    const SaveFileOpenResult wrong = SaveFileCodec::Open(stored, otherKey);
    const SaveFileOpenResult right = SaveFileCodec::Open(stored, FixtureKey);

    EXPECT_FALSE(wrong.Ok);
    EXPECT_TRUE(wrong.Text.empty());
    ASSERT_TRUE(right.Ok) << right.Error;
    EXPECT_EQ(right.Text, StoredText());
}

}  // namespace
}  // namespace Hobnook::Save
