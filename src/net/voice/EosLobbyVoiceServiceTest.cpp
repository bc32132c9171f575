/*
 * Drives the lobby voice service through a simulated platform and checks its flags, its log lines
 * and the messages for the player. A test binds the service to the lobby, starts operations as
 * tasks and uses Run to get their results. Faults are staged on the host's backend: a scripted
 * result makes a request fail, and a held answer keeps an operation open so that the test can act
 * before releasing it. Two rules run through the tests: the microphone counts as open only after a
 * confirmed unmute, and an answer that belongs to an ended binding must not change the state. Log
 * lines pile up during a test, so Lines is cleared wherever an older line could satisfy or spoil a
 * later check.
 */
#include "net/voice/EosLobbyVoiceService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/voice/LobbyVoiceTestFixture.h"

namespace Hobnook::Net::Voice {
namespace {

using Platform::Async::Task;
using Platform::Eos::Result;
using std::chrono::milliseconds;

using EosLobbyVoiceServiceTest = LobbyVoiceTest;

// Counts lines, not occurrences: a line that holds the text twice adds one. The text may be a part
// of the line, so a caller can leave out what varies.
int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST_F(EosLobbyVoiceServiceTest, BindingWaitsForTheRoomNameAndEntersMuted) {
    Platform::Eos::LobbyInterface& lobby = host.Platform->GetLobbyInterface();
    std::vector<bool> micEvents;
    Service->SubscribeMicMuteChanged([&](bool muted) { micEvents.push_back(muted); });

    // The name shows on the fourth lookup: three pauses of 100 ms.
    lobby.HideRTCRoomNameForLookups(3);
    const milliseconds start = Now();
    EXPECT_TRUE(Run(Service->BindAsync(HostId(), LobbyId)));
    // Three pauses make 300 ms. The lower bound catches a pause that was skipped or cut short, the
    // upper one a fourth pause.
    EXPECT_GE(Now() - start, milliseconds(300));
    EXPECT_LT(Now() - start, milliseconds(400));
    EXPECT_TRUE(Service->IsActive());
    EXPECT_TRUE(Service->IsMicMuted());
    EXPECT_TRUE(Service->IsRtcConnected());
    EXPECT_EQ(VoiceChat::Active(), Service.get());
    EXPECT_TRUE(Logged("[Voice] ensure mic muted confirmed=true"));
    EXPECT_TRUE(Logged("[Voice] bind ok lobby=" + EosLobbyVoiceService::ShortId(LobbyId)));
    // The subscription was made before the binding, so an event raised by the forced mute would
    // have been recorded here.
    EXPECT_TRUE(micEvents.empty()) << "the microphone was muted all along";

    // Never named: one lookup and ten more 100 ms apart, then the failure.
    Service->Unbind();
    Lines.clear();
    // Hiding exactly eleven lookups pins the budget from both sides. The binding uses 1 + 10, so
    // the test's own lookup at the end is the twelfth and finds the name. One lookup fewer in the
    // service would leave that last one without a name; one more would let the binding find it and
    // succeed.
    lobby.HideRTCRoomNameForLookups(11);
    const milliseconds again = Now();
    EXPECT_FALSE(Run(Service->BindAsync(HostId(), LobbyId)));
    EXPECT_GE(Now() - again, milliseconds(1000));
    EXPECT_LT(Now() - again, milliseconds(1100));
    EXPECT_TRUE(Logged("GetRTCRoomName empty"));
    EXPECT_FALSE(Service->IsActive());
    EXPECT_EQ(VoiceChat::Active(), nullptr);
    EXPECT_EQ(lobby.GetRTCRoomName(LobbyId, host.User).ResultCode, Result::Success) << "exactly 11 lookups";
}

TEST_F(EosLobbyVoiceServiceTest, BindingRefusesWithoutTheFeatureALobbyOrAUser) {
    // Each row takes away one of the three conditions, so that a refusal has a single cause. A
    // missing lobby and a missing user share one log line.
    struct Case {
        const char* name;
        bool featureOn;
        bool withLobby;
        bool withUser;
        const char* line;
    };
    const Case cases[] = {
        {"feature off", false, true, true, "[Voice] bind skip \u2014 feature off"},
        {"no lobby", true, false, true, "[Voice] bind failed: missing lobbyId or local user"},
        {"no user", true, true, false, "[Voice] bind failed: missing lobbyId or local user"},
    };
    for (const Case& c : cases) {
        // Set again for each row: the first one turns the feature off, and left like that it would
        // make the later rows fail for the wrong reason.
        VoiceChatFeature::SetEnabled(c.featureOn);
        Lines.clear();
        // A missing user is a default PlayerId and a missing lobby an empty string.
        EXPECT_FALSE(Run(Service->BindAsync(c.withUser ? HostId() : Lobby::PlayerId(), c.withLobby ? LobbyId : "")))
            << c.name;
        EXPECT_TRUE(Logged(c.line)) << c.name;
        EXPECT_FALSE(Service->IsActive()) << c.name;
    }
}

TEST_F(EosLobbyVoiceServiceTest, AForcedMuteThatIsNeverConfirmedLeavesTheServiceInactive) {
    // One refusal is scripted for each try. With one fewer, the last try could be confirmed and
    // the binding would go through.
    for (int attempt = 0; attempt < EosLobbyVoiceService::BindMuteTries; ++attempt) {
        host.Backend->ScriptResult("rtc.sending", Result::UnexpectedError);
    }
    EXPECT_FALSE(Run(Service->BindAsync(HostId(), LobbyId)));
    // One line for each refused try, which also ties BindMuteTries to 5: changing the constant
    // means changing this number.
    EXPECT_EQ(Count(Lines, "[Voice] UpdateSending failed: UnexpectedError muted=true"), 5);
    EXPECT_TRUE(Logged("force-mute mic failed (fail-closed)"));
    EXPECT_FALSE(Service->IsActive());
    EXPECT_EQ(VoiceChat::Active(), nullptr);
    EXPECT_TRUE(Connected(host)) << "a refused mute is no uncertain state: the room is kept";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(EosLobbyVoiceServiceTest, ReattachingKeepsMemberMutesAndTheSuspension) {
    Bind();
    ASSERT_TRUE(Run(Service->SetMemberReceiveMutedAsync(GuestId(), true)));
    Run(Service->SuspendForOverlayAsync("rewarded"));
    ASSERT_TRUE(Service->IsOverlaySuspended());

    // The same user and lobby as in the running binding, so the service re-attaches instead of
    // starting afresh. A fresh start would be free to drop the member mute and the suspension made
    // above.
    EXPECT_TRUE(Run(Service->BindAsync(HostId(), LobbyId)));
    EXPECT_TRUE(Logged("[Voice] bind re-attach lobby="));
    EXPECT_TRUE(Logged("[Voice] re-attach re-applied overlay suspend"));
    EXPECT_TRUE(Logged("[Voice] bind ok reattach"));
    EXPECT_EQ(Service->MemberReceiveMutes(), std::vector<std::string>{GuestId().Value});
    EXPECT_TRUE(Service->IsOverlaySuspended());
    EXPECT_TRUE(Service->IsMicMuted());
    EXPECT_TRUE(Service->IsVolumeMuted());
    EXPECT_FALSE(HostHears(GuestId()));

    // Still suspended: the player's unmute is refused.
    EXPECT_FALSE(Run(Service->SetMuteMicAsync(false)));
    EXPECT_TRUE(Logged("[Voice] unmute refused \u2014 overlay suspended (fail-closed)"));
}

// An unmute the platform answers too late, or answers when the audio device
// changed meanwhile: the microphone may be open without anyone knowing, so
// the room's voice input is left and the player told.
TEST_F(EosLobbyVoiceServiceTest, AnUncertainUnmuteLeavesTheVoiceRoom) {
    for (const bool deviceChange : {false, true}) {
        SCOPED_TRACE(deviceChange ? "success after a device change" : "answer after 3500 ms");
        // The first pass ends with the host outside the voice room, so the second has to bring it
        // back before it can bind.
        if (!Connected(host)) {
            ASSERT_TRUE(devices.World().RestoreVoiceRoom(host.User.ToString(), LobbyId));
            ASSERT_TRUE(FrameUntil([&] { return Connected(host); }));
        }
        Bind();
        // The check below compares the whole list, so a message from the first pass would make the
        // second one fail.
        Messages.clear();
        // Holding the answer keeps the unmute open: the request is out, but the service does not
        // know its outcome.
        host.Backend->HoldNextAnswer("rtc.sending");
        const Task<bool> unmute = Service->SetMuteMicAsync(false);
        // Starts out completed so that the Run(device) below works in both passes, whether or not
        // a device change was started.
        Task<void> device = Platform::Async::CompletedTask();
        if (deviceChange) {
            // The pause lets the unmute get under way first, so that the device change falls
            // between its request and its answer.
            Wait(milliseconds(100));
            device = VoiceChat::OnAudioDeviceChangedAsync();
        } else {
            Wait(milliseconds(3500));
        }
        // The answer arrives in both passes, and both must reject it: one because it is late, the
        // other because the device it was meant for has changed.
        host.Backend->ReleaseHeldAnswers();
        EXPECT_FALSE(Run(unmute));
        Run(device);
        EXPECT_FALSE(Service->IsActive());
        EXPECT_TRUE(Service->IsMicMuted()) << "the unconfirmed state is never taken";
        EXPECT_EQ(VoiceChat::Active(), nullptr);
        EXPECT_TRUE(FrameUntil([&] { return !Connected(host); })) << "the voice room is left";
        EXPECT_TRUE(Logged("[Voice] uncertain sending state: RTC leave confirmed=true"));
        EXPECT_EQ(Messages, std::vector<std::string>{EosLobbyVoiceService::UncertainInputUserMessage});
        EXPECT_TRUE(host.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(LobbyId, host.User))
            << "the lobby membership stays";
    }
}

TEST_F(EosLobbyVoiceServiceTest, ARefusedMuteKeepsTheRoomAndAConfirmedUnmuteOpensTheMicrophone) {
    Bind();
    std::vector<bool> micEvents;
    Service->SubscribeMicMuteChanged([&](bool muted) { micEvents.push_back(muted); });
    host.Backend->ScriptResult("rtc.sending", Result::UnexpectedError);
    // The second argument makes the service send the mute although the microphone is muted
    // already, so the scripted refusal is met. The same call without it, further down, has nothing
    // to send and succeeds.
    EXPECT_FALSE(Run(Service->SetMuteMicAsync(true, true)));
    EXPECT_TRUE(Logged("[Voice] UpdateSending failed: UnexpectedError muted=true"));
    EXPECT_TRUE(Service->IsActive());
    EXPECT_TRUE(Connected(host));
    EXPECT_TRUE(Messages.empty());

    EXPECT_TRUE(Run(Service->SetMuteMicAsync(true))) << "already muted: nothing to send";
    EXPECT_TRUE(Run(Service->SetMuteMicAsync(false)));
    EXPECT_FALSE(Service->IsMicMuted());
    // One event for the one real change. The refused mute and the redundant one raise none.
    EXPECT_EQ(micEvents, std::vector<bool>{false});
    EXPECT_TRUE(Logged("[Voice] mic unmuted ok"));

    // A call that throws is caught at the call.
    host.Backend->ThrowOnNextRequest("rtc.sending");
    // The microphone is open by now, so this mute differs from the current state and does reach
    // the platform call that throws.
    EXPECT_FALSE(Run(Service->SetMuteMicAsync(true)));
    EXPECT_TRUE(Logged("[Voice] UpdateSending threw: "));
    EXPECT_TRUE(Service->IsActive());
}

TEST_F(EosLobbyVoiceServiceTest, UnbindingDuringTheRoomNamePausesFailsTheBinding) {
    // Lookups fall at about 0, 100 and 200 ms, so the unbind at 150 ms lands in the pause between
    // the second and the third. Left alone, the binding would find the name at the sixth lookup.
    host.Platform->GetLobbyInterface().HideRTCRoomNameForLookups(5);
    const Task<bool> bind = Service->BindAsync(HostId(), LobbyId);
    Wait(milliseconds(150));
    Service->Unbind();
    EXPECT_TRUE(Logged("[Voice] unbound (gate busy \u2014 forced teardown; in-flight ops see stale epoch)"));
    // The attempt has to notice after its pause that it was overtaken. Otherwise it would go on
    // and make the unbound service active again.
    EXPECT_FALSE(Run(bind));
    EXPECT_FALSE(Service->IsActive());
    EXPECT_EQ(VoiceChat::Active(), nullptr);
    EXPECT_FALSE(Logged("bind ok"));
}

TEST_F(EosLobbyVoiceServiceTest, UnbindingDuringAnOperationReturnsAtOnceAndTheLateAnswerIsIgnored) {
    Bind();
    // Set by hand so that the unbind has something to reset; the check for false below would
    // otherwise prove nothing.
    VoiceTeamMute::IsPvpMode = true;
    host.Backend->HoldNextAnswer("rtc.sending");
    host.Backend->HoldNextAnswer("rtc.receiving");
    const Task<bool> unmute = Service->SetMuteMicAsync(false);
    const Task<bool> deafen = Service->SetMuteAllAudioAsync(true);
    Wait(milliseconds(100));
    ASSERT_TRUE(Service->IsBusy());

    const milliseconds before = Now();
    Service->Unbind();
    // The test clock has not moved, so the unbind did not wait for the held answer.
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(Logged("forced teardown"));
    EXPECT_FALSE(Service->IsBusy());
    EXPECT_FALSE(Service->IsActive());
    EXPECT_FALSE(VoiceTeamMute::IsPvpMode);
    EXPECT_FALSE(unmute.IsCompleted()) << "the operation still waits for its answer";

    host.Backend->ReleaseHeldAnswers();
    EXPECT_FALSE(Run(unmute));
    EXPECT_FALSE(Run(deafen)) << "queued behind the unmute, it finds the binding gone";
    // The held answer was a success for the unmute, yet it came for a binding that is gone, so
    // neither flag follows it.
    EXPECT_TRUE(Service->IsMicMuted());
    EXPECT_FALSE(Service->IsVolumeMuted());
    EXPECT_TRUE(Messages.empty()) << "an old binding's answer is no uncertain state";
    EXPECT_TRUE(Connected(host));
    // The operation freed the gate: the next binding goes through.
    EXPECT_TRUE(Run(Service->BindAsync(HostId(), LobbyId)));
}

TEST_F(EosLobbyVoiceServiceTest, AnUnmuteConfirmedAfterAPlainUnbindLeavesTheMicrophoneClosed) {
    Bind();
    // A second service on the guest's side listens to the host. The microphone is thus checked by
    // what others hear, and not just by the host service's own flags, which say muted even while
    // the platform might be sending.
    std::unique_ptr<EosLobbyVoiceService> guestService = MakeService(guest);
    ASSERT_TRUE(Run(guestService->BindAsync(GuestId(), LobbyId)));
    std::vector<std::string> heard;
    guestService->SubscribeParticipantTalkingChanged(
        [&](const std::string& id, bool now) { heard.push_back(id + (now ? " talking" : " quiet")); });

    host.Backend->HoldNextAnswer("rtc.sending");
    const Task<bool> unmute = Service->SetMuteMicAsync(false);
    Wait(milliseconds(100));
    // The unmute request is already out when the binding ends. Ignoring its answer is not enough
    // here: the platform has opened the microphone and no newer binding will mute it, so the
    // service has to send a mute of its own.
    Service->Unbind();
    host.Backend->ReleaseHeldAnswers();
    EXPECT_FALSE(Run(unmute));
    EXPECT_TRUE(
        Logged("[Voice] unmute landed after unbind with no newer binding; muting the microphone again"));
    EXPECT_TRUE(FrameUntil([&] { return Logged("[Voice] mute after unbind result=Success"); }));
    EXPECT_FALSE(Service->IsActive());
    EXPECT_TRUE(Service->IsMicMuted());

    // The host speaks: the guest must not hear it.
    FrameUntil([] { return false; }, 10);
    heard.clear();
    ASSERT_TRUE(devices.World().SetSpeaking(host.User.ToString(), LobbyId, true));
    ASSERT_TRUE(FrameUntil([&] { return !heard.empty(); }, 10));
    // The guest still gets a notice, but since the host is not sending, its speech is reported as
    // quiet.
    EXPECT_EQ(heard.back(), HostId().Value + " quiet");
    guestService->Unbind();
}

TEST_F(EosLobbyVoiceServiceTest, MembersAreMutedOneByOneAndClearedUnlessEveryoneIsMuted) {
    Bind();
    const Lobby::PlayerId third("0123456789abcdef0123456789abcdef");
    // The services refuse the second id: the first and third are muted all the same.
    EXPECT_FALSE(Run(Service->MuteMembersReceiveAsync({GuestId(), Lobby::PlayerId("not-a-product-user"), third}, true)));
    std::vector<std::string> expected = {GuestId().Value, third.Value};
    // The service's list is compared in order, and which of the two ids comes first depends on the
    // guest's id, so the expectation is sorted too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Service->MemberReceiveMutes(), expected);
    EXPECT_FALSE(HostHears(GuestId()));
    EXPECT_TRUE(Logged("[Voice] MuteMembersReceive muted=true ok=false"));

    // Everyone muted: clearing only forgets the members; no platform call
    // (the scripted failure still waits for the next reception call).
    ASSERT_TRUE(Run(Service->SetMuteAllAudioAsync(true)));
    host.Backend->ScriptResult("rtc.receiving", Result::UnexpectedError);
    EXPECT_TRUE(Run(Service->ClearMemberReceiveMutesAsync()));
    EXPECT_TRUE(Service->MemberReceiveMutes().empty());
    EXPECT_TRUE(Logged("[Voice] cleared per-member tracking (mute-all active \u2014 no re-enable)"));
    // This call uses up the scripted failure, which proves that the clearing sent nothing. The
    // mute stays in place after the failure, and the next try succeeds.
    EXPECT_FALSE(Run(Service->SetMuteAllAudioAsync(false)));
    EXPECT_TRUE(Service->IsVolumeMuted());
    ASSERT_TRUE(Run(Service->SetMuteAllAudioAsync(false)));

    // A member that fails to clear stays for the next try.
    ASSERT_TRUE(Run(Service->SetMemberReceiveMutedAsync(GuestId(), true)));
    host.Backend->ScriptResult("rtc.receiving", Result::UnexpectedError);
    EXPECT_FALSE(Run(Service->ClearMemberReceiveMutesAsync()));
    EXPECT_EQ(Service->MemberReceiveMutes(), std::vector<std::string>{GuestId().Value});
    EXPECT_TRUE(Logged("kept in set for retry"));
    // No failure is scripted now, so the member kept from the last try is cleared and can be heard
    // again.
    EXPECT_TRUE(Run(Service->ClearMemberReceiveMutesAsync()));
    EXPECT_TRUE(HostHears(GuestId()));

    // An invalid member is refused before queueing, even behind a running operation.
    host.Backend->HoldNextAnswer("rtc.receiving");
    const Task<bool> running = Service->SetMuteAllAudioAsync(true);
    const Task<bool> invalid = Service->SetMemberReceiveMutedAsync(Lobby::PlayerId(), true);
    // The running operation's answer is still held, so a queued call could not be complete at this
    // point.
    EXPECT_TRUE(invalid.IsCompleted());
    EXPECT_FALSE(invalid.Result());
    host.Backend->ReleaseHeldAnswers();
    EXPECT_TRUE(Run(running));
}

TEST_F(EosLobbyVoiceServiceTest, AnOverlayMutesEverythingAndTheResumeRestoresOnlyTheReception) {
    // Reception stays muted after the overlay if it was muted before or if the speaker preference
    // was muted meanwhile. The first row has neither and is audible again; the other two have one
    // each and stay muted.
    struct Case {
        const char* name;
        bool mutedBefore;
        bool preferenceMutedMeanwhile;
        bool mutedAfter;
    };
    const Case cases[] = {
        {"audible before", false, false, false},
        {"muted before", true, false, true},
        {"speaker preference muted meanwhile", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preference outlives the service's binding, so each pass sets it back rather than
        // rely on the order of the rows.
        VoiceSpeakerPreference::ResetForTests(false);
        Bind();
        // With the microphone open, the muted state after the suspension is a real change and not
        // just what the binding left behind.
        ASSERT_TRUE(Run(Service->SetMuteMicAsync(false)));
        if (c.mutedBefore) {
            ASSERT_TRUE(Run(Service->SetMuteAllAudioAsync(true)));
        }
        Run(Service->SuspendForOverlayAsync("interstitial"));
        EXPECT_TRUE(Service->IsMicMuted());
        EXPECT_TRUE(Service->IsVolumeMuted());
        EXPECT_FALSE(HostHears(GuestId()));
        EXPECT_TRUE(Logged("[Voice] suspended for overlay reason=interstitial micMuted=true"));
        if (c.preferenceMutedMeanwhile) {
            // Changed while the overlay is up, so restoring the state saved at its start would be
            // wrong: the resume has to look at the present preference as well.
            VoiceSpeakerPreference::SetMuted(true);
        }
        Run(Service->ResumeAfterOverlayAsync());
        EXPECT_FALSE(Service->IsOverlaySuspended());
        EXPECT_TRUE(Service->IsMicMuted()) << "only the player's unmute opens it";
        EXPECT_EQ(Service->IsVolumeMuted(), c.mutedAfter);
        EXPECT_EQ(HostHears(GuestId()), !c.mutedAfter);
        Service->Unbind();
    }
    // Nothing happens on an unbound service.
    Lines.clear();
    // An empty log shows that both calls turn back before doing any logged work.
    Run(Service->SuspendForOverlayAsync("interstitial"));
    Run(Service->ResumeAfterOverlayAsync());
    EXPECT_TRUE(Lines.empty());
}

TEST_F(EosLobbyVoiceServiceTest, RoomNotificationsBecomeEventsAndAReconnectMutesAgain) {
    Bind();
    std::vector<std::string> talking;
    std::vector<bool> connection;
    Service->SubscribeParticipantTalkingChanged(
        [&](const std::string& id, bool now) { talking.push_back(id + (now ? " talking" : " quiet")); });
    Service->SubscribeRtcConnectionChanged([&](bool connected) { connection.push_back(connected); });
    Platform::Eos::EosWorld& world = devices.World();

    // The guest speaks while not sending, then while sending.
    ASSERT_TRUE(world.SetSpeaking(guest.User.ToString(), LobbyId, true));
    // The outcome is not checked here. The wait just lets this first notice arrive, so that
    // clearing the list afterwards separates it from the second one.
    FrameUntil([&] { return !talking.empty(); }, 10);
    // The guest has no service in this test, so its sending is switched on directly at its
    // platform's audio interface.
    devices.Await<Platform::Eos::UpdateSendingCallbackInfo>([&](auto done) {
        guest.Platform->GetRTCInterface().GetAudioInterface().UpdateSending(
            {guest.User, RoomName(), Platform::Eos::RTCAudioStatus::Enabled}, done);
    });
    talking.clear();
    ASSERT_TRUE(world.SetSpeaking(guest.User.ToString(), LobbyId, true));
    ASSERT_TRUE(FrameUntil([&] { return !talking.empty(); }, 10));
    EXPECT_EQ(talking.back(), GuestId().Value + " talking");

    // A notice about another lobby's room changes nothing.
    host.Backend->InjectMessage(R"({"event":"rtc.connection","localUserId":")" + host.User.ToString() +
                                R"(","lobbyId":"another-lobby","connected":false,"reason":"TimedOut"})");
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives the
    // notice time to be delivered and, if it were wrongly taken, to show.
    Wait(milliseconds(50));
    EXPECT_TRUE(connection.empty());
    EXPECT_TRUE(Service->IsRtcConnected());

    // The room drops and comes back: the microphone is made sure to be muted again.
    ASSERT_TRUE(world.DropVoiceRoom(host.User.ToString(), LobbyId, Result::TimedOut));
    ASSERT_TRUE(FrameUntil([&] { return !Service->IsRtcConnected(); }));
    EXPECT_TRUE(Logged("[Voice] rtcConnected=false reason=TimedOut"));
    // The binding logged the same confirmation at the start, and the wait below would end on that
    // old line at once.
    Lines.clear();
    ASSERT_TRUE(world.RestoreVoiceRoom(host.User.ToString(), LobbyId));
    ASSERT_TRUE(FrameUntil([&] { return Logged("[Voice] ensure mic muted confirmed=true"); }));
    EXPECT_EQ(connection, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Service->IsActive());
}

TEST_F(EosLobbyVoiceServiceTest, AServiceDestroyedAfterAReconnectNoticeLeavesItsMuteTaskNothingToTouch) {
    Bind();
    std::vector<bool> connection;
    Service->SubscribeRtcConnectionChanged([&](bool connected) { connection.push_back(connected); });
    Platform::Eos::EosWorld& world = devices.World();
    ASSERT_TRUE(world.DropVoiceRoom(host.User.ToString(), LobbyId, Result::TimedOut));
    ASSERT_TRUE(FrameUntil([&] { return !Service->IsRtcConnected(); }));
    ASSERT_TRUE(world.RestoreVoiceRoom(host.User.ToString(), LobbyId));
    // The notice starts the mute for the next frame; the service goes first.
    ASSERT_TRUE(FrameUntil([&] { return connection == std::vector<bool>{false, true}; }));
    // The binding's own mute lines would trip the checks at the end.
    Lines.clear();
    Service.reset();
    // Frames come first, since the pending mute would start in the next one, and then two seconds
    // for anything that waits on a timer. A task that still used the destroyed service would log
    // in that time or touch freed memory.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
    }
    Wait(milliseconds(2000));
    EXPECT_FALSE(Logged("[Voice] ensure mic muted")) << "the task stopped with its service";
    EXPECT_FALSE(Logged("[Voice] mic muted ok"));
}

TEST_F(EosLobbyVoiceServiceTest, OperationsRunOneAtATime) {
    Bind();
    host.Backend->HoldNextAnswer("rtc.receiving");
    const Task<bool> deafen = Service->SetMuteAllAudioAsync(true);
    const Task<bool> member = Service->SetMemberReceiveMutedAsync(GuestId(), true);
    // Just the next reception answer is held, so a member call that did not queue would have been
    // answered and completed within this time.
    Wait(milliseconds(500));
    EXPECT_TRUE(Service->IsBusy());
    EXPECT_FALSE(member.IsCompleted());
    EXPECT_EQ(host.Backend->HeldAnswerCount(), 1u) << "the second call waits behind the first";
    host.Backend->ReleaseHeldAnswers();
    EXPECT_TRUE(Run(deafen));
    EXPECT_TRUE(Run(member));
    EXPECT_FALSE(Service->IsBusy());
    EXPECT_EQ(Service->MemberReceiveMutes(), std::vector<std::string>{GuestId().Value});
}

TEST_F(EosLobbyVoiceServiceTest, ShortIdsKeepEightCharacters) {
    // The edges of the cut: an empty id gives a mark instead of nothing, eight characters pass
    // whole and the ninth is dropped.
    EXPECT_EQ(EosLobbyVoiceService::ShortId(""), "?");
    EXPECT_EQ(EosLobbyVoiceService::ShortId("abcdefgh"), "abcdefgh");
    EXPECT_EQ(EosLobbyVoiceService::ShortId("abcdefghi"), "abcdefgh");
}

TEST_F(EosLobbyVoiceServiceTest, ADestroyedServiceLeavesTheFacade) {
    Bind();
    ASSERT_EQ(VoiceChat::Active(), Service.get());
    // Destroyed while bound and without an Unbind, so the facade would be left with a dangling
    // pointer if the service did not withdraw itself.
    Service.reset();
    EXPECT_EQ(VoiceChat::Active(), nullptr);
}

}  // namespace
}  // namespace Hobnook::Net::Voice
