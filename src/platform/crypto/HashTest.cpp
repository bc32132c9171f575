/*
 * Checks SHA-256, HMAC-SHA256 and MD5 against known digests written as lower-case hex. Beyond the
 * fixed answers it covers what callers depend on: feeding a hasher in pieces matches the one-call
 * hash, a finished hasher can be used again, and comparing codes looks at both length and content.
 */
#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestHelpers.h"
#include "platform/crypto/HmacSha256.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Sha256.h"

namespace Platform::Crypto {
namespace {

using TestHelpers::FromHex;
using TestHelpers::ToHex;

struct TextCase {
    std::string text;
    std::string digest;
};

TEST(Sha256, KnownAnswers) {
    const TextCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ToHex(Sha256::Hash(AsBytes(c.text))), c.digest) << '"' << c.text << '"';
    }
}

TEST(Sha256, PiecesGiveTheSameDigestAndFinishStartsOver) {
    const std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    Sha256 hasher;
    // The text has 56 characters, so this feeds eleven pieces of 5 and a last one of 1; substr
    // shortens that last piece by itself.
    for (std::size_t i = 0; i < text.size(); i += 5) {
        hasher.Update(AsBytes(std::string_view(text).substr(i, 5)));
    }
    EXPECT_EQ(hasher.Finish(), Sha256::Hash(AsBytes(text)));

    // Uses the same hasher without any reset. The digest of "abc" alone comes out only if Finish
    // dropped the earlier text.
    hasher.Update(AsBytes("abc"));
    EXPECT_EQ(ToHex(hasher.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(HmacSha256, MatchesRfc4231) {
    struct Case {
        const char* name;
        Bytes key;
        std::string data;
        std::string mac;
    };
    const Case cases[] = {
        {"test case 1", Bytes(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"test case 2", FromHex("4a656665"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"test case 6 (key longer than a block)", Bytes(131, 0xaa),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(HmacSha256::Compute(c.key, AsBytes(c.data))), c.mac) << c.name;
    }
}

TEST(HmacSha256, EqualComparesWholeCodes) {
    const Sha256::Digest mac = HmacSha256::Compute(AsBytes("key"), AsBytes("data"));
    Sha256::Digest other = mac;
    // Only the last byte differs, so a comparison that stopped early would wrongly report a match.
    other.back() ^= 1;
    EXPECT_TRUE(HmacSha256::Equal(mac, mac));
    EXPECT_FALSE(HmacSha256::Equal(mac, other));
    // The first 16 bytes match, but a shortened code must not count as equal.
    EXPECT_FALSE(HmacSha256::Equal(mac, ByteView(mac.data(), 16)));
}

TEST(Md5, KnownAnswers) {
    const TextCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ToHex(Md5::Hash(AsBytes(c.text))), c.digest) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace Platform::Crypto
