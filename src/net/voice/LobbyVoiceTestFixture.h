/*
 * Provides the shared ground for tests of the lobby voice service: two logged-in devices, a lobby
 * with a voice room, fake permission and preference stores, and captured log lines. Time moves
 * only when a test runs frames, so Wait, FrameUntil and Run all go through Frame. SetUp builds the
 * world up to an unbound service; tests that need the binding call Bind first. The voice classes
 * hold static state and raw pointers to this fixture's members, which is why both SetUp and
 * TearDown reset them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "net/voice/EosLobbyVoiceService.h"
#include "net/voice/FakeRecordingPermission.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceRtcInputRecovery.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/eos/EosTestDevices.h"

namespace Hobnook::Net::Voice {

// A host and a guest in one voice-enabled lobby of the in-process online
// services, both connected to its voice room, and the host's lobby voice
// service (unbound) on a fake main thread: 10 ms frames tick the platforms,
// then the scheduler. The recording permission is granted and the host's
// entry into the room is recorded as made with the device's own input; the
// service's log lines are kept in Lines, the facade's messages in Messages.
class LobbyVoiceTest : public ::testing::Test {
protected:
    using Device = Platform::Eos::EosTestDevices::Device;

    // Both references are bound to devices owned by the devices member, which is declared before
    // them and so already exists here. The host's reference must stay good when the guest is
    // added.
    LobbyVoiceTest()
        : host(devices.AddLoggedInDevice("host-phone")), guest(devices.AddLoggedInDevice("guest-phone")) {}

    void SetUp() override {
        // Reset comes first so that it cannot undo the platform, store and message hook installed
        // below.
        ResetVoiceStatics();
        MicrophonePermission::SetPlatform(&Permission);
        Permission.SetGranted(true);
        VoiceSpeakerPreference::SetStore(&Prefs);
        VoiceSpeakerPreference::ResetForTests(false);
        VoiceChat::NotifyUser = [this](const std::string& text) { Messages.push_back(text); };
        LobbyId = CreateVoiceLobby();
        // Up to 1000 frames, or 10 s of fake time, for both to connect. A failure here is fatal,
        // so the test body does not run on a half-built lobby.
        ASSERT_TRUE(FrameUntil([&] { return Connected(host) && Connected(guest); }));
        VoiceRtcInputRecovery::RecordEntry(HostId(), LobbyId, false);
        Service = MakeService(host);
    }

    void TearDown() override {
        // Pending work is finished while the service still exists; only then is the service
        // destroyed and the static state cleared.
        Scheduler.RunUntilIdle();
        Service.reset();
        ResetVoiceStatics();
        // ResetStatics clears the denial mark but keeps the platform pointer, which would dangle
        // once Permission is destroyed with the fixture.
        MicrophonePermission::SetPlatform(nullptr);
        VoiceSpeakerPreference::SetStore(nullptr);
    }

    static void ResetVoiceStatics() {
        VoiceChat::ResetStatics();
        VoiceTeamMute::ResetStatics();
        VoiceChatFeature::ResetStatics();
        MicrophonePermission::ResetStatics();
        VoiceRtcInputRecovery::Reset();
    }

    // The service gets the platform as a raw pointer and writes its lines into this fixture, so it
    // must outlive neither. Services made for different devices share the one Lines list.
    std::unique_ptr<EosLobbyVoiceService> MakeService(Device& device) {
        Platform::Eos::PlatformInterface* platform = device.Platform.get();
        return std::make_unique<EosLobbyVoiceService>([this](const std::string& line) { Lines.push_back(line); },
                                                      [platform] { return platform; });
    }

    std::string CreateVoiceLobby() {
        Platform::Eos::LocalRTCOptions muted;
        muted.Flags = Platform::Eos::RTCJoinRoomFlagEnableDatachannel;
        muted.LocalAudioDeviceInputStartsMuted = true;
        // The create is awaited before the join because the guest needs the new lobby's id.
        const auto created = devices.Await<Platform::Eos::LobbyCallbackInfo>([&](auto done) {
            host.Platform->GetLobbyInterface().CreateLobby(
                {host.User, 4, Platform::Eos::LobbyPermissionLevel::PublicAdvertised, "hn-lobby", true, muted}, done);
        });
        const auto joined = devices.Await<Platform::Eos::LobbyCallbackInfo>([&](auto done) {
            guest.Platform->GetLobbyInterface().JoinLobbyById({created.LobbyId, guest.User, muted}, done);
        });
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and would not
        // compile in a function that returns a string.
        EXPECT_EQ(joined.ResultCode, Platform::Eos::Result::Success);
        return created.LobbyId;
    }

    Lobby::PlayerId HostId() const { return Lobby::PlayerId(host.User.ToString()); }
    Lobby::PlayerId GuestId() const { return Lobby::PlayerId(guest.User.ToString()); }
    std::string RoomName() const {
        return host.Platform->GetLobbyInterface().GetRTCRoomName(LobbyId, host.User).RoomName;
    }
    bool Connected(Device& device) const {
        return device.Platform->GetLobbyInterface().IsRTCRoomConnected(LobbyId, device.User).IsConnected;
    }
    // Whether the host hears that participant in the lobby's room.
    bool HostHears(const Lobby::PlayerId& participant) const {
        return host.Platform->GetRTCInterface().GetAudioInterface().IsReceiving(
            host.User, RoomName(), Platform::Eos::ProductUserId::FromString(participant.Value));
    }

    void Frame() {
        // Platforms tick before the clock moves, so work resumed by the scheduler sees what this
        // frame's callbacks changed.
        devices.TickAll();
        Scheduler.Advance(std::chrono::milliseconds(10));
    }
    void Wait(std::chrono::milliseconds span) {
        // Rounds up to whole frames: 25 ms runs three frames and moves the clock 30 ms, while zero
        // runs none.
        for (std::chrono::milliseconds passed{0}; passed < span; passed += std::chrono::milliseconds(10)) {
            Frame();
        }
    }
    bool FrameUntil(const std::function<bool()>& condition, int maxFrames = 1000) {
        // The condition is looked at before each frame, so one that already holds costs no time.
        // It is evaluated once more at the end and must bear being called repeatedly.
        for (int frame = 0; frame < maxFrames && !condition(); ++frame) {
            Frame();
        }
        return condition();
    }
    template <typename T>
    T Run(const Platform::Async::Task<T>& task, int maxFrames = 2000) {
        FrameUntil([&] { return task.IsCompleted(); }, maxFrames);
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        // A task that failed or ran out of its frames, 20 s of fake time by default, marks the
        // test as failed and yields T{}, so the caller goes on with a default value.
        return task.IsSucceeded() ? task.Result() : T{};
    }
    void Run(const Platform::Async::Task<void>& task) {
        FrameUntil([&] { return task.IsCompleted(); }, 2000);
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
    }
    std::chrono::milliseconds Now() { return Scheduler.Clock().Now(); }

    // The host's service bound to the lobby, as every test but the binding
    // tests needs it.
    void Bind() {
        // A failure here leaves only Bind; the calling test goes on unless it checks for fatal
        // failures itself.
        ASSERT_TRUE(Run(Service->BindAsync(HostId(), LobbyId)));
        // The binding's own lines are dropped so that Logged and LineIndex search only what the
        // test causes.
        Lines.clear();
    }

    bool Logged(const std::string& text) const {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // Where the first line containing the text was logged; -1 when none.
    int LineIndex(const std::string& text) const {
        for (std::size_t index = 0; index < Lines.size(); ++index) {
            if (Lines[index].find(text) != std::string::npos) {
                return static_cast<int>(index);
            }
        }
        // A missing line sorts before every logged one, so comparing two indices proves an order
        // only when the earlier line is known to exist.
        return -1;
    }

    // Members are destroyed in reverse order: the service goes first, and the scheduler last,
    // after everything that may use its clock.
    Platform::Async::TestScheduler Scheduler;
    Platform::Engine::LogCapture EngineLog;
    Platform::Eos::EosTestDevices devices;
    Device& host;
    Device& guest;
    FakeRecordingPermission Permission;
    Platform::Engine::MemoryPreferenceStore Prefs;
    std::string LobbyId;
    std::vector<std::string> Lines;
    std::vector<std::string> Messages;
    std::unique_ptr<EosLobbyVoiceService> Service;
};

}  // namespace Hobnook::Net::Voice
