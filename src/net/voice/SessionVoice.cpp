/*
 * Forwards a session's voice calls either to the service it was built with or to the static
 * facade, and adds a sequence of its own only for the start of a match. Room entry options are
 * worked out from the feature switch and the recording permission at the time of the call, so
 * nothing is cached here. The match step mutes the microphone first and only then tries the team
 * mute.
 */
#include "net/voice/SessionVoice.h"

#include <utility>

#include "net/voice/IVoiceChatService.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceRtcInputRecovery.h"
#include "net/voice/VoiceTeamMute.h"
#include "net/voice/VoiceUiLogic.h"

namespace Hobnook::Net::Voice {

using Platform::Async::Task;

bool SessionVoice::IsFeatureEnabled() const {
    return VoiceChatFeature::Enabled();
}

bool SessionVoice::IsReady() const {
    return VoiceChat::IsReady();
}

bool SessionVoice::IsOverlaySuspended() const {
    return VoiceChat::OverlayDepth() > 0;
}

Lobby::LobbyVoiceOptions SessionVoice::RoomEntryOptions() const {
    Lobby::LobbyVoiceOptions options;
    options.EnableRtcRoom = VoiceUiLogic::ShouldEnableRtcRoom(VoiceChatFeature::Enabled());
    options.LocalInputStartsMuted = VoiceUiLogic::LocalRtcStartMuted();
    options.UseManualAudioInput = VoiceUiLogic::UseManualAudioInput(MicrophonePermission::HasPermission());
    return options;
}

void SessionVoice::RecordRoomEntry(const Lobby::PlayerId& localUser, const std::string& lobbyId,
                                   bool manualAudioInput) {
    VoiceRtcInputRecovery::RecordEntry(localUser, lobbyId, manualAudioInput);
}

Task<bool> SessionVoice::BindAsync(Lobby::PlayerId localUser, std::string lobbyId) {
    return _service.BindAsync(std::move(localUser), std::move(lobbyId));
}

void SessionVoice::Unbind() {
    _service.Unbind();
}

Task<void> SessionVoice::SuspendForOverlayAsync(std::string reason) {
    return VoiceChat::SuspendForOverlayAsync(std::move(reason));
}

Task<void> SessionVoice::ResumeAfterOverlayAsync() {
    return VoiceChat::ResumeAfterOverlayAsync();
}

Task<void> SessionVoice::OnAudioDeviceChangedAsync() {
    return VoiceChat::OnAudioDeviceChangedAsync();
}

Task<bool> SessionVoice::BeginMatchAsync(Lobby::PlayerId localUser, RosterProvider roster) {
    // Awaited before the checks below, so the microphone is muted in matches without teams too.
    // When voice is not ready this ends without doing anything.
    const Task<void> muted = VoiceChat::EnsureMicMutedAsync();
    co_await muted;
    // False from here means that no team mute was tried, because the mode has no teams, the user
    // id is not valid or the roster provider is empty.
    if (!VoiceTeamMute::IsPvpMode || !localUser.IsValid() || !roster) {
        co_return false;
    }
    const Task<bool> team =
        VoiceTeamMute::TryApplyOnMatchBeginAsync(localUser.Value, std::move(roster), TeamMuteRetries, TeamMuteRetryDelayMs);
    const bool applied = co_await team;
    co_return applied;
}

}  // namespace Hobnook::Net::Voice
