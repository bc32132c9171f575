/*
 * Checks the password length limits and the account screen's gates. The length table sits on both
 * sides of each limit and mixes in characters whose byte, code point and UTF-16 counts differ. The
 * gates depend only on their flags, so they are checked with plain calls and a truth table.
 */
#include "save/PasswordAccountPolicy.h"

#include <string>

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(PasswordAccountPolicy, PasswordLengthCountsUtf16UnitsWithBothLimitsIncluded) {
    const std::string emoji = "\xF0\x9F\x8D\x94";  // two UTF-16 units
    const std::string accented = "\xC3\xA9";       // one unit, two bytes
    struct Case {
        std::string password;
        bool valid;
        const char* what;
    };
    // Two emoji and a letter are 9 bytes but 5 units, so counting bytes would wrongly accept them;
    // three emoji are 3 code points but 6 units, so counting code points would wrongly refuse
    // them. At the top, 62 letters and an emoji make 64 units and one more letter makes 65.
    const Case cases[] = {
        {std::string(5, 'a'), false, "5 characters"},
        {std::string(6, 'a'), true, "6 characters"},
        {std::string(64, 'a'), true, "64 characters"},
        {std::string(65, 'a'), false, "65 characters"},
        {"", false, "empty"},
        {emoji + emoji + emoji, true, "three emoji are 6 units"},
        {emoji + emoji + "a", false, "two emoji and a letter are 5 units"},
        {accented + accented + accented + accented + accented + accented, true,
         "6 accented letters, 12 bytes"},
        {std::string(62, 'a') + emoji, true, "64 units"},
        {std::string(63, 'a') + emoji, false, "65 units"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PasswordAccountPolicy::IsPasswordLengthValid(c.password), c.valid) << c.what;
    }
    EXPECT_FALSE(PasswordAccountPolicy::IsPasswordLengthValid(std::nullopt)) << "no password";
}

TEST(PasswordAccountPolicy, SubmitAndDeleteGates) {
    EXPECT_TRUE(PasswordAccountPolicy::CanSubmitPassword(false, false));
    EXPECT_FALSE(PasswordAccountPolicy::CanSubmitPassword(true, false));
    EXPECT_FALSE(PasswordAccountPolicy::CanSubmitPassword(false, true));

    struct Case {
        bool user, hasPassword, busy, canDelete;
    };
    // The first row is the only one allowed; each other row flips one flag.
    const Case cases[] = {{true, true, false, true},
                          {false, true, false, false},
                          {true, false, false, false},
                          {true, true, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PasswordAccountPolicy::CanStartDeleteAccount(c.user, c.hasPassword, c.busy), c.canDelete)
            << c.user << c.hasPassword << c.busy;
    }
    EXPECT_TRUE(PasswordAccountPolicy::ExpectGuardDisarmedAfterWipe(false));
    EXPECT_FALSE(PasswordAccountPolicy::ExpectGuardDisarmedAfterWipe(true));
}

}  // namespace
}  // namespace Hobnook::Save
