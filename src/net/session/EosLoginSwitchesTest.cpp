/*
 * Runs one table of command lines through FromArguments and then Describe, checking the plan's
 * fields, how many lines explain an unused switch, and how the described route begins. The same
 * pass searches both kinds of log text for the credential name used in the rows, so a leak into
 * either one fails.
 */
#include "net/session/EosLoginSwitches.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Session {
namespace {

TEST(EosLoginSwitches, DeveloperRouteNeedsAHostAndPermissionAndNeverShowsTheCredential) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool allowed;
        bool developer;
        const char* host;
        const char* credential;
        std::size_t ignored;
    };
    // The last number counts explanation lines, not switches: the refused row passes two switches
    // and expects 1, while a blank host expects 0 because it is treated as if no host had been
    // given.
    const Case cases[] = {
        {"no switches", {"--id=2"}, true, false, "", "", 0},
        {"host and credential", {"-hnEosDevAuth=localhost:6300", "-hnEosCredential=chef-dev"}, true, true,
         "localhost:6300", "chef-dev", 0},
        {"host only", {"-hnEosDevAuth= 127.0.0.1:8000 "}, true, true, "127.0.0.1:8000", "", 0},
        {"first of each wins", {"-hnEosDevAuth=a:1", "-hnEosDevAuth=b:2", "-hnEosCredential=x"}, true, true, "a:1",
         "x", 0},
        {"credential alone stays away from the device login", {"-hnEosCredential=chef-dev"}, true, false, "", "", 1},
        {"blank host counts as none", {"-hnEosDevAuth=  "}, true, false, "", "", 0},
        {"not allowed here", {"-hnEosDevAuth=localhost:6300", "-hnEosCredential=chef-dev"}, false, false, "", "", 1},
        {"exact prefix only", {"-hnEosDevAuthX=localhost:1", "hnEosDevAuth=localhost:2"}, true, false, "", "", 0},
    };
    for (const Case& c : cases) {
        const EosLoginPlan plan = EosLoginSwitches::FromArguments(c.arguments, c.allowed);
        EXPECT_EQ(plan.Developer, c.developer) << c.what;
        EXPECT_EQ(plan.DeveloperHost, c.host) << c.what;
        EXPECT_EQ(plan.Credential, c.credential) << c.what;
        EXPECT_EQ(plan.Ignored.size(), c.ignored) << c.what;
        const std::string described = EosLoginSwitches::Describe(plan);
        EXPECT_EQ(described.find("chef-dev"), std::string::npos) << c.what;
        for (const std::string& line : plan.Ignored) {
            EXPECT_EQ(line.find("chef-dev"), std::string::npos) << c.what;
        }
        // With start position 0, rfind can match only at the very beginning, so this is a prefix
        // check.
        EXPECT_EQ(described.rfind(c.developer ? "developer login via " : "device-id login", 0), 0u) << described;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Session
