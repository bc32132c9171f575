/*
 * Drives the purchase flow with scripted callbacks and a test scheduler, and checks the outcome,
 * the calls made and the state left in the tracker. Run starts a flow whose callbacks answer at
 * once, and Finish pumps the scheduler and takes the result. Where timing matters, a
 * TaskCompletionSource holds one answer open, so that a test can start a second flow, cancel or
 * abandon the wait at that very point. The flows of one test share the fixture's tracker, so a
 * recorded purchase affects the flows after it until the tracker is cleared.
 */
#include "gameplay/maps/UgcMapPurchaseOrchestrator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gameplay/maps/UgcMapPurchaseAttemptTracker.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Orchestrator = UgcMapPurchaseOrchestrator;
using Outcome = Orchestrator::Outcome;
using AdPass = Orchestrator::AdPassOutcome;
using Wallet = UgcMapPurchasePolicy::WalletDecision;
using Platform::Async::FromResult;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;

// Scripted callbacks that count their calls.
struct Script {
    bool confirm = true;
    Wallet wallet = Wallet::CanAfford;
    // The default is a successful buy, whereas a plain BackendResult{} is a refusal with no text.
    Orchestrator::BackendResult buy{true, {}};
    std::optional<AdPass> adPass;  // none: no offer
    bool cancelled = false;
    int confirms = 0, wallets = 0, buys = 0, offers = 0;
};

// Fills in a script so that a table row names just what differs from the plain successful
// purchase.
Script S(bool confirm, Wallet wallet = Wallet::CanAfford, Orchestrator::BackendResult buy = {true, {}},
         std::optional<AdPass> adPass = std::nullopt) {
    Script s;
    s.confirm = confirm;
    s.wallet = wallet;
    s.buy = std::move(buy);
    s.adPass = adPass;
    return s;
}

class UgcMapPurchaseOrchestratorTest : public ::testing::Test {
protected:
    // The callbacks hold the script by reference, so it must outlive the returned task.
    Task<Orchestrator::Result> Run(Script& s, bool alreadyOwned = false) {
        Orchestrator::OfferAdPassAsync offer;
        // Stays an empty function when no pass is scripted, which sends the flow down its no-offer
        // path.
        if (s.adPass.has_value()) {
            offer = [&s] {
                ++s.offers;
                return FromResult(*s.adPass);
            };
        }
        return Orchestrator::ResolvePaidAccessAsync(
            tracker, "m1", alreadyOwned,
            [&s] {
                ++s.confirms;
                return FromResult(s.confirm);
            },
            [&s] {
                ++s.wallets;
                return s.wallet;
            },
            [&s] {
                ++s.buys;
                return FromResult(s.buy);
            },
            [&s] { return s.cancelled; }, offer);
    }
    Orchestrator::Result Finish(Task<Orchestrator::Result> task) {
        scheduler.RunUntilIdle();
        EXPECT_TRUE(task.IsSucceeded());
        // A task that did not succeed fails the expectation above, and a default Result lets the
        // remaining checks run instead of calling Result() on it.
        return task.IsSucceeded() ? task.Result() : Orchestrator::Result{};
    }

    Platform::Async::TestScheduler scheduler;
    std::shared_ptr<UgcMapPurchaseAttemptTracker> tracker = std::make_shared<UgcMapPurchaseAttemptTracker>();
};

TEST_F(UgcMapPurchaseOrchestratorTest, OutcomesOfTheWalletAndTheBuy) {
    struct Case {
        const char* what;
        Script script;
        Outcome outcome;
        std::string error;
        bool recorded;
    };
    // Each row runs from confirmation to its end. "backend says short" passes the local wallet
    // check, is refused by the buy, and ends as Insufficient with the backend's text kept.
    const Case cases[] = {
        {"bought", S(true), Outcome::PurchasedNeedsSecondPress, "", true},
        {"declined", S(false), Outcome::Cancelled, "", false},
        {"wallet unknown", S(true, Wallet::Unavailable), Outcome::WalletUnavailable, "", false},
        {"bad price", S(true, Wallet::InvalidPrice), Outcome::InvalidPrice, "", false},
        {"short, no pass", S(true, Wallet::Insufficient), Outcome::Insufficient, "", false},
        {"backend refusal", S(true, Wallet::CanAfford, {false, "map gone"}), Outcome::BackendError,
         "map gone", false},
        {"backend says short", S(true, Wallet::CanAfford, {false, "Insufficient gems"}),
         Outcome::Insufficient, "Insufficient gems", false},
        {"short, pass granted", S(true, Wallet::Insufficient, {}, AdPass::Granted),
         Outcome::AdPassGrantedNeedsSecondPress, "", false},
        {"short, pass failed", S(true, Wallet::Insufficient, {}, AdPass::Failed), Outcome::AdPassFailed, "",
         false},
        {"short, pass declined", S(true, Wallet::Insufficient, {}, AdPass::Declined), Outcome::Insufficient,
         "", false},
    };
    for (const Case& c : cases) {
        // The "bought" row records m1; without the reset the rows after it would end at
        // PlayAllowed before asking anything.
        tracker->ClearForIdentityChange();
        // A copy, because the run increments the counters and the table is const.
        Script s = c.script;
        const Orchestrator::Result result = Finish(Run(s));
        EXPECT_EQ(result.Value, c.outcome) << c.what;
        EXPECT_EQ(result.Error, c.error) << c.what;
        EXPECT_EQ(tracker->WasPurchased("m1"), c.recorded) << c.what;
        EXPECT_FALSE(tracker->IsBusy()) << c.what;
        // Confirmation alone decides whether the wallet is read, and the buy also needs CanAfford:
        // "short, no pass" gives one wallet read and no buy.
        const bool reachesWallet = c.script.confirm;
        EXPECT_EQ(s.wallets, reachesWallet ? 1 : 0) << c.what;
        EXPECT_EQ(s.buys, reachesWallet && c.script.wallet == Wallet::CanAfford ? 1 : 0) << c.what;
    }
}

TEST_F(UgcMapPurchaseOrchestratorTest, OwnedPlaysAtOnceAndASecondFlowIsBusyUntilTheFirstEnds) {
    Script owned;
    // Ownership is tested first, so the flow ends without raising the flag or asking for
    // confirmation.
    EXPECT_EQ(Finish(Run(owned, true)).Value, Outcome::PlayAllowed);
    EXPECT_EQ(owned.confirms, 0);

    // Holds the confirmation open, so the first flow stays suspended with the busy flag raised.
    TaskCompletionSource<bool> answer;
    Script first;
    Task<Orchestrator::Result> running = Orchestrator::ResolvePaidAccessAsync(
        tracker, "m1", false, [&answer] { return answer.Task(); }, [] { return Wallet::CanAfford; },
        [] {
            return FromResult(Orchestrator::BackendResult{true, {}});
        },
        nullptr, nullptr);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(tracker->IsBusy()) << "busy while the question is open";
    Script second;
    EXPECT_EQ(Finish(Run(second)).Value, Outcome::Busy);
    EXPECT_EQ(second.confirms + second.wallets + second.buys, 0) << "a busy flow calls nothing";
    EXPECT_TRUE(tracker->IsBusy()) << "Busy leaves the flag alone";
    // Lets the first flow go on; it buys and records m1, which is why the third press below plays.
    answer.TrySetResult(true);
    EXPECT_EQ(Finish(running).Value, Outcome::PurchasedNeedsSecondPress);
    EXPECT_FALSE(tracker->IsBusy());
    Script third;
    EXPECT_EQ(Finish(Run(third)).Value, Outcome::PlayAllowed) << "bought: the next press plays";
}

TEST_F(UgcMapPurchaseOrchestratorTest, StaleAtEveryCheckpointAndTheBuyStaysRecorded) {
    Script before;
    // Set before the start, so the check ahead of the confirmation ends the flow.
    before.cancelled = true;
    EXPECT_EQ(Finish(Run(before)).Value, Outcome::Stale);
    EXPECT_EQ(before.confirms, 0);

    // The screen closes while the buy request is under way.
    TaskCompletionSource<Orchestrator::BackendResult> bought;
    bool cancelled = false;
    Task<Orchestrator::Result> running = Orchestrator::ResolvePaidAccessAsync(
        tracker, "m1", false, [] { return FromResult(true); }, [] { return Wallet::CanAfford; },
        [&bought] { return bought.Task(); }, [&cancelled] { return cancelled; }, nullptr);
    scheduler.RunUntilIdle();
    cancelled = true;
    // The reply arrives after cancellation: the flow records the purchase first, then sees the
    // cancellation and returns Stale.
    bought.TrySetResult({true, {}});
    EXPECT_EQ(Finish(running).Value, Outcome::Stale);
    EXPECT_TRUE(tracker->WasPurchased("m1")) << "a purchase already made stays in the tracker";
    EXPECT_FALSE(tracker->IsBusy());

    // Forgets m1, or the next flow would stop at PlayAllowed and not reach the offer.
    tracker->ClearForIdentityChange();
    TaskCompletionSource<AdPass> offer;
    bool late = false;
    running = Orchestrator::ResolvePaidAccessAsync(
        tracker, "m1", false, [] { return FromResult(true); }, [] { return Wallet::Insufficient; },
        [] { return FromResult(Orchestrator::BackendResult{}); }, [&late] { return late; },
        [&offer] { return offer.Task(); });
    scheduler.RunUntilIdle();
    late = true;
    // The pass is granted after cancellation, so the check after the offer turns the result into
    // Stale.
    offer.TrySetResult(AdPass::Granted);
    EXPECT_EQ(Finish(running).Value, Outcome::Stale);
}

TEST_F(UgcMapPurchaseOrchestratorTest, AThrowingCallbackReachesTheCallerAndClearsBusy) {
    // The buy throws from the call itself, before there is a task to await; the coroutine still
    // delivers the exception through its own task.
    Task<Orchestrator::Result> running = Orchestrator::ResolvePaidAccessAsync(
        tracker, "m1", false, [] { return FromResult(true); }, [] { return Wallet::CanAfford; },
        []() -> Task<Orchestrator::BackendResult> { throw std::runtime_error("socket closed"); }, nullptr,
        nullptr);
    scheduler.RunUntilIdle();
    ASSERT_TRUE(running.IsFaulted());
    // Reading the result of a faulted task rethrows the original exception.
    EXPECT_THROW(running.Result(), std::runtime_error);
    EXPECT_FALSE(tracker->IsBusy());

    // A wait that is never answered: its frame goes and the flag with it.
    {
        TaskCompletionSource<bool> never;
        Task<Orchestrator::Result> abandoned = Orchestrator::ResolvePaidAccessAsync(
            tracker, "m2", false, [&never] { return never.Task(); }, [] { return Wallet::CanAfford; },
            [] { return FromResult(Orchestrator::BackendResult{}); }, nullptr, nullptr);
        scheduler.RunUntilIdle();
        EXPECT_TRUE(tracker->IsBusy());
        // Gives up the pending answer, so the suspended flow can never resume and its BusyScope
        // must clear the flag by destruction.
        never.Abandon();
        scheduler.RunUntilIdle();
    }
    EXPECT_FALSE(tracker->IsBusy());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
