#include "LayerCheck.h"

#include <gtest/gtest.h>

namespace Hobnook::LayerCheck {
namespace {

// The fixture tree holds one forbidden pair (a platform layer including the
// kitchen) and one undeclared include (a library file including what only its
// tests may use); the check must name both with file, line and reason, and
// nothing else: the same include from a test file, an include inside a block
// comment and a library header written with quotes are all fine.
TEST(LayerCheck, FixtureTreeFailsWithFileLineAndPair) {
    const LayerReport report =
        LayerCheck::Run(std::filesystem::path(HOBNOOK_LAYERCHECK_FIXTURES) / "forbidden");

    EXPECT_EQ(report.areas.size(), 5u);
    ASSERT_EQ(report.violations.size(), 2u);

    const LayerViolation& undeclared = report.violations[0];
    EXPECT_EQ(undeclared.file, "src/gameplay/player/PlayerController.cpp");
    EXPECT_EQ(undeclared.line, 6);
    EXPECT_EQ(undeclared.include, "gameplay/match/MatchAssembly.h");
    EXPECT_NE(undeclared.reason.find("undeclared: gameplay_player"), std::string::npos) << undeclared.reason;

    const LayerViolation& forbidden = report.violations[1];
    EXPECT_EQ(forbidden.file, "src/platform/physics/LayerTable.cpp");
    EXPECT_EQ(forbidden.line, 5);
    EXPECT_EQ(forbidden.include, "gameplay/kitchen/KitchenLayers.h");
    EXPECT_EQ(forbidden.Describe(),
              "src/platform/physics/LayerTable.cpp:5: #include \"gameplay/kitchen/KitchenLayers.h\": "
              "forbidden pair platform/** -> ** (except platform/**): platform/physics -> gameplay/kitchen "
              "(platform knows nothing of the game)");
}

TEST(LayerCheck, ATreeWithoutSourcesHasNothingToReport) {
    const LayerReport report =
        LayerCheck::Run(std::filesystem::path(HOBNOOK_LAYERCHECK_FIXTURES) / "missing");
    EXPECT_TRUE(report.areas.empty());
    EXPECT_TRUE(report.violations.empty());
}

}  // namespace
}  // namespace Hobnook::LayerCheck
