/*
 * Checks the mapping from error text to code to toast, and the rule for sending a referral code.
 * Each row runs both functions of a pair, so the two cannot drift apart unnoticed.
 */
#include "save/SignupAuthPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(SignupAuthPolicy, SignupErrorsMapToTwoCodes) {
    struct Case {
        const char* text;
        const char* code;
        const char* toast;
    };
    const char* taken = "This username is already taken. Please choose another.";
    const char* badCode = "Invalid invite code. Please check and re-enter.";
    // The row with both codes fixes the order of the checks: the referral code wins. "username
    // exists", with a space and no "already", is none of the accepted phrases and stays
    // unclassified.
    const Case cases[] = {
        {"Username already exists", "username_exit", taken},
        {"USERNAME_TAKEN", "username_exit", taken},
        {"  username_exists ", "username_exit", taken},
        {"username_exit", "username_exit", taken},
        {"invalid_referral_code", "invalid_referral_code", badCode},
        {"Invalid_Referral_Code and username_exit", "invalid_referral_code", badCode},
        {"username exists", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignupAuthPolicy::ClassifySignupError(c.text), c.code) << c.text;
        EXPECT_EQ(SignupAuthPolicy::SignupErrorToastMessage(c.text), c.toast) << c.text;
    }
}

// White space alone counts as nothing typed, while spaces around a real code do not stop it from
// being sent.
TEST(SignupAuthPolicy, ReferralCodeIsSentOnlyWhenTyped) {
    struct Case {
        const char* code;
        bool send;
    };
    const Case cases[] = {{"", false}, {"   ", false}, {"\t\n", false}, {"AB12", true}, {" AB12 ", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(SignupAuthPolicy::ShouldSendReferralCode(c.code), c.send) << "'" << c.code << "'";
        EXPECT_EQ(SignupAuthPolicy::IsEmptyReferral(c.code), !c.send) << "'" << c.code << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Save
