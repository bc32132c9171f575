/*
 * Exercises BackendCredentials through its public functions: tokens and their hashes, password
 * records, and the length rule. Records are made with 1000 iterations and checked without passing
 * that number, which shows that the count travels inside the record.
 */
#include "BackendCredentials.h"

#include <gtest/gtest.h>

namespace Hobnook::DevServer {
namespace {

TEST(BackendCredentials, TokensAreRandomAndKeptOnlyAsTheirHash) {
    const std::string a = BackendCredentials::NewToken();
    const std::string b = BackendCredentials::NewToken();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    const std::string stored = BackendCredentials::HashToken(a);
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_NE(stored, a);
    // The published SHA-256 example for "abc" pins both the algorithm and the lower-case hex form.
    EXPECT_EQ(BackendCredentials::HashToken("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(BackendCredentials::TokenMatches(a, stored));
    EXPECT_FALSE(BackendCredentials::TokenMatches(b, stored));
    EXPECT_FALSE(BackendCredentials::TokenMatches("", BackendCredentials::HashToken("")));
    EXPECT_FALSE(BackendCredentials::TokenMatches(stored, stored)) << "the stored hash is no token";
}

TEST(BackendCredentials, PasswordsAreSaltedAndChecked) {
    const std::string first = BackendCredentials::HashPassword("secret-1", 1000);
    const std::string second = BackendCredentials::HashPassword("secret-1", 1000);
    EXPECT_NE(first, second) << "a salt of its own for each";
    EXPECT_EQ(first.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_EQ(first.find("secret-1"), std::string::npos);
    EXPECT_TRUE(BackendCredentials::PasswordMatches("secret-1", first));
    EXPECT_TRUE(BackendCredentials::PasswordMatches("secret-1", second));
    EXPECT_FALSE(BackendCredentials::PasswordMatches("secret-2", first));
    EXPECT_FALSE(BackendCredentials::PasswordMatches("", first));

    // Records that cannot be read never match.
    const std::string broken[] = {"", "secret-1", "pbkdf2-sha256$1000$zz$00", "md5$1000$00$00",
                                  "pbkdf2-sha256$0$0011$00", "pbkdf2-sha256$99999999999$0011$00",
                                  "pbkdf2-sha256$1000$$00", "pbkdf2-sha256$1000$0011$00$extra"};
    for (const std::string& record : broken) {
        EXPECT_FALSE(BackendCredentials::PasswordMatches("secret-1", record)) << record;
    }
}

TEST(BackendCredentials, PasswordLengthCountsCharacters) {
    EXPECT_FALSE(BackendCredentials::IsPasswordFormatValid("12345"));
    EXPECT_TRUE(BackendCredentials::IsPasswordFormatValid("123456"));
    EXPECT_TRUE(BackendCredentials::IsPasswordFormatValid(std::string(64, 'x')));
    EXPECT_FALSE(BackendCredentials::IsPasswordFormatValid(std::string(65, 'x')));
    // These are twelve bytes but six code points, so a byte count would go wrong here only near
    // the upper limit; the ASCII cases above fix both ends, 6 and 64.
    EXPECT_TRUE(BackendCredentials::IsPasswordFormatValid("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"))
        << "six accented letters are six characters";
}

}  // namespace
}  // namespace Hobnook::DevServer
