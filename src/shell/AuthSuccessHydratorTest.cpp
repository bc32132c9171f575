/*
 * Checks how a backend's sign-in reply becomes a player profile, and what is then saved and
 * logged. The first half is a table: each row gives Read a JSON value and options, the ok flag and
 * the exact reason are compared, and rows that read go on to check chosen profile fields. The
 * second half runs TryApply inside the shell rig and looks at the game's recorded calls and
 * profile, the values in SaveData, and the log. Reasons are compared as whole strings in the
 * table, so rewording one in the hydrator means changing it here too.
 */
#include "shell/AuthSuccessHydrator.h"

#include <gtest/gtest.h>

#include "shell/AppShellTestRig.h"

namespace Hobnook::Core {
namespace {

using namespace Testing;
using Platform::Engine::LogLevel;

// The strict options of these tests: a row that passes them expects a missing tempToken or a
// missing userData object to fail, where the same gaps read without error under plain {} options.
AuthHydrationOptions Popup(const std::string& fallbackName = "", const std::string& password = "") {
    return AuthHydrationOptions("female", fallbackName, password, true, true, true);
}

TEST(AuthSuccessHydratorRead, TheReplyTableWithItsFallbacksAndMalformedReasons) {
    struct Case {
        const char* label;
        Json data;
        AuthHydrationOptions options;
        std::string reason;  // empty: reads
        std::function<void(const AuthProfile&)> check;
    };
    // The overflow row uses 4294967296, which is 2^32: its low 32 bits are all zero, so a plain
    // cut to 32 bits would give 0 coins and no error. The "userData required" row has no token
    // either, so its reason also fixes the order: the missing object is reported before the
    // missing token.
    const Case cases[] = {
        {"null userData reads from the data object",
         Json{{"userData", nullptr}, {"uid", " u1 "}, {"username", "Ann"}, {"coin", 7}}, {}, "",
         [](const AuthProfile& p) {
             EXPECT_EQ(p.uid, "u1");
             EXPECT_EQ(p.coin, 7);
             // The reply names no skin, password flag or token, so this line and the two after it
             // fix the defaults.
             EXPECT_EQ(p.skin, "duck.default");
             EXPECT_FALSE(p.hasPassword);
             EXPECT_FALSE(p.token.has_value());
         }},
        {"coin missing in userData comes from the data object",
         Json{{"userData", {{"uid", "u1"}, {"username", "Ann"}, {"gem", 3}}}, {"coin", 40}, {"gem", 99}}, {}, "",
         [](const AuthProfile& p) {
             EXPECT_EQ(p.coin, 40);
             EXPECT_EQ(p.gem, 3) << "the profile's own value first";
         }},
        {"null in userData falls back too",
         Json{{"userData", {{"uid", "u1"}, {"username", "Ann"}, {"has_password", nullptr}}}, {"has_password", true}},
         {}, "", [](const AuthProfile& p) { EXPECT_TRUE(p.hasPassword); }},
        {"coin as an object", Json{{"uid", "u1"}, {"username", "Ann"}, {"coin", {{"x", 1}}}}, {},
         "response contains malformed authentication data (coin must be a scalar value)", nullptr},
        {"coin above int32", Json{{"uid", "u1"}, {"username", "Ann"}, {"coin", 4294967296LL}}, {},
         "response contains malformed authentication data (coin is out of range for a 32-bit integer)", nullptr},
        {"username as an array", Json{{"uid", "u1"}, {"username", Json::array({"a"})}}, {},
         "response contains malformed authentication data (username must be a scalar value)", nullptr},
        {"capital NULL token is no token", Json{{"uid", "u1"}, {"username", "Ann"}, {"tempToken", "NULL"}}, {}, "",
         [](const AuthProfile& p) { EXPECT_FALSE(p.token.has_value()); }},
        {"capital NULL token with a token required",
         Json{{"userData", {{"uid", "u1"}, {"username", "Ann"}}}, {"tempToken", "NULL"}}, Popup(),
         "response missing tempToken", nullptr},
        {"empty username takes the fallback", Json{{"userData", {{"uid", "u1"}, {"username", ""}}}, {"tempToken", "t"}},
         Popup("Guest7"), "", [](const AuthProfile& p) {
             EXPECT_EQ(p.username, "Guest7");
             EXPECT_EQ(p.gender, "female") << "the fallback gender";
             EXPECT_EQ(p.token, "t");
         }},
        {"gender from user_gender", Json{{"uid", "u1"}, {"username", "Ann"}, {"user_gender", "male"}}, {}, "",
         [](const AuthProfile& p) { EXPECT_EQ(p.gender, "male"); }},
        {"inventory trimmed without blanks and nulls",
         Json{{"uid", "u1"}, {"username", "Ann"}, {"inventory", Json::array({"a", nullptr, "  ", "b "})}}, {}, "",
         [](const AuthProfile& p) { EXPECT_EQ(p.inventory, (std::vector<std::string>{"a", "b"})); }},
        {"inventory not an array", Json{{"uid", "u1"}, {"username", "Ann"}, {"inventory", "a,b"}}, {},
         "response contains malformed authentication data (inventory must be an array)", nullptr},
        {"inventory item a number", Json{{"uid", "u1"}, {"username", "Ann"}, {"inventory", Json::array({"a", 3})}},
         {}, "response contains malformed authentication data (inventory items must be strings)", nullptr},
        {"no uid", Json{{"username", "Ann"}}, {}, "response missing essential user data (uid/username)", nullptr},
        {"userData a text", Json{{"userData", "u1"}}, {}, "response userData is not an object", nullptr},
        {"userData required", Json{{"uid", "u1"}, {"username", "Ann"}}, Popup(), "response has no userData object",
         nullptr},
        {"not an object", Json::array({1}), {}, "response has no JSON object data", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AuthSuccessHydrator::ReadResult read = AuthSuccessHydrator::Read(&c.data, c.options);
        // An empty expected reason stands for success, so one column gives both the flag and the
        // text.
        EXPECT_EQ(read.ok, c.reason.empty());
        EXPECT_EQ(read.reason, c.reason);
        // Failing rows hold an empty function, and calling one would throw, so both conditions are
        // needed before the profile is looked at.
        if (read.ok && c.check) {
            c.check(read.profile);
        }
    }
    // A null pointer must give the same reason as a reply that is an array. It stands outside the
    // table because each row passes the address of its own data.
    EXPECT_EQ(AuthSuccessHydrator::Read(nullptr, {}).reason, "response has no JSON object data");
}

class AuthSuccessHydratorApply : public AppShellRig {};

TEST_F(AuthSuccessHydratorApply, InstallsTheProfileThenSavesTheCredentialsWithoutLoggingSecrets) {
    const Json reply{{"userData",
                      {{"uid", "u1"}, {"username", "Ann"}, {"has_password", true}, {"is_pass_tutorial", true}}},
                     {"tempToken", "secret-token"}};
    // The context has blanks around it on purpose: the log line expected below shows it trimmed
    // inside the brackets.
    ASSERT_TRUE(AuthSuccessHydrator::TryApply(&reply, Popup("", "hunter2!"), " UsernamePopup "));
    EXPECT_EQ(game.calls, (std::vector<std::string>{"InstallProfile"}));
    EXPECT_EQ(Save::SaveData::GetUserId(), "u1");
    EXPECT_EQ(Save::SaveData::GetUserName(), "Ann");
    EXPECT_EQ(Save::SaveData::GetUserToken(), "secret-token");
    EXPECT_TRUE(Save::SaveData::IsPassTutorial());
    EXPECT_TRUE(log.Contains("[UsernamePopup] Authentication hydrated for user: Ann"));
    // The token was saved a few lines above, so its absence here shows that it was read and kept
    // out of the log, not that it was lost.
    EXPECT_FALSE(log.Contains("secret-token"));
    EXPECT_FALSE(log.Contains("hunter2!"));
}

TEST_F(AuthSuccessHydratorApply, ASavedPassedTutorialCountsAndAMissingTokenKeepsTheSavedOne) {
    // Both values are saved before the call because the reply carries neither a token nor a
    // tutorial flag: whatever is found afterwards can only come from here.
    Save::SaveData::SetUserToken("old-token");
    Save::SaveData::SetPassTutorial(true);
    const Json reply{{"uid", "u2"}, {"username", "Bo"}};
    ASSERT_TRUE(AuthSuccessHydrator::TryApply(&reply, {}, "AppConfig"));
    // An ASSERT, since the next line dereferences the optional and must not run when no profile
    // was installed.
    ASSERT_TRUE(game.current.has_value());
    EXPECT_TRUE(game.current->isPassTutorial) << "the locally saved flag";
    EXPECT_EQ(Save::SaveData::GetUserToken(), "old-token");
}

TEST_F(AuthSuccessHydratorApply, AFailureLogsItsReasonUnderTheContextAndInstallsNothing) {
    const Json reply{{"userData", 5}};
    // A context of blanks only is expected to appear as "Auth" in the log.
    EXPECT_FALSE(AuthSuccessHydrator::TryApply(&reply, {}, "   "));
    EXPECT_TRUE(log.Contains("[Auth] Cannot hydrate authentication: response userData is not an object.",
                             LogLevel::Error));
    EXPECT_TRUE(game.calls.empty());
    // With nothing saved the user id reads as the text "null", so this shows that the failed call
    // left it alone.
    EXPECT_EQ(Save::SaveData::GetUserId(), "null");
    // The overload for a whole backend reply: a default-made one must end in the same reason as a
    // null data pointer.
    EXPECT_FALSE(AuthSuccessHydrator::TryApply(BackendReply{}, {}, "AppConfig"));
    EXPECT_TRUE(log.Contains("[AppConfig] Cannot hydrate authentication: response has no JSON object data."));
}

}  // namespace
}  // namespace Hobnook::Core
