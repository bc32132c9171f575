/*
 * Checks Decide against a table of spawn gate facts, each row giving the step it must return. Hold
 * times lie just either side of the mismatch and timeout limits, so a changed limit or a swapped
 * check order shows up as a failing row.
 */
#include "gameplay/maps/testplay/UgcSpawnGateRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Step = UgcSpawnGateRules::Step;

TEST(UgcSpawnGateRules, ReleaseHoldOrLeaveByLayoutAgreementAndTime) {
    struct Case {
        const char* what;
        bool layout;
        bool agreement;
        const char* localHash;
        const char* requiredId;
        const char* requiredHash;
        double held;
        Step step;
    };
    // The last row has a known mismatch held for 2.1 seconds and still expects Hold, because its
    // layout is not built.
    const Case cases[] = {
        {"built and agreed", true, true, "aa", "", "", 0.0, Step::Release},
        {"agreed but not built", false, true, "aa", "", "", 5.0, Step::Hold},
        {"never built", false, true, "aa", "", "", 20.5, Step::LeaveTimeout},
        {"room hash pending", true, false, "aa", "map-1", "", 19.9, Step::Hold},
        {"room hash pending too long", true, false, "aa", "map-1", "", 20.1, Step::LeaveTimeout},
        {"other hash, short hold", true, false, "aa", "map-1", "bb", 1.9, Step::Hold},
        {"other hash", true, false, "aa", "map-1", "bb", 2.1, Step::LeaveMismatch},
        {"other id", true, false, "aa", "map-2", "", 2.1, Step::LeaveMismatch},
        {"hash differs only in case", true, false, "AA", "map-1", "aa", 2.1, Step::Hold},
        {"mismatch before the layout is built waits", false, false, "aa", "map-1", "bb", 2.1, Step::Hold},
    };
    for (const Case& c : cases) {
        UgcSpawnGateRules::Facts facts;
        facts.layoutGateOpen = c.layout;
        facts.agreementOk = c.agreement;
        // The local id is fixed, so "map-1" agrees, "map-2" differs and an empty required id asks
        // for nothing.
        facts.localMapId = "map-1";
        facts.localContentHash = c.localHash;
        facts.requiredMapId = c.requiredId;
        facts.requiredContentHash = c.requiredHash;
        facts.holdElapsedSeconds = c.held;
        // EXPECT_EQ lets the loop go on after a failure, and the label names the row that failed.
        EXPECT_EQ(UgcSpawnGateRules::Decide(facts), c.step) << c.what;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
