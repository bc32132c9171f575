/*
 * Checks LayerRules against the project's own table of forbidden pairs, with areas built in memory
 * and no files behind them. Area makes the declarations, Judge is asked about one include at a
 * time, and VerdictOf reduces its answer to a Verdict to compare. The first test declares its
 * includes so that the pairs alone decide; the second uses areas that no pair separates, so that
 * the declarations do. The rest cover the exceptions for single headers, the shell's borders and
 * the naming of test files.
 */
#include "LayerRules.h"

#include <gtest/gtest.h>

namespace Hobnook::LayerCheck {
namespace {

// Area names follow their folders, as hobnook_area names them.
std::string NameOf(const std::string& folder) {
    // "gameplay/player" gives "gameplay_player". Judge looks for the target's name in the depends
    // list, so both sides of a test must use this form.
    std::string name = folder;
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

// Called with a folder alone it declares nothing, which suits a target: Judge reads only the name
// and folder of the area being included.
AreaDeclaration Area(const std::string& folder, std::vector<std::string> depends = {},
                     std::vector<std::string> testDepends = {}) {
    return {NameOf(folder), folder, std::move(depends), std::move(testDepends)};
}

enum class Verdict { Allowed, Undeclared, Forbidden };

// Judge returns text, not a kind, so the kind is read from how the text starts. Any refusal that
// does not start with "forbidden pair" counts as Undeclared, so a change to Judge's opening words
// would turn Forbidden rows into failures here.
Verdict VerdictOf(const std::optional<std::string>& reason) {
    if (!reason) {
        return Verdict::Allowed;
    }
    return reason->rfind("forbidden pair", 0) == 0 ? Verdict::Forbidden : Verdict::Undeclared;
}

// Each forbidden pair holds even when the include is declared: a DEPENDS entry
// cannot make a wrong-way include right.
TEST(LayerRules, ForbiddenPairsHoldWhateverIsDeclared) {
    struct Case {
        const char* from;
        const char* to;
        Verdict verdict;
    };
    const Case cases[] = {
        {"platform/physics", "gameplay/kitchen", Verdict::Forbidden},
        {"platform/render", "core", Verdict::Forbidden},
        {"platform/render", "platform/physics", Verdict::Allowed},
        {"core", "gameplay/kitchen", Verdict::Forbidden},
        {"core", "shell", Verdict::Forbidden},
        {"core", "telemetry", Verdict::Forbidden},
        {"shell", "core", Verdict::Allowed},
        {"shell", "gameplay/kitchen", Verdict::Allowed},
        {"telemetry", "core", Verdict::Allowed},
        {"telemetry", "save", Verdict::Forbidden},
        {"telemetry", "net/session", Verdict::Forbidden},
        {"save", "gameplay/kitchen", Verdict::Forbidden},
        {"save", "net/lobby", Verdict::Forbidden},
        {"save", "backend", Verdict::Forbidden},
        {"save", "shell", Verdict::Forbidden},
        {"save", "ui/toolkit", Verdict::Forbidden},
        {"save", "core", Verdict::Allowed},
        {"save/migration", "backend", Verdict::Allowed},    // the pair is about the save base only
        {"backend", "gameplay/kitchen", Verdict::Allowed},  // a kitchen rule the backend reads
        {"backend", "net/session", Verdict::Allowed},
        {"backend", "shell", Verdict::Forbidden},
        {"backend", "scenes", Verdict::Forbidden},
        {"backend", "ui/screens", Verdict::Forbidden},
        {"net/session", "shell", Verdict::Forbidden},
        {"net/transports/eos_p2p", "ui/toolkit", Verdict::Forbidden},
        {"gameplay/kitchen", "scenes", Verdict::Forbidden},
        {"gameplay/player/animation", "ui/screens/preview", Verdict::Forbidden},
        {"ui/toolkit", "ui/screens", Verdict::Forbidden},
        {"ui/screens", "ui/toolkit", Verdict::Allowed},
        {"scenes", "ui/screens", Verdict::Allowed},
        {"tools/devserver", "app", Verdict::Forbidden},
        {"gameplay/match", "app", Verdict::Forbidden},
        {"app", "app", Verdict::Allowed},
        {"gameplayx", "save", Verdict::Allowed},  // a pattern's folder is a whole path part
        {"gameplay/kitchen", "savex", Verdict::Allowed},
        {"shellx", "scenesx", Verdict::Allowed},
        // Nothing below the app shell includes it; nothing but the composition root includes the scenes.
        {"shell", "scenes", Verdict::Forbidden},
        {"shell/match", "shell", Verdict::Allowed},
        {"shell", "ui/screens/lobby", Verdict::Forbidden},
        {"shell", "ui/toolkit", Verdict::Allowed},
        {"ui/toolkit", "shell", Verdict::Forbidden},
        {"ui/screens/lobby", "shell", Verdict::Allowed},
        {"ui/screens/lobby", "scenes", Verdict::Forbidden},
        {"ui/screens/menu", "ui/screens/settings", Verdict::Allowed},
        {"ui/toolkit", "scenes", Verdict::Forbidden},
        {"scenes", "shell/match", Verdict::Allowed},
        {"app", "scenes", Verdict::Allowed},
        {"profile", "shell", Verdict::Forbidden},
        {"profile", "scenes", Verdict::Forbidden},
        {"profile", "ui/toolkit", Verdict::Forbidden},
        {"profile", "backend", Verdict::Allowed},
        {"ads/claims", "shell", Verdict::Forbidden},
        {"ads/rules", "scenes", Verdict::Forbidden},
        {"save/migration", "shell", Verdict::Forbidden},
        {"gameplay/maps", "shell/match", Verdict::Forbidden},
        {"net/social", "shell", Verdict::Forbidden},
        {"telemetry", "shell", Verdict::Forbidden},
        {"core", "scenes", Verdict::Forbidden},
        {"platform/engine", "shell", Verdict::Forbidden},
        {"tools/devserver", "shell", Verdict::Forbidden},
        {"tools/devserver", "scenes", Verdict::Forbidden},
        {"tools/devserver", "backend", Verdict::Allowed},
        // Below the shell, downwards only.
        {"backend", "profile", Verdict::Forbidden},
        {"backend", "ads/rules", Verdict::Allowed},
        {"backend", "ads/claims", Verdict::Forbidden},
        {"backend", "gameplay/levels", Verdict::Allowed},
        {"backend", "net/social", Verdict::Allowed},
        {"save", "profile", Verdict::Forbidden},
        {"gameplay/levels", "backend", Verdict::Forbidden},
        {"gameplay/kitchen", "save", Verdict::Forbidden},
        {"gameplay/match", "net/session", Verdict::Allowed},
        {"net/session", "gameplay/kitchen", Verdict::Forbidden},
        {"net/voice", "save", Verdict::Forbidden},
        {"net/voice", "net/social", Verdict::Allowed},
        {"net/social", "backend", Verdict::Forbidden},
    };
    for (const Case& c : cases) {
        const AreaDeclaration to = Area(c.to);
        // The target is always put in DEPENDS. Without that, an allowed pair such as shell to core
        // would come back as Undeclared, and a Forbidden verdict would not show that it outweighs
        // the declaration.
        const AreaDeclaration from = Area(c.from, {to.name});
        // The made-up X.h is in no row's exceptHeaders, so the folders alone decide. The file
        // counts as a library file, which makes no difference to the pairs.
        EXPECT_EQ(VerdictOf(LayerRules::Judge(from, to, std::string(c.to) + "/X.h", false)), c.verdict)
            << c.from << " -> " << c.to;
    }
}

TEST(LayerRules, AnIncludeMustBeDeclaredUnlessItIsPlatformFromTheGame) {
    struct Case {
        const char* name;
        AreaDeclaration from;
        AreaDeclaration to;
        bool testFile;
        Verdict verdict;
    };
    // No forbidden pair applies to these areas, so each case reaches the declaration checks or
    // ends at the own-area check. The two test-only cases differ in nothing but the testFile flag,
    // which is what opens TEST_DEPENDS. The two platform cases show that only areas outside
    // platform are spared the declaration.
    const Case cases[] = {
        {"own area", Area("core"), Area("core"), false, Verdict::Allowed},
        {"declared", Area("backend", {"core"}), Area("core"), false, Verdict::Allowed},
        {"undeclared", Area("backend"), Area("core"), false, Verdict::Undeclared},
        {"test-only from a library file", Area("gameplay/player", {}, {"gameplay_match"}),
         Area("gameplay/match"), false, Verdict::Undeclared},
        {"test-only from a test file", Area("gameplay/player", {}, {"gameplay_match"}),
         Area("gameplay/match"), true, Verdict::Allowed},
        {"platform from the game", Area("core"), Area("platform/engine"), false, Verdict::Allowed},
        {"platform from platform, undeclared", Area("platform/render"), Area("platform/physics"), false,
         Verdict::Undeclared},
    };
    for (const Case& c : cases) {
        // The header is built from the target's folder, as Run would pass it for a file lying
        // directly in that folder.
        EXPECT_EQ(VerdictOf(LayerRules::Judge(c.from, c.to, c.to.folder + "/X.h", c.testFile)), c.verdict)
            << c.name;
    }
}

// The player may include the pure feel rules its motion is defined by, and
// nothing else of presentation: the feel service is reached through its port.
TEST(LayerRules, ThePlayerReachesPresentationOnlyThroughItsPortAndThePureRules) {
    const AreaDeclaration feel = Area("gameplay/presentation/feel");
    // feel is declared, so a refusal below can come only from the pair and not from a missing
    // declaration.
    const AreaDeclaration player = Area("gameplay/player", {feel.name});
    // Here the full header path equals the entry in exceptHeaders, which lifts the pair; the
    // declaration then allows the include.
    EXPECT_EQ(
        VerdictOf(LayerRules::Judge(player, feel, "gameplay/presentation/feel/FeelMotionMath.h", false)),
        Verdict::Allowed);
    EXPECT_EQ(
        VerdictOf(LayerRules::Judge(player, feel, "gameplay/presentation/feel/GameFeelService.h", false)),
        Verdict::Forbidden);
    // The same include from a test file: being a test opens TEST_DEPENDS but does not lift a
    // forbidden pair.
    EXPECT_EQ(
        VerdictOf(LayerRules::Judge(player, feel, "gameplay/presentation/feel/GameFeelService.h", true)),
        Verdict::Forbidden);
    // The pattern "gameplay/player" does not reach below its folder, so the emotes are held by a
    // row of their own.
    const AreaDeclaration emotes = Area("gameplay/player/emotes", {feel.name});
    EXPECT_EQ(
        VerdictOf(LayerRules::Judge(emotes, feel, "gameplay/presentation/feel/GameFeelService.h", false)),
        Verdict::Forbidden);
    const AreaDeclaration animation = Area("gameplay/player/animation", {feel.name});
    EXPECT_EQ(
        VerdictOf(LayerRules::Judge(animation, feel, "gameplay/presentation/feel/GameFeelService.h", false)),
        Verdict::Allowed);
}

// The backend's senders read the level selection below the shell, and nothing
// of the shell itself, its match part included.
TEST(LayerRules, TheBackendReadsTheLevelSelectionBelowTheShellAndNothingOfTheShell) {
    // Allowed because no row runs from backend to gameplay; the declaration then decides.
    const AreaDeclaration levels = Area("gameplay/levels");
    const AreaDeclaration backendWithLevels = Area("backend", {levels.name});
    EXPECT_EQ(VerdictOf(LayerRules::Judge(backendWithLevels, levels, "gameplay/levels/LevelSession.h", false)),
              Verdict::Allowed);
    const AreaDeclaration shell = Area("shell");
    const AreaDeclaration backend = Area("backend", {shell.name});
    // The file name does not matter: a LevelSession.h is fine below gameplay/levels and forbidden
    // below shell, because the pair looks at the folder.
    EXPECT_EQ(VerdictOf(LayerRules::Judge(backend, shell, "shell/LevelSession.h", false)), Verdict::Forbidden);
    EXPECT_EQ(VerdictOf(LayerRules::Judge(backend, shell, "shell/SceneRouter.h", true)), Verdict::Forbidden);
    const AreaDeclaration match = Area("shell/match");
    const AreaDeclaration backendWithMatch = Area("backend", {match.name});
    EXPECT_EQ(VerdictOf(LayerRules::Judge(backendWithMatch, match, "shell/match/MatchResult.h", false)),
              Verdict::Forbidden);
    // The network meets the same row: net/session is not above the shell either, although it
    // declares it here.
    const AreaDeclaration net = Area("net/session", {shell.name});
    EXPECT_EQ(VerdictOf(LayerRules::Judge(net, shell, "shell/SceneRouter.h", false)), Verdict::Forbidden);
}

TEST(LayerRules, TestFilesAreTheTestBinarysSources) {
    struct Case {
        const char* name;
        bool test;
    };
    // The pairs of names show that the ending matters: FakeHttpClient counts as a header but not
    // as a .cpp, since a source has to end in "Test.cpp" or "Bench.cpp". TestScheduler.cpp and
    // Testament.cpp hold "Test" only at the front and stay library files, which may not use
    // TEST_DEPENDS.
    const Case cases[] = {
        {"LocTest.cpp", true},
        {"LocalizationBench.cpp", true},
        {"MatchTestRig.h", true},
        {"FakeHttpClient.h", true},
        {"FakeHttpClient.cpp", false},
        {"TestScheduler.cpp", false},
        {"Loc.h", false},
        {"Loc.cpp", false},
        {"Testament.cpp", false},
    };
    for (const Case& c : cases) {
        // IsTestFile expects the bare file name, as Run passes it. Given a whole path, the "Fake"
        // test would look at the folder's first letters.
        EXPECT_EQ(LayerRules::IsTestFile(c.name), c.test) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::LayerCheck
