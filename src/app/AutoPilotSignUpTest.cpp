/*
 * Checks how account names are put together and which command lines install the automatic sign-up.
 */
#include "app/AutoPilotSignUp.h"

#include <gtest/gtest.h>

#include "app/services/AppFlowBinding.h"

namespace Hobnook::App {
namespace {

TEST(AutoPilotSignUp, NamesCarryTheCopysLabelAndSixDigits) {
    struct Case {
        const char* label;
        unsigned number;
        const char* name;
    };
    // The long label is cut after 12 characters to "averyveryver", and 1234567 keeps only its last
    // six digits.
    const Case cases[] = {
        {"host", 42, "Autohost_000042"},
        {"join", 999999, "Autojoin_999999"},
        {"", 7, "Auto_000007"},
        {"a b/../c;rm", 1, "Autoabcrm_000001"},
        {"averyveryverylonglabel", 123456, "Autoaveryveryver_123456"},
        {"x", 1234567, "Autox_234567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPilotSignUp::AccountName(c.label, c.number), c.name) << c.label;
    }
}

TEST(AutoPilotSignUp, OnlyAnAutopilotRunReplacesTheAccountPopup) {
    // The hooks are static, so they are cleared before and after.
    AppFlowBinding::ResetHooks();
    // "-hnAutoWin" lacks the equals sign and must not count as the autopilot argument.
    AutoPilotSignUp::InstallWhenAutoPilot({"--id=host", "-hnAutoWin"});
    EXPECT_FALSE(AppFlowBinding::HasAccountPopup());
    AutoPilotSignUp::InstallWhenAutoPilot({"-hnAuto=host"});
    EXPECT_TRUE(AppFlowBinding::HasAccountPopup());
    AppFlowBinding::ResetHooks();
}

}  // namespace
}  // namespace Hobnook::App
