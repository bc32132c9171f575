/*
 * Runs the friend request flow without a backend. The fixture supplies the six functions from
 * plain members: the own id, sets of friends and requested ids, and a send that parks each request
 * in a completion source until the test answers it. A test starts SendAsync, answers or throws,
 * lets the scheduler drain, and then reads the outcome, the recorded ids and the busy mark. The
 * toast test bypasses the orchestrator instance and watches Notify through a recording presenter.
 */
#include "ui/screens/lobby/LobbyFriendRequestOrchestrator.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace HN::UI::Screens {
namespace {

using Outcome = LobbyFriendRequestOutcome;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;

// Records notifications as "text|seconds" so that one string comparison covers both. The
// loading-scene methods are there only to satisfy the interface.
class Toasts : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float seconds) override {
        // to_string(2.5f) gives "2.500000" and the first three characters give "2.5"; this fits
        // durations below ten seconds.
        shown.push_back(message + "|" + std::to_string(seconds).substr(0, 3));
    }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
    std::vector<std::string> shown;
};

// An orchestrator over a social graph the test sets and a send it answers.
class LobbyFriendRequestOrchestratorTest : public ::testing::Test {
protected:
    void TearDown() override { pending.clear(); }

    // The lambdas capture the fixture and read its members when called, so a test may change self,
    // friends or throwOnSend after Make and the same orchestrator sees it.
    LobbyFriendRequestOrchestrator Make() {
        return LobbyFriendRequestOrchestrator(
            [this] { return self; }, [this](std::string_view uid) { return friends.contains(std::string(uid)); },
            [this](std::string_view uid) { return requested.contains(std::string(uid)); },
            [this](std::string uid) -> Task<LobbyFriendGatewayResult> {
                // Recorded before the possible throw, so failed sends are listed as well.
                sends.push_back(uid);
                if (throwOnSend) {
                    // Thrown by the call itself, before any task exists, so it tests that
                    // SendAsync guards the call and not only the await.
                    throw std::runtime_error("socket closed");
                }
                pending.emplace_back();
                return pending.back().Task();
            },
            [this](std::string_view uid) { requested.insert(std::string(uid)); },
            [this](std::string_view uid, bool success) { tracked.push_back(std::string(uid) + (success ? ":ok" : ":no")); });
    }
    LobbyFriendRequestResult SendAndAnswer(LobbyFriendRequestOrchestrator& requests, const std::string& target,
                                           LobbyFriendGatewayResult answer) {
        // SendAsync runs up to its first wait inside this call, so an accepted target already has
        // its source in pending on the next line.
        Task<LobbyFriendRequestResult> result = requests.SendAsync(target);
        // A refused target sends nothing, and back() on an empty deque would be undefined.
        if (!pending.empty()) {
            pending.back().TrySetResult(answer);
        }
        // Lets the waiting coroutine resume and finish before its result is read.
        scheduler.RunUntilIdle();
        EXPECT_TRUE(result.IsCompleted());
        return result.IsSucceeded() ? result.Result() : LobbyFriendRequestResult{};
    }

    Platform::Async::TestScheduler scheduler;
    std::string self = "me";
    std::set<std::string> friends;
    std::set<std::string> requested;
    std::vector<std::string> sends;
    std::vector<std::string> tracked;
    bool throwOnSend = false;
    // A deque leaves existing sources in place when another send appends one. The newest is at the
    // back.
    std::deque<TaskCompletionSource<LobbyFriendGatewayResult>> pending;
};

TEST_F(LobbyFriendRequestOrchestratorTest, EligibilityComesFromTheIdsAndTheSocialGraph) {
    LobbyFriendRequestOrchestrator requests = Make();
    friends = {"pal"};
    requested = {"asked"};
    struct Case {
        // Rows are target, own id, expected outcome; nullopt means the request may be sent.
        std::string target;
        std::string self;
        std::optional<Outcome> expected;
    } cases[] = {
        {"", "me", Outcome::InvalidUser},   {"null", "me", Outcome::InvalidUser}, {"  ", "me", Outcome::InvalidUser},
        {"bob", "", Outcome::InvalidUser},  {"bob", "null", Outcome::InvalidUser}, {"me", "me", Outcome::Self},
        {"pal", "me", Outcome::AlreadyFriends}, {"asked", "me", Outcome::AlreadyPending}, {"bob", "me", std::nullopt},
    };
    for (const Case& c : cases) {
        // Changed between rows on one orchestrator, which also shows that the own id is not cached
        // at construction.
        self = c.self;
        EXPECT_EQ(requests.ClassifyEligibility(c.target), c.expected) << c.target << " by " << c.self;
        // CanSend must be the exact opposite of having a refusal.
        EXPECT_EQ(requests.CanSend(c.target), !c.expected.has_value()) << c.target;
    }
}

TEST_F(LobbyFriendRequestOrchestratorTest, TheBackendsAnswersBecomeOutcomes) {
    struct Case {
        // Filled in the order Connected, Success, Status, Error. The upper-case "ALREADY_FRIENDS"
        // and "CANNOT_FRIEND_SELF" beside the lower-case "already_pending" show that letter case
        // does not matter in those rows.
        LobbyFriendGatewayResult answer;
        Outcome outcome;
        std::string error;
        bool recordedPending;
        bool hides;
    } cases[] = {
        {{true, true, "", ""}, Outcome::Sent, "", true, true},
        {{true, true, "ALREADY_FRIENDS", ""}, Outcome::AlreadyFriends, "", false, true},
        {{true, true, "already_pending", ""}, Outcome::AlreadyPending, "", true, true},
        {{true, false, "", "Error: CANNOT_FRIEND_SELF"}, Outcome::Self, "", false, false},
        {{true, false, "", "rate limited"}, Outcome::Failed, "rate limited", false, false},
        {{false, false, "", ""}, Outcome::Disconnected, "", false, false},
    };
    for (const Case& c : cases) {
        // The first row records "bob" as requested. Left in place, that would make the second row
        // stop at AlreadyPending without sending.
        requested.clear();
        LobbyFriendRequestOrchestrator requests = Make();
        const LobbyFriendRequestResult result = SendAndAnswer(requests, "bob", c.answer);
        EXPECT_EQ(result.Outcome, c.outcome) << c.answer.Status << c.answer.Error;
        EXPECT_EQ(result.Error, c.error);
        // Both Sent and AlreadyPending record the target, while AlreadyFriends does not, although
        // its request succeeded too.
        EXPECT_EQ(requested.contains("bob"), c.recordedPending) << c.answer.Status;
        EXPECT_EQ(result.HideAction(), c.hides);
        // The mark must be gone after each kind of answer, or the player could not be asked again.
        EXPECT_FALSE(requests.IsBusy("bob"));
    }
}

TEST_F(LobbyFriendRequestOrchestratorTest, ASecondPressWhileARequestRunsIsBusyAndAThrowIsAFailure) {
    LobbyFriendRequestOrchestrator requests = Make();
    // Left unanswered on purpose, so the second press meets a request that is still running.
    Task<LobbyFriendRequestResult> firstPress = requests.SendAsync("bob");
    EXPECT_TRUE(requests.IsBusy("bob")) << "busy before the first wait";
    Task<LobbyFriendRequestResult> secondPress = requests.SendAsync("bob");
    // The refusal needs no scheduler run: the task is complete on return. ASSERT stops the test
    // before Result is read from an unfinished task.
    ASSERT_TRUE(secondPress.IsCompleted());
    EXPECT_EQ(secondPress.Result().Outcome, Outcome::Busy);
    // Still one send, so the second press was refused before it reached the send function.
    EXPECT_EQ(sends.size(), 1u);
    pending.back().TrySetResult({true, true, "", ""});
    scheduler.RunUntilIdle();
    EXPECT_EQ(firstPress.Result().Outcome, Outcome::Sent);
    EXPECT_FALSE(requests.IsBusy("bob"));

    // Declared before the throwing send so that its warning is captured.
    Platform::Engine::LogCapture log;
    throwOnSend = true;
    // A different id, because "bob" is now recorded as requested and would be refused before the
    // send.
    Task<LobbyFriendRequestResult> thrown = requests.SendAsync("cid");
    scheduler.RunUntilIdle();
    ASSERT_TRUE(thrown.IsCompleted());
    EXPECT_EQ(thrown.Result().Outcome, Outcome::Failed);
    // The exception text is expected in the log and not in the result, where Notify would show it
    // to the player.
    EXPECT_TRUE(thrown.Result().Error.empty());
    EXPECT_EQ(tracked.back(), "cid:no");
    EXPECT_TRUE(log.Contains("[LobbyFriendRequest] SendFriendRequest threw: socket closed"));
    // A throw must release the target just as an answer does.
    EXPECT_FALSE(requests.IsBusy("cid"));
}

TEST_F(LobbyFriendRequestOrchestratorTest, EachOutcomeShowsItsToast) {
    Toasts toasts;
    // The presenter is a local object, so it is taken out again at the end of the test. The checks
    // in between are EXPECTs, which do not return early and skip that.
    Hobnook::Core::Utils::SetOverlayPresenter(&toasts);
    const std::pair<Outcome, std::string> table[] = {
        {Outcome::InvalidUser, "Invalid user|2.0"},
        {Outcome::Self, "You can't add yourself|2.5"},
        {Outcome::AlreadyFriends, "Already friends|2.0"},
        {Outcome::AlreadyPending, "Request already pending|2.0"},
        {Outcome::Disconnected, "Not connected to server|2.5"},
        {Outcome::Sent, "Friend request sent|2.0"},
        {Outcome::Failed, "Failed to send request|2.5"},
    };
    for (const auto& [outcome, toast] : table) {
        toasts.shown.clear();
        LobbyFriendRequestOrchestrator::Notify(outcome, "");
        EXPECT_EQ(toasts.shown, std::vector<std::string>{toast});
    }
    // Busy is kept out of the table because it must show no toast, not an empty one.
    toasts.shown.clear();
    LobbyFriendRequestOrchestrator::Notify(Outcome::Busy, "");
    EXPECT_TRUE(toasts.shown.empty());
    // A non-empty error replaces the general failure text and arrives unchanged, with the same 2.5
    // seconds.
    LobbyFriendRequestOrchestrator::Notify(Outcome::Failed, "Invite Friend");  // a server text, never a key
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"Invite Friend|2.5"});
    Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
}

}  // namespace
}  // namespace HN::UI::Screens
