/*
 * Takes one gate through a refused press, a failed login, a retry and a success, so each
 * expectation rests on the state the calls before it left and the order of the lines matters.
 */
#include "ui/screens/dev/DevLoginGate.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens::Dev {
namespace {

TEST(DevLoginGateTest, OneLoginRunsAtATimeAndTheChainIsContinuedOnce) {
    DevLoginGate gate;
    ASSERT_TRUE(gate.TryBeginLogin());
    EXPECT_FALSE(gate.TryBeginLogin()) << "a second press while the first waits";
    gate.EndLogin();
    ASSERT_TRUE(gate.TryBeginLogin()) << "a failed login frees the screen";
    EXPECT_TRUE(gate.TryContinueChain());
    EXPECT_FALSE(gate.IsLoginRunning());
    EXPECT_FALSE(gate.TryContinueChain()) << "a late second success";
    EXPECT_FALSE(gate.TryBeginLogin()) << "nothing starts once the chain goes on";
}

}  // namespace
}  // namespace HN::UI::Screens::Dev
