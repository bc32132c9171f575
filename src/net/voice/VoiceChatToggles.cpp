// The microphone and speaker toggles of the voice facade: the lobby screen
// calls the toggles, the match HUDs the button forms.
//
// A toggle may wait a long time (the permission dialog, the headphone
// question, the service), so after each wait it checks again that the
// service it started with is still the active one, that no audio device
// change happened and that no overlay covers the game. Whatever goes wrong
// on the way to an unmute leaves the microphone muted.
#include <exception>
#include <utility>

#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceDevicePolicy.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "net/voice/VoiceToggleFailureReason.h"
#include "net/voice/VoiceToggleSource.h"
#include "net/voice/VoiceUiLogic.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Net::Voice {
namespace {

using Platform::Async::Task;
using Platform::Engine::Log;
using Reason = VoiceToggleFailureReason;

// An empty source is reported as VoiceToggleSource::Unknown, so log lines and analytics do not
// carry a blank one.
std::string ReportedSource(const std::string& source) {
    return source.empty() ? std::string(VoiceToggleSource::Unknown) : source;
}

// Call this from inside a catch block only: the bare throw raises the current exception again to
// sort it by type, and with none in flight it would end the program through std::terminate.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

}  // namespace

// First check of both toggles. Only NotConnected is logged; other refusals go back to the caller
// silently. Success means the toggle may go on, but the caller still has to claim the busy latch
// itself.
VoiceToggleResult VoiceChat::GateToggleLogged(const char* what, const std::string& source) {
    const VoiceToggleResult gate = VoiceUiLogic::GateToggle(IsFeatureEnabled(), IsReady(), IsBusy());
    if (gate == VoiceToggleResult::NotConnected) {
        Log::Warning(std::string("[VoiceChat] ") + what +
                     " toggle ignored \u2014 voice not connected (source=" + ReportedSource(source) + ")");
    }
    return gate;
}

// A missing or throwing provider counts as no headphones. That is the careful answer, since a true
// here is taken as consent in UnmuteMicAsync.
bool VoiceChat::HeadphonesConnectedSafe() {
    if (!HeadphoneConnectedProvider) {
        return false;
    }
    try {
        return HeadphoneConnectedProvider();
    } catch (...) {
        Log::Warning("[VoiceChat] headphone check failed: " + CurrentExceptionText());
        return false;
    }
}

// A throw from analytics ends here as a warning, so it cannot change the outcome of a toggle.
// isMuted is the state after the attempt, which is why refused unmutes pass true.
void VoiceChat::TrackToggle(bool isMuted, const std::string& source, bool success,
                            const std::string& reason) {
    try {
        Telemetry::AnalyticsEvents::TrackVoiceChatToggled(isMuted, ReportedSource(source), success, reason);
    } catch (...) {
        Log::Warning("[VoiceChat] analytics failed: " + CurrentExceptionText());
    }
}

void VoiceChat::NotifyPermissionDenied() {
    Log::Warning(std::string("[VoiceChat] ") + VoiceDevicePolicy::PermissionDeniedUserMessage);
    NotifyUserSafe(VoiceDevicePolicy::PermissionDeniedUserMessage);
}

// --- microphone

Task<VoiceToggleResult> VoiceChat::ToggleMicAsync(bool currentlyMuted,
                                                  HeadphoneConfirmHook confirmHeadphoneAsync,
                                                  std::string source) {
    const VoiceToggleResult gate = GateToggleLogged("mic", source);
    if (gate != VoiceToggleResult::Success) {
        co_return gate;
    }
    // The claim is held over the waits that follow, so a second press during a dialog gets Busy.
    // It has to succeed before the guard below is built; otherwise a refused toggle would release
    // the latch of the one still running.
    if (!TryEnterBusy()) {
        co_return VoiceToggleResult::Busy;
    }
    // Released when this coroutine ends, on every path, a fault included.
    const BusyLatch latch;
    // The epoch and the service pointer are taken before the first wait and are what later checks
    // compare against. If the epoch is 4 here and a device change makes it 5 during a dialog, the
    // unmute is abandoned.
    const std::int32_t epochAtStart = DeviceEpoch();
    IVoiceChatService* bound = _active;
    if (bound == nullptr || !bound->IsActive()) {
        co_return VoiceToggleResult::NotConnected;
    }
    const VoiceToggleResult result = co_await RunMicToggleAsync(bound, epochAtStart, currentlyMuted,
                                                                std::move(confirmHeadphoneAsync), source);
    co_return result;
}

// currentlyMuted is the state the caller shows, and it picks the direction. Unmuting goes through
// the permission, headphone and overlay checks; muting goes straight to the service, since closing
// the microphone needs no consent.
Task<VoiceToggleResult> VoiceChat::RunMicToggleAsync(IVoiceChatService* bound, std::int32_t epochAtStart,
                                                     bool currentlyMuted,
                                                     HeadphoneConfirmHook confirmHeadphoneAsync,
                                                     std::string source) {
    if (VoiceUiLogic::IsUnmuteGesture(currentlyMuted)) {
        const VoiceToggleResult unmuted =
            co_await UnmuteMicAsync(bound, epochAtStart, std::move(confirmHeadphoneAsync), source);
        co_return unmuted;
    }
    const bool ok = co_await bound->SetMuteMicAsync(true);
    // The service may have been replaced or cleared during the wait, so bound is not read again
    // before this check.
    if (!StillActive(bound)) {
        co_return VoiceToggleResult::NotConnected;
    }
    // The state is read back from the service, so a mute that failed is reported with the
    // microphone as it really is.
    TrackToggle(bound->IsMicMuted(), source, ok, ok ? "" : Reason::SetMuteMicFailed);
    co_return ok ? VoiceToggleResult::Success : VoiceToggleResult::Failed;
}

// The order is overlay, permission, headphones, a last check, then the service call. After a
// dialog, the race check comes before the answer is looked at, so a yes given for an old service
// or device is not used and a late no is reported as the race.
Task<VoiceToggleResult> VoiceChat::UnmuteMicAsync(IVoiceChatService* bound, std::int32_t epochAtStart,
                                                  HeadphoneConfirmHook confirmHeadphoneAsync,
                                                  std::string source) {
    if (!VoiceUiLogic::MayUnmuteWhileOverlay(OverlayDepth())) {
        TrackToggle(true, source, false, Reason::OverlayBlocked);
        NotifyUserSafe(OverlayBlockedUserMessage);
        co_return VoiceToggleResult::OverlayBlocked;
    }

    // With permission already granted there is no wait here and no race check either; the checks
    // just before the unmute cover that route.
    if (!MicrophonePermission::HasPermission()) {
        const bool granted = co_await MicrophonePermission::RequestAsync();
        if (!StillActive(bound) || DeviceEpochChanged(epochAtStart)) {
            const VoiceToggleResult aborted = co_await FailUnmuteAfterRaceAsync(
                source, epochAtStart, bound, Reason::LeaveOrDeviceDuringPermission);
            co_return aborted;
        }
        if (!granted) {
            TrackToggle(true, source, false, Reason::MicrophonePermissionDenied);
            NotifyPermissionDenied();
            co_return VoiceToggleResult::PermissionDenied;
        }
        // An overlay may have come up while the permission dialog was open. Nothing has been
        // unmuted yet, so returning is enough to keep the microphone closed.
        if (!VoiceUiLogic::MayUnmuteWhileOverlay(OverlayDepth())) {
            co_return VoiceToggleResult::OverlayBlocked;
        }
    }

    // Connected headphones count as consent, and the flag is set before the prompt decision reads
    // it. It outlives this toggle, until a device change clears it.
    const bool connected = HeadphonesConnectedSafe();
    if (connected) {
        _headphoneConsentValid = true;
    }
    if (VoiceUiLogic::ShouldPromptHeadphone(connected, _headphoneConsentValid)) {
        // The caller's hook goes before the shared provider. Holding it in a local keeps the
        // function alive over the wait, even if HeadphoneConfirmProvider is replaced meanwhile.
        HeadphoneConfirmHook confirm =
            confirmHeadphoneAsync ? std::move(confirmHeadphoneAsync) : HeadphoneConfirmProvider;
        // With neither hook set there is nobody to ask, and that counts as a no: the unmute ends
        // as Cancelled.
        if (!VoiceUiLogic::MayUnmuteWithoutHeadphoneConfirm(true, static_cast<bool>(confirm))) {
            TrackToggle(true, source, false, Reason::HeadphoneConfirmMissing);
            Log::Warning(
                "[VoiceChat] unmute refused \u2014 headphone confirm required but not wired (source=" +
                ReportedSource(source) + ")");
            co_return VoiceToggleResult::Cancelled;
        }
        const Task<bool> asking = confirm();
        const bool accepted = co_await asking;
        if (!StillActive(bound) || DeviceEpochChanged(epochAtStart)) {
            const VoiceToggleResult aborted = co_await FailUnmuteAfterRaceAsync(
                source, epochAtStart, bound, Reason::LeaveOrDeviceDuringHeadphone);
            co_return aborted;
        }
        if (!accepted) {
            TrackToggle(true, source, false, Reason::HeadphoneCancelled);
            co_return VoiceToggleResult::Cancelled;
        }
        // Stored only after the race check above. Stored earlier, a yes given for the old output
        // would also count for the device that replaced it.
        _headphoneConsentValid = true;
        if (!VoiceUiLogic::MayUnmuteWhileOverlay(OverlayDepth())) {
            co_return VoiceToggleResult::OverlayBlocked;
        }
    }

    // Last look before the microphone opens, needed also when no dialog was shown. No wait lies
    // between these three checks and the unmute call, so a passing result is not outdated by
    // another pause.
    if (DeviceEpochChanged(epochAtStart)) {
        const VoiceToggleResult aborted =
            co_await FailUnmuteAfterRaceAsync(source, epochAtStart, bound, Reason::DeviceSwitchBeforeUnmute);
        co_return aborted;
    }
    if (!VoiceUiLogic::MayUnmuteWhileOverlay(OverlayDepth())) {
        co_return VoiceToggleResult::OverlayBlocked;
    }
    if (!StillActive(bound)) {
        co_return VoiceToggleResult::NotConnected;
    }

    const bool ok = co_await bound->SetMuteMicAsync(false);
    // The unmute may have taken effect while the device changed, leaving the microphone open on an
    // output nobody agreed to. The race path therefore mutes it again, even when ok is true.
    if (!StillActive(bound) || DeviceEpochChanged(epochAtStart)) {
        const VoiceToggleResult aborted =
            co_await FailUnmuteAfterRaceAsync(source, epochAtStart, bound, Reason::LeaveOrDeviceAfterUnmute);
        co_return aborted;
    }
    TrackToggle(bound->IsMicMuted(), source, ok, ok ? "" : Reason::SetMuteMicFailed);
    co_return ok ? VoiceToggleResult::Success : VoiceToggleResult::Failed;
}

// Common end of an unmute that lost a race. It mutes again only if the service is still active and
// its microphone is open, so a race before the unmute normally costs no service call. The player
// is told only when the epoch has moved; leaving voice alone shows no message.
Task<VoiceToggleResult> VoiceChat::FailUnmuteAfterRaceAsync(std::string source, std::int32_t epochAtStart,
                                                            IVoiceChatService* bound, std::string reason) {
    TrackToggle(true, source, false, reason);
    if (StillActive(bound) && !bound->IsMicMuted()) {
        // A fault of this mute is logged and swallowed, so the device message below is still shown
        // and the caller gets Failed, not an exception.
        try {
            co_await bound->SetMuteMicAsync(true);
        } catch (...) {
            Log::Warning("[VoiceChat] race fail mute: " + CurrentExceptionText());
        }
    }
    if (DeviceEpochChanged(epochAtStart)) {
        NotifyDeviceSwitchOnce();
    }
    co_return VoiceToggleResult::Failed;
}

// --- speaker

Task<VoiceToggleResult> VoiceChat::ToggleVolumeAsync(bool currentlyMuted, std::string source) {
    const VoiceToggleResult gate = GateToggleLogged("volume", source);
    if (gate != VoiceToggleResult::Success) {
        co_return gate;
    }
    // This is the same latch the microphone toggle takes, so a speaker press during the headphone
    // question gets Busy. No device epoch is kept here: a device change does not abort a speaker
    // toggle.
    if (!TryEnterBusy()) {
        co_return VoiceToggleResult::Busy;
    }
    const BusyLatch latch;
    IVoiceChatService* bound = _active;
    if (bound == nullptr || !bound->IsActive()) {
        co_return VoiceToggleResult::NotConnected;
    }
    const VoiceToggleResult result = co_await RunVolumeToggleAsync(bound, currentlyMuted);
    co_return result;
}

// Meant for use after a wait: it tells a service that refused from one that went away in the
// meantime.
VoiceToggleResult VoiceChat::SpeakerFailure(const IVoiceChatService* bound) {
    return StillActive(bound) ? VoiceToggleResult::Failed : VoiceToggleResult::NotConnected;
}

Task<VoiceToggleResult> VoiceChat::MuteAllIncomingAsync(IVoiceChatService* bound) {
    const bool applied = co_await bound->SetMuteAllAudioAsync(true);
    if (!applied || !StillActive(bound)) {
        co_return SpeakerFailure(bound);
    }
    // Recorded only once the service has confirmed the mute and is still active, so a failed
    // attempt leaves the stored preference as it was.
    VoiceSpeakerPreference::SetMuted(true);
    co_return VoiceToggleResult::Success;
}

// In a versus match the speaker can be silenced by the team mute or by muting everyone. If either
// is on, or the caller shows muted, the press means hearing everyone; otherwise it applies the
// team mute. With currentlyMuted false but TeamReceiveMuted true, for instance, the press clears
// the team mute.
Task<VoiceToggleResult> VoiceChat::ToggleVersusSpeakerAsync(IVoiceChatService* bound, bool currentlyMuted) {
    const bool wantsToHearEveryone =
        currentlyMuted || VoiceTeamMute::TeamReceiveMuted || bound->IsVolumeMuted();
    if (wantsToHearEveryone) {
        const bool cleared = co_await VoiceTeamMute::ClearAsync();
        if (!cleared || !StillActive(bound)) {
            co_return SpeakerFailure(bound);
        }
        // Clearing the team mute is enough unless everyone is muted too. Only then is the second
        // call made, and only its success changes the stored preference.
        if (!bound->IsVolumeMuted()) {
            co_return VoiceToggleResult::Success;
        }
        const bool applied = co_await bound->SetMuteAllAudioAsync(false);
        if (!applied || !StillActive(bound)) {
            co_return SpeakerFailure(bound);
        }
        VoiceSpeakerPreference::SetMuted(false);
        co_return VoiceToggleResult::Success;
    }

    // The team mute needs both the stored local uid and a roster provider to tell whom to mute.
    // Without either, the press falls back to muting everyone.
    const bool hasRoster = !VoiceTeamMute::LastLocalUidForTeamMute.empty() &&
                           static_cast<bool>(VoiceTeamMute::LastRosterProvider);
    if (!hasRoster) {
        const VoiceToggleResult mutedAll = co_await MuteAllIncomingAsync(bound);
        co_return mutedAll;
    }
    const bool teamMuted = co_await VoiceTeamMute::TryApplyOnMatchBeginAsync(
        VoiceTeamMute::LastLocalUidForTeamMute, VoiceTeamMute::LastRosterProvider, 1, 0);
    // A team mute that fails on a live service also falls back to muting everyone, so the press
    // still silences something. If the service has gone, nothing more is tried and the result is
    // NotConnected.
    if (!teamMuted && StillActive(bound)) {
        const VoiceToggleResult mutedAll = co_await MuteAllIncomingAsync(bound);
        co_return mutedAll;
    }
    co_return StillActive(bound) ? VoiceToggleResult::Success : VoiceToggleResult::NotConnected;
}

Task<VoiceToggleResult> VoiceChat::RunVolumeToggleAsync(IVoiceChatService* bound, bool currentlyMuted) {
    if (VoiceUiLogic::ShouldUseTeamMuteForSpeaker(VoiceTeamMute::IsPvpMode)) {
        const VoiceToggleResult versus = co_await ToggleVersusSpeakerAsync(bound, currentlyMuted);
        co_return versus;
    }
    const bool wantMute = VoiceUiLogic::WantMuteAfterToggle(currentlyMuted);
    const bool applied = co_await bound->SetMuteAllAudioAsync(wantMute);
    if (!applied || !StillActive(bound)) {
        co_return SpeakerFailure(bound);
    }
    VoiceSpeakerPreference::SetMuted(wantMute);
    // Both flags are read after the wait, so a match that began meanwhile is seen. Turning
    // everyone back on must not undo a team mute that is still meant to hold, so it is applied
    // again.
    if (!wantMute && VoiceTeamMute::IsPvpMode && VoiceTeamMute::TeamReceiveMuted) {
        co_await VoiceTeamMute::ReapplyTeamMuteAfterUnmuteAllAsync(VoiceTeamMute::LastLocalUidForTeamMute,
                                                                   VoiceTeamMute::LastRosterProvider);
    }
    co_return VoiceToggleResult::Success;
}

// --- button forms and plain setters

Task<std::optional<bool>> VoiceChat::ToggleMicForUiAsync(bool currentlyMuted,
                                                         HeadphoneConfirmHook confirmHeadphoneAsync,
                                                         std::string source, std::string logTag) {
    const VoiceToggleResult result =
        co_await ToggleMicAsync(currentlyMuted, std::move(confirmHeadphoneAsync), std::move(source));
    if (result == VoiceToggleResult::NotConnected) {
        Log::Warning("[" + logTag + "] Voice not connected \u2014 join EOS lobby RTC first");
    } else if (result == VoiceToggleResult::OverlayBlocked) {
        Log::Warning("[" + logTag + "] Mic toggle blocked during overlay");
    }
    // An empty optional tells the button to leave its icon alone. _active is tested again because
    // the service may have been cleared while the toggle waited, and the value returned is the
    // service's real state, not the opposite of currentlyMuted.
    if (!VoiceUiLogic::ShouldApplyIconAfterToggle(result) || _active == nullptr) {
        co_return std::nullopt;
    }
    co_return _active->IsMicMuted();
}

Task<std::optional<bool>> VoiceChat::ToggleVolumeForUiAsync(bool currentlyMuted, std::string source,
                                                            std::string logTag) {
    const VoiceToggleResult result = co_await ToggleVolumeAsync(currentlyMuted, std::move(source));
    if (result == VoiceToggleResult::NotConnected) {
        Log::Warning("[" + logTag + "] Voice not connected \u2014 volume toggle ignored");
    }
    if (!VoiceUiLogic::ShouldApplyIconAfterToggle(result) || _active == nullptr) {
        co_return std::nullopt;
    }
    // The service's volume flag alone is not enough here: a versus press may silence the other
    // team through the team mute without any SetMuteAllAudioAsync call.
    co_return VoiceUiLogic::EffectiveSpeakerMuted(VoiceTeamMute::IsPvpMode, VoiceTeamMute::TeamReceiveMuted,
                                                  _active->IsVolumeMuted());
}

// Passing true as currentlyMuted forces the unmute direction, whatever the real state is. Every
// result but Success becomes false, so a caller cannot tell Busy from Cancelled or a denied
// permission.
Task<bool> VoiceChat::TryUnmuteMicAsync(HeadphoneConfirmHook confirmHeadphoneAsync) {
    const VoiceToggleResult result =
        co_await ToggleMicAsync(true, std::move(confirmHeadphoneAsync), VoiceToggleSource::Api);
    co_return result == VoiceToggleResult::Success;
}

// The two directions differ. Muting goes straight to the service without the busy latch, so it
// works even while a toggle waits on a dialog; unmuting takes the full toggle with its checks.
// With the feature off the answer is true and nothing is called, while a missing connection gives
// false.
Task<bool> VoiceChat::SetMuteMicAsync(bool muted) {
    if (!IsFeatureEnabled()) {
        return Platform::Async::FromResult(true);
    }
    if (!IsReady()) {
        return Platform::Async::FromResult(false);
    }
    if (muted) {
        return _active->SetMuteMicAsync(true);
    }
    return TryUnmuteMicAsync();
}

// Gives the same early answers as SetMuteMicAsync, but here both directions go straight to the
// service: no latch, no team mute and no change to the stored speaker preference.
Task<bool> VoiceChat::SetMuteAllAudioAsync(bool muted) {
    if (!IsFeatureEnabled()) {
        return Platform::Async::FromResult(true);
    }
    if (!IsReady()) {
        return Platform::Async::FromResult(false);
    }
    return _active->SetMuteAllAudioAsync(muted);
}

}  // namespace Hobnook::Net::Voice
