/*
 * Checks both limits, the end of the window, the reset by a success and the bound on remembered
 * keys. Time is passed in as a number, so ageing is tested by adding seconds to Start, without
 * waiting.
 */
#include "SignInAttemptGate.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::DevServer {
namespace {

constexpr std::int64_t Start = 1735819200;

TEST(SignInAttemptGate, AnAccountIsRefusedAtItsLimitUntilItsFailuresAgeOut) {
    SignInAttemptGate gate;
    for (std::size_t i = 0; i < SignInAttemptGate::MaxFailuresPerAccount; ++i) {
        // Holds with 0 to 4 failures recorded; the fifth, recorded below, brings the account to
        // its limit.
        ASSERT_TRUE(gate.Allows("cook", "10.0.0.1", Start)) << i;
        gate.RecordFailure("cook", "10.0.0.1", Start);
    }
    EXPECT_FALSE(gate.Allows("cook", "10.0.0.1", Start));
    EXPECT_FALSE(gate.Allows("cook", "10.0.0.2", Start)) << "the account's limit holds from any address";
    EXPECT_TRUE(gate.Allows("baker", "10.0.0.1", Start)) << "another account from the same address signs in";
    // The failures lie 299 seconds back here and still count; at 300, on the next line, they do
    // not. The empty source leaves the account's limit as the only one consulted.
    EXPECT_FALSE(gate.Allows("cook", "", Start + SignInAttemptGate::WindowSeconds - 1));
    EXPECT_TRUE(gate.Allows("cook", "", Start + SignInAttemptGate::WindowSeconds));
}

TEST(SignInAttemptGate, ASourceIsRefusedAtItsLimitWhateverAccountItTries) {
    SignInAttemptGate gate;
    for (std::size_t i = 0; i < SignInAttemptGate::MaxFailuresPerSource; ++i) {
        // Each account fails once, far below its own limit, so only the shared address reaches 50.
        gate.RecordFailure("account-" + std::to_string(i), "10.0.0.9", Start);
    }
    EXPECT_FALSE(gate.Allows("fresh", "10.0.0.9", Start));
    EXPECT_TRUE(gate.Allows("fresh", "10.0.0.8", Start));
    EXPECT_TRUE(gate.Allows("fresh", "", Start)) << "a caller inside the process has no source";
    EXPECT_TRUE(gate.Allows("fresh", "10.0.0.9", Start + SignInAttemptGate::WindowSeconds));
}

TEST(SignInAttemptGate, ARightPasswordClearsOnlyTheAccountsFailures) {
    SignInAttemptGate gate;
    for (std::size_t i = 0; i < SignInAttemptGate::MaxFailuresPerAccount; ++i) {
        gate.RecordFailure("cook", "10.0.0.1", Start);
    }
    gate.RecordSuccess("cook");
    // The address still has its 5 failures, well under 50, so it does not refuse either.
    EXPECT_TRUE(gate.Allows("cook", "10.0.0.1", Start));
}

TEST(SignInAttemptGate, RemembersABoundedNumberOfKeys) {
    SignInAttemptGate gate;
    // All 30000 failures share one second, so none ages out and the bound can only be kept by
    // forgetting keys still within the window.
    for (std::size_t i = 0; i < 3 * SignInAttemptGate::MaxTrackedKeys; ++i) {
        gate.RecordFailure("account-" + std::to_string(i), "source-" + std::to_string(i), Start);
    }
    EXPECT_LE(gate.TrackedKeys(), SignInAttemptGate::MaxTrackedKeys);
}

}  // namespace
}  // namespace Hobnook::DevServer
