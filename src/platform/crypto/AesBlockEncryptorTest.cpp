/*
 * Checks the reusable block encryptor against published AES results, against the one-call
 * Aes::EncryptBlock, and with keys and blocks of the wrong size. Keys and blocks are written as
 * hex and converted by the test helpers.
 */
#include "platform/crypto/AesBlockEncryptor.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestHelpers.h"

namespace Platform::Crypto {
namespace {

using TestHelpers::FromHex;
using TestHelpers::ToHex;

TEST(AesBlockEncryptor, MatchesPublishedVectorsForEveryKeySizeAndKeepsItsKey) {
    struct Case {
        std::string key;
        std::string cipher;
    };
    // FIPS-197 appendix C: the same block under a 128-, 192- and 256-bit key.
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    for (const Case& c : cases) {
        AesBlockEncryptor encryptor(FromHex(c.key));
        ASSERT_TRUE(encryptor.IsValid()) << c.key;
        // Blocks are independent: the second call gives the same block, not a chained one.
        for (int round = 0; round < 2; ++round) {
            const std::optional<Aes::Block> block = encryptor.Encrypt(plain);
            ASSERT_TRUE(block.has_value()) << c.key;
            EXPECT_EQ(ToHex(*block), c.cipher) << c.key << " round " << round;
        }
        // A third call on the same encryptor must also agree with EncryptBlock, which takes the
        // key anew and reaches the cipher by a separate path.
        EXPECT_EQ(encryptor.Encrypt(plain), Aes::EncryptBlock(FromHex(c.key), plain)) << c.key;
    }
}

TEST(AesBlockEncryptor, RefusesBadKeysAndBlocks) {
    // 31 bytes is one short of a 256-bit key. Encrypt is still called, with a block of the right
    // size, so the key alone accounts for the empty result.
    AesBlockEncryptor badKey(Bytes(31, 7));
    EXPECT_FALSE(badKey.IsValid());
    EXPECT_FALSE(badKey.Encrypt(Bytes(16, 0)).has_value());

    AesBlockEncryptor good(Bytes(32, 7));
    ASSERT_TRUE(good.IsValid());
    // One byte under and one over the block size are refused, and the same encryptor must still
    // accept 16 bytes afterwards.
    EXPECT_FALSE(good.Encrypt(Bytes(15, 0)).has_value());
    EXPECT_FALSE(good.Encrypt(Bytes(17, 0)).has_value());
    EXPECT_TRUE(good.Encrypt(Bytes(16, 0)).has_value());
}

}  // namespace
}  // namespace Platform::Crypto
