/*
 * Covers when an unmute has to re-enter the voice room first, and how that re-entry runs. The
 * rules tests call the static functions directly and feed the recovery scripted steps that answer
 * at once. The service tests record a manual entry for the host, bind the service and then unmute,
 * so the recovery runs inside SetMuteMicAsync. They read the outcome from the log lines, the user
 * messages and the simulated lobby. The recorded entry is static state, so it has to be set up
 * anew for each scenario.
 */
#include "net/voice/VoiceRtcInputRecovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/voice/LobbyVoiceTestFixture.h"

namespace Hobnook::Net::Voice {
namespace {

using Lobby::PlayerId;
using Platform::Async::Task;
using Platform::Eos::Result;
using std::chrono::milliseconds;

class VoiceRtcInputRecoveryRulesTest : public ::testing::Test {
protected:
    // The entry outlives a test object, so it is cleared on both sides: one left by an earlier
    // test would break the "no entry" check, and one left here could change what a later test
    // sees.
    void SetUp() override { VoiceRtcInputRecovery::Reset(); }
    void TearDown() override { VoiceRtcInputRecovery::Reset(); }
};

TEST_F(VoiceRtcInputRecoveryRulesTest, OnlyAKnownNativeEntryIntoThisLobbyNeedsNoRecovery) {
    const PlayerId me("me");
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(me, "L1")) << "no entry";
    VoiceRtcInputRecovery::RecordEntry(me, "L1", false);
    EXPECT_FALSE(VoiceRtcInputRecovery::IsRequired(me, "L1"));
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(me, "L2")) << "another lobby";
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(me, "l1")) << "lobby ids are compared exactly";
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(PlayerId(), "L1")) << "no user";
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(PlayerId("other"), "L1"));

    // This call passes manual input as true on purpose: had it touched the entry for L1, the next
    // check would turn true.
    VoiceRtcInputRecovery::RecordEntry(me, "", true);
    EXPECT_FALSE(VoiceRtcInputRecovery::IsRequired(me, "L1")) << "an empty lobby id is ignored";
    VoiceRtcInputRecovery::RecordEntry(PlayerId(), "L1", true);
    VoiceRtcInputRecovery::RecordEntry(me, "L2", true);
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(me, "L2")) << "manual input";
    // Only the latest entry counts. Recording L2 makes L1 unknown again, although L1 was entered
    // natively before.
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(me, "L1")) << "the entry was replaced";
}

TEST_F(VoiceRtcInputRecoveryRulesTest, StepsRunInOrderWhileTheUnmuteMayGoOn) {
    struct Case {
        const char* name;
        int stopAtCheck;   // canContinue answers false from this check on (1-based); 0: never
        int failingStep;   // this step (1-based) answers false; 0: none
        bool expected;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"all steps", 0, 0, true, {"leave", "join", "restore"}},
        {"stopped before leaving", 1, 0, false, {}},
        {"stopped after leaving", 2, 0, false, {"leave"}},
        {"stopped after joining", 3, 0, false, {"leave", "join"}},
        {"stopped after restoring", 4, 0, false, {"leave", "join", "restore"}},
        {"leave fails", 0, 1, false, {"leave"}},
        {"join fails", 0, 2, false, {"leave", "join"}},
        {"restore fails", 0, 3, false, {"leave", "join", "restore"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        int checks = 0;
        // The returned step keeps name and index by value because it runs after this call has
        // returned. It notes its name before it answers, so a refused step still appears in the
        // expected list. Indexes start at 1, so failingStep 0 matches none.
        auto step = [&steps, &c](const char* name, int index) {
            return [&steps, &c, name, index] {
                steps.emplace_back(name);
                return Platform::Async::FromResult(c.failingStep != index);
            };
        };
        // The permission is asked before each of the three steps and once more after the last.
        // With stopAtCheck 2, the first check gives 1 < 2 and lets leave run, the second gives 2 <
        // 2 and stops before join. With 4, all steps run and the result is still false.
        const Task<bool> run = VoiceRtcInputRecovery::RecoverAsync(
            [&] { return c.stopAtCheck == 0 || ++checks < c.stopAtCheck; }, step("leave", 1), step("join", 2),
            step("restore", 3));
        // Each step hands back a finished task, so the recovery has to be complete on return and
        // its result can be read without running a scheduler.
        ASSERT_TRUE(run.IsCompleted()) << c.name;
        EXPECT_EQ(run.Result(), c.expected) << c.name;
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST_F(VoiceRtcInputRecoveryRulesTest, AStepsFaultReachesTheCaller) {
    // The first step faults here. The fault has to surface as a faulted task and not be folded
    // into the plain false that a refused step gives.
    const Task<bool> run = VoiceRtcInputRecovery::RecoverAsync(
        [] { return true; }, [] { return Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("x"))); },
        [] { return Platform::Async::FromResult(true); }, [] { return Platform::Async::FromResult(true); });
    EXPECT_TRUE(run.IsFaulted());
}

// The service's side: an unmute after a manual entry re-enters the room.
using VoiceRtcInputRecoveryServiceTest = LobbyVoiceTest;

TEST_F(VoiceRtcInputRecoveryServiceTest, AManualEntryIsReenteredWithTheDeviceInputBeforeTheMicrophoneOpens) {
    VoiceRtcInputRecovery::RecordEntry(HostId(), LobbyId, true);
    Bind();
    // The guest is muted before the recovery so that the checks below can show the mute surviving
    // the leave and join.
    ASSERT_TRUE(Run(Service->SetMemberReceiveMutedAsync(GuestId(), true)));
    std::vector<bool> connection;
    Service->SubscribeRtcConnectionChanged([&](bool connected) { connection.push_back(connected); });
    // Drops the lines of binding and muting, so the order below is measured on the unmute alone.
    Lines.clear();

    EXPECT_TRUE(Run(Service->SetMuteMicAsync(false)));
    EXPECT_FALSE(Service->IsMicMuted());
    const std::vector<std::string> order = {
        "[Voice] refreshing RTC input after microphone permission grant",
        "[Voice] RTC input refresh leave: Success",
        "[Voice] RTC input refresh join: Success",
        "[Voice] mic muted ok",
        "[Voice] RTC native input ready; mic remains muted until user unmute completes",
        "[Voice] mic unmuted ok",
    };
    // Starting at -1 lets the first expected line sit at index 0. Other lines may come in between,
    // as only the relative order is checked.
    int previous = -1;
    for (const std::string& line : order) {
        const int index = LineIndex(line);
        EXPECT_GT(index, previous) << line;
        previous = index;
    }
    // These are the options of the re-entry: device input instead of manual input, and starting
    // muted, so joining alone does not open the microphone. The separate unmute at the end of the
    // order does that.
    const auto options = host.Platform->GetLobbyInterface().RTCOptionsFor(LobbyId, host.User);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->UseManualAudioInput);
    EXPECT_TRUE(options->LocalAudioDeviceInputStartsMuted);
    EXPECT_EQ(options->Flags, Platform::Eos::RTCJoinRoomFlagEnableDatachannel);
    EXPECT_EQ(Service->MemberReceiveMutes(), std::vector<std::string>{GuestId().Value});
    EXPECT_FALSE(HostHears(GuestId()));
    // Leaving is reported to subscribers as a lost connection and the join as a regained one. Only
    // the first and last reports are fixed.
    EXPECT_EQ(connection.front(), false);
    EXPECT_EQ(connection.back(), true);
    // The recovery has replaced the manual entry recorded at the top with a native one.
    EXPECT_FALSE(VoiceRtcInputRecovery::IsRequired(HostId(), LobbyId));
    EXPECT_TRUE(Messages.empty());

    // The entry is native now: the next unmute sends at once.
    ASSERT_TRUE(Run(Service->SetMuteMicAsync(true)));
    // The refresh line of the first unmute must go, or the search below would find it.
    Lines.clear();
    EXPECT_TRUE(Run(Service->SetMuteMicAsync(false)));
    EXPECT_FALSE(Logged("refreshing RTC input"));
}

TEST_F(VoiceRtcInputRecoveryServiceTest, ARoomThatDoesNotReconnectOrAMemberMuteThatFailsEndsTheBinding) {
    struct Case {
        const char* name;
        bool joinWithoutConnecting;
    };
    for (const Case c : {Case{"not connected within 3000 ms", true}, Case{"member mute not re-applied", false}}) {
        SCOPED_TRACE(c.name);
        // A pass may begin with the host out of the room, as after a join that never connected.
        // The room is restored first, so that each case starts from a connected host.
        if (!Connected(host)) {
            ASSERT_TRUE(devices.World().RestoreVoiceRoom(host.User.ToString(), LobbyId));
            ASSERT_TRUE(FrameUntil([&] { return Connected(host); }));
        }
        VoiceRtcInputRecovery::RecordEntry(HostId(), LobbyId, true);
        Bind();
        ASSERT_TRUE(Run(Service->SetMemberReceiveMutedAsync(GuestId(), true)));
        Messages.clear();
        if (c.joinWithoutConnecting) {
            // The join is answered but the room never connects.
            host.Backend->ScriptResult("rtc.join", Result::Success);
        } else {
            // The reception of everyone is restored, the member's mute is refused.
            host.Backend->ScriptResult("rtc.receiving", Result::Success);
            host.Backend->ScriptResult("rtc.receiving", Result::UnexpectedError);
        }
        const milliseconds start = Now();
        EXPECT_FALSE(Run(Service->SetMuteMicAsync(false)));
        if (c.joinWithoutConnecting) {
            // The elapsed time shows that the failure came from waiting out the timeout and not
            // from an early refusal.
            EXPECT_GE(Now() - start, milliseconds(EosLobbyVoiceService::OpTimeoutMs));
        }
        EXPECT_TRUE(Service->IsMicMuted());
        EXPECT_FALSE(Service->IsActive());
        EXPECT_EQ(VoiceChat::Active(), nullptr);
        EXPECT_EQ(Messages, std::vector<std::string>{EosLobbyVoiceService::InputNotRestoredUserMessage});
        // A failed recovery must not count as a native entry, so a later unmute in this lobby has
        // to recover again.
        EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(HostId(), LobbyId));
    }
}

TEST_F(VoiceRtcInputRecoveryServiceTest, AnUnbindDuringTheRecoveryFailsSilentlyAnOverlayWithTheMessage) {
    for (const bool unbind : {true, false}) {
        SCOPED_TRACE(unbind ? "unbind" : "app in the background");
        // Both passes share one fixture, so overlay, consent and permission are set back to keep
        // the first pass from deciding the second.
        VoiceChat::ResetOverlayAndConsentForTests();
        Permission.SetGranted(true);
        if (!Connected(host)) {
            ASSERT_TRUE(FrameUntil([&] { return Connected(host); }));
        }
        VoiceRtcInputRecovery::RecordEntry(HostId(), LobbyId, true);
        Bind();
        Messages.clear();
        // Holding the join answer parks the recovery between leave and join, so the interruption
        // below lands in the middle. It has to be set before the unmute starts.
        host.Backend->HoldNextAnswer("rtc.join");
        const Task<bool> unmute = Service->SetMuteMicAsync(false);
        ASSERT_TRUE(FrameUntil([&] { return Logged("[Voice] RTC input refresh leave: Success"); }));
        // Gives the unbind pass a finished task, so both passes can run the same wait below.
        Task<void> suspend = Platform::Async::CompletedTask();
        if (unbind) {
            Service->Unbind();
        } else {
            suspend = VoiceChat::SuspendForOverlayAsync("app_background");
        }
        // The recovery is still waiting for the held join, so the answer is released before the
        // unmute is run to its end.
        host.Backend->ReleaseHeldAnswers();
        EXPECT_FALSE(Run(unmute));
        Run(suspend);
        EXPECT_TRUE(Service->IsMicMuted());
        EXPECT_FALSE(Service->IsActive());
        if (unbind) {
            EXPECT_TRUE(Messages.empty());
        } else {
            EXPECT_EQ(Messages, std::vector<std::string>{EosLobbyVoiceService::InputNotRestoredUserMessage});
        }
    }
}

}  // namespace
}  // namespace Hobnook::Net::Voice
