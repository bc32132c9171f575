/*
 * Runs whole room sessions with their voice services over in-process devices, and checks who is
 * muted and who hears whom. The room tests add players, let one host and the others join, and then
 * step frames until a task or a condition is done. The voice facade, the connect intent and the
 * feature switch are static and shared by all players of a test, so the fixture resets them before
 * and after it. Calls through the facade therefore act on the player that bound last, while a
 * player's own service can be reached directly.
 */
#include "net/voice/SessionVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/AuthenticatedLobbyRoster.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/session/ProductLobbySession.h"
#include "net/voice/EosLobbyVoiceService.h"
#include "net/voice/FakeRecordingPermission.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceRtcInputRecovery.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "net/voice/VoiceToggleResult.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/eos/EosTestDevices.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Net::Voice {
namespace {

using Lobby::LobbyResult;
using Lobby::PlayerId;
using Platform::Async::Task;
using Session::LobbyConnectIntent;
using Session::LobbySessionIntent;
using Session::ProductLobbySession;

// Room sessions over the in-process online services, each with its own lobby
// voice service and session voice, as the app wires them.
class SessionVoiceTest : public ::testing::Test {
protected:
    // One simulated app instance. Members are destroyed in reverse order, so Session goes before
    // the Voice it was given, and Voice before the Service it refers to.
    struct Player {
        std::string Name;
        Platform::Eos::EosTestDevices::Device* Device = nullptr;
        std::unique_ptr<Lobby::LobbyOperationRegistry> Registry;
        std::unique_ptr<EosLobbyVoiceService> Service;
        std::unique_ptr<SessionVoice> Voice;
        std::unique_ptr<ProductLobbySession> Session;
        // Talking changes reported by this player's service, oldest first, each as the speaker's
        // id followed by its new state.
        std::vector<std::string> Heard;

        PlayerId Id() const { return Session->LocalUser(); }
        // Asks the platform's audio interface and not the voice service, so the tests see the
        // effect on reception and not just the service's own record of its mutes.
        bool Hears(const Player& other) const {
            const Platform::Eos::ProductUserId self = Platform::Eos::ProductUserId::FromString(Id().Value);
            const std::string room =
                Device->Platform->GetLobbyInterface().GetRTCRoomName(Session->LobbyId(), self).RoomName;
            return Device->Platform->GetRTCInterface().GetAudioInterface().IsReceiving(
                self, room,
                Platform::Eos::ProductUserId::FromString(other.Id().Value));
        }
    };

    void SetUp() override {
        ResetStatics();
        MicrophonePermission::SetPlatform(&permission);
        permission.SetGranted(true);
        VoiceSpeakerPreference::SetStore(&prefs);
        VoiceSpeakerPreference::ResetForTests(false);
    }
    // Sessions end first, while their services and the scheduler still exist, and RunUntilIdle
    // lets the work they leave behind finish. Destroying the players straight away could take the
    // services from under that work.
    void TearDown() override {
        for (Player& player : players) {
            player.Session.reset();
        }
        scheduler.RunUntilIdle();
        players.clear();
        ResetStatics();
        // The permission fake and the preference store are fixture members, so the static pointers
        // to them are cleared before the fixture is destroyed.
        MicrophonePermission::SetPlatform(nullptr);
        VoiceSpeakerPreference::SetStore(nullptr);
    }
    static void ResetStatics() {
        LobbySessionIntent::Clear();
        VoiceChat::ResetStatics();
        VoiceTeamMute::ResetStatics();
        VoiceChatFeature::ResetStatics();
        VoiceRtcInputRecovery::Reset();
    }

    // Builds a player from the bottom up: the service, the voice that refers to it, then the
    // session that receives the voice through its hooks. The returned reference stays valid while
    // more players are added, because a deque that grows at its end does not move its elements.
    // The talking callback captures the player by reference and needs the same guarantee.
    Player& AddPlayer(const std::string& name) {
        Player& player = players.emplace_back();
        player.Name = name;
        player.Device = &devices.AddDevice(name);
        player.Registry = std::make_unique<Lobby::LobbyOperationRegistry>();
        Platform::Eos::PlatformInterface* platform = player.Device->Platform.get();
        player.Service = std::make_unique<EosLobbyVoiceService>(EosLobbyVoiceService::LogSink{},
                                                                [platform] { return platform; });
        player.Voice = std::make_unique<SessionVoice>(*player.Service);
        Session::ProductLobbySessionHooks hooks;
        // A counter stands in for randomness to keep runs repeatable. It is shared by all players
        // and steps at each call, giving 12161 first and 20080 next.
        hooks.RandomBits = [this] { return nextBits += 7919; };
        hooks.Voice = player.Voice.get();
        player.Session = std::make_unique<ProductLobbySession>(*platform, hooks, *player.Registry);
        player.Service->SubscribeParticipantTalkingChanged([&player](const std::string& id, bool talking) {
            player.Heard.push_back(id + (talking ? " talking" : " quiet"));
        });
        return player;
    }

    void Frame() {
        devices.TickAll();
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    // The condition is tested before each frame and once more at the end, so one that already
    // holds costs no frame. With 10 ms a frame, the default limit is 20 s of scheduler time.
    bool FrameUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames && !condition(); ++frame) {
            Frame();
        }
        return condition();
    }
    // Waits up to 3000 frames, or 30 s of scheduler time. A task that is unfinished or failed by
    // then records a test failure and yields an empty T, so the test goes on with false or an
    // empty result.
    template <typename T>
    T Run(const Task<T>& task) {
        FrameUntil([&] { return task.IsCompleted(); }, 3000);
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // Records the host intent before connecting and hands the outcome back to it afterwards. The
    // member limit follows from the mode, whereas Join passes a fixed 4.
    LobbyResult Host(Player& player, const std::string& mode) {
        LobbySessionIntent::SetHost(mode, false, true);
        const LobbyResult result = Run(player.Session->ConnectFromIntentAsync(
            LobbyConnectIntent::Host, "", "", Session::LobbyMatchPolicy::ResolveHostMaxMembers(mode)));
        LobbySessionIntent::ConsumeConnectIntentOnResult(result.Ok);
        return result;
    }
    bool Join(Player& player, const std::string& lobbyId) {
        const LobbyResult result =
            Run(player.Session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById, lobbyId, "", 4));
        // Joining the lobby is not enough: voice must become active too. A failed join returns at
        // once, without spending frames on that wait.
        return result.Ok && FrameUntil([&] { return player.Service->IsActive(); });
    }
    // The five frames give the change 50 ms of scheduler time to reach the other devices. A failed
    // ASSERT leaves only this helper, and the calling test continues.
    void Speak(const Player& player, bool speaking) {
        ASSERT_TRUE(devices.World().SetSpeaking(player.Id().Value, player.Session->LobbyId(), speaking));
        for (int frame = 0; frame < 5; ++frame) {
            Frame();
        }
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    FakeRecordingPermission permission;
    Platform::Engine::MemoryPreferenceStore prefs;
    Platform::Eos::EosTestDevices devices;
    // Declared after the scheduler and the devices, which its entries use, so it is also destroyed
    // before them.
    std::deque<Player> players;
    std::uint64_t nextBits = 4242;
};

TEST_F(SessionVoiceTest, AHostAndAMemberBindMutedAndTheHostsUnmuteIsHeard) {
    Player& owner = AddPlayer("owner");
    Player& member = AddPlayer("member");
    const LobbyResult hosted = Host(owner, "TwoPlayers");
    ASSERT_TRUE(hosted.Ok) << hosted.Error;
    ASSERT_TRUE(FrameUntil([&] { return owner.Service->IsActive(); }));
    // The member has no recording permission yet: it enters with manual input.
    permission.SetGranted(false);
    ASSERT_TRUE(Join(member, hosted.LobbyId));
    EXPECT_TRUE(owner.Service->IsMicMuted());
    EXPECT_TRUE(member.Service->IsMicMuted());
    EXPECT_EQ(VoiceChat::Active(), member.Service.get()) << "the service that bound last";
    // Only the member entered with manual input. The owner had the permission when it entered, so
    // it has nothing to recover.
    EXPECT_TRUE(VoiceRtcInputRecovery::IsRequired(member.Id(), hosted.LobbyId));
    EXPECT_FALSE(VoiceRtcInputRecovery::IsRequired(owner.Id(), hosted.LobbyId));
    const auto memberEntry = member.Device->Platform->GetLobbyInterface().RTCOptionsFor(
        hosted.LobbyId, Platform::Eos::ProductUserId::FromString(member.Id().Value));
    ASSERT_TRUE(memberEntry);
    EXPECT_TRUE(memberEntry->UseManualAudioInput);

    // Speaking while muted is not heard as talking; after the unmute it is.
    permission.SetGranted(true);
    Speak(owner, true);
    ASSERT_FALSE(member.Heard.empty());
    EXPECT_EQ(member.Heard.back(), owner.Id().Value + " quiet");
    ASSERT_TRUE(Run(owner.Service->SetMuteMicAsync(false)));
    Speak(owner, true);
    EXPECT_EQ(member.Heard.back(), owner.Id().Value + " talking");
    EXPECT_TRUE(member.Hears(owner));

    // The member granted the permission meanwhile: its unmute (through the
    // toggle road, headphones in) re-enters the room with the device's input
    // and the owner hears it.
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    // The facade holds one service and the member bound last, so this toggle and the speaker
    // toggle below act on the member. The owner's unmute above had to go through its own service.
    ASSERT_EQ(Run(VoiceChat::ToggleMicAsync(true, {}, "lobby")), VoiceToggleResult::Success);
    EXPECT_FALSE(member.Service->IsMicMuted());
    EXPECT_FALSE(member.Device->Platform->GetLobbyInterface()
                     .RTCOptionsFor(hosted.LobbyId, Platform::Eos::ProductUserId::FromString(member.Id().Value))
                     ->UseManualAudioInput);
    Speak(member, true);
    EXPECT_EQ(owner.Heard.back(), member.Id().Value + " talking");
    // The speaker toggle silences the room for the member, and is saved.
    ASSERT_EQ(Run(VoiceChat::ToggleVolumeAsync(false, "lobby")), VoiceToggleResult::Success);
    EXPECT_FALSE(member.Hears(owner));
    EXPECT_TRUE(VoiceSpeakerPreference::IsMuted());

    // Leaving the room ends the member's voice.
    Run(member.Session->LeaveAsync(true));
    EXPECT_FALSE(member.Service->IsActive());
    // The owner has not left, yet the facade does not fall back to its service: it keeps no list
    // of earlier ones.
    EXPECT_EQ(VoiceChat::Active(), nullptr);
}

TEST_F(SessionVoiceTest, InVersusTheMatchBeginStepMutesExactlyTheOtherTeam) {
    Player& owner = AddPlayer("owner");
    Player& first = AddPlayer("first");
    Player& second = AddPlayer("second");
    Player& third = AddPlayer("third");
    const LobbyResult hosted = Host(owner, "TwoVsTwo");
    ASSERT_TRUE(hosted.Ok) << hosted.Error;
    ASSERT_TRUE(FrameUntil([&] { return owner.Service->IsActive(); }));
    for (Player* guest : {&first, &second, &third}) {
        ASSERT_TRUE(Join(*guest, hosted.LobbyId)) << guest->Name;
    }
    // The match step mutes through the facade, so third has to be the one bound last for its
    // service to receive the mutes checked below.
    ASSERT_EQ(VoiceChat::Active(), third.Service.get());
    FrameUntil([&] { return owner.Session->GetMembers().size() == 4; });
    const auto ids = Session::AuthenticatedLobbyRoster::TryResolve(owner.Session->GetMembers(), false);
    ASSERT_TRUE(ids);
    ASSERT_TRUE(Run(owner.Session->BeginMatchAsync(*ids)));
    // Join orders: the owner 0, then the lobby's order; third (3) plays with second (2).
    ASSERT_TRUE(FrameUntil([&] {
        const std::vector<Lobby::RosterMember> roster = third.Session->BuildCommittedRoster();
        return roster.size() == 4 && std::all_of(roster.begin(), roster.end(), [](const Lobby::RosterMember& row) {
                   return row.JoinOrder >= 0;
               });
    }));
    // Each call builds the roster anew from third's session, so the provider does not hand out an
    // old snapshot.
    Session::ISessionVoice::RosterProvider roster = [&third] { return third.Session->BuildCommittedRoster(); };

    // Not a versus match: the microphone is made sure to be muted, nobody else.
    EXPECT_FALSE(Run(third.Voice->BeginMatchAsync(third.Id(), roster)));
    EXPECT_TRUE(third.Service->MemberReceiveMutes().empty());

    VoiceTeamMute::IsPvpMode = true;
    EXPECT_TRUE(Run(third.Voice->BeginMatchAsync(third.Id(), roster)));
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_TRUE(third.Service->IsMicMuted());
    // Ids need not sort in join order, so the expected list is sorted to match the order in which
    // the service returns its mutes.
    std::vector<std::string> expected = {owner.Id().Value, first.Id().Value};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(third.Service->MemberReceiveMutes(), expected);
    EXPECT_FALSE(third.Hears(owner));
    EXPECT_FALSE(third.Hears(first));
    EXPECT_TRUE(third.Hears(second));
    // Muting single members must leave the speaker mute alone, or second would fall silent as
    // well.
    EXPECT_FALSE(third.Service->IsVolumeMuted());
}

// Needs no room or session, since the options depend only on the feature switch and the
// permission.
TEST_F(SessionVoiceTest, RoomsAreEnteredWithVoiceWhileTheFeatureIsOnAndManualInputWithoutThePermission) {
    EosLobbyVoiceService service;
    const SessionVoice voice(service);
    struct Case {
        bool featureOn;
        bool permission;
        bool room;
        bool manual;
    };
    // The rows run from voice with the device's input, through voice with manual input when the
    // permission is missing, to no voice room when the feature is off. The input starts muted in
    // all three.
    for (const Case c : {Case{true, true, true, false}, Case{true, false, true, true}, Case{false, true, false, false}}) {
        VoiceChatFeature::SetEnabled(c.featureOn);
        permission.SetGranted(c.permission);
        const Lobby::LobbyVoiceOptions options = voice.RoomEntryOptions();
        EXPECT_EQ(options.EnableRtcRoom, c.room);
        EXPECT_TRUE(options.LocalInputStartsMuted);
        EXPECT_EQ(options.UseManualAudioInput, c.manual);
    }
}

}  // namespace
}  // namespace Hobnook::Net::Voice
