/*
 * Drives the microphone and speaker toggles of the voice facade against a fake service on a fake
 * main thread, and checks the outcome, the telemetry, the user messages and the mute state the
 * service ends in. A typical test starts a toggle, settles the scheduler or advances its clock,
 * injects a change such as an unbind or a device switch, then reads the finished task. The first
 * argument of a toggle asks for sound: true opens the microphone or speaker, false mutes it. The
 * fixture starts with the microphone muted and the permission granted, so a test sets up just the
 * obstacle it is about.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceDevicePolicy.h"
#include "net/voice/VoiceFacadeTestFixture.h"
#include "platform/async/TaskCompletionSource.h"

namespace Hobnook::Net::Voice {
namespace {

using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Platform::Engine::LogLevel;
using std::chrono::milliseconds;
using R = VoiceToggleResult;

// Adds two kinds of headphone question to the fixture, both counted in Questions so that a test
// can prove whether the player was asked.
class VoiceToggles : public VoiceFacadeTest {
protected:
    // A headphone question the test answers later.
    VoiceChat::HeadphoneConfirmHook HeldQuestion() {
        // The count rises when the hook is called, not when the answer arrives, so Questions == 1
        // beside an unfinished toggle means the question is open. The task belongs to the one
        // Question member, so a single TrySetResult answers it.
        return [this] {
            ++Questions;
            return Question.Task();
        };
    }
    VoiceChat::HeadphoneConfirmHook Answering(bool answer) {
        // The task handed back is already complete, so the toggle gets its answer without a
        // further step by the test.
        return [this, answer] {
            ++Questions;
            return Platform::Async::FromResult(answer);
        };
    }
    // The default of -1 makes a key that was never written read as not muted. To tell "saved as
    // on" from "never saved", use SpeakerPreferenceWritten.
    bool SavedSpeakerMuted() const { return Prefs.GetInt(VoiceSpeakerPreference::PrefKey, -1) == 1; }
    bool SpeakerPreferenceWritten() const { return Prefs.HasKey(VoiceSpeakerPreference::PrefKey); }

    TaskCompletionSource<bool> Question;
    int Questions = 0;
};

TEST_F(VoiceToggles, FeatureOffAnswersBeforeTheLatch) {
    VoiceChatFeature::SetEnabled(false);
    // Holding the latch here would turn a toggle into Busy if the latch were looked at first;
    // FeatureOff proves the feature check comes earlier.
    ASSERT_TRUE(VoiceChat::TryEnterBusy()) << "held by someone else";
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "lobby")), R::FeatureOff);
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "lobby")), R::FeatureOff);
    VoiceChat::ExitBusy();
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(false, {}, "lobby")), R::FeatureOff);
    EXPECT_TRUE(VoiceChat::TryEnterBusy()) << "a gate outcome leaves the latch alone";
    VoiceChat::ExitBusy();

    // With the feature off the direct setters answer true without calling the service, unlike the
    // unbound case in the next test, where SetMuteMicAsync answers false.
    EXPECT_TRUE(Await(VoiceChat::SetMuteMicAsync(false)));
    EXPECT_TRUE(Await(VoiceChat::SetMuteAllAudioAsync(true)));
    EXPECT_EQ(Service.Calls().size(), 1u) << "only the bind reached the service";
    EXPECT_TRUE(ToggleReports().empty()) << "gate outcomes are reported nowhere";
}

TEST_F(VoiceToggles, GateRefusesWithoutVoiceAndWhileTheServiceIsBusy) {
    // The service is still bound here, so Busy comes from the service's own state and not from the
    // facade's latch, which nobody holds.
    Service.SetBusy(true);
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "hud_live")), R::Busy);
    Service.SetBusy(false);
    Service.Unbind();
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "hud_live")), R::NotConnected);
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(true, "in_game")), R::NotConnected);
    EXPECT_TRUE(
        Logs.Contains("mic toggle ignored \u2014 voice not connected (source=hud_live)", LogLevel::Warning));
    EXPECT_TRUE(Logs.Contains("volume toggle ignored \u2014 voice not connected (source=in_game)",
                              LogLevel::Warning));
    EXPECT_FALSE(Await(VoiceChat::SetMuteMicAsync(true)));
    EXPECT_TRUE(ToggleReports().empty());
}

TEST_F(VoiceToggles, ToggleWhileAnotherWaitsIsBusyAndTheLatchIsFreedAfter) {
    // The first toggle stays parked on the unanswered question and keeps the latch all that time.
    // The latch is shared by both toggles, so a volume toggle is turned away as well.
    const Task<R> first = VoiceChat::ToggleMicAsync(true, HeldQuestion(), "lobby");
    Scheduler.RunUntilIdle();
    ASSERT_EQ(Questions, 1);
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "lobby")), R::Busy);
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, Answering(true), "lobby")), R::Busy);

    Question.TrySetResult(true);
    EXPECT_EQ(Await(first), R::Success);
    EXPECT_FALSE(Service.IsMicMuted());
    // A second toggle that gets Success rather than Busy is the proof that the first one released
    // the latch.
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(false, {}, "lobby")), R::Success);
    EXPECT_TRUE(Service.IsMicMuted());
}

TEST_F(VoiceToggles, AFaultInsideAToggleStillFreesTheLatch) {
    // This lambda is no coroutine, so it throws while the hook is being called, before any task
    // exists. The toggle has to turn that into its own fault and still release the latch.
    const VoiceChat::HeadphoneConfirmHook throwing = []() -> Task<bool> {
        throw std::runtime_error("popup layer gone");
    };
    const Task<R> toggle = VoiceChat::ToggleMicAsync(true, throwing, "lobby");
    Scheduler.RunUntilIdle();
    EXPECT_TRUE(toggle.IsFaulted());
    EXPECT_FALSE(VoiceChat::IsBusy()) << "a stuck latch would disable both toggles for the run";
    EXPECT_TRUE(Service.IsMicMuted());
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "lobby")), R::Success);
}

// The is_muted field of a report is the state after the attempt, not the state asked for. A
// successful mute gives 1; a refused mute leaves the microphone open and gives 0. The second call
// also shows that an empty source is reported as "unknown".
TEST_F(VoiceToggles, MuteReportsWhatTheServiceNowHas) {
    OpenMic();
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(false, {}, "lobby")), R::Success);
    OpenMic();
    Service.SetResult(false);
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(false, {}, "")), R::Failed);
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/1/", "0/unknown/0/set_mute_mic_failed"}));
}

TEST_F(VoiceToggles, UnmuteDuringAnAdIsBlockedButMutingIsAllowed) {
    // The suspension has to settle first, so that the toggle meets an overlay already in force.
    VoiceChat::SuspendForOverlayAsync("interstitial");
    Scheduler.RunUntilIdle();
    Questions = 0;
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, Answering(true), "hud_live")), R::OverlayBlocked);
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/hud_live/0/overlay_blocked"}));
    EXPECT_EQ(Messages, (std::vector<std::string>{VoiceChat::OverlayBlockedUserMessage}));
    // The block comes before the headphone question: the hook would have said yes, yet it is not
    // called and no unmute reaches the service.
    EXPECT_EQ(Questions, 0);
    EXPECT_EQ(CallCount("SetMuteMicAsync(false)"), 0);
    EXPECT_TRUE(Service.IsMicMuted());

    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(false, {}, "hud_live")), R::Success);
}

TEST_F(VoiceToggles, PermissionRefusedOrUnansweredFor8SecondsIsDeniedOnce) {
    // Connected headphones keep the headphone question out of the way, so the permission alone
    // decides the outcome.
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    struct Case {
        const char* name;
        bool grantOnRequest;
    };
    for (const Case c : {Case{"refused at once", false}, Case{"never answered", false}}) {
        Permission.SetGranted(false);
        Permission.SetGrantOnRequest(c.grantOnRequest);
        // Messages and reports pile up over the loop, so they are emptied for each case; otherwise
        // the exact comparisons below would also see the previous case's entries.
        Messages.clear();
        Analytics.Clear();
        const Task<R> toggle = VoiceChat::ToggleMicAsync(true, {}, "lobby");
        Scheduler.Advance(milliseconds(7900));
        EXPECT_FALSE(toggle.IsCompleted()) << c.name << ": a refusal is only known after 8 s";
        // This brings the total to 8100 ms, just past the 8 s limit, where the check above stood
        // at 7900 ms, just short of it.
        Scheduler.Advance(milliseconds(200));
        ASSERT_TRUE(toggle.IsCompleted()) << c.name;
        EXPECT_EQ(toggle.Result(), R::PermissionDenied) << c.name;
        EXPECT_EQ(Messages, (std::vector<std::string>{VoiceDevicePolicy::PermissionDeniedUserMessage}))
            << c.name;
        EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/0/microphone_permission_denied"}))
            << c.name;
        EXPECT_TRUE(Service.IsMicMuted()) << c.name;
        EXPECT_FALSE(VoiceChat::IsBusy()) << c.name;
    }
}

TEST_F(VoiceToggles, PermissionGrantedAfterThreeSecondsGoesOn) {
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    Permission.SetGranted(false);
    // The grant is posted before the toggle starts, on the same clock, and lands at 3000 ms. The
    // toggle must be done by 3300 ms, so it has to notice the grant within 300 ms instead of
    // sitting out the 8 s limit.
    Scheduler.Dispatcher().PostAfter(milliseconds(3000), [this] { Permission.SetGranted(true); });
    const Task<R> toggle = VoiceChat::ToggleMicAsync(true, {}, "lobby");
    Scheduler.Advance(milliseconds(3300));
    ASSERT_TRUE(toggle.IsCompleted());
    EXPECT_EQ(toggle.Result(), R::Success);
    EXPECT_FALSE(Service.IsMicMuted());
}

TEST_F(VoiceToggles, ConnectedHeadphonesSkipTheQuestionForTheSession) {
    bool connected = true;
    // Captured by reference, so flipping the local below changes what the facade sees at its next
    // check.
    VoiceChat::HeadphoneConnectedProvider = [&connected] { return connected; };
    // The held question is never answered, so a toggle that did ask would stay unfinished and
    // Questions would leave 0. Finding headphones counts as consent by itself.
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, HeldQuestion(), "lobby")), R::Success);
    EXPECT_EQ(Questions, 0);
    EXPECT_TRUE(VoiceChat::IsHeadphoneConsentValid());

    connected = false;  // unplugged without a device-change event
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(false, {}, "lobby")), R::Success);
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, HeldQuestion(), "lobby")), R::Success);
    EXPECT_EQ(Questions, 0) << "the consent lasts until a device change";
}

TEST_F(VoiceToggles, HeadphoneQuestionOutcomes) {
    // No hook is passed and no shell provider is set, so the unmute is refused rather than let
    // through unasked. The result is Cancelled, the same as for a player's no; only the reported
    // reason separates the two.
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "lobby")), R::Cancelled) << "nobody can ask";
    EXPECT_TRUE(Logs.Contains("unmute refused \u2014 headphone confirm required but not wired (source=lobby)",
                              LogLevel::Warning));
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, Answering(false), "lobby")), R::Cancelled);
    EXPECT_FALSE(VoiceChat::IsHeadphoneConsentValid());
    EXPECT_TRUE(Service.IsMicMuted());

    VoiceChat::HeadphoneConfirmProvider = Answering(true);
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "lobby")), R::Success) << "the shell's question";
    EXPECT_TRUE(VoiceChat::IsHeadphoneConsentValid());
    // One question came from the hook answering no and one from the shell's provider; the first
    // attempt had nobody to ask and adds nothing.
    EXPECT_EQ(Questions, 2);
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/0/headphone_confirm_missing",
                                                         "1/lobby/0/headphone_cancelled", "0/lobby/1/"}));
}

TEST_F(VoiceToggles, DeviceChangeWhileTheHeadphoneQuestionIsOpenAbortsMuted) {
    // Both answers must end the same way: once the device has changed, a yes was given for the old
    // output and no longer counts.
    for (const bool answer : {true, false}) {
        Messages.clear();
        Analytics.Clear();
        Scheduler.Advance(milliseconds(2000));  // past the message cooldown
        // A fresh source for each pass, since a completed one can't be answered again. The hook
        // holds a copy, and the test relies on that copy sharing its state with the original it
        // completes below.
        TaskCompletionSource<bool> question;
        const Task<R> toggle = VoiceChat::ToggleMicAsync(
            true, [question] { return question.Task(); }, "lobby");
        Scheduler.RunUntilIdle();
        VoiceChat::OnAudioDeviceChangedAsync();
        Scheduler.RunUntilIdle();
        question.TrySetResult(answer);
        EXPECT_EQ(Await(toggle), R::Failed) << answer;
        EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/0/leave_or_device_during_headphone"}))
            << answer;
        EXPECT_TRUE(Service.IsMicMuted()) << answer;
        EXPECT_EQ(CallCount("SetMuteMicAsync(false)"), 0) << answer;
        EXPECT_EQ(Messages, (std::vector<std::string>{VoiceDevicePolicy::DeviceSwitchMutedUserMessage}))
            << answer;
    }
}

TEST_F(VoiceToggles, LeavingWhileThePermissionIsAskedAborts) {
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    Permission.SetGranted(false);
    const Task<R> toggle = VoiceChat::ToggleMicAsync(true, {}, "lobby");
    Scheduler.Advance(milliseconds(1000));
    // Voice is left one second into the wait and the permission is granted only afterwards. The
    // whole test takes 2 s, well under the 8 s limit, so the abort comes from leaving and not from
    // a refusal.
    VoiceChat::UnbindActive();
    Permission.SetGranted(true);
    Scheduler.Advance(milliseconds(1000));
    EXPECT_EQ(Await(toggle), R::Failed);
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/0/leave_or_device_during_permission"}));
    EXPECT_TRUE(Messages.empty()) << "no device changed";
}

TEST_F(VoiceToggles, DeviceChangeFoundJustBeforeTheUnmuteAborts) {
    // The headphone check itself is where the platform reports the change.
    VoiceChat::HeadphoneConnectedProvider = [] {
        VoiceChat::OnAudioDeviceChangedAsync();
        return true;
    };
    EXPECT_EQ(Await(VoiceChat::ToggleMicAsync(true, {}, "in_game")), R::Failed);
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/in_game/0/device_switch_before_unmute"}));
    EXPECT_EQ(CallCount("SetMuteMicAsync(false)"), 0);
    EXPECT_TRUE(Service.IsMicMuted());
    EXPECT_EQ(Messages.size(), 1u) << "the device message shows once for the change and the abort";
}

TEST_F(VoiceToggles, LeavingWhileTheHeadphoneQuestionIsOpenAbortsWithoutAMessage) {
    const Task<R> toggle = VoiceChat::ToggleMicAsync(true, HeldQuestion(), "lobby");
    Scheduler.RunUntilIdle();
    VoiceChat::UnbindActive();
    // The player says yes after voice was left; the answer must not open the microphone, and the
    // abort must still release the latch.
    Question.TrySetResult(true);
    EXPECT_EQ(Await(toggle), R::Failed);
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/0/leave_or_device_during_headphone"}));
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(VoiceChat::IsBusy());
}

TEST_F(VoiceToggles, DeviceChangeWhileTheUnmuteRunsMutesAgain) {
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    // Held answers stop the unmute inside the service, the one window in which a device change
    // can't prevent the call but only undo it.
    Service.HoldAnswers(true);
    const Task<R> toggle = VoiceChat::ToggleMicAsync(true, {}, "lobby");
    Scheduler.RunUntilIdle();
    ASSERT_EQ(Service.WaitingCount(), 1u);
    VoiceChat::OnAudioDeviceChangedAsync();  // its own mute waits behind the unmute
    Service.ReleaseOldest(true);             // the unmute lands after the change
    Scheduler.RunUntilIdle();
    // The microphone really is open at this point, which is why checking before the call is not
    // enough and a second check has to follow it.
    ASSERT_FALSE(Service.IsMicMuted());
    ASSERT_EQ(Service.WaitingCount(), 2u) << "the device change's mute and the race abort's";
    Service.HoldAnswers(false);
    // The main thread is settled after each release so that the code waiting on that answer runs
    // before the next one is given. The loop ends when nothing is left waiting.
    while (Service.ReleaseOldest(true)) {
        Scheduler.RunUntilIdle();
    }
    EXPECT_EQ(Await(toggle), R::Failed);
    EXPECT_TRUE(Service.IsMicMuted());
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"1/lobby/0/leave_or_device_after_unmute"}));
    // The count is 1 although two mutes were waiting: the device change mutes through a different
    // call, so this one belongs to the toggle's own abort.
    EXPECT_EQ(CallCount("SetMuteMicAsync(true)"), 1) << "the race abort muted it again";
}

TEST_F(VoiceToggles, SpeakerInVersusWithNobodyTeamMutedAndNoRosterMutesAll) {
    VoiceTeamMute::IsPvpMode = true;
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "hud_live")), R::Success);
    EXPECT_TRUE(Service.IsVolumeMuted());
    EXPECT_TRUE(SavedSpeakerMuted());
    EXPECT_TRUE(ToggleReports().empty()) << "the speaker has no telemetry";

    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(true, "hud_live")), R::Success);
    EXPECT_FALSE(Service.IsVolumeMuted());
    EXPECT_FALSE(SavedSpeakerMuted());
    // Turning the speaker on also clears mutes of single members, so nobody stays silent from an
    // earlier team mute.
    EXPECT_EQ(CallCount("ClearMemberReceiveMutesAsync()"), 1);
}

TEST_F(VoiceToggles, SpeakerInVersusWithTheOtherTeamMutedClearsThemAndLeavesThePreference) {
    VoiceTeamMute::IsPvpMode = true;
    // The team mute is set up directly rather than through a toggle, so the preference is still
    // unwritten when the toggle under test starts.
    ASSERT_TRUE(Await(VoiceTeamMute::MuteOppositeTeamAsync({Lobby::PlayerId("r1"), Lobby::PlayerId("r2")})));
    ASSERT_TRUE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(true, "hud_live")), R::Success);
    EXPECT_FALSE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_TRUE(Service.ReceiveMutedMembers().empty());
    EXPECT_FALSE(SpeakerPreferenceWritten());
    // The incoming voice as a whole was never muted, so the toggle lifts the two member mutes and
    // leaves the global one alone.
    EXPECT_EQ(CallCount("SetMuteAllAudioAsync(false)"), 0);
}

TEST_F(VoiceToggles, SpeakerInVersusWithARosterMutesTheOtherTeamOrFallsBack) {
    VoiceTeamMute::IsPvpMode = true;
    std::vector<Lobby::RosterMember> roster = {{"me", "A", "duck.a", "Male", true, 0},
                                               {"mate", "B", "duck.a", "Male", true, 1},
                                               {"r1", "C", "duck.a", "Male", true, 2}};
    // The facade is given a function, not a list, and it reads the local roster by reference. That
    // is what makes the later pop_back visible to the next toggle.
    VoiceTeamMute::RememberRosterContext("me", [&roster] { return roster; });
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "hud_live")), R::Success);
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted);
    // Of the three members only r1 is silenced; the local player and the mate are left out. The
    // global mute and the saved preference stay untouched.
    EXPECT_EQ(Service.ReceiveMutedMembers(), (std::set<std::string>{"r1"}));
    EXPECT_FALSE(Service.IsVolumeMuted());
    EXPECT_FALSE(SpeakerPreferenceWritten());

    ASSERT_EQ(Await(VoiceChat::ToggleVolumeAsync(true, "hud_live")), R::Success);
    roster.pop_back();  // the other team left: nobody to team-mute
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "hud_live")), R::Success);
    EXPECT_TRUE(Service.IsVolumeMuted()) << "falls back to muting all incoming voice";
    EXPECT_TRUE(SavedSpeakerMuted());
}

TEST_F(VoiceToggles, SpeakerOutsideVersusSavesThePreference) {
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(false, "lobby")), R::Success);
    EXPECT_TRUE(Service.IsVolumeMuted());
    EXPECT_TRUE(SavedSpeakerMuted());

    Service.SetResult(false);
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeAsync(true, "lobby")), R::Failed);
    // The preference is still muted from the first toggle, so it is saved only after the service
    // has accepted the change.
    EXPECT_TRUE(SavedSpeakerMuted()) << "a refused change saves nothing";

    Service.SetResult(true);
    Service.HoldAnswers(true);
    const Task<R> toggle = VoiceChat::ToggleVolumeAsync(true, "lobby");
    Scheduler.RunUntilIdle();
    // The unbind comes while the call is held, and the service then answers true. The outcome is
    // still NotConnected, so the connection is checked again after the wait.
    Service.Unbind();
    Service.ReleaseOldest(true);
    EXPECT_EQ(Await(toggle), R::NotConnected) << "the service went away meanwhile";
}

TEST_F(VoiceToggles, ButtonFormsGiveTheNewStateOnlyOnSuccess) {
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    // The value is the new muted state, the reverse of the argument: asking for the microphone on
    // gives false, asking for the speaker off gives true.
    EXPECT_EQ(Await(VoiceChat::ToggleMicForUiAsync(true, {}, "hud_live", "Hud")), std::optional<bool>(false));
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeForUiAsync(false, "hud_live", "Hud")), std::optional<bool>(true));

    VoiceChat::SuspendForOverlayAsync("rewarded");
    Scheduler.RunUntilIdle();
    EXPECT_EQ(Await(VoiceChat::ToggleMicForUiAsync(true, {}, "hud_live", "Hud")), std::nullopt);
    EXPECT_TRUE(Logs.Contains("[Hud] Mic toggle blocked during overlay", LogLevel::Warning));

    Service.Unbind();
    // The button gets the same nullopt as for the overlay, so the log line is what tells the two
    // cases apart.
    EXPECT_EQ(Await(VoiceChat::ToggleMicForUiAsync(true, {}, "hud_live", "Hud")), std::nullopt);
    EXPECT_EQ(Await(VoiceChat::ToggleVolumeForUiAsync(true, "hud_live", "Hud")), std::nullopt);
    EXPECT_TRUE(
        Logs.Contains("[Hud] Voice not connected \u2014 join EOS lobby RTC first", LogLevel::Warning));
    EXPECT_TRUE(Logs.Contains("[Hud] Voice not connected \u2014 volume toggle ignored", LogLevel::Warning));
}

TEST_F(VoiceToggles, TryUnmuteReportsAsApi) {
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    EXPECT_TRUE(Await(VoiceChat::SetMuteMicAsync(false)));
    EXPECT_TRUE(Await(VoiceChat::SetMuteMicAsync(true)));
    // Only the unmute is reported, under the source "api"; the mute that follows it leaves no
    // entry.
    EXPECT_EQ(ToggleReports(), (std::vector<std::string>{"0/api/1/"}));
}

}  // namespace
}  // namespace Hobnook::Net::Voice
