// The lobby's voice controls: the microphone and speaker buttons, which show
// the active voice service's state and toggle through the voice facade's
// gated toggles, the headphone question before the microphone opens, and the
// talking indicators on the player slots.
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceUiLogic.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbySprites.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Voice = Hobnook::Net::Voice;
using Platform::Async::Task;
using Platform::Engine::Log;
using Voice::VoiceChat;
using Voice::VoiceToggleResult;

namespace {

// The service is the source of truth for both icons: a press starts a detached coroutine that asks
// the voice facade for a change, and on success the mute state is read back from the active
// service. When the active service changes, the icons and visibility are synced first and the
// talking subscription is then moved to the new service. Talking events run from a user id through
// _uidToSlot to a slot. The bound service, its lifetime and the token are set and cleared
// together, so that an unsubscribe goes to the service that issued the token.
constexpr const char* LogPrefix = "[LobbyScreen] ";

const char* ResultName(VoiceToggleResult result) {
    switch (result) {
        case VoiceToggleResult::Success: return "Success";
        case VoiceToggleResult::FeatureOff: return "FeatureOff";
        case VoiceToggleResult::NotConnected: return "NotConnected";
        case VoiceToggleResult::Busy: return "Busy";
        case VoiceToggleResult::PermissionDenied: return "PermissionDenied";
        case VoiceToggleResult::Cancelled: return "Cancelled";
        case VoiceToggleResult::Failed: return "Failed";
        case VoiceToggleResult::OverlayBlocked: return "OverlayBlocked";
    }
    // Each case returns, so this is reached only by a value outside the listed results, and the
    // log line still gets a word.
    return "Unknown";
}

// A null icon is skipped, so a setter can still record its mute flag while there is no image to
// change.
void SetIcon(Platform::UI::Document::Image* icon, const char* sprite) {
    if (icon != nullptr) {
        icon->SetSource("UI/" + std::string(sprite));
    }
}

}  // namespace

// ---------------------------------------------------------------- buttons

void LobbyScreen::SetVoiceChatEnabled(bool enabled) {
    // Slots follow the same switch as the two buttons, so hiding voice leaves no talking indicator
    // behind.
    _voiceChatEnabled = enabled;
    LobbyToolkitVisibility::SetActive(MuteMicButton, enabled);
    LobbyToolkitVisibility::SetActive(MuteVolumeButton, enabled);
    for (LobbyToolkitPlayerSlot* slot : _playerSlots) {
        slot->SetVoiceChatVisible(enabled);
    }
}

// This only records and draws; the service is not touched. The flag matters beyond the icon,
// because ToggleMicAsync hands it to the facade as the current state.
void LobbyScreen::SetMicMuted(bool muted) {
    _isMicMuted = muted;
    SetIcon(_micIcon, muted ? LobbySprites::MicOff : LobbySprites::MicOn);
}

void LobbyScreen::SetVolumeMuted(bool muted) {
    _isVolumeMuted = muted;
    SetIcon(_volumeIcon, muted ? LobbySprites::VolumeMute : LobbySprites::VolumeOn);
}

void LobbyScreen::SyncVoiceUiFromService() {
    // Both conditions must hold: a solo lobby hides the controls even with the feature on.
    SetVoiceChatEnabled(!_soloMode && Voice::VoiceChatFeature::Enabled());
    if (const Voice::IVoiceChatService* active = VoiceChat::Active()) {
        SetMicMuted(active->IsMicMuted());
        SetVolumeMuted(active->IsVolumeMuted());
    } else {
        // With no service the flag goes to muted as well as the icon, so the next toggle starts
        // from muted.
        SetMicMuted(true);  // the speaker keeps what it showed
    }
    // Readiness is asked apart from the active service, so a service that is set but not ready
    // still gets the not-ready opacity.
    ApplyVoiceReadyVisuals(VoiceChat::IsReady());
}

void LobbyScreen::ApplyVoiceReadyVisuals(bool ready) {
    const float alpha = Voice::VoiceUiLogic::VoiceIconAlpha(ready);
    for (Platform::UI::Document::Image* icon : {_micIcon, _volumeIcon}) {
        if (icon != nullptr) {
            icon->GetStyle().opacity = alpha;
            icon->MarkStyleWritten("opacity");
        }
    }
}

bool LobbyScreen::VoiceControlsShown() const {
    // Both buttons must exist and be displayed; a missing one counts as hidden.
    return MuteMicButton != nullptr && MuteMicButton->IsDisplayed() && MuteVolumeButton != nullptr &&
           MuteVolumeButton->IsDisplayed();
}

float LobbyScreen::MicIconAlpha() const { return _micIcon != nullptr ? _micIcon->GetStyle().opacity : 0.0f; }

std::string LobbyScreen::MicIconSource() const { return _micIcon != nullptr ? _micIcon->Source() : std::string(); }

std::string LobbyScreen::VolumeIconSource() const {
    return _volumeIcon != nullptr ? _volumeIcon->Source() : std::string();
}

// ---------------------------------------------------------------- talking indicators

void LobbyScreen::OnVoiceChatActiveChanged() {
    // A screen on its way out must not subscribe again, because nothing would be left to show the
    // events.
    if (_destroyed) {
        return;
    }
    SyncVoiceUiFromService();
    BindTalkingEvents();
}

void LobbyScreen::BindTalkingEvents() {
    Voice::IVoiceChatService* active = VoiceChat::Active();
    // An equal address is not enough: if the bound service was destroyed and a new one was
    // allocated in the same place, the pointers match but the new service has no subscription. The
    // expired lifetime tells the two apart and forces a new binding. With nothing bound and
    // nothing active there is no lifetime to check.
    if (_talkingBound == active && (active == nullptr || !_talkingBoundLifetime.expired())) {
        return;
    }
    // This must come before the new values are stored, since it clears all three binding fields.
    UnbindTalkingEvents();
    _talkingBound = active;
    if (active != nullptr) {
        _talkingBoundLifetime = active->Lifetime();
        // The callback holds a handle instead of this, because the service may still raise events
        // after the screen is destroyed; Get then returns null.
        Platform::Engine::Handle<LobbyScreen> self(this);
        _talkingToken = active->SubscribeParticipantTalkingChanged([self, active](const std::string& id,
                                                                                  bool talking) {
            // A service that is no longer the bound one speaks for no slot.
            LobbyScreen* screen = self.Get();
            // The captured service pointer is only compared here, never dereferenced.
            if (screen != nullptr && screen->_talkingBound == active) {
                screen->OnParticipantTalking(id, talking);
            }
        });
    }
}

void LobbyScreen::UnbindTalkingEvents() {
    // The subscription goes from the service that holds it, whichever is
    // active now; a service that is gone took its subscriptions with it.
    if (_talkingBound != nullptr && !_talkingBoundLifetime.expired()) {
        _talkingBound->UnsubscribeParticipantTalkingChanged(_talkingToken);
    }
    // Clearing the pointer makes a second call do nothing, so unbinding twice is harmless.
    _talkingBound = nullptr;
    _talkingBoundLifetime.reset();
    _talkingToken = 0;
}

void LobbyScreen::OnParticipantTalking(const std::string& productUserId, bool talking) {
    if (productUserId.empty()) {
        return;
    }
    // An id without a slot, such as someone who has just left, is dropped.
    const auto found = _uidToSlot.find(productUserId);
    if (found != _uidToSlot.end()) {
        SetPlayerSpeaking(found->second, talking);
    }
}

void LobbyScreen::SetPlayerSpeaking(int index, bool speaking) {
    // The range is checked while the index is still signed: -1 cast to size_t would become a huge
    // index. With four slots, 0 to 3 pass and 4 is ignored.
    if (index >= 0 && index < static_cast<int>(_playerSlots.size())) {
        _playerSlots[static_cast<std::size_t>(index)]->SetSpeaking(speaking);
    }
}

// ---------------------------------------------------------------- presses

void LobbyScreen::OnMuteMicPressed() {
    if (!Voice::VoiceChatFeature::Enabled() || _destroyed) {
        return;
    }
    // A press handler cannot await, so the task runs detached and the coroutine itself must cope
    // with the screen going away.
    Platform::Async::DetachedTask::Start("lobby mic toggle", ToggleMicAsync());
}

void LobbyScreen::OnMuteVolumePressed() {
    if (!Voice::VoiceChatFeature::Enabled() || _destroyed) {
        return;
    }
    Platform::Async::DetachedTask::Start("lobby volume toggle", ToggleVolumeAsync());
}

Task<void> LobbyScreen::ToggleMicAsync() {
    // The coroutine keeps its own share of the flag, so it can be read after the screen is gone.
    // That is why *alive is tested before the member _destroyed once the wait ends.
    std::shared_ptr<bool> alive = _alive;
    // The headphone question is passed as a function, leaving it to the facade to ask it or not.
    const Task<VoiceToggleResult> toggle =
        VoiceChat::ToggleMicAsync(_isMicMuted, &LobbyScreen::ConfirmHeadphoneWarningAsync, "lobby");
    const VoiceToggleResult result = co_await toggle;
    if (!*alive || _destroyed) {
        co_return;
    }
    switch (result) {
        case VoiceToggleResult::Success:
            // The icon shows what the service did, not what was asked.
            if (const Voice::IVoiceChatService* active = VoiceChat::Active()) {
                SetMicMuted(active->IsMicMuted());
            }
            break;
        case VoiceToggleResult::NotConnected:
            Log::Warning(std::string(LogPrefix) + "Voice not connected \u2014 join an EOS lobby (SessionOrchestrator) first");
            break;
        case VoiceToggleResult::Busy:
        case VoiceToggleResult::OverlayBlocked:
            Log::Info(std::string(LogPrefix) + "Mic toggle ignored result=" + ResultName(result));
            break;
        // FeatureOff, PermissionDenied, Cancelled and Failed end here with the icon unchanged.
        default:
            break;  // the facade reports these itself
    }
}

Task<void> LobbyScreen::ToggleVolumeAsync() {
    std::shared_ptr<bool> alive = _alive;
    const Task<VoiceToggleResult> toggle = VoiceChat::ToggleVolumeAsync(_isVolumeMuted, "lobby");
    const VoiceToggleResult result = co_await toggle;
    if (!*alive || _destroyed) {
        co_return;
    }
    // Busy leaves without a log line, unlike the microphone toggle.
    if (result == VoiceToggleResult::Busy) {
        co_return;
    }
    if (result == VoiceToggleResult::NotConnected) {
        Log::Warning(std::string(LogPrefix) + "Voice not connected \u2014 volume toggle ignored");
        co_return;
    }
    if (result == VoiceToggleResult::Success) {
        if (const Voice::IVoiceChatService* active = VoiceChat::Active()) {
            SetVolumeMuted(active->IsVolumeMuted());
        }
    }
    // The flag is read after any update, so a successful mute logs "Volume muted: True
    // result=Success", while a failure logs the old state beside its result.
    Log::Info(std::string(LogPrefix) + "Volume muted: " + (_isVolumeMuted ? "True" : "False") +
              " result=" + ResultName(result));
}

// ---------------------------------------------------------------- headphone question

Task<bool> LobbyScreen::ConfirmHeadphoneWarningAsync() {
    if (UIManager::HasInstance()) {
        // The popup answers false when it closes without a choice, so the toggle never waits for ever.
        return HeadphoneWarningPopup::AskAsync(UIManager::Instance().PopupRoot());
    }
    // The lambdas hold copies of this source that complete the same task, so the answer can arrive
    // after this function has returned.
    Platform::Async::TaskCompletionSource<bool> answer;
    // One press may report through its button callback and through the choice event; TrySetResult
    // keeps the first answer and ignores the second.
    ConfirmPopup* popup = ConfirmPopup::Show(
        "Headphone Warning",
        "For the best experience and to avoid echo, please use headphones when using voice chat.",
        [answer] { answer.TrySetResult(true); }, [answer] { answer.TrySetResult(false); });
    if (popup == nullptr) {
        // With no popup there is nobody to answer, so the task completes at once with a no.
        answer.TrySetResult(false);
    } else {
        // Closed any other way, the question is a no.
        popup->SubscribeChoiceMade([answer](bool yes) { answer.TrySetResult(yes); });
    }
    return answer.Task();
}

}  // namespace HN::UI::Screens
