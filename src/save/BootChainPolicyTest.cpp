/*
 * Checks the start-up chain's decisions against tables of inputs and expected answers: the
 * progress after a task, and which results raise the failure popup. Each table row is independent,
 * and no state is carried between checks.
 */
#include "save/BootChainPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(BootChainPolicy, ProgressCountsFinishedTasksAndStaysInsideZeroToOne) {
    struct Case {
        int completed;
        int total;
        float progress;
    };
    // Counts outside the range are clamped: 7 of 6 gives 1 and -1 of 6 gives 0. A total of zero or
    // less expects 1 whatever the count, so an empty chain reads as finished.
    const Case cases[] = {
        {3, 6, 0.5f}, {1, 6, 1.0f / 6.0f}, {6, 6, 1.0f}, {7, 6, 1.0f},
        {0, 6, 0.0f}, {-1, 6, 0.0f},       {2, 0, 1.0f}, {0, -3, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BootChainPolicy::ProgressAfterTask(c.completed, c.total), c.progress)
            << c.completed << " of " << c.total;
    }
}

TEST(BootChainPolicy, OnlyAFailedCriticalTaskStopsTheChain) {
    struct Case {
        bool ok;
        bool critical;
        bool popup;
    };
    // All four flag combinations are listed; only failed together with critical expects the popup.
    const Case cases[] = {
        {false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(BootChainPolicy::ShouldShowBootFailedPopup(c.ok, c.critical), c.popup)
            << "ok " << c.ok << " critical " << c.critical;
    }
    // The online-services task blocks only through its critical flag.
    EXPECT_FALSE(BootChainPolicy::ShouldBlockBootOnEosFailure(false));
    EXPECT_TRUE(BootChainPolicy::ShouldRestartChainOnBootFailedChoice(true));
    EXPECT_FALSE(BootChainPolicy::ShouldRestartChainOnBootFailedChoice(false));
}

}  // namespace
}  // namespace Hobnook::Save
