#include "LayerCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "HobnookBuildPaths.h"

namespace Hobnook::LayerCheck {
namespace {

const LayerViolation* ViolationIn(const LayerReport& report, const std::string& file) {
    for (const LayerViolation& violation : report.violations) {
        if (violation.file == file) {
            return &violation;
        }
    }
    return nullptr;
}

// The fixture tree holds three forbidden pairs (a platform layer including the
// kitchen, a backend file including the app shell above it and a screen
// including the scenes above it, both declared) and one undeclared include (a
// library file including what only its tests may use); the check must name
// each with file, line and reason, and nothing else: the same include from a
// test file, an include inside a block comment and a library header written
// with quotes are all fine.
TEST(LayerCheck, FixtureTreeFailsWithFileLineAndPair) {
    const LayerReport report =
        LayerCheck::Run(std::filesystem::path(HOBNOOK_LAYERCHECK_FIXTURES) / "forbidden");

    EXPECT_EQ(report.areas.size(), 9u);
    ASSERT_EQ(report.violations.size(), 4u);

    const LayerViolation* undeclared = ViolationIn(report, "src/gameplay/player/PlayerController.cpp");
    ASSERT_NE(undeclared, nullptr);
    EXPECT_EQ(undeclared->line, 6);
    EXPECT_EQ(undeclared->include, "gameplay/match/MatchAssembly.h");
    EXPECT_NE(undeclared->reason.find("undeclared: gameplay_player"), std::string::npos) << undeclared->reason;

    const LayerViolation* forbidden = ViolationIn(report, "src/platform/physics/LayerTable.cpp");
    ASSERT_NE(forbidden, nullptr);
    EXPECT_EQ(forbidden->line, 5);
    EXPECT_EQ(forbidden->include, "gameplay/kitchen/KitchenLayers.h");
    EXPECT_EQ(forbidden->Describe(),
              "src/platform/physics/LayerTable.cpp:5: #include \"gameplay/kitchen/KitchenLayers.h\": "
              "forbidden pair platform/** -> ** (except platform/**): platform/physics -> gameplay/kitchen "
              "(platform knows nothing of the game)");
}

// Nothing below the app shell includes it, and nothing but the composition
// root includes the scenes, whatever the areas declare.
TEST(LayerCheck, TheFixturesUpwardIncludesOfTheShellAndTheScenesFail) {
    const LayerReport report =
        LayerCheck::Run(std::filesystem::path(HOBNOOK_LAYERCHECK_FIXTURES) / "forbidden");

    const LayerViolation* backend = ViolationIn(report, "src/backend/LevelReporter.cpp");
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->line, 3);
    EXPECT_EQ(backend->include, "shell/SceneRouter.h");
    EXPECT_EQ(backend->reason.rfind("forbidden pair ** (but app/** scenes/** ui/screens/** shell/**) -> shell/**: "
                                    "backend -> shell",
                                    0),
              0u)
        << backend->reason;

    const LayerViolation* screen = ViolationIn(report, "src/ui/screens/lobby/LobbyScreen.h");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->line, 3);
    EXPECT_EQ(screen->include, "scenes/LobbySceneBootstrap.h");
    EXPECT_EQ(screen->reason.rfind("forbidden pair ** (but app/**) -> scenes/**: ui/screens/lobby -> scenes", 0), 0u)
        << screen->reason;
}

TEST(LayerCheck, ATreeWithoutSourcesHasNothingToReport) {
    const LayerReport report =
        LayerCheck::Run(std::filesystem::path(HOBNOOK_LAYERCHECK_FIXTURES) / "missing");
    EXPECT_TRUE(report.areas.empty());
    EXPECT_TRUE(report.violations.empty());
}

}  // namespace
}  // namespace Hobnook::LayerCheck
