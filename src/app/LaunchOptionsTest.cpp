/*
 * Feeds literal argument lists to LaunchOptionsParser::Parse and checks the result. Parse returns
 * everything by value, so no test depends on another or needs a fixture. Accepted lists must fill
 * in the matching options; refused ones must clear ok and give an error that names the cause.
 * HOBNOOK_DEV_TOOLS decides which round-clock test is compiled in.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace Hobnook::App {
namespace {

TEST(LaunchOptions, ReadsEveryKnownSwitch) {
    // Only --frames takes its value from the next argument here; the other switches with values
    // carry them after "=".
    const LaunchParseResult result = LaunchOptionsParser::Parse(
        {"--frames", "120", "--id=2", "-hnInstance=b", "-hnAutoWin", "-hnAuto=lobby", "--devserver=7789",
         "--devserver-ca=/tmp/run/devserver-ca.pem", "-hnEosDevAuth=localhost:6547", "-hnEosCredential=dev1"});
    // Stops at a refusal and prints its reason, instead of a row of mismatches below.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_EQ(result.options.instanceLabel, "2");
    EXPECT_EQ(result.options.instanceSuffix, "b");
    EXPECT_EQ(result.options.autopilot, "lobby");
    EXPECT_TRUE(result.options.autopilotWin);
    EXPECT_EQ(result.options.devServerPort, 7789);
    EXPECT_EQ(result.options.devServerCaFile, "/tmp/run/devserver-ca.pem");
    // For the two login switches only their presence can be checked, since the options hold no
    // field for their values.
    EXPECT_TRUE(result.options.eosDeveloperAuth);
    EXPECT_TRUE(result.options.eosCredential);
    EXPECT_FALSE(result.options.showHelp);
}

TEST(LaunchOptions, FramesTakesBothForms) {
    EXPECT_EQ(LaunchOptionsParser::Parse({"--frames=5"}).options.frames, 5);
    // Zero is a real limit, not the same as none: MainLoop::Run then stops before its first frame.
    EXPECT_EQ(LaunchOptionsParser::Parse({"--frames", "0"}).options.frames, 0);
}

TEST(LaunchOptions, RefusesBadValuesAndUnknownSwitchesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // Each row pairs arguments with text the error must contain. 70000 is above 65535, the most a
    // 16-bit port can hold. "12x" and "1e3" start with digits but are refused, so the whole value
    // has to be a number.
    const Case cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames="}, "--frames"},
        {{"--frames=1e3"}, "--frames"},
        {{"--devserver=0"}, "--devserver"},
        {{"--devserver=70000"}, "--devserver"},
        {{"--devserver=port"}, "--devserver"},
        {{"--devserver-ca="}, "--devserver-ca"},
        {{"--bogus"}, "\"--bogus\""},
        {{"stray"}, "\"stray\""},
        {{"-hnAutoWinX"}, "\"-hnAutoWinX\""},
    };
    for (const Case& c : cases) {
        const LaunchParseResult result = LaunchOptionsParser::Parse(c.args);
        // The last argument labels a failing row, so no row may have an empty list.
        EXPECT_FALSE(result.ok) << c.args.back();
        EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
    }
}

TEST(LaunchOptions, AnUnknownSwitchNeverEchoesItsValue) {
    const LaunchParseResult result = LaunchOptionsParser::Parse({"--token=hunter2"});
    ASSERT_FALSE(result.ok);
    // The switch is named but the part after "=" is left out, so a secret given to a mistyped
    // switch stays out of the message.
    EXPECT_EQ(result.error.find("hunter2"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("--token"), std::string::npos);
}

#if HOBNOOK_DEV_TOOLS
TEST(LaunchOptions, TheAutopilotsRoundClockTakesWholeSecondsAndOnlyWithTheAutopilot) {
    const LaunchParseResult set = LaunchOptionsParser::Parse({"-hnAuto=host", "-hnAutoRoundSeconds=20"});
    ASSERT_TRUE(set.ok) << set.error;
    EXPECT_EQ(set.options.autopilotRoundSeconds, 20);
    EXPECT_EQ(
        LaunchOptionsParser::Parse({"-hnAuto=join", "-hnAutoRoundSeconds=0"}).options.autopilotRoundSeconds,
        0);

    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // The first row has a good number but no autopilot. The others include -hnAuto, so only the
    // number can be the cause.
    const Case cases[] = {
        {{"-hnAutoRoundSeconds=20"}, "works only with -hnAuto="},
        {{"-hnAuto=host", "-hnAutoRoundSeconds=twenty"}, "whole seconds"},
        {{"-hnAuto=host", "-hnAutoRoundSeconds=-1"}, "whole seconds"},
        {{"-hnAuto=host", "-hnAutoRoundSeconds=99999"}, "whole seconds"},
    };
    for (const Case& c : cases) {
        const LaunchParseResult result = LaunchOptionsParser::Parse(c.args);
        EXPECT_FALSE(result.ok) << c.args.back();
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}
#else
TEST(LaunchOptions, AReleaseBuildKnowsNoRoundClockSwitch) {
    // ReadsEveryKnownSwitch accepts -hnAuto in this build too, so the refusal comes from the round
    // clock.
    EXPECT_FALSE(LaunchOptionsParser::Parse({"-hnAuto=host", "-hnAutoRoundSeconds=20"}).ok);
}
#endif

TEST(LaunchOptions, NoArgumentsMeansRunForever) {
    const LaunchParseResult result = LaunchOptionsParser::Parse({});
    ASSERT_TRUE(result.ok);
    // An empty limit, unlike 0, keeps MainLoop::Run going until the application quits.
    EXPECT_FALSE(result.options.frames.has_value());
    EXPECT_FALSE(result.options.devServerPort.has_value());
}

}  // namespace
}  // namespace Hobnook::App
