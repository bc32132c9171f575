/*
 * Runs the co-load window through a table of elapsed times and readiness flags, then checks which
 * start time it counts from.
 */
#include "ui/screens/lobby/LobbyCoLoadWindow.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Step = LobbyCoLoadWindow::Step;

TEST(LobbyCoLoadWindowTest, WaitsTwentySecondsForThePinnedRosterAndALevel) {
    struct Case {
        double elapsed;
        bool started;
        bool pinned;
        int level;
        LobbyCoLoadWindow::Answer answer;
    };
    // The rows sit on the edges: 0.2 s elapsed leaves 19.8 and still shows 20, 19.99 s shows 1,
    // and at exactly 20 s the time-out wins even with everything ready.
    const Case cases[] = {
        {0.0, true, true, 1, {Step::Ready, 0}},
        {0.0, true, false, 1, {Step::Waiting, 20}},
        {0.2, true, false, 1, {Step::Waiting, 20}},
        {1.0, true, false, 1, {Step::Waiting, 19}},
        {19.99, true, false, 1, {Step::Waiting, 1}},
        {5.0, true, true, 0, {Step::Waiting, 15}},
        {5.0, false, true, 3, {Step::Waiting, 15}},
        {20.0, true, false, 1, {Step::TimedOut, 0}},
        {20.0, true, true, 1, {Step::TimedOut, 0}},
        {31.0, false, false, 0, {Step::TimedOut, 0}},
    };
    for (const Case& c : cases) {
        // Starting at 100 rather than 0 proves that the window measures a difference, not the
        // clock itself.
        EXPECT_EQ(LobbyCoLoadWindow::Evaluate(100.0, 100.0 + c.elapsed, c.started, c.pinned, c.level), c.answer)
            << c.elapsed << "s";
    }
}

TEST(LobbyCoLoadWindowTest, TheOwnersWindowCountsFromItsBegin) {
    EXPECT_EQ(LobbyCoLoadWindow::ResolveStart(42.0, 50.0), 42.0);
    // Both -1 and 0 mean that no begin time was recorded, so the window starts now.
    EXPECT_EQ(LobbyCoLoadWindow::ResolveStart(-1.0, 50.0), 50.0);
    EXPECT_EQ(LobbyCoLoadWindow::ResolveStart(0.0, 50.0), 50.0);
}

}  // namespace
}  // namespace HN::UI::Screens
