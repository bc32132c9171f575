/*
 * Passes voice calls on to the active service and guards them with state shared by the whole
 * process. SetActive moves the mute subscriptions from the old service to the new one, and IsReady
 * gates the calls that need a working service. An overlay suspend or a device change can outlast
 * the service it began with, so both keep its pointer across the wait and ask StillActive before
 * using it again.
 */
#include "net/voice/VoiceChat.h"

#include <chrono>
#include <exception>
#include <utility>

#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceDevicePolicy.h"
#include "net/voice/VoiceOverlayPolicy.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/WhenAny.h"
#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {
namespace {

using Platform::Async::Task;
using Platform::Engine::Log;

std::string Describe(const std::exception& error) {
    return error.what();
}

}  // namespace

bool VoiceChat::IsFeatureEnabled() {
    return VoiceChatFeature::Enabled();
}

bool VoiceChat::IsReady() {
    return IsFeatureEnabled() && _active != nullptr && _active->IsActive();
}

bool VoiceChat::IsBusy() {
    return _busy.load() != 0 || (_active != nullptr && _active->IsBusy());
}

// The new value is dropped because ActiveChanged carries none, so listeners have to read the state
// again.
void VoiceChat::Forward(bool /*changed*/) {
    ActiveChanged.Raise();
}

void VoiceChat::SetActive(IVoiceChatService* service) {
    // Setting the same service again keeps its subscriptions, so they are not doubled, but still
    // tells listeners to look again.
    if (service == _active) {
        ActiveChanged.Raise();
        return;
    }
    // The ids belong to the old service, so they are given back before _active changes. Otherwise
    // its mute changes would go on raising ActiveChanged.
    if (_active != nullptr) {
        _active->UnsubscribeMicMuteChanged(_micForwarder);
        _active->UnsubscribeVolumeMuteChanged(_volumeForwarder);
    }
    _micForwarder = 0;
    _volumeForwarder = 0;
    _active = service;
    if (service != nullptr) {
        _micForwarder = service->SubscribeMicMuteChanged(&VoiceChat::Forward);
        _volumeForwarder = service->SubscribeVolumeMuteChanged(&VoiceChat::Forward);
    } else {
        // Only clearing resets the overlay depth and the consent. A direct change from one service
        // to another keeps both.
        ClearSessionLatches();
    }
    ActiveChanged.Raise();
    const bool bound = service != nullptr && service->IsActive();
    Log::Info(std::string("[VoiceChat] Active=") + (bound ? "bound" : "cleared"));
}

Task<void> VoiceChat::UnbindActive() {
    if (_active != nullptr) {
        _active->Unbind();
    }
    // Repeated here so that the latches are cleared even when no service was active.
    ClearSessionLatches();
    return Platform::Async::CompletedTask();
}

std::int32_t VoiceChat::StepOverlayDepthUp() {
    std::int32_t before = _overlayDepth.load();
    // A failed exchange reloads before, so each retry steps from the current depth. The caller
    // gets the depth from before its own step, which the overlay policy decides on.
    while (!_overlayDepth.compare_exchange_weak(before, VoiceOverlayPolicy::NextDepthAfterSuspend(before))) {
    }
    return before;
}

std::int32_t VoiceChat::StepOverlayDepthDown() {
    std::int32_t before = _overlayDepth.load();
    while (!_overlayDepth.compare_exchange_weak(before, VoiceOverlayPolicy::NextDepthAfterResume(before))) {
    }
    return before;
}

Task<void> VoiceChat::SuspendForOverlayAsync(std::string reason) {
    // With no overlay open and voice not ready, nothing is counted, and a resume at depth 0 does
    // nothing either. Once the depth is above 0, nested suspends are counted even without voice,
    // which keeps the pairs balanced.
    if (OverlayDepth() <= 0 && !IsReady()) {
        co_return;
    }
    // The depth counts the suspension before anything waits, so an unmute
    // that races the suspend is already refused; the caller's resume counts
    // it down again even when the service's suspend fails.
    const std::int32_t before = StepOverlayDepthUp();
    if (!VoiceOverlayPolicy::ShouldForceMuteOnSuspend(before)) {
        Log::Info("[VoiceChat] overlay nest suspend depth=" + std::to_string(OverlayDepth()) +
                  " reason=" + reason + " (already muted)");
        co_return;
    }
    if (!IsReady()) {
        co_return;
    }
    IVoiceChatService* service = _active;
    co_await service->SuspendForOverlayAsync(reason);
    // A suspend that ends without an error is not taken as proof of a mute. The microphone is
    // checked, and if it is open the mute is tried again with a limit of 5 tries and a 0.2 s
    // delay.
    if (StillActive(service) && !service->IsMicMuted()) {
        Log::Warning("[VoiceChat] overlay suspend mic still open \u2014 ensure retry");
        co_await service->EnsureMicMutedWithRetryAsync(EnsureMuteTries, EnsureMuteRetryDelaySec);
    }
}

Task<void> VoiceChat::ResumeAfterOverlayAsync() {
    if (OverlayDepth() <= 0) {
        co_return;
    }
    // Counted down first, so a failing resume cannot leave the depth stuck.
    const std::int32_t before = StepOverlayDepthDown();
    if (!VoiceOverlayPolicy::ShouldRestoreOnResume(before)) {
        if (before > 1) {
            Log::Info("[VoiceChat] overlay nest resume depth=" + std::to_string(OverlayDepth()) +
                      " (still suspended)");
        }
        co_return;
    }
    if (IsReady()) {
        co_await _active->ResumeAfterOverlayAsync();
    }
}

Task<void> VoiceChat::EnsureMicMutedAsync() {
    if (!IsReady()) {
        co_return;
    }
    co_await _active->EnsureMicMutedWithRetryAsync(EnsureMuteTries, EnsureMuteRetryDelaySec);
}

Task<void> VoiceChat::OnAudioDeviceChangedAsync() {
    // Counted before the readiness check, so work that noted the earlier epoch can notice the
    // change whatever state voice is in.
    _deviceEpoch.fetch_add(1);
    if (VoiceDevicePolicy::InvalidateHeadphoneConsentOnDeviceSwitch()) {
        _headphoneConsentValid = false;
    }
    if (!VoiceDevicePolicy::ShouldForceMuteOnDeviceSwitch(IsReady())) {
        co_return;
    }
    IVoiceChatService* service = _active;
    bool confirmed = false;
    bool failed = false;
    try {
        confirmed = co_await service->EnsureMicMutedWithRetryAsync(EnsureMuteTries, EnsureMuteRetryDelaySec);
    } catch (const std::exception& error) {
        Log::Warning("[VoiceChat] device switch mute failed: " + Describe(error));
        failed = true;
    } catch (...) {
        Log::Warning("[VoiceChat] device switch mute failed: a non-standard exception");
        failed = true;
    }
    if (failed || !StillActive(service)) {
        co_return;
    }
    // Both tests are needed: the service must report the mute as confirmed, and the microphone
    // must still be muted now that this coroutine runs again.
    if (confirmed && service->IsMicMuted()) {
        NotifyDeviceSwitchOnce();
        Log::Info("[VoiceChat] device switch \u2014 mic forced muted, headphone consent cleared");
    } else {
        // Sent without the cooldown that limits the ordinary device message, so a recent toast
        // cannot hide it.
        NotifyUserSafe(DeviceMuteNotConfirmedUserMessage);
        Log::Warning("[VoiceChat] device switch \u2014 microphone mute was not confirmed");
    }
}

Task<bool> VoiceChat::MuteOppositeTeamAsync(std::vector<Lobby::PlayerId> members) {
    if (!IsReady()) {
        return Platform::Async::FromResult(false);
    }
    return _active->MuteMembersReceiveAsync(std::move(members), true);
}

Task<bool> VoiceChat::ClearTeamMutesAsync() {
    if (!IsReady()) {
        return Platform::Async::FromResult(false);
    }
    return _active->ClearMemberReceiveMutesAsync();
}

Task<bool> VoiceChat::WithTimeout(Task<bool> task, int timeoutMs) {
    if (!task.IsValid()) {
        co_return false;
    }
    if (task.IsCompleted()) {
        co_return task.Result();
    }
    Platform::Async::CancellationSource timer;
    Task<void> timeout = Platform::Async::Delay(std::chrono::milliseconds(timeoutMs), timer.Token());
    std::vector<Platform::Async::TaskHandle> racers;
    racers.push_back(task);
    racers.push_back(timeout);
    // The index follows the order of the racers: 0 is the operation, 1 the timer.
    const std::size_t first = co_await Platform::Async::WhenAny(racers);
    if (first != 0) {
        Log::Warning("[VoiceChat] EOS op timed out after " + std::to_string(timeoutMs) + "ms");
        // Nobody awaits the loser any more: a fault it ends with is logged here.
        Platform::Async::DetachedTask::Start("[VoiceChat] timed-out voice op", task);
        co_return false;
    }
    // The operation won, so the delay is cancelled instead of running to its end. Awaiting the
    // finished task then yields its result or rethrows its fault.
    timer.Cancel();
    const bool result = co_await task;
    co_return result;
}

void VoiceChat::NotifyUserSafe(const std::string& text) {
    if (text.empty() || !NotifyUser) {
        return;
    }
    // The hook belongs to the shell and is called in the middle of voice work, so its exceptions
    // are logged and go no further.
    try {
        NotifyUser(text);
    } catch (const std::exception& error) {
        Log::Warning("[VoiceChat] NotifyUser failed: " + Describe(error));
    } catch (...) {
        Log::Warning("[VoiceChat] NotifyUser failed: a non-standard exception");
    }
}

double VoiceChat::RealtimeSeconds() {
    const std::chrono::milliseconds now = Platform::Async::Dispatcher::Main().Clock().Now();
    return static_cast<double>(now.count()) / 1000.0;
}

void VoiceChat::NotifyDeviceSwitchOnce() {
    const double now = RealtimeSeconds();
    // After a message at 10.0 s, a change at 11.2 s is silent and one at 11.5 s is shown. Silent
    // calls do not move the stored time, so a steady run of changes cannot hold the message back
    // for good.
    if (now - _lastDeviceSwitchToastRealtime < DeviceSwitchToastCooldownSec) {
        return;
    }
    _lastDeviceSwitchToastRealtime = now;
    NotifyUserSafe(VoiceDevicePolicy::DeviceSwitchMutedUserMessage);
}

// The pointer is compared with _active before it is used, so a service that was replaced during a
// wait, and may be gone, is not dereferenced.
bool VoiceChat::StillActive(const IVoiceChatService* expected) {
    return expected != nullptr && expected == _active && expected->IsActive() && IsFeatureEnabled();
}

// A caller that gets false must not call ExitBusy, which clears the latch no matter who holds it.
bool VoiceChat::TryEnterBusy() {
    std::int32_t idle = 0;
    return _busy.compare_exchange_strong(idle, 1);
}

void VoiceChat::ClearSessionLatches() {
    _overlayDepth.exchange(0);
    _headphoneConsentValid = false;
}

void VoiceChat::ResetStatics() {
    // Cleared before SetActive, which raises the signal, so old listeners are not called during
    // the reset.
    ActiveChanged.Clear();
    SetActive(nullptr);
    ClearSessionLatches();
    ExitBusy();
    _deviceEpoch.exchange(0);
    // Far enough back for the first message to pass the 1.5 s cooldown even when the clock starts
    // at 0.
    _lastDeviceSwitchToastRealtime = -100.0;
    NotifyUser = nullptr;
    HeadphoneConnectedProvider = nullptr;
    HeadphoneConfirmProvider = nullptr;
}

// Unlike ResetStatics, keeps the active service, the hooks, the listeners and the busy latch, but
// also resets the microphone permission.
void VoiceChat::ResetOverlayAndConsentForTests() {
    ClearSessionLatches();
    _deviceEpoch.exchange(0);
    _lastDeviceSwitchToastRealtime = -100.0;
    MicrophonePermission::ResetForTests();
}

}  // namespace Hobnook::Net::Voice
