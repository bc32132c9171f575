/*
 * Compares the container reader with OpenSSL: helpers encrypt known text into a container, and
 * TryDecrypt must give the same bytes back. Broken containers must then be refused with the
 * failure that fits the damage. Key derivation and the CFB step are also tested on their own,
 * because a mistake in either would otherwise show up just as a digest mismatch.
 */
#include "save/migration/GodotEncryptedFile.h"

#include <gtest/gtest.h>

#include "save/migration/GodotTestFiles.h"

namespace Hobnook::Save::Migration {
namespace {

using namespace Testing;

const std::string Password = "android-id-7|a-pepper";
const std::string Text = "[user_info]\nuser_id=\"u-1\"\nuser_name=\"Chef \xC3\xA9\"\n";

TEST(GodotEncryptedFile, OpensAContainerMadeByOpenSslForEveryLengthAroundABlock) {
    // Text is 46 bytes, so 48 takes all of it plus two 'x'. No length here splits the two-byte
    // character at offsets 42 and 43; a length of 43 would, and the text would no longer be valid
    // UTF-8.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 37u, 48u}) {
        std::string plain = Text.substr(0, std::min(length, Text.size()));
        plain.resize(length, 'x');
        const Bytes file = MakeContainer(plain, Password);
        ASSERT_TRUE(GodotEncryptedFile::HasMagic(file));
        const GodotDecryptResult result = GodotEncryptedFile::TryDecrypt(file, Password);
        ASSERT_TRUE(result.Ok) << length;
        EXPECT_EQ(result.Text, plain) << length;
        EXPECT_EQ(result.Failure, GodotDecryptFailure::None);
    }
}

TEST(GodotEncryptedFile, DecryptsAPartialLastBlockLikeOpenSsl) {
    // Without padding the data ends in a short block, which takes the
    // keystream without feeding back.
    const Bytes file = MakeContainer(Text, Password, Unpadded());
    // 46 bytes leave a last block of 14. A text of whole blocks would make this test miss the
    // short one.
    ASSERT_NE(Text.size() % 16, 0u);
    const GodotDecryptResult result = GodotEncryptedFile::TryDecrypt(file, Password);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Text, Text);

    const std::string hexKey = LowerHex(OpenSslMd5(Password));
    const GodotEncryptedFile::Key key = GodotEncryptedFile::DeriveKey(Password);
    // The key is the hex digits themselves as characters, not the 16 bytes they encode.
    EXPECT_EQ(std::string(key.begin(), key.end()), hexKey);
}

TEST(GodotEncryptedFile, RefusesEveryBrokenContainerWithItsReason) {
    const Bytes good = MakeContainer(Text, Password);
    Bytes noMagic = good;
    noMagic[0] = 'X';
    Bytes badDigest = good;
    // Offset 4 is the first digest byte, so the magic and the length stay valid.
    badDigest[4] ^= 1;

    struct Case {
        const char* name;
        Bytes file;
        std::string password;
        GodotDecryptFailure failure;
    };
    // The invalid texts are packed with a matching digest, so UTF-8 is their one fault: 0xC3 needs
    // a continuation byte and 0x28 is none. A wrong password has to be caught by the digest, since
    // CFB decrypts under any key without an error.
    const Case cases[] = {
        {"empty", {}, Password, GodotDecryptFailure::TooShort},
        {"header cut short", Bytes(good.begin(), good.begin() + 43), Password, GodotDecryptFailure::TooShort},
        {"wrong magic", noMagic, Password, GodotDecryptFailure::NoMagic},
        {"wrong password", good, "android-id-8|a-pepper", GodotDecryptFailure::DigestMismatch},
        {"digest damaged", badDigest, Password, GodotDecryptFailure::DigestMismatch},
        {"length past the data", MakeContainer(Text, Password, WithLengthField(Text.size() + 64)), Password,
         GodotDecryptFailure::BadLength},
        {"length of 2^31", MakeContainer(Text, Password, WithLengthField(0x80000000ull)), Password,
         GodotDecryptFailure::BadLength},
        {"length of 2^64-1", MakeContainer(Text, Password, WithLengthField(~0ull)), Password,
         GodotDecryptFailure::BadLength},
        {"invalid UTF-8", MakeContainer("user=\"\xC3\x28\"", Password), Password,
         GodotDecryptFailure::InvalidUtf8},
        {"encoded surrogate", MakeContainer("\xED\xA0\x80", Password), Password,
         GodotDecryptFailure::InvalidUtf8},
        {"overlong slash", MakeContainer("\xC0\xAF", Password), Password, GodotDecryptFailure::InvalidUtf8},
    };
    for (const Case& c : cases) {
        const GodotDecryptResult result = GodotEncryptedFile::TryDecrypt(c.file, c.password);
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_TRUE(result.Text.empty()) << c.name;
        EXPECT_EQ(result.Failure, c.failure) << c.name;
    }
}

TEST(GodotEncryptedFile, Cfb128MatchesOpenSslAndRefusesBadKeysAndIvs) {
    const Bytes key(32, 0x4b);
    const Bytes iv(16, 0x07);
    // 41 bytes are two whole blocks and 9 more, which covers both the feedback and the short end.
    const Bytes plain = BytesOf("forty-one bytes of text for the cfb test!");
    const Bytes cipher = OpenSslCfb128Encrypt(key, iv, plain);
    EXPECT_EQ(GodotEncryptedFile::Cfb128Decrypt(key, iv, cipher), plain);
    // Empty input succeeds with no bytes, unlike the empty optional for a bad key or IV.
    EXPECT_EQ(GodotEncryptedFile::Cfb128Decrypt(key, iv, {}), Bytes());
    EXPECT_FALSE(GodotEncryptedFile::Cfb128Decrypt(Bytes(31, 1), iv, cipher).has_value());
    EXPECT_FALSE(GodotEncryptedFile::Cfb128Decrypt(key, Bytes(15, 1), cipher).has_value());
}

}  // namespace
}  // namespace Hobnook::Save::Migration
