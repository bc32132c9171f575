#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace Hobnook::App {
namespace {

TEST(LaunchOptions, ReadsKnownSwitchesAndKeepsTheRest) {
    const LaunchParseResult result = LaunchOptionsParser::Parse(
        {"--frames", "120", "--id=2", "-hnInstance=b", "-hnAutoWin", "-hnAuto=lobby"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_EQ(result.options.instanceLabel, "2");
    EXPECT_EQ(result.options.instanceSuffix, "b");
    EXPECT_FALSE(result.options.showHelp);
    EXPECT_EQ(result.options.other, (std::vector<std::string>{"-hnAutoWin", "-hnAuto=lobby"}));
}

TEST(LaunchOptions, RefusesABadFrameCountWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--frames", "12x"},
    };
    for (const auto& args : bad) {
        const LaunchParseResult result = LaunchOptionsParser::Parse(args);
        EXPECT_FALSE(result.ok) << args.back();
        EXPECT_NE(result.error.find("--frames"), std::string::npos) << result.error;
    }
}

TEST(LaunchOptions, NoArgumentsMeansRunForever) {
    const LaunchParseResult result = LaunchOptionsParser::Parse({});
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.options.frames.has_value());
    EXPECT_TRUE(result.options.other.empty());
}

}  // namespace
}  // namespace Hobnook::App
