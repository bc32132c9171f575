/*
 * Checks AES in CBC mode and as a raw block cipher against known vectors, round trips and refused
 * input. Keys, IVs and texts are written as hex and turned into bytes just before use, and results
 * are compared as hex so that a failure prints readably. The first tests look at single calls. A
 * later one runs many calls in a row on one thread, where the order of the calls is itself what is
 * tested, and the last builds CFB-128 out of raw block calls.
 */
#include "platform/crypto/Aes.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestHelpers.h"

namespace Platform::Crypto {
namespace {

using TestHelpers::FromHex;
using TestHelpers::ToHex;

const std::string Iv = "000102030405060708090a0b0c0d0e0f";
const std::string Aes256Key = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
// 64 hex digits are 32 bytes, which is exactly two AES blocks.
const std::string TwoPlainBlocks = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51";

TEST(Aes, CbcMatchesPublishedVectorsAndAddsOnePaddingBlock) {
    struct Case {
        std::string key;
        std::string cipherPrefix;
    };
    // The key length alone selects the cipher: 32 hex digits give AES-128, 64 give AES-256.
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
        {Aes256Key, "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"},
    };
    for (const Case& c : cases) {
        const std::optional<Bytes> cipher =
            Aes::CbcEncrypt(FromHex(c.key), FromHex(Iv), FromHex(TwoPlainBlocks));
        ASSERT_TRUE(cipher.has_value()) << c.key;
        // Whole blocks of text still get a full block of PKCS#7 padding.
        ASSERT_EQ(cipher->size(), 48u) << c.key;
        // The first 64 hex digits are the 32 bytes that the known vector covers. The third block
        // holds only padding and is checked by decrypting below.
        EXPECT_EQ(ToHex(*cipher).substr(0, 64), c.cipherPrefix) << c.key;

        const std::optional<Bytes> plain = Aes::CbcDecrypt(FromHex(c.key), FromHex(Iv), *cipher);
        ASSERT_TRUE(plain.has_value()) << c.key;
        EXPECT_EQ(ToHex(*plain), TwoPlainBlocks) << c.key;
    }
}

TEST(Aes, CbcRoundTripsEveryLengthAroundABlock) {
    const Bytes key = FromHex(Aes256Key);
    const Bytes iv = FromHex(Iv);
    // The lengths sit on both sides of the 16 and 32 byte edges, where the amount of padding jumps
    // from one byte to a whole block, and include the empty text.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i) {
            // Neighbouring bytes differ (3, 10, 17 and so on), so a lost or shifted byte shows up
            // in the comparison.
            plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        const std::optional<Bytes> cipher = Aes::CbcEncrypt(key, iv, plain);
        ASSERT_TRUE(cipher.has_value()) << length;
        // Padding adds 1 to 16 bytes: length 15 gives (0 + 1) * 16 = 16, length 16 gives 32, and
        // length 0 still gives 16.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Aes::CbcDecrypt(key, iv, *cipher), plain) << length;
    }
}

TEST(Aes, CbcRefusesBadSizesAndDamagedData) {
    const Bytes key = FromHex(Aes256Key);
    const Bytes iv = FromHex(Iv);
    // 23 bytes of text, so the cipher text is 32 bytes and its last block ends in 9 bytes of
    // padding.
    const std::string secret = "a secret the save keeps";
    const Bytes cipher = Aes::CbcEncrypt(key, iv, AsBytes(secret)).value();

    // Inputs are fixed, so whether damaged padding happens to look valid is fixed too.
    Bytes lastByteFlipped = cipher;
    // Changing any byte of the last cipher block scrambles the whole last plain block, and the
    // padding sits there.
    lastByteFlipped.back() ^= 0x5a;
    const Bytes truncated(cipher.begin(), cipher.end() - 1);

    struct Case {
        const char* name;
        Bytes key;
        Bytes iv;
        Bytes cipher;
    };
    // Each case spoils one input and leaves the other two good, so a refusal can only come from
    // the named cause.
    const Case cases[] = {
        {"padding damaged", key, iv, lastByteFlipped},
        {"not whole blocks", key, iv, truncated},
        {"empty cipher text", key, iv, {}},
        {"key of 31 bytes", Bytes(31, 1), iv, cipher},
        {"iv of 8 bytes", key, Bytes(8, 0), cipher},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Aes::CbcDecrypt(c.key, c.iv, c.cipher).has_value()) << c.name;
    }

    Bytes wrongKey = key;
    wrongKey[0] ^= 1;
    const std::optional<Bytes> wrongKeyPlain = Aes::CbcDecrypt(wrongKey, iv, cipher);
    // A wrong key may by chance leave bytes that look like valid padding. The test therefore
    // accepts a refusal or a different text, just not the secret itself.
    EXPECT_TRUE(!wrongKeyPlain.has_value() || *wrongKeyPlain != Bytes(secret.begin(), secret.end()));

    // Encryption has to refuse bad sizes as well: 20 bytes is no AES key length, and a CBC IV has
    // to be 16 bytes.
    EXPECT_FALSE(Aes::CbcEncrypt(Bytes(20, 1), iv, AsBytes("x")).has_value());
    EXPECT_FALSE(Aes::CbcEncrypt(key, Bytes(15, 0), AsBytes("x")).has_value());
}

// Each thread keeps its contexts set up from one message to the next: a
// change of IV, key, direction, mode or padding, and a failure between,
// must give what a fresh context gives, in place or not.
TEST(Aes, MessagesInARowGiveWhatFreshContextsGive) {
    const Bytes key = FromHex(Aes256Key);
    const Bytes iv = FromHex(Iv);
    const Bytes plain = FromHex(TwoPlainBlocks);
    const std::string published = "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d";
    Bytes otherIv = iv;
    // One changed bit in the IV alters the first cipher block, and chaining carries the change
    // into the blocks after it.
    otherIv[15] ^= 1;
    Bytes otherKey = key;
    otherKey[0] ^= 1;

    const Bytes first = Aes::CbcEncrypt(key, iv, plain).value();
    const Bytes underOtherIv = Aes::CbcEncrypt(key, otherIv, plain).value();
    EXPECT_NE(underOtherIv, first);
    // Going back to the first IV must give the first result again, which fails if the chaining
    // state of the message before leaks in.
    EXPECT_EQ(Aes::CbcEncrypt(key, iv, plain), first);
    EXPECT_EQ(ToHex(first).substr(0, 64), published);

    // Another key, another mode without padding, then the first key again.
    EXPECT_NE(Aes::CbcEncrypt(otherKey, iv, plain), first);
    EXPECT_EQ(ToHex(Aes::EncryptBlock(FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
                                      FromHex("00112233445566778899aabbccddeeff"))
                        .value()),
              "8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(Aes::CbcEncrypt(key, iv, plain), first);

    // Decryption: a damaged message, a wrong size, then good ones, in place and not.
    Bytes damaged = first;
    damaged.back() ^= 0x5a;
    // The two failures come straight before a good message on purpose: one fails at the padding,
    // the other at the key size, and neither may disturb the next call.
    EXPECT_FALSE(Aes::CbcDecrypt(key, iv, damaged).has_value());
    EXPECT_FALSE(Aes::CbcDecrypt(Bytes(31, 1), iv, first).has_value());
    EXPECT_EQ(Aes::CbcDecrypt(key, otherIv, underOtherIv), plain);
    Bytes inPlace = first;
    const std::optional<std::size_t> plainSize = Aes::CbcDecryptInPlace(key, iv, inPlace);
    ASSERT_EQ(plainSize, plain.size());
    // The in-place call reports the length of the text, 32 here, while the cipher text took 48
    // bytes. Only the leading 32 are compared.
    EXPECT_EQ(Bytes(inPlace.begin(), inPlace.begin() + static_cast<std::ptrdiff_t>(*plainSize)), plain);
    Bytes damagedInPlace = damaged;
    EXPECT_FALSE(Aes::CbcDecryptInPlace(key, iv, damagedInPlace).has_value());
    // Runs after a failed in-place call to show that this failure leaves nothing behind either.
    EXPECT_EQ(Aes::CbcDecrypt(key, iv, first), plain);
}

TEST(Aes, RawBlockMatchesPublishedVectorsAndBuildsCfb128) {
    struct Case {
        std::string key;
        std::string plain;
        std::string cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        const std::optional<Aes::Block> block = Aes::EncryptBlock(FromHex(c.key), FromHex(c.plain));
        ASSERT_TRUE(block.has_value()) << c.key;
        EXPECT_EQ(ToHex(*block), c.cipher) << c.key;
    }

    // CFB-128: cipher = text XOR E(iv), then E(previous cipher block).
    const Bytes key = FromHex(Aes256Key);
    const Bytes plain = FromHex(TwoPlainBlocks);
    Bytes feedback = FromHex(Iv);
    Bytes cipher;
    // The text is a whole number of blocks, two here, so the loop needs no handling for a short
    // last block.
    for (std::size_t offset = 0; offset < plain.size(); offset += Aes::BlockSize) {
        // The stream block has to be computed before the inner loop overwrites the feedback it is
        // made from.
        const Aes::Block stream = Aes::EncryptBlock(key, feedback).value();
        for (std::size_t i = 0; i < Aes::BlockSize; ++i) {
            // The XOR result is both this cipher block and the input for the next round, so one
            // buffer serves as both.
            feedback[i] = plain[offset + i] ^ stream[i];
        }
        cipher.insert(cipher.end(), feedback.begin(), feedback.end());
    }
    EXPECT_EQ(ToHex(cipher), "dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b");

    EXPECT_FALSE(Aes::EncryptBlock(key, Bytes(15, 0)).has_value());
    EXPECT_FALSE(Aes::EncryptBlock(Bytes(10, 0), Bytes(16, 0)).has_value());
}

}  // namespace
}  // namespace Platform::Crypto
