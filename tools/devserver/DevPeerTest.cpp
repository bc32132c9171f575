/*
 * Checks the command-line parser alone, with no server: each case is a list of arguments and
 * either the options it gives or a refusal.
 */
#include "DevPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Hobnook::DevServer {
namespace {

TEST(DevPeerOptions, CommandLines) {
    const std::vector<std::string> needed = {"--port=7789", "--lobby=abc", "--device=phone"};
    // Puts the extra arguments behind a complete set, so a refusal can only come from the extra
    // one.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments = needed;
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    };
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        // Compared only when the parse is meant to succeed; the refused cases fill in blanks.
        std::string socket;
        long limitSeconds;
    };
    const Case cases[] = {
        {needed, true, "Quillnet", 20},
        {with({"--socket=Other", "--limit=5"}), true, "Other", 5},
        {{"--lobby=abc", "--device=phone"}, false, "", 0},
        {{"--port=7789", "--device=phone"}, false, "", 0},
        {{"--port=7789", "--lobby=abc"}, false, "", 0},
        {with({"--port=0"}), false, "", 0},
        {with({"--port=65536"}), false, "", 0},
        {with({"--port=12ab"}), false, "", 0},
        {with({"--lobby="}), false, "", 0},
        {with({"--socket"}), false, "", 0},
        {with({"--limit=0"}), false, "", 0},
        {with({"--limit=3601"}), false, "", 0},
        {with({"--host=0.0.0.0"}), false, "", 0},
    };
    for (const Case& c : cases) {
        // The joined command line goes with each check and tells which case failed.
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += argument + " ";
        }
        const ParsedDevPeerOptions parsed = DevPeerOptions::Parse(c.arguments);
        // ASSERT rather than EXPECT, because the lines below read Options, which must not be done
        // when it is empty.
        ASSERT_EQ(parsed.Options.has_value(), c.ok) << line;
        if (c.ok) {
            // These three come from the shared set, and no accepted case changes them.
            EXPECT_EQ(parsed.Options->Port, 7789) << line;
            EXPECT_EQ(parsed.Options->LobbyId, "abc") << line;
            EXPECT_EQ(parsed.Options->DeviceKey, "phone") << line;
            EXPECT_EQ(parsed.Options->SocketName, c.socket) << line;
            EXPECT_EQ(parsed.Options->TimeLimit.count(), c.limitSeconds) << line;
        } else {
            EXPECT_FALSE(parsed.Error.empty()) << line;
        }
    }
}

}  // namespace
}  // namespace Hobnook::DevServer
