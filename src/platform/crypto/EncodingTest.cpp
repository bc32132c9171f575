#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Platform::Crypto {
namespace {

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Base64, Rfc4648VectorsBothWays) {
    struct Case {
        std::string plain;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(Base64::Decode(c.encoded), BytesOf(c.plain)) << c.encoded;
    }
    const Bytes allValues = [] {
        Bytes bytes;
        for (int i = 0; i < 256; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(i));
        }
        return bytes;
    }();
    EXPECT_EQ(Base64::Decode(Base64::Encode(allValues)), allValues);
}

TEST(Base64, StrictDecodeRefusesMalformedText) {
    const char* cases[] = {
        "Zg=",       // not whole groups
        "Zg",        // padding missing
        "Z===",      // three padding characters
        "Zm=v",      // data after padding
        "Zg==Zm9v",  // padding before the last group
        "Zm9v\n",    // white space
        "Zm 9v",     // white space inside
        "Zm9*",      // not in the alphabet
        "Zm9-",      // URL-safe alphabet is not standard Base64
    };
    for (const char* text : cases) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << '"' << text << '"';
    }
}

TEST(Hex, EncodesLowerCaseAndDecodesEitherCase) {
    EXPECT_EQ(Hex::Encode(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
    EXPECT_EQ(Hex::Decode("000FA0ff"), (Bytes{0x00, 0x0f, 0xa0, 0xff}));
    EXPECT_EQ(Hex::Decode(""), Bytes{});
    for (const char* bad : {"0", "0g", "zz", "0x00"}) {
        EXPECT_FALSE(Hex::Decode(bad).has_value()) << bad;
    }
}

TEST(SecureRandom, GivesTheAskedLengthAndFreshBytes) {
    for (std::size_t count : {0u, 4u, 16u, 32u}) {
        EXPECT_EQ(SecureRandom::Generate(count).size(), count);
    }
    // Two 32-byte draws coincide with probability 2^-256: equal means a broken generator.
    EXPECT_NE(SecureRandom::Generate(32), SecureRandom::Generate(32));
}

}  // namespace
}  // namespace Platform::Crypto
