#pragma once

#include <string>

#include "net/session/ISessionVoice.h"

namespace Hobnook::Net::Voice {

class IVoiceChatService;

// The voice of one session owner (the room session or the orchestrator):
// binds and unbinds that owner's own lobby voice service, and reaches
// everything app-wide (overlay suspension, device changes, the match-start
// mute and the versus team mute) through the voice facade, which acts on
// whichever service bound last. The service must outlive this.
class SessionVoice : public Session::ISessionVoice {
public:
    static constexpr std::int32_t TeamMuteRetries = 3;
    static constexpr std::int32_t TeamMuteRetryDelayMs = 300;

    explicit SessionVoice(IVoiceChatService& service) : _service(service) {}

    bool IsFeatureEnabled() const override;
    bool IsReady() const override;
    bool IsOverlaySuspended() const override;

    Lobby::LobbyVoiceOptions RoomEntryOptions() const override;
    void RecordRoomEntry(const Lobby::PlayerId& localUser, const std::string& lobbyId,
                         bool manualAudioInput) override;

    Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) override;
    void Unbind() override;
    Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) override;
    Platform::Async::Task<void> ResumeAfterOverlayAsync() override;
    Platform::Async::Task<void> OnAudioDeviceChangedAsync() override;

    Platform::Async::Task<bool> BeginMatchAsync(Lobby::PlayerId localUser, RosterProvider roster) override;

private:
    IVoiceChatService& _service;
};

}  // namespace Hobnook::Net::Voice
