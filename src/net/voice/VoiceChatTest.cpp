/*
 * Pins the behaviour of the static voice facade against a fake service, on a scheduler whose time
 * the tests move by hand. A test starts a call, runs the scheduler, then reads the facade's state,
 * the fake's record of calls, the captured log and the messages shown to the player. The cases
 * cover overlay suspension, audio device changes, swapping the active service, the busy latch,
 * time-outs and the notify hook. The facade holds a plain pointer to its service, so a test that
 * installs a local one calls SetActive(nullptr) before that object goes out of scope.
 */
#include "net/voice/VoiceChat.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "net/voice/VoiceDevicePolicy.h"
#include "net/voice/VoiceFacadeTestFixture.h"
#include "platform/async/TaskCompletionSource.h"

namespace Hobnook::Net::Voice {
namespace {

using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Platform::Engine::LogLevel;
using std::chrono::milliseconds;

using VoiceChatFacade = VoiceFacadeTest;

// The text the fake records for the retrying mute, with both arguments in it (5 and 0.2, the
// latter with six decimals). It must stay in step with the arguments the facade passes, because
// the device-change tests count calls by this text.
const std::string EnsureMuted = "EnsureMicMutedWithRetryAsync(5,0.200000)";

// The depth runs 1, 2, 1, 0 here, and the service sees just the outer pair: one suspend carrying
// the first reason, and one resume when the depth is back at 0.
TEST_F(VoiceChatFacade, NestedAdSuspensionsReachTheServiceOnceAndKeepTheMicMuted) {
    OpenMic();
    const Task<void> first = VoiceChat::SuspendForOverlayAsync("interstitial");
    const Task<void> second = VoiceChat::SuspendForOverlayAsync("rewarded");
    Scheduler.RunUntilIdle();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(VoiceChat::OverlayDepth(), 2);
    EXPECT_TRUE(Service.IsMicMuted());
    EXPECT_TRUE(Logs.Contains("overlay nest suspend depth=2 reason=rewarded (already muted)"));

    VoiceChat::ResumeAfterOverlayAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::OverlayDepth(), 1);
    EXPECT_EQ(CallCount("ResumeAfterOverlayAsync()"), 0) << "the inner resume only counts down";
    EXPECT_TRUE(Logs.Contains("overlay nest resume depth=1 (still suspended)"));

    VoiceChat::ResumeAfterOverlayAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0);
    EXPECT_EQ(CallCount("SuspendForOverlayAsync(interstitial)"), 1);
    EXPECT_EQ(CallCount("SuspendForOverlayAsync(rewarded)"), 0);
    EXPECT_EQ(CallCount("ResumeAfterOverlayAsync()"), 1);
    EXPECT_TRUE(Service.IsMicMuted()) << "a resume never opens the microphone";
    EXPECT_EQ(CallCount("SetMuteMicAsync(false)"), 1) << "only the test's own unmute";
}

// A resume without a suspension stays at 0 and does not go negative. A first suspension on an
// unbound service is not counted either, so it leaves nothing behind for a later resume to undo.
TEST_F(VoiceChatFacade, ResumeAtDepthZeroAndSuspendWhileNotReadyChangeNothing) {
    VoiceChat::ResumeAfterOverlayAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0);

    Service.Unbind();
    VoiceChat::SuspendForOverlayAsync("app_background");
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0);
    EXPECT_EQ(CallCount("SuspendForOverlayAsync(app_background)"), 0);
    EXPECT_EQ(CallCount("ResumeAfterOverlayAsync()"), 0);
}

// Unlike a first suspension without voice, one that arrives at depth 1 is counted, 1 to 2.
// Otherwise the first of the two resumes would end the suspension while the other overlay still
// covers the game.
TEST_F(VoiceChatFacade, SuspensionStillCountsWhenVoiceGoesAwayWhileSuspended) {
    VoiceChat::SuspendForOverlayAsync("interstitial");
    Service.Unbind();
    VoiceChat::SuspendForOverlayAsync("rewarded");
    EXPECT_EQ(VoiceChat::OverlayDepth(), 2) << "a nested suspension counts even without voice";
    VoiceChat::ResumeAfterOverlayAsync();
    VoiceChat::ResumeAfterOverlayAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0);
    EXPECT_EQ(CallCount("ResumeAfterOverlayAsync()"), 0) << "nothing to restore on a service that is gone";
}

TEST_F(VoiceChatFacade, ResumeCountsDownEvenWhenTheServiceFails) {
    // A service whose resume throws must not leave the depth stuck: every
    // later unmute would be refused for the rest of the run.
    class ThrowingResume : public FakeVoiceChatService {
    public:
        // Throws out of the call itself, not through a returned task, as this override is no
        // coroutine. The facade still has to hand its caller a faulted task with the depth already
        // at 0.
        Task<void> ResumeAfterOverlayAsync() override { throw std::runtime_error("rtc gone"); }
    };
    ThrowingResume service;
    service.BindAsync(Lobby::PlayerId("me"), "L2");
    VoiceChat::SetActive(&service);
    VoiceChat::SuspendForOverlayAsync("rewarded");
    const Task<void> resume = VoiceChat::ResumeAfterOverlayAsync();
    Scheduler.RunUntilIdle();
    EXPECT_TRUE(resume.IsFaulted());
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0);
    VoiceChat::SetActive(nullptr);
}

// The second change comes 1000 ms after the first and stays silent; the third comes another 1500
// ms later, 2500 ms after the message, and shows it again. The cooldown limits the message alone:
// the silent change still moves the epoch and mutes again.
TEST_F(VoiceChatFacade, TwoDeviceChangesWithinTheCooldownShowOneMessage) {
    // With headphones reported as connected, the toggle takes consent from the connection itself,
    // so the empty confirm hook passed below is not needed.
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    ASSERT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "lobby")), VoiceToggleResult::Success);
    ASSERT_TRUE(VoiceChat::IsHeadphoneConsentValid());
    ASSERT_FALSE(Service.IsMicMuted());
    const std::int32_t epoch = VoiceChat::DeviceEpoch();

    VoiceChat::OnAudioDeviceChangedAsync();
    Scheduler.Advance(milliseconds(1000));
    VoiceChat::OnAudioDeviceChangedAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::DeviceEpoch(), epoch + 2);
    EXPECT_FALSE(VoiceChat::IsHeadphoneConsentValid()) << "a new output may be a speaker";
    EXPECT_TRUE(Service.IsMicMuted());
    EXPECT_EQ(CallCount(EnsureMuted), 2);
    EXPECT_EQ(Messages, (std::vector<std::string>{VoiceDevicePolicy::DeviceSwitchMutedUserMessage}));

    Scheduler.Advance(milliseconds(1500));
    VoiceChat::OnAudioDeviceChangedAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(Messages.size(), 2u) << "the message shows again once the cooldown has passed";
}

// The epoch moves from 0 to 1 even with no bound service, while the mute and the message are left
// out because there is no microphone to close.
TEST_F(VoiceChatFacade, DeviceChangeWithoutVoiceOnlyMovesTheEpoch) {
    Service.Unbind();
    VoiceChat::OnAudioDeviceChangedAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(VoiceChat::DeviceEpoch(), 1);
    EXPECT_EQ(CallCount(EnsureMuted), 0);
    EXPECT_TRUE(Messages.empty());
}

// The mute here ends with false, not with an exception. The player gets the text for an
// unconfirmed mute in place of the usual device-switch text, because the microphone may still be
// open.
TEST_F(VoiceChatFacade, DeviceChangeWhoseMuteIsNotConfirmedSaysSo) {
    OpenMic();
    // Set after OpenMic, so that the failure hits the mute of the device change and not the unmute
    // that prepares the test.
    Service.SetResult(false);
    VoiceChat::OnAudioDeviceChangedAsync();
    Scheduler.RunUntilIdle();
    EXPECT_EQ(Messages, (std::vector<std::string>{VoiceChat::DeviceMuteNotConfirmedUserMessage}));
    EXPECT_TRUE(Logs.Contains("microphone mute was not confirmed", LogLevel::Warning));
}

TEST_F(VoiceChatFacade, DeviceChangeWhoseMuteThrowsIsLoggedNotThrown) {
    class ThrowingEnsure : public FakeVoiceChatService {
    public:
        // Fails through the returned task, so the exception surfaces when the facade awaits it,
        // not at the call.
        Task<bool> EnsureMicMutedWithRetryAsync(std::int32_t, float) override {
            return Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("sdk fault")));
        }
    };
    ThrowingEnsure service;
    service.BindAsync(Lobby::PlayerId("me"), "L2");
    VoiceChat::SetActive(&service);
    const Task<void> change = VoiceChat::OnAudioDeviceChangedAsync();
    Scheduler.RunUntilIdle();
    // The fault ends as a warning in the log: the task handed out still succeeds, and neither of
    // the two device messages is shown.
    EXPECT_TRUE(change.IsSucceeded());
    EXPECT_TRUE(Logs.Contains("[VoiceChat] device switch mute failed: sdk fault", LogLevel::Warning));
    EXPECT_TRUE(Messages.empty());
    VoiceChat::SetActive(nullptr);
}

// Setting the same service again raises the event but logs no change. From there the counter moves
// by one per step: 2 for the opened microphone, 3 for the swap, 4 for the suspension, 5 for the
// clearing.
TEST_F(VoiceChatFacade, SetActiveWithTheActiveServiceRaisesOnceAndLogsNothing) {
    int raised = 0;
    VoiceChat::ActiveChanged.Subscribe([&raised] { ++raised; });
    VoiceChat::SetActive(&Service);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Logs.Contains("[VoiceChat] Active="));

    OpenMic();
    EXPECT_EQ(raised, 2) << "a mute change of the active service is forwarded";

    FakeVoiceChatService other;
    other.BindAsync(Lobby::PlayerId("me"), "L2");
    VoiceChat::SetActive(&other);
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(Logs.Contains("[VoiceChat] Active=bound"));
    // Service is still bound and really changes its mute state here, so a forwarder left on it
    // would take the counter to 4.
    ASSERT_TRUE(Service.SetMuteMicAsync(true).Result());
    EXPECT_EQ(raised, 3) << "the old service's forwarder is gone";

    VoiceChat::SuspendForOverlayAsync("interstitial");
    ASSERT_EQ(VoiceChat::OverlayDepth(), 1);
    EXPECT_EQ(raised, 4) << "the suspension muted the new service's speaker";
    VoiceChat::SetActive(nullptr);
    EXPECT_EQ(raised, 5);
    EXPECT_TRUE(Logs.Contains("[VoiceChat] Active=cleared"));
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0) << "clearing starts the next lobby without latches";
    EXPECT_FALSE(VoiceChat::IsReady());
}

// No resume follows the suspension, so the depth of 0 at the end comes from the unbinding itself.
TEST_F(VoiceChatFacade, UnbindActiveUnbindsAndClearsTheLatches) {
    VoiceChat::SuspendForOverlayAsync("rewarded");
    const Task<void> unbind = VoiceChat::UnbindActive();
    EXPECT_TRUE(unbind.IsSucceeded());
    EXPECT_EQ(Service.UnbindCount(), 1);
    EXPECT_EQ(VoiceChat::OverlayDepth(), 0);
    EXPECT_FALSE(VoiceChat::IsReady());
}

// Busy has two sources, the service's own flag and the facade's latch, and either one is enough.
// The latch does not count entries: a second entry is refused, and a single ExitBusy frees it.
TEST_F(VoiceChatFacade, ReadyAndBusyFollowTheFeatureAndTheService) {
    EXPECT_TRUE(VoiceChat::IsReady());
    EXPECT_FALSE(VoiceChat::IsBusy());
    Service.SetBusy(true);
    EXPECT_TRUE(VoiceChat::IsBusy()) << "the service's own operation counts";
    Service.SetBusy(false);
    ASSERT_TRUE(VoiceChat::TryEnterBusy());
    EXPECT_FALSE(VoiceChat::TryEnterBusy());
    EXPECT_TRUE(VoiceChat::IsBusy());
    VoiceChat::ExitBusy();
    EXPECT_FALSE(VoiceChat::IsBusy());

    // The service stays bound, yet with the feature off the facade treats it as inactive, and the
    // team-mute calls answer false without reaching it.
    VoiceChatFeature::SetEnabled(false);
    EXPECT_FALSE(VoiceChat::IsReady());
    EXPECT_FALSE(VoiceChat::StillActive(&Service));
    Platform::Async::Task<bool> mute = VoiceChat::MuteOppositeTeamAsync({Lobby::PlayerId("x")});
    EXPECT_FALSE(mute.Result());
    EXPECT_FALSE(VoiceChat::ClearTeamMutesAsync().Result());
    EXPECT_TRUE(Service.Calls().size() == 1u) << "only the bind";
}

// The time-out falls exactly at 3000 ms: still pending at 2999, complete one later, with false as
// an ordinary result and no fault. The operation itself goes on, so a fault it ends with
// afterwards has to be picked up and logged.
TEST_F(VoiceChatFacade, WithTimeoutDropsALateResultAndLogsALateFault) {
    TaskCompletionSource<bool> late;
    const Task<bool> timed = VoiceChat::WithTimeout(late.Task(), 3000);
    Scheduler.Advance(milliseconds(2999));
    EXPECT_FALSE(timed.IsCompleted());
    Scheduler.Advance(milliseconds(1));
    ASSERT_TRUE(timed.IsSucceeded());
    EXPECT_FALSE(timed.Result());
    EXPECT_TRUE(Logs.Contains("[VoiceChat] EOS op timed out after 3000ms", LogLevel::Warning));

    late.TrySetException(std::make_exception_ptr(std::runtime_error("late fault")));
    Scheduler.RunUntilIdle();
    EXPECT_TRUE(Logs.Contains("late fault", LogLevel::Error)) << "the loser's fault is logged, not thrown";
    EXPECT_EQ(Scheduler.Dispatcher().TimerCount(), 0u);
}

// An empty task gives false at once. A fault that comes before the time-out reaches the caller as
// a faulted task, unlike the late one, which is just logged.
TEST_F(VoiceChatFacade, WithTimeoutPassesResultsAndFaultsThatComeInTime) {
    EXPECT_FALSE(VoiceChat::WithTimeout(Task<bool>()).Result()) << "no task";
    EXPECT_TRUE(VoiceChat::WithTimeout(Platform::Async::FromResult(true)).Result());

    TaskCompletionSource<bool> answer;
    const Task<bool> timed = VoiceChat::WithTimeout(answer.Task(), 3000);
    Scheduler.Advance(milliseconds(100));
    answer.TrySetResult(true);
    Scheduler.RunUntilIdle();
    ASSERT_TRUE(timed.IsSucceeded());
    EXPECT_TRUE(timed.Result());
    EXPECT_EQ(Scheduler.Dispatcher().TimerCount(), 0u) << "the time-out timer is dropped";

    TaskCompletionSource<bool> failing;
    const Task<bool> faulted = VoiceChat::WithTimeout(failing.Task(), 3000);
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("refused")));
    Scheduler.RunUntilIdle();
    EXPECT_TRUE(faulted.IsFaulted());
}

TEST_F(VoiceChatFacade, NotifyUserSafeSkipsEmptyTextsAndSurvivesAThrowingHook) {
    VoiceChat::NotifyUserSafe("");
    EXPECT_TRUE(Messages.empty());
    VoiceChat::NotifyUser = [](const std::string&) { throw std::runtime_error("no toast layer"); };
    VoiceChat::NotifyUserSafe("hello");
    EXPECT_TRUE(Logs.Contains("[VoiceChat] NotifyUser failed: no toast layer", LogLevel::Warning));
    VoiceChat::NotifyUser = nullptr;
    // Passes when nothing is thrown: an unset hook has to be skipped, not called.
    VoiceChat::NotifyUserSafe("hello");
}

TEST_F(VoiceChatFacade, ResetStaticsForgetsHandlersHooksAndCounters) {
    int raised = 0;
    VoiceChat::ActiveChanged.Subscribe([&raised] { ++raised; });
    VoiceChat::OnAudioDeviceChangedAsync();
    VoiceChat::HeadphoneConfirmProvider = [] { return Platform::Async::FromResult(true); };
    // The latch is still held when the reset runs, with no ExitBusy, so the later IsBusy check
    // shows that the reset frees it.
    ASSERT_TRUE(VoiceChat::TryEnterBusy());
    VoiceChat::ResetStatics();
    // The reset drops the subscribers without telling them that the active service has gone.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(VoiceChat::Active(), nullptr);
    EXPECT_EQ(VoiceChat::DeviceEpoch(), 0);
    EXPECT_FALSE(VoiceChat::IsBusy());
    EXPECT_FALSE(VoiceChat::NotifyUser);
    EXPECT_FALSE(VoiceChat::HeadphoneConfirmProvider);
    OpenMic();
    EXPECT_EQ(raised, 0) << "the old service is no longer forwarded";
}

}  // namespace
}  // namespace Hobnook::Net::Voice
