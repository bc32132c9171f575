/*
 * Plays voice rooms through two logged-in devices, a host and a guest, and checks both the answers
 * to calls and the notices that reach the other side. The usual path is to make a lobby with voice
 * on, look up its room name and pass that name to the audio calls. Await turns an answer given
 * through a callback into a return value, while notices are written as short words into a vector
 * whose order is then compared. The later tests steer the services through hooks on the host's
 * Backend or on the shared EosWorld.
 */
#include "platform/eos/RTCInterface.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/eos/EosTestDevices.h"

namespace Platform::Eos {
namespace {

using Device = EosTestDevices::Device;

// Googletest builds a new fixture for each test, so each starts with its own pair of devices.
// Handlers capture locals of the test body by reference, and those locals are gone before the
// fixture is, so ticking belongs in the body and not in a teardown.
class RTCInterfaceTest : public ::testing::Test {
protected:
    RTCInterfaceTest()
        : host(devices.AddLoggedInDevice("host-phone")), guest(devices.AddLoggedInDevice("guest-phone")) {}

    // Built anew on each call, so a test can change its copy, as the rejoin test does. Because
    // input starts muted, a later switch to Enabled is a real change that the other device can be
    // told about.
    LocalRTCOptions Muted() const {
        LocalRTCOptions options;
        options.Flags = RTCJoinRoomFlagEnableDatachannel;
        options.LocalAudioDeviceInputStartsMuted = true;
        return options;
    }

    // A voice-enabled lobby that both devices joined.
    std::string VoiceLobby() {
        // The host goes first because the guest can only join with the lobby id from this answer.
        const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
            host.Platform->GetLobbyInterface().CreateLobby(
                {host.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", true, Muted()}, done);
        });
        const LobbyCallbackInfo joined = devices.Await<LobbyCallbackInfo>([&](auto done) {
            guest.Platform->GetLobbyInterface().JoinLobbyById({created.LobbyId, guest.User, Muted()}, done);
        });
        // EXPECT, not ASSERT: a fatal googletest assertion returns without a value and so does not
        // compile in a function that returns a string.
        EXPECT_EQ(joined.ResultCode, Result::Success);
        return created.LobbyId;
    }

    // Asks the device about its own user, so the same lobby id can give true on one device and
    // false on the other.
    bool Connected(Device& device, const std::string& lobbyId) {
        return device.Platform->GetLobbyInterface().IsRTCRoomConnected(lobbyId, device.User).IsConnected;
    }

    // Must stay above the two references: members are initialised in declaration order, and both
    // references come from calls on this one.
    EosTestDevices devices;
    Device& host;
    Device& guest;
};

TEST_F(RTCInterfaceTest, VoiceRoomFollowsTheLobbyAndReportsParticipants) {
    std::vector<std::string> hostConnection;
    // Registered before the lobby exists, so that the first connection is caught too.
    host.Platform->GetLobbyInterface().AddNotifyRTCRoomConnectionChanged(
        [&](const RTCRoomConnectionChangedCallbackInfo& info) {
            hostConnection.push_back(info.IsConnected ? "connected" : "disconnected");
        });
    const std::string lobbyId = VoiceLobby();
    // The answer to a lobby join is not taken as proof that the voice room is up, so both ends are
    // waited for separately.
    ASSERT_TRUE(devices.TickUntil([&] { return Connected(host, lobbyId) && Connected(guest, lobbyId); }));
    EXPECT_EQ(hostConnection, std::vector<std::string>{"connected"});

    const std::string room = host.Platform->GetLobbyInterface().GetRTCRoomName(lobbyId, host.User).RoomName;
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(guest.Platform->GetLobbyInterface().GetRTCRoomName(lobbyId, guest.User).RoomName, room);
    // An unknown lobby is NotFound, unlike a known lobby without voice, which is InvalidState in a
    // later test.
    EXPECT_EQ(guest.Platform->GetLobbyInterface().GetRTCRoomName("other", guest.User).ResultCode,
              Result::NotFound);

    // Both handlers below write into this one list, so the order between status and audio notices
    // is checked as well. They are added once the guest is in the room, which is why the expected
    // list starts with "sending" and not "joined".
    std::vector<std::string> hostHears;
    host.Platform->GetRTCInterface().AddNotifyParticipantStatusChanged(
        {host.User, room}, [&](const ParticipantStatusChangedCallbackInfo& info) {
            hostHears.push_back(info.ParticipantStatus == RTCParticipantStatus::Joined ? "joined" : "left");
        });
    host.Platform->GetRTCInterface().GetAudioInterface().AddNotifyParticipantUpdated(
        {host.User, room}, [&](const ParticipantUpdatedCallbackInfo& info) {
            EXPECT_EQ(info.ParticipantId, guest.User);
            hostHears.push_back(info.AudioStatus == RTCAudioStatus::Enabled ? "sending" : "muted");
        });

    RTCAudioInterface& guestAudio = guest.Platform->GetRTCInterface().GetAudioInterface();
    const UpdateSendingCallbackInfo unmuted = devices.Await<UpdateSendingCallbackInfo>([&](auto done) {
        guestAudio.UpdateSending({guest.User, room, RTCAudioStatus::Enabled}, done);
    });
    EXPECT_EQ(unmuted.ResultCode, Result::Success);

    // Await ends with the guest's own answer. The host hears of it separately, hence the TickAll
    // before its list is read.
    const RTCRoomCallbackInfo left = devices.Await<RTCRoomCallbackInfo>(
        [&](auto done) { guest.Platform->GetLobbyInterface().LeaveRTCRoom(lobbyId, guest.User, done); });
    EXPECT_EQ(left.ResultCode, Result::Success);
    devices.TickAll();
    // Leaving while sending gives a single "left", with no "muted" ahead of it.
    EXPECT_EQ(hostHears, (std::vector<std::string>{"sending", "left"}));
    EXPECT_FALSE(Connected(guest, lobbyId));
    // Leaving the voice room keeps the lobby.
    EXPECT_TRUE(guest.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(lobbyId, guest.User));
    // The very request that succeeded above is now refused, since sending needs the user to be in
    // the room.
    const UpdateSendingCallbackInfo afterLeave = devices.Await<UpdateSendingCallbackInfo>([&](auto done) {
        guestAudio.UpdateSending({guest.User, room, RTCAudioStatus::Enabled}, done);
    });
    EXPECT_EQ(afterLeave.ResultCode, Result::InvalidState);

    const RTCRoomCallbackInfo rejoined = devices.Await<RTCRoomCallbackInfo>([&](auto done) {
        guest.Platform->GetLobbyInterface().JoinRTCRoom(lobbyId, guest.User, Muted(), done);
    });
    EXPECT_EQ(rejoined.ResultCode, Result::Success);
    devices.TickAll();
    // The host did not register again: the handler added before the guest left also reports the
    // rejoin.
    EXPECT_EQ(hostHears.back(), "joined");
}

// The same setting is changed for one participant by id or, with nullopt, for the whole room. The
// later call wins: the guest goes from heard to muted by id, to heard by the room call, to muted
// by the room call.
TEST_F(RTCInterfaceTest, ReceivingIsChosenPerParticipantOrForTheRoom) {
    const std::string lobbyId = VoiceLobby();
    const std::string room = host.Platform->GetLobbyInterface().GetRTCRoomName(lobbyId, host.User).RoomName;
    RTCAudioInterface& audio = host.Platform->GetRTCInterface().GetAudioInterface();
    auto receive = [&](std::optional<ProductUserId> participant, bool enabled) {
        return devices
            .Await<UpdateReceivingCallbackInfo>([&](auto done) {
                audio.UpdateReceiving({host.User, room, participant, enabled}, done);
            })
            .ResultCode;
    };
    // No request has been made yet, so this shows that receiving starts switched on.
    EXPECT_TRUE(audio.IsReceiving(host.User, room, guest.User));
    EXPECT_EQ(receive(guest.User, false), Result::Success);
    EXPECT_FALSE(audio.IsReceiving(host.User, room, guest.User));
    // Switching the room on also undoes the mute set for the guest by id.
    EXPECT_EQ(receive(std::nullopt, true), Result::Success);
    EXPECT_TRUE(audio.IsReceiving(host.User, room, guest.User));
    EXPECT_EQ(receive(std::nullopt, false), Result::Success);
    EXPECT_FALSE(audio.IsReceiving(host.User, room, guest.User));
    // Written out because the helper above has the real room name built in. An unknown room is
    // InvalidParameters here, not the NotFound that a name lookup gives for an unknown lobby.
    EXPECT_EQ(devices
                  .Await<UpdateReceivingCallbackInfo>([&](auto done) {
                      audio.UpdateReceiving({host.User, "not-a-room", std::nullopt, true}, done);
                  })
                  .ResultCode,
              Result::InvalidParameters);
}

TEST_F(RTCInterfaceTest, LobbyWithoutVoiceHasNoRoom) {
    const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
        // The fifth value is false where VoiceLobby passes true, so the lobby exists but has no
        // voice room. Both the lookup and the join then answer InvalidState.
        host.Platform->GetLobbyInterface().CreateLobby(
            {host.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", false, {}}, done);
    });
    EXPECT_EQ(host.Platform->GetLobbyInterface().GetRTCRoomName(created.LobbyId, host.User).ResultCode,
              Result::InvalidState);
    const RTCRoomCallbackInfo join = devices.Await<RTCRoomCallbackInfo>([&](auto done) {
        host.Platform->GetLobbyInterface().JoinRTCRoom(created.LobbyId, host.User, Muted(), done);
    });
    EXPECT_EQ(join.ResultCode, Result::InvalidState);
}

TEST_F(RTCInterfaceTest, TestHooksForTheVoiceRoads) {
    const std::string lobbyId = VoiceLobby();
    ASSERT_TRUE(devices.TickUntil([&] { return Connected(host, lobbyId); }));
    LobbyInterface& lobby = host.Platform->GetLobbyInterface();

    // The room name shows only after two lookups.
    lobby.HideRTCRoomNameForLookups(2);
    // Each lookup uses up one of the two hidden ones, so another lookup added here would shift the
    // results that follow.
    EXPECT_EQ(lobby.GetRTCRoomName(lobbyId, host.User).ResultCode, Result::NotFound);
    EXPECT_EQ(lobby.GetRTCRoomName(lobbyId, host.User).ResultCode, Result::NotFound);
    const std::string room = lobby.GetRTCRoomName(lobbyId, host.User).RoomName;
    EXPECT_FALSE(room.empty());

    // A dropped answer never calls back; the next one does.
    host.Backend->DropNextAnswer("rtc.sending");
    bool called = false;
    RTCAudioInterface& audio = host.Platform->GetRTCInterface().GetAudioInterface();
    // Called directly and not through Await, which would be waiting for an answer that does not
    // come.
    audio.UpdateSending({host.User, room, RTCAudioStatus::Enabled},
                        [&](const UpdateSendingCallbackInfo&) { called = true; });
    // The condition is expected to stay false, so the limit of 10 is what ends this wait.
    EXPECT_FALSE(devices.TickUntil([&] { return called; }, 10));
    // The drop was spent on the request before, so this one is answered, and the scripted code
    // reaches the callback unchanged.
    host.Backend->ScriptResult("rtc.sending", Result::UnexpectedError);
    EXPECT_EQ(devices
                  .Await<UpdateSendingCallbackInfo>([&](auto done) {
                      audio.UpdateSending({host.User, room, RTCAudioStatus::Enabled}, done);
                  })
                  .ResultCode,
              Result::UnexpectedError);

    // Injected notices: the room drops, a participant speaks.
    std::vector<std::string> seen;
    lobby.AddNotifyRTCRoomConnectionChanged([&](const RTCRoomConnectionChangedCallbackInfo& info) {
        seen.push_back(info.IsConnected ? "up" : "down");
    });
    audio.AddNotifyParticipantUpdated({host.User, room}, [&](const ParticipantUpdatedCallbackInfo& info) {
        seen.push_back(info.Speaking ? "speaking" : "quiet");
    });
    // Each raw string ends with the quote that opens the next value and starts with the quote that
    // closes the last one, so the ids land inside proper JSON strings.
    host.Backend->InjectMessage(R"({"event":"rtc.connection","localUserId":")" + host.User.ToString() +
                                R"(","lobbyId":")" + lobbyId + R"(","connected":false,"reason":"TimedOut"})");
    host.Backend->InjectMessage(R"({"event":"rtc.audio","localUserId":")" + host.User.ToString() +
                                R"(","roomName":")" + room + R"(","participantId":")" +
                                guest.User.ToString() + R"(","speaking":true,"audioStatus":1})");
    devices.TickAll();
    devices.TickAll();
    // The audio notice is still delivered after the room was reported down, so its handler does
    // not depend on the connection.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "speaking"}));
    // The injected notice changes the stored connection state as well as calling the handler.
    EXPECT_FALSE(Connected(host, lobbyId));
}

// Unlike a message injected into one device, a change made in the world reaches both: the host
// hears about its connection, and the guest hears about the host as a participant.
TEST_F(RTCInterfaceTest, WorldHooksDropAndRestoreTheRoomAndReportSpeaking) {
    const std::string lobbyId = VoiceLobby();
    ASSERT_TRUE(devices.TickUntil([&] { return Connected(host, lobbyId) && Connected(guest, lobbyId); }));
    LobbyInterface& lobby = host.Platform->GetLobbyInterface();
    const std::string room = lobby.GetRTCRoomName(lobbyId, host.User).RoomName;
    std::vector<std::string> hostSaw;
    lobby.AddNotifyRTCRoomConnectionChanged([&](const RTCRoomConnectionChangedCallbackInfo& info) {
        // ToString gives a string_view, which has to become a string before it can be appended. A
        // drop reads "down TimedOut".
        hostSaw.push_back(std::string(info.IsConnected ? "up " : "down ") +
                          std::string(ToString(info.DisconnectReason)));
    });
    std::vector<std::string> guestHeard;
    guest.Platform->GetRTCInterface().AddNotifyParticipantStatusChanged(
        {guest.User, room}, [&](const ParticipantStatusChangedCallbackInfo& info) {
            EXPECT_EQ(info.ParticipantId, host.User);
            guestHeard.push_back(info.ParticipantStatus == RTCParticipantStatus::Joined ? "joined" : "left");
        });
    guest.Platform->GetRTCInterface().GetAudioInterface().AddNotifyParticipantUpdated(
        {guest.User, room}, [&](const ParticipantUpdatedCallbackInfo& info) {
            EXPECT_EQ(info.ParticipantId, host.User);
            guestHeard.push_back(info.Speaking ? "speaking" : "quiet");
        });
    EosWorld& world = devices.World();
    const std::string hostId = host.User.ToString();

    ASSERT_TRUE(world.DropVoiceRoom(hostId, lobbyId, Result::TimedOut));
    // The hooks return true only when they change something. The refused calls send no notice
    // either: the lists below hold one "down" and one "left", and no "speaking" before "joined".
    EXPECT_FALSE(world.DropVoiceRoom(hostId, lobbyId, Result::TimedOut)) << "already dropped";
    EXPECT_FALSE(world.SetSpeaking(hostId, lobbyId, true)) << "not in the room";
    devices.TickAll();
    EXPECT_FALSE(Connected(host, lobbyId));
    // The services agree the room is gone: sending needs a new join.
    EXPECT_EQ(devices
                  .Await<UpdateSendingCallbackInfo>([&](auto done) {
                      host.Platform->GetRTCInterface().GetAudioInterface().UpdateSending(
                          {host.User, room, RTCAudioStatus::Enabled}, done);
                  })
                  .ResultCode,
              Result::InvalidState);

    // The world puts the host back by itself, with no JoinRTCRoom call from the device.
    ASSERT_TRUE(world.RestoreVoiceRoom(hostId, lobbyId));
    EXPECT_FALSE(world.RestoreVoiceRoom(hostId, lobbyId)) << "already connected";
    ASSERT_TRUE(world.SetSpeaking(hostId, lobbyId, true));
    // Restoring, speaking and falling quiet all happen before the next tick, yet the guest gets
    // three separate notices in that order, not just the final state.
    ASSERT_TRUE(world.SetSpeaking(hostId, lobbyId, false));
    devices.TickAll();
    EXPECT_TRUE(Connected(host, lobbyId));
    // A connected notice carries Success as its disconnect reason.
    EXPECT_EQ(hostSaw, (std::vector<std::string>{"down TimedOut", "up Success"}));
    EXPECT_EQ(guestHeard, (std::vector<std::string>{"left", "joined", "speaking", "quiet"}));

    // An unknown lobby and a user who is not in the room give false, not an exception.
    EXPECT_FALSE(world.DropVoiceRoom(hostId, "no-such-lobby", Result::TimedOut));
    EXPECT_FALSE(world.SetSpeaking("0123456789abcdef0123456789abcdef", lobbyId, true));
}

TEST_F(RTCInterfaceTest, HeldAnswersComeLateAndAThrowingCallNeverAnswers) {
    const std::string lobbyId = VoiceLobby();
    ASSERT_TRUE(devices.TickUntil([&] { return Connected(host, lobbyId); }));
    const std::string room = host.Platform->GetLobbyInterface().GetRTCRoomName(lobbyId, host.User).RoomName;
    RTCAudioInterface& audio = host.Platform->GetRTCInterface().GetAudioInterface();

    // Two held answers, the second a scripted failure; a call of another kind is not held.
    host.Backend->HoldNextAnswer("rtc.receiving");
    // Holds add up: one call holds one answer, so two are needed for the two requests below.
    host.Backend->HoldNextAnswer("rtc.receiving");
    std::vector<Result> late;
    audio.UpdateReceiving({host.User, room, guest.User, false},
                          [&](const UpdateReceivingCallbackInfo& info) { late.push_back(info.ResultCode); });
    // Set between the two requests so that the failure falls on the second and the first still
    // succeeds.
    host.Backend->ScriptResult("rtc.receiving", Result::UnexpectedError);
    audio.UpdateReceiving({host.User, room, std::nullopt, true},
                          [&](const UpdateReceivingCallbackInfo& info) { late.push_back(info.ResultCode); });
    EXPECT_EQ(devices
                  .Await<UpdateSendingCallbackInfo>([&](auto done) {
                      audio.UpdateSending({host.User, room, RTCAudioStatus::Disabled}, done);
                  })
                  .ResultCode,
              Result::Success);
    EXPECT_FALSE(devices.TickUntil([&] { return !late.empty(); }, 10));
    EXPECT_EQ(host.Backend->HeldAnswerCount(), 2u);
    EXPECT_TRUE(audio.IsReceiving(host.User, room, guest.User)) << "nothing changes before the answer";
    host.Backend->ReleaseHeldAnswers();
    ASSERT_TRUE(devices.TickUntil([&] { return late.size() == 2; }));
    // Released answers arrive in the order of the requests. Had the failed second one been
    // applied, switching the whole room on would have undone the guest's mute, and the next check
    // would find true.
    EXPECT_EQ(late, (std::vector<Result>{Result::Success, Result::UnexpectedError}));
    // Only the change the services agreed to took effect: the guest stays muted.
    EXPECT_FALSE(audio.IsReceiving(host.User, room, guest.User));

    // A call that throws leaves nothing waiting: not even a lost link answers it.
    host.Backend->ThrowOnNextRequest("rtc.leave");
    bool answered = false;
    // The exception passes through LeaveRTCRoom to the caller, who learns of the failure that way
    // and not through the callback.
    EXPECT_THROW(host.Platform->GetLobbyInterface().LeaveRTCRoom(
                     lobbyId, host.User, [&](const RTCRoomCallbackInfo&) { answered = true; }),
                 std::runtime_error);
    devices.TickAll();
    EXPECT_TRUE(Connected(host, lobbyId)) << "the thrown call went nowhere";
    // Losing the link would answer a request that was still waiting, so a false flag after this
    // shows that the thrown one was not kept.
    host.Backend->Disconnect();
    devices.TickAll();
    devices.TickAll();
    EXPECT_FALSE(answered);
}

TEST_F(RTCInterfaceTest, RejoinKeepsTheNewInputOptions) {
    const std::string lobbyId = VoiceLobby();
    LobbyInterface& lobby = guest.Platform->GetLobbyInterface();
    ASSERT_TRUE(devices.TickUntil([&] { return Connected(guest, lobbyId); }));
    EXPECT_FALSE(lobby.RTCOptionsFor(lobbyId, guest.User)->UseManualAudioInput);
    // An ASSERT, because a join tried while still in the room would prove nothing about rejoining.
    ASSERT_EQ(
        devices.Await<RTCRoomCallbackInfo>([&](auto done) { lobby.LeaveRTCRoom(lobbyId, guest.User, done); })
            .ResultCode,
        Result::Success);
    LocalRTCOptions manual = Muted();
    // The only difference from the first join, so a true value at the end can only come from the
    // options given to this one.
    manual.UseManualAudioInput = true;
    ASSERT_EQ(devices
                  .Await<RTCRoomCallbackInfo>(
                      [&](auto done) { lobby.JoinRTCRoom(lobbyId, guest.User, manual, done); })
                  .ResultCode,
              Result::Success);
    ASSERT_TRUE(devices.TickUntil([&] { return Connected(guest, lobbyId); }));
    EXPECT_TRUE(lobby.RTCOptionsFor(lobbyId, guest.User)->UseManualAudioInput);
}

}  // namespace
}  // namespace Platform::Eos
