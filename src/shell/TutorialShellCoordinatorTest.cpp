/*
 * Checks the tutorial shell on three levels: its timing and state rules over fakes, the real-time
 * timer host on an engine runtime, and the production popup path on a real UI manager. In the
 * first group Services() wires the coordinator to fixture fields, so a test changes a field,
 * raises a task event through the captured callbacks, advances the hand-driven clock and reads
 * counters. Those callbacks exist only after Make(). Tutorial mode and the popup builder are
 * process-wide, so the fixtures put them back between tests.
 */
#include "shell/TutorialShellCoordinator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/RoutineTimerHost.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Timers on a hand-driven clock: Advance fires what falls due, in time order.
class FakeTimers : public ITutorialShellTimers {
public:
    TimerId After(double seconds, std::function<void()> action) override {
        // Ids start at 1, leaving 0 free as the coordinator's mark for no timer.
        const TimerId id = ++_lastId;
        _pending[id] = {now + seconds, std::move(action)};
        return id;
    }
    void Cancel(TimerId id) override { _pending.erase(id); }
    bool IsAlive() const override { return alive; }

    void Advance(double seconds) {
        const double end = now + seconds;
        // The map is searched afresh after each action, because an action may add or cancel
        // timers. A watch that re-arms itself every 0.25 s thus runs six times within the first
        // Advance(1.5).
        for (;;) {
            auto next = _pending.end();
            for (auto it = _pending.begin(); it != _pending.end(); ++it) {
                // The small tolerance lets a timer fire when sums such as 1.5 + 0.6 + 0.1 + 0.05
                // miss 2.25 by a rounding error. On equal times the strict comparison keeps the
                // lower id, so the intro set at the start runs before the watch's tick at 1.5 s.
                if (it->second.due <= end + 1e-9 && (next == _pending.end() || it->second.due < next->second.due)) {
                    next = it;
                }
            }
            if (next == _pending.end()) {
                break;
            }
            // The clock stands at the action's own due time while it runs, so a timer set from
            // inside is measured from there and not from the end of the step.
            now = std::max(now, next->second.due);
            // Taken out of the map before it runs, so the action fires once and may freely add or
            // cancel entries, its own id included.
            std::function<void()> action = std::move(next->second.action);
            _pending.erase(next);
            action();
        }
        now = end;
    }
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    double now = 0.0;
    bool alive = true;

private:
    struct Entry {
        double due;
        std::function<void()> action;
    };
    std::map<TimerId, Entry> _pending;
    TimerId _lastId = 0;
};

class FakePopup : public ITutorialPopup {
public:
    void StartTutorial() override { ++starts; }
    void ShowCompletionPanel() override { ++panels; }
    int starts = 0;
    int panels = 0;
};

// One coordinator over fakes; the world's success count, UI manager and
// backend are fields the tests set.
class TutorialShellTest : public ::testing::Test {
protected:
    // The mode flag outlives each test in a static, so a run left unfinished by one test would
    // show up in the next.
    void SetUp() override { TutorialShellCoordinator::SetTutorialMode(false); }
    void TearDown() override { TutorialShellCoordinator::SetTutorialMode(false); }

    TutorialShellServices Services() {
        TutorialShellServices services;
        // Keeps the shell's callbacks so that tests can raise the events. Unsubscribing only
        // counts and leaves them callable, and a second Make() replaces them.
        services.subscribeTaskEvents = [this](std::function<void()> started, std::function<void()> completed) {
            taskStarted = std::move(started);
            taskCompleted = std::move(completed);
            return std::function<void()>([this] { ++unsubscribes; });
        };
        services.successCount = [this]() -> std::optional<int> {
            return hasOrderService ? std::optional<int>(successes) : std::nullopt;
        };
        services.hasUiManager = [this] { return hasUiManager; };
        services.buildPopup = [this](bool showIntro) -> TutorialShellServices::PopupRef {
            builds.push_back(showIntro);
            if (!popupBuilds) {
                return nullptr;
            }
            return [this]() -> ITutorialPopup* { return &popup; };
        };
        services.markPassedLocally = [this] { ++localPasses; };
        services.resetLocally = [this] { ++localResets; };
        services.setSignedInUserPassed = [this](bool passed) { userPassed.push_back(passed); };
        // serverReply is read at the moment of sending, so a test can swap the reply after the
        // coordinator is built.
        services.sendPassTutorial = [this] {
            ++serverPasses;
            return serverReply();
        };
        services.sendResetPassTutorial = [this] {
            ++serverResets;
            return serverReply();
        };
        return services;
    }
    std::unique_ptr<TutorialShellCoordinator> Make() {
        return std::make_unique<TutorialShellCoordinator>(timers, [this] { ++mainMenuRoutes; }, Services());
    }

    FakeTimers timers;
    FakePopup popup;
    LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    std::function<void()> taskStarted;
    std::function<void()> taskCompleted;
    bool hasOrderService = true;
    int successes = 0;
    bool hasUiManager = true;
    bool popupBuilds = true;
    std::vector<bool> builds;
    int localPasses = 0;
    int localResets = 0;
    std::vector<bool> userPassed;
    int serverPasses = 0;
    int serverResets = 0;
    int unsubscribes = 0;
    int mainMenuRoutes = 0;
    std::function<Platform::Async::Task<TutorialServerReply>()> serverReply = [] {
        return Platform::Async::FromResult(TutorialServerReply{true, ""});
    };
};

// The baseline is 2 and the watch ticks in steps of 0.25 s. The third delivery comes at 2.1 s, is
// seen at 2.25 s and opens the panel at 3.25 s, so the steps below stop just short of each moment
// and then reach or pass it.
TEST_F(TutorialShellTest, WithABaselineOfTwoThePanelOpensOneSecondAfterTheThirdDelivery) {
    auto shell = Make();
    successes = 2;
    taskStarted();
    EXPECT_TRUE(TutorialShellCoordinator::IsTutorialMode());
    EXPECT_EQ(shell->DeliveryBaseline(), 2);

    timers.Advance(1.5);
    EXPECT_EQ(builds, std::vector<bool>{true}) << "the intro card 1.5 s after the start";
    timers.Advance(0.6);  // t = 2.1
    EXPECT_FALSE(shell->IsCompletionHandled()) << "the two earlier deliveries do not count";

    successes = 3;
    timers.Advance(0.1);  // t = 2.2: the watch looks next at 2.25
    EXPECT_FALSE(shell->IsCompletionHandled());
    timers.Advance(0.05);
    EXPECT_TRUE(shell->IsCompletionHandled());
    EXPECT_TRUE(log.Contains("[AppConfig] Tutorial completion sequence started (source=delivery_success)"));
    timers.Advance(0.95);  // t = 3.2
    EXPECT_EQ(popup.panels, 0);
    timers.Advance(0.1);
    EXPECT_EQ(popup.panels, 1);
    EXPECT_EQ(builds.size(), 1u) << "the intro's popup shows the panel";
    EXPECT_EQ(popup.starts, 0);
    timers.Advance(10.0);
    EXPECT_EQ(popup.panels, 1);
    EXPECT_EQ(timers.PendingCount(), 0) << "the watch ended";
    EXPECT_EQ(localPasses, 0) << "only the player's finish passes the tutorial";
}

TEST_F(TutorialShellTest, ATaskCompletionWithoutADeliveryShowsNothingUntilTheFirstDelivery) {
    auto shell = Make();
    taskStarted();
    timers.Advance(2.0);
    // The count still equals the baseline of 0, so the event is turned down without setting the
    // handled flag and the watch stays on.
    taskCompleted();
    EXPECT_FALSE(shell->IsCompletionHandled());
    timers.Advance(3.0);
    EXPECT_EQ(popup.panels, 0);

    successes = 1;  // t = 5.0, seen at once on the watch's tick at 5.0 or by 5.25
    // The tick at 5.0 s already ran in the step before, so the delivery is seen at 5.25 s and the
    // panel comes at 6.25 s, exactly the end of this step.
    timers.Advance(1.25);
    EXPECT_EQ(popup.panels, 1);
}

TEST_F(TutorialShellTest, ATaskCompletionAfterADeliveryStartsTheSequence) {
    auto shell = Make();
    taskStarted();
    successes = 1;
    // Raised before the watch's first timed tick at 0.25 s, so it is the event, not the watch,
    // that finds the delivery. The panel is then due at 1 s, ahead of the intro at 1.5 s, and has
    // the popup built itself.
    taskCompleted();
    EXPECT_TRUE(log.Contains("(source=task_completed)"));
    timers.Advance(1.0);
    EXPECT_EQ(popup.panels, 1);
    EXPECT_EQ(builds, std::vector<bool>{false}) << "built for the panel, without the intro";
}

TEST_F(TutorialShellTest, CompletingSuppressesTheNextMatchOverOnceAndRoutesEveryTime) {
    auto shell = Make();
    taskStarted();
    shell->CompleteTutorial("level_complete");
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode());
    EXPECT_EQ(localPasses, 1);
    EXPECT_EQ(userPassed, std::vector<bool>{true});
    EXPECT_EQ(serverPasses, 1);
    EXPECT_EQ(mainMenuRoutes, 1);
    ASSERT_TRUE(analytics.Last("tutorial_complete").has_value());
    EXPECT_EQ(analytics.Last("tutorial_complete")->TextOf("tutorial_id"), "main_tutorial");
    EXPECT_EQ(analytics.Last("tutorial_complete")->IntegerOf("duration_sec"), -1);
    EXPECT_EQ(analytics.Last("tutorial_completed_via")->TextOf("source"), "level_complete");

    EXPECT_TRUE(shell->ConsumeMatchOverSuppression()) << "the tutorial level's own match-over event";
    EXPECT_FALSE(shell->ConsumeMatchOverSuppression()) << "a later one is handled";

    shell->CompleteTutorial("admin_skip");
    EXPECT_EQ(mainMenuRoutes, 2);
    EXPECT_EQ(localPasses, 1) << "a second finish only routes";
    EXPECT_EQ(serverPasses, 1);
    EXPECT_FALSE(shell->ConsumeMatchOverSuppression());

    // A fresh coordinator is needed because the first one stays completed. The empty source falls
    // back to level_complete.
    auto other = Make();
    other->CompleteTutorial("");
    EXPECT_EQ(analytics.Last("tutorial_completed_via")->TextOf("source"), "level_complete");
    other->NotifyMatchSessionStarted();
    EXPECT_FALSE(other->ConsumeMatchOverSuppression()) << "a new match session clears the suppression";
}

TEST_F(TutorialShellTest, WithoutAPopupThePanelFailsClosedAndNothingRetries) {
    auto shell = Make();
    hasUiManager = false;
    taskStarted();
    timers.Advance(1.5);
    EXPECT_TRUE(log.Contains("[AppConfig] EnsureTutorialPopup: UIManager.Instance is null", LogLevel::Error));
    successes = 1;
    // The delivery set at 1.5 s is seen at 1.75 s, so the panel falls due at 2.75 s and fails
    // within this step. The manager check comes before the build, which is why builds stays empty.
    timers.Advance(1.5);
    EXPECT_TRUE(log.Contains("[AppConfig] Tutorial completion panel unavailable (no UIManager/popup) \u2014 not "
                             "auto-passing (fail-closed, latched). source=delivery_success",
                             LogLevel::Error));
    EXPECT_EQ(localPasses, 0);
    EXPECT_EQ(serverPasses, 0);
    EXPECT_TRUE(TutorialShellCoordinator::IsTutorialMode()) << "not passed automatically";
    // The manager is back, yet the latch from the failed panel holds and the watch has ended, so
    // nothing asks for a popup.
    hasUiManager = true;
    timers.Advance(30.0);
    EXPECT_TRUE(builds.empty()) << "latched: nothing tries again";
    EXPECT_EQ(timers.PendingCount(), 0);
}

TEST_F(TutorialShellTest, ABuiltObjectWithoutThePopupIsRefused) {
    auto shell = Make();
    popupBuilds = false;
    // A failed build is not kept, so the second call builds again. The third finds the kept popup
    // and restarts it: two builds, one start.
    EXPECT_EQ(shell->EnsureTutorialPopup(true), nullptr);
    EXPECT_TRUE(log.Contains("[AppConfig] EnsureTutorialPopup: TutorialPopup component missing after Build",
                             LogLevel::Error));
    popupBuilds = true;
    EXPECT_EQ(shell->EnsureTutorialPopup(true), &popup);
    EXPECT_EQ(shell->EnsureTutorialPopup(true), &popup);
    EXPECT_EQ(builds.size(), 2u) << "the kept popup is not built again";
    EXPECT_EQ(popup.starts, 1) << "the kept popup restarts its cards";
}

TEST_F(TutorialShellTest, AbandoningWhileThePanelIsPendingShowsNothing) {
    auto shell = Make();
    taskStarted();
    successes = 1;
    // The delivery is seen at 0.25 s and the panel is due at 1.25 s, so at 0.3 s the run is
    // abandoned in between. The intro timer is not cancelled by that, but its action sees the flag
    // and opens nothing.
    timers.Advance(0.3);
    ASSERT_TRUE(shell->IsCompletionHandled());
    shell->MarkTutorialShellAbandoned();
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode());
    timers.Advance(5.0);
    EXPECT_EQ(popup.panels, 0);
    EXPECT_EQ(mainMenuRoutes, 0);

    taskStarted();
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode()) << "an abandoned shell ignores a new start";

    shell->AbandonTutorialWithoutPass();
    EXPECT_TRUE(log.Contains("[AppConfig] Tutorial abandoned (match over without task complete)"));
    EXPECT_EQ(mainMenuRoutes, 1);
    EXPECT_EQ(localPasses, 0);
}

TEST_F(TutorialShellTest, ResettingTheClientStopsTheRunAndMakesTheTutorialDueAgain) {
    auto shell = Make();
    taskStarted();
    successes = 1;
    // At 0.3 s two timers wait, the panel at 1.25 s and the intro at 1.5 s, and the reset has to
    // cancel both.
    timers.Advance(0.3);
    ASSERT_GT(timers.PendingCount(), 0);
    shell->ResetTutorialClient();
    EXPECT_EQ(timers.PendingCount(), 0);
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode());
    EXPECT_EQ(localResets, 1);
    EXPECT_EQ(userPassed, std::vector<bool>{false});
    EXPECT_EQ(serverResets, 1);
    EXPECT_TRUE(log.Contains("[AppConfig] Tutorial reset locally \u2014 next boot re-forces steps (force_replay=true)."));
    timers.Advance(5.0);
    EXPECT_EQ(popup.panels, 0);
    EXPECT_FALSE(shell->IsCompletionHandled());
}

TEST_F(TutorialShellTest, ServerFailuresWarnAndLeaveTheLocalPass) {
    auto shell = Make();
    serverReply = [] { return Platform::Async::FromResult(TutorialServerReply{false, "not signed in"}); };
    shell->CompleteTutorial("level_complete");
    EXPECT_TRUE(log.Contains("[AppConfig] SetPassTutorial failed: not signed in", LogLevel::Warning));
    // This lambda throws from the call itself, without making a task, and so tests that the
    // shell's try block also covers the sending.
    serverReply = []() -> Platform::Async::Task<TutorialServerReply> { throw std::runtime_error("socket closed"); };
    shell->ResetTutorialClient();
    EXPECT_TRUE(log.Contains("[AppConfig] ResetPassTutorial exception: socket closed", LogLevel::Warning));
    EXPECT_EQ(serverPasses, 1) << "no retry";
    EXPECT_EQ(localPasses, 1);
}

TEST_F(TutorialShellTest, DisposeUnsubscribesOnceAndAGoneHostRunsNothing) {
    auto shell = Make();
    taskStarted();
    successes = 1;
    timers.Advance(0.3);
    // The fake clock still fires its timers after this; it is the shell's own IsAlive check that
    // drops the panel due at 1.25 s.
    timers.alive = false;
    timers.Advance(2.0);
    EXPECT_EQ(popup.panels, 0) << "the host went before the panel was due";
    shell->Dispose();
    EXPECT_EQ(unsubscribes, 1);
    shell.reset();
    EXPECT_EQ(unsubscribes, 1);
}

class AppRootStandIn : public Platform::Engine::Component {};

TEST(RoutineTimerHost, WaitsInRealTimeAndDiesWithItsHost) {
    auto clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    auto* host = Platform::Engine::GameObject::Create("AppRoot")->AddComponent<AppRootStandIn>();
    RoutineTimerHost timers(*host);
    runtime.SetTimeScale(0.0f);  // a paused game does not stall the shell
    int fired = 0;
    int cancelled = 0;
    timers.After(1.0, [&] { ++fired; });
    const auto id = timers.After(0.5, [&] { ++cancelled; });
    timers.Cancel(id);
    // Nine steps of 0.1 s make 0.9 s of real time: past the cancelled timer's 0.5 s, short of the
    // other's 1 s. The step of 0.2 s afterwards brings it to 1.1 s.
    for (int i = 0; i < 9; ++i) {
        clock->Advance(0.1);
        runtime.RunFrame();
    }
    EXPECT_EQ(fired, 0);
    clock->Advance(0.2);
    runtime.RunFrame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(timers.IsAlive());
    runtime.Destroy(&host->GetGameObject());
    runtime.FlushDestroys();
    EXPECT_FALSE(timers.IsAlive());
    // A host that is gone hands back 0, which StopTimer takes as no timer.
    EXPECT_EQ(timers.After(1.0, [] {}), 0u);
}

// What the popup's owner builds: a popup panel that also answers the shell.
class StandInTutorialPopup : public HN::UI::BasePopupPanel, public ITutorialPopup {
public:
    void StartTutorial() override { ++starts; }
    void ShowCompletionPanel() override { ++panels; }
    int starts = 0;
    int panels = 0;
};

// Hands out ids but never runs an action, so these tests see only what direct EnsureTutorialPopup
// calls do.
class NoTimers : public ITutorialShellTimers {
public:
    TimerId After(double, std::function<void()>) override { return ++_last; }
    void Cancel(TimerId) override {}
    bool IsAlive() const override { return true; }

private:
    TimerId _last = 0;
};

class TutorialShellPopupTest : public ::testing::Test {
protected:
    // The builder sits in a static and one test's lambda captures locals by reference, so leaving
    // it installed would let a later test call into dead variables.
    void TearDown() override { TutorialShellCoordinator::SetTutorialPopupBuilder(nullptr); }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Engine::LogCapture log;
    NoTimers timers;
};

TEST_F(TutorialShellPopupTest, ThePopupIsBuiltOnTheUiManagerKeptWhenHiddenAndPushedOneLayerUp) {
    // Makes the UI manager first, since the shell only looks for an existing one.
    HN::UI::UIManager& ui = HN::UI::UIManager::Instance();
    Platform::Engine::Transform* builtUnder = nullptr;
    TutorialShellCoordinator::SetTutorialPopupBuilder([&](Platform::Engine::Transform* parent, bool) {
        builtUnder = parent;
        auto* popup = HN::UI::BasePopupPanel::CreateShell<StandInTutorialPopup>(
            "TutorialPopup", &Platform::UI::Canvas::RectTransform::Of(parent->GetGameObject()), {600.0f, 400.0f},
            false);
        // Set to the opposite of what the shell wants, so the later check proves that the shell
        // cleared it.
        popup->DestroyWhenHidden = true;
        return &popup->GetGameObject();
    });
    TutorialShellCoordinator shell(timers, [] {}, TutorialShellServices::Production());
    ITutorialPopup* popup = shell.EnsureTutorialPopup(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(builtUnder, &ui.GetTransform());
    auto* panel = dynamic_cast<StandInTutorialPopup*>(popup);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->DestroyWhenHidden);
    EXPECT_EQ(ui.PopupCount(), 1);
    EXPECT_EQ(panel->GetGameObject().GetComponent<Platform::UI::Canvas::Canvas>()->SortingOrder(),
              HN::UI::UIManager::PopupSortOrder(1, 0));
    EXPECT_EQ(shell.EnsureTutorialPopup(true), popup);
    EXPECT_EQ(panel->starts, 1);

    // Once the popup is gone the shell builds a new one rather than touching the old.
    runtime.DestroyImmediate(&panel->GetGameObject());
    ITutorialPopup* rebuilt = shell.EnsureTutorialPopup(false);
    ASSERT_NE(rebuilt, nullptr);
    // Only presence and type are checked, as the new object may well sit at the address the
    // destroyed one had.
    EXPECT_NE(dynamic_cast<StandInTutorialPopup*>(rebuilt), nullptr);
}

TEST_F(TutorialShellPopupTest, WithoutABuilderOrWithoutAUiManagerThereIsNoPopup) {
    TutorialShellCoordinator shell(timers, [] {}, TutorialShellServices::Production());
    EXPECT_EQ(shell.EnsureTutorialPopup(true), nullptr);
    EXPECT_TRUE(log.Contains("UIManager.Instance is null", Platform::Engine::LogLevel::Error));
    EXPECT_FALSE(HN::UI::UIManager::HasInstance()) << "the shell never makes a UI manager";
    // With a manager in place the failure moves on to the built object, which carries no
    // ITutorialPopup.
    HN::UI::UIManager::Instance();
    TutorialShellCoordinator::SetTutorialPopupBuilder(
        [](Platform::Engine::Transform*, bool) { return Platform::Engine::GameObject::Create("NotAPopup"); });
    EXPECT_EQ(shell.EnsureTutorialPopup(true), nullptr);
    EXPECT_TRUE(log.Contains("TutorialPopup component missing after Build", Platform::Engine::LogLevel::Error));
}


}  // namespace
}  // namespace Hobnook::Core
