#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "net/voice/IVoiceChatService.h"
#include "net/voice/VoiceSignal.h"
#include "net/voice/VoiceToggleResult.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Voice {

// The one road from screens, ads, the session owners and the match exit to
// voice chat. It holds at most one active voice service (the lobby voice
// service of whichever session owner bound last), a busy latch for the
// player's toggles, the nesting depth of overlay suspensions (ads, app in
// the background), an audio-device epoch and the session's headphone
// consent, plus three hooks the app shell installs.
//
// Voice fails closed: nothing here ever opens the microphone on its own; a
// resume leaves it muted and only the player's unmute toggle opens it. Work
// that waits notes the active service and the device epoch first and checks
// both again afterwards (StillActive, DeviceEpochChanged).
//
// Main thread only; the counters are atomics all the same. The facade keeps
// a plain pointer to the active service: its owner clears it (SetActive
// with nullptr) before the service goes away.
//
// The facade lives in VoiceChat.cpp, the microphone and speaker toggles in
// VoiceChatToggles.cpp.
class VoiceChat {
public:
    using NotifyHook = std::function<void(const std::string&)>;
    using HeadphoneConnectedHook = std::function<bool()>;
    using HeadphoneConfirmHook = std::function<Platform::Async::Task<bool>()>;

    static constexpr int DefaultTimeoutMs = 3000;
    static constexpr double DeviceSwitchToastCooldownSec = 1.5;
    static constexpr std::int32_t EnsureMuteTries = 5;
    static constexpr float EnsureMuteRetryDelaySec = 0.2f;

    static constexpr const char* DeviceMuteNotConfirmedUserMessage =
        "Microphone could not be muted after the audio device changed. Leave the lobby to stop voice chat.";
    static constexpr const char* OverlayBlockedUserMessage =
        "Microphone is unavailable during ads or while the app is in the background.";

    // Shell hooks; each may be absent. NotifyUser shows a short message,
    // HeadphoneConnectedProvider says whether headphones are in, and
    // HeadphoneConfirmProvider asks the player to wear them (true: go on).
    static inline NotifyHook NotifyUser;
    static inline HeadphoneConnectedHook HeadphoneConnectedProvider;
    static inline HeadphoneConfirmHook HeadphoneConfirmProvider;

    // Raised when the active service changes, or its microphone or speaker
    // mute does.
    static inline VoiceSignal<> ActiveChanged;

    // --- state
    static IVoiceChatService* Active() { return _active; }
    static bool IsFeatureEnabled();
    static bool IsReady();
    static bool IsBusy();
    static std::int32_t OverlayDepth() { return _overlayDepth.load(); }
    static std::int32_t DeviceEpoch() { return _deviceEpoch.load(); }
    static bool IsHeadphoneConsentValid() { return _headphoneConsentValid; }

    // --- binding
    // The lobby voice service calls it when it activates and when it tears
    // down (nullptr). Clearing also clears the session latches.
    static void SetActive(IVoiceChatService* service);
    // For the match exit: unbinds the active service, then clears the
    // session latches. Completes at once.
    static Platform::Async::Task<void> UnbindActive();

    // --- overlay suspension, nested (reasons "interstitial", "rewarded",
    // "app_background"). Only the outermost suspend and the last resume
    // reach the service; the microphone stays muted after the resume.
    static Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason);
    static Platform::Async::Task<void> ResumeAfterOverlayAsync();

    // --- mute and devices
    static Platform::Async::Task<void> EnsureMicMutedAsync();
    // The platform reported an audio device change (the room session and
    // the orchestrator may both report one change).
    static Platform::Async::Task<void> OnAudioDeviceChangedAsync();
    static Platform::Async::Task<bool> MuteOppositeTeamAsync(std::vector<Lobby::PlayerId> members);
    static Platform::Async::Task<bool> ClearTeamMutesAsync();

    // --- toggles (VoiceChatToggles.cpp). currentlyMuted is what the button
    // shows; an empty source is reported as "unknown". An absent
    // confirmHeadphoneAsync falls back to HeadphoneConfirmProvider.
    static Platform::Async::Task<VoiceToggleResult> ToggleMicAsync(
        bool currentlyMuted, HeadphoneConfirmHook confirmHeadphoneAsync = {}, std::string source = {});
    static Platform::Async::Task<VoiceToggleResult> ToggleVolumeAsync(bool currentlyMuted,
                                                                      std::string source = {});
    // Button forms: the new mute state on success, absent otherwise.
    static Platform::Async::Task<std::optional<bool>> ToggleMicForUiAsync(
        bool currentlyMuted, HeadphoneConfirmHook confirmHeadphoneAsync, std::string source,
        std::string logTag);
    static Platform::Async::Task<std::optional<bool>> ToggleVolumeForUiAsync(bool currentlyMuted,
                                                                             std::string source,
                                                                             std::string logTag);
    static Platform::Async::Task<bool> TryUnmuteMicAsync(HeadphoneConfirmHook confirmHeadphoneAsync = {});
    static Platform::Async::Task<bool> SetMuteMicAsync(bool muted);
    static Platform::Async::Task<bool> SetMuteAllAudioAsync(bool muted);
    static void NotifyPermissionDenied();
    static void TrackToggle(bool isMuted, const std::string& source, bool success, const std::string& reason);

    // --- shared helpers
    // The task's result, or false (with a warning) when it has not ended
    // within timeoutMs. A task that loses the race runs on detached: its
    // late result is dropped and a late fault is logged, never thrown. A
    // fault of a task that ends in time passes to the caller.
    static Platform::Async::Task<bool> WithTimeout(Platform::Async::Task<bool> task,
                                                   int timeoutMs = DefaultTimeoutMs);
    static void NotifyUserSafe(const std::string& text);
    // The device-switch message, at most once per 1.5 s of real time.
    static void NotifyDeviceSwitchOnce();
    static bool StillActive(const IVoiceChatService* expected);
    static bool DeviceEpochChanged(std::int32_t epochAtStart) { return DeviceEpoch() != epochAtStart; }
    static bool TryEnterBusy();
    static void ExitBusy() { _busy.exchange(0); }
    static void ClearSessionLatches();

    // Once at start-up, before the first scene.
    static void ResetStatics();

    static void SetActiveForTests(IVoiceChatService* service) { SetActive(service); }
    static void ResetBusyForTests() { ExitBusy(); }
    static void ResetOverlayAndConsentForTests();

private:
    // Releases the busy latch when a toggle ends, whatever the outcome.
    class BusyLatch {
    public:
        BusyLatch() = default;
        ~BusyLatch() { ExitBusy(); }
        BusyLatch(const BusyLatch&) = delete;
        BusyLatch& operator=(const BusyLatch&) = delete;
    };

    static double RealtimeSeconds();
    static void Forward(bool changed);
    static std::int32_t StepOverlayDepthUp();
    static std::int32_t StepOverlayDepthDown();

    static VoiceToggleResult GateToggleLogged(const char* what, const std::string& source);
    static bool HeadphonesConnectedSafe();
    static Platform::Async::Task<VoiceToggleResult> RunMicToggleAsync(
        IVoiceChatService* bound, std::int32_t epochAtStart, bool currentlyMuted,
        HeadphoneConfirmHook confirmHeadphoneAsync, std::string source);
    static Platform::Async::Task<VoiceToggleResult> UnmuteMicAsync(IVoiceChatService* bound,
                                                                   std::int32_t epochAtStart,
                                                                   HeadphoneConfirmHook confirmHeadphoneAsync,
                                                                   std::string source);
    static Platform::Async::Task<VoiceToggleResult> FailUnmuteAfterRaceAsync(std::string source,
                                                                             std::int32_t epochAtStart,
                                                                             IVoiceChatService* bound,
                                                                             std::string reason);
    static Platform::Async::Task<VoiceToggleResult> RunVolumeToggleAsync(IVoiceChatService* bound,
                                                                         bool currentlyMuted);
    static Platform::Async::Task<VoiceToggleResult> ToggleVersusSpeakerAsync(IVoiceChatService* bound,
                                                                             bool currentlyMuted);
    static Platform::Async::Task<VoiceToggleResult> MuteAllIncomingAsync(IVoiceChatService* bound);
    static VoiceToggleResult SpeakerFailure(const IVoiceChatService* bound);

    static inline IVoiceChatService* _active = nullptr;
    static inline IVoiceChatService::SubscriptionId _micForwarder = 0;
    static inline IVoiceChatService::SubscriptionId _volumeForwarder = 0;
    static inline std::atomic<std::int32_t> _busy{0};
    static inline std::atomic<std::int32_t> _overlayDepth{0};
    static inline std::atomic<std::int32_t> _deviceEpoch{0};
    static inline bool _headphoneConsentValid = false;
    static inline double _lastDeviceSwitchToastRealtime = -100.0;
};

}  // namespace Hobnook::Net::Voice
