/*
 * Runs a lobby's voice chat over the EOS RTC interfaces: binding to the room, muting, overlay
 * suspension and input recovery. Public operations queue behind one gate and then run a core
 * method; cores call each other directly, because waiting for the gate while holding it would
 * stall. Any wait may let in an unbind or the service's destruction, so operations compare the
 * bind epoch they started with, or a shared alive flag, before going on. When the microphone's
 * real state is uncertain, the code mutes again or leaves the room.
 */
#include "net/voice/EosLobbyVoiceService.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "net/transports/eos_p2p/EOS.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceOverlayPolicy.h"
#include "net/voice/VoiceRtcInputRecovery.h"
#include "net/voice/VoiceSendingGuard.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "net/voice/VoiceUiLogic.h"
#include "platform/async/CallbackCompletion.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTypes.h"
#include "platform/eos/LobbyInterface.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/RTCAudioInterface.h"
#include "platform/eos/RTCInterface.h"
#include "platform/eos/Result.h"

namespace Hobnook::Net::Voice {

using Platform::Async::CallbackCompletion;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Platform::Eos::ProductUserId;
using Platform::Eos::Result;

namespace {

const char* Flag(bool value) {
    return value ? "true" : "false";
}

ProductUserId Puid(const Lobby::PlayerId& id) {
    return ProductUserId::FromString(id.Value);
}

std::string ResultName(Result result) {
    return std::string(Platform::Eos::ToString(result));
}

// Rounds to the nearest millisecond: 0.2996 s gives 300 ms, where a plain cast would give 299.
std::chrono::milliseconds Seconds(float seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::lround(seconds * 1000.0f)));
}

std::chrono::milliseconds Now() {
    return Platform::Async::Dispatcher::Main().Clock().Now();
}

// Gives the gate back when the operation ends, unless the service (and its
// gate with it) is gone by then.
class GateRelease {
public:
    // The flag is shared and so outlives the service, but the gate is a reference into it. That is
    // why the flag has to be read before the gate is touched.
    GateRelease(Platform::Async::AsyncSemaphore& gate, std::shared_ptr<const bool> alive)
        : _gate(gate), _alive(std::move(alive)) {}
    ~GateRelease() {
        if (*_alive) {
            _gate.Release();
        }
    }
    GateRelease(const GateRelease&) = delete;
    GateRelease& operator=(const GateRelease&) = delete;

private:
    Platform::Async::AsyncSemaphore& _gate;
    std::shared_ptr<const bool> _alive;
};

}  // namespace

// Counts one running operation for as long as the scope lives. It keeps its own share of the alive
// flag, because the count is a member of a service that may go first.
EosLobbyVoiceService::BusyScope::BusyScope(std::atomic<std::int32_t>& busy, std::shared_ptr<const bool> alive)
    : _busy(busy), _alive(std::move(alive)) {
    _busy.fetch_add(1);
}

// Unbind may have zeroed the count meanwhile: never below 0. A service that
// is gone has no count left to touch.
EosLobbyVoiceService::BusyScope::~BusyScope() {
    if (!*_alive) {
        return;
    }
    std::int32_t current = _busy.load();
    // A failed exchange reloads `current`. If Unbind stores 0 after this read 1, the exchange
    // fails, `current` becomes 0 and the loop ends without a decrement.
    while (current > 0 && !_busy.compare_exchange_weak(current, current - 1)) {
    }
}

// Both functions may be empty: without a log sink the lines go to the engine log, and without a
// platform provider the EOS transport's platform is used.
EosLobbyVoiceService::EosLobbyVoiceService(LogSink log, PlatformProvider platform)
    : _log(std::move(log)), _platform(std::move(platform)) {}

// The facade must never keep a service that is gone.
EosLobbyVoiceService::~EosLobbyVoiceService() {
    *_alive = false;
    _bindEpoch.fetch_add(1);
    // Removes the notifications, whose callbacks hold `this`, and takes the service out of the
    // facade. The PvP mode is global and is left as it is.
    TeardownCore(false);
}

// Both names are needed. During a fresh bind the lobby id is set before the room is known, so the
// service counts as inactive until then; TeardownCore clears both and so ends the activity at
// once.
bool EosLobbyVoiceService::IsActive() const {
    return VoiceChatFeature::Enabled() && !_roomName.empty() && !_lobbyId.empty();
}

// Shortens ids for log lines: "0123456789" gives "01234567", and an empty id gives "?".
std::string EosLobbyVoiceService::ShortId(std::string_view id) {
    if (id.empty()) {
        return "?";
    }
    return std::string(id.size() <= 8 ? id : id.substr(0, 8));
}

void EosLobbyVoiceService::Log(const std::string& line) const {
    if (_log) {
        _log(line);
    } else {
        Platform::Engine::Log::Info(line);
    }
}

// ---------------------------------------------------------------- events

IVoiceChatService::SubscriptionId EosLobbyVoiceService::SubscribeParticipantTalkingChanged(TalkingHandler handler) {
    return _participantTalkingChanged.Subscribe(std::move(handler));
}
void EosLobbyVoiceService::UnsubscribeParticipantTalkingChanged(SubscriptionId id) {
    _participantTalkingChanged.Unsubscribe(id);
}
IVoiceChatService::SubscriptionId EosLobbyVoiceService::SubscribeRtcConnectionChanged(StateHandler handler) {
    return _rtcConnectionChanged.Subscribe(std::move(handler));
}
void EosLobbyVoiceService::UnsubscribeRtcConnectionChanged(SubscriptionId id) { _rtcConnectionChanged.Unsubscribe(id); }
IVoiceChatService::SubscriptionId EosLobbyVoiceService::SubscribeMicMuteChanged(StateHandler handler) {
    return _micMuteChanged.Subscribe(std::move(handler));
}
void EosLobbyVoiceService::UnsubscribeMicMuteChanged(SubscriptionId id) { _micMuteChanged.Unsubscribe(id); }
IVoiceChatService::SubscriptionId EosLobbyVoiceService::SubscribeVolumeMuteChanged(StateHandler handler) {
    return _volumeMuteChanged.Subscribe(std::move(handler));
}
void EosLobbyVoiceService::UnsubscribeVolumeMuteChanged(SubscriptionId id) { _volumeMuteChanged.Unsubscribe(id); }

// ---------------------------------------------------------------- gate

Task<bool> EosLobbyVoiceService::RunExclusiveAsync(BoolWork work) {
    // Copied before the first wait, because `this` may be gone when the coroutine resumes and the
    // flag could then no longer be reached through it.
    const std::shared_ptr<const bool> alive = _alive;
    const Task<void> admitted = _opGate.WaitAsync();
    co_await admitted;
    if (!*alive) {
        co_return false;
    }
    // Declared before the busy scope and so destroyed after it: the count drops first, then the
    // gate admits the next operation. Both also happen when `work` throws.
    GateRelease release(_opGate, alive);
    BusyScope busy(_busy, alive);
    // `work` is a by-value parameter, so the lambda and its captures live in this coroutine's
    // frame until the inner task has finished.
    const Task<bool> running = work();
    const bool result = co_await running;
    co_return result;
}

// The same admission and release as RunExclusiveAsync for work without a result. If the service is
// gone once the gate opens, the work is skipped and the caller is not told.
Task<void> EosLobbyVoiceService::RunExclusiveVoidAsync(VoidWork work) {
    const std::shared_ptr<const bool> alive = _alive;
    const Task<void> admitted = _opGate.WaitAsync();
    co_await admitted;
    if (!*alive) {
        co_return;
    }
    GateRelease release(_opGate, alive);
    BusyScope busy(_busy, alive);
    const Task<void> running = work();
    co_await running;
}

// ---------------------------------------------------------------- platform

Platform::Eos::PlatformInterface* EosLobbyVoiceService::CurrentPlatform() const {
    // Looked up on each use instead of being stored. A null platform makes LobbyApi and AudioApi
    // return null, which their callers test for.
    return _platform ? _platform() : Transports::EOS::GetPlatformInterface();
}

Platform::Eos::LobbyInterface* EosLobbyVoiceService::LobbyApi() const {
    Platform::Eos::PlatformInterface* platform = CurrentPlatform();
    return platform != nullptr ? &platform->GetLobbyInterface() : nullptr;
}

Platform::Eos::RTCAudioInterface* EosLobbyVoiceService::AudioApi() const {
    Platform::Eos::PlatformInterface* platform = CurrentPlatform();
    return platform != nullptr ? &platform->GetRTCInterface().GetAudioInterface() : nullptr;
}

// ---------------------------------------------------------------- binding

Task<bool> EosLobbyVoiceService::BindAsync(Lobby::PlayerId localUser, std::string lobbyId) {
    // The arguments are copied into the lambda, since the bind may start long after this call
    // returns.
    BoolWork work = [this, localUser, lobbyId] { return BindCoreAsync(localUser, lobbyId); };
    return RunExclusiveAsync(std::move(work));
}

// Chooses between re-attaching to the room already held and a fresh bind. Either way true means
// that the microphone mute was confirmed and the epoch was still current at the end.
Task<bool> EosLobbyVoiceService::BindCoreAsync(Lobby::PlayerId localUser, std::string lobbyId) {
    if (!VoiceChatFeature::Enabled()) {
        Log("[Voice] bind skip \u2014 feature off");
        co_return false;
    }
    if (lobbyId.empty() || !localUser.IsValid()) {
        Log("[Voice] bind failed: missing lobbyId or local user");
        co_return false;
    }
    // Read inside the gate: a binding queued behind an unbind starts under the new epoch.
    const std::int32_t epoch = _bindEpoch.load();
    const std::string boundUser = _localUser.IsValid() ? _localUser.Value : std::string();
    // Re-attaching reuses the stored room name instead of looking it up, so it also requires that
    // one is held.
    const bool reattach =
        VoiceUiLogic::ShouldReattachSameLobby(IsActive(), _lobbyId, lobbyId, boundUser, localUser.Value) &&
        !_roomName.empty();
    if (reattach) {
        const Task<bool> attached = ReattachAsync(epoch, lobbyId);
        const bool ok = co_await attached;
        co_return ok;
    }
    const Task<bool> bound = FreshBindAsync(epoch, localUser, lobbyId);
    const bool ok = co_await bound;
    co_return ok;
}

// Resets the state, finds the room name, subscribes, becomes the active service, mutes the
// microphone and applies the speaker preference. A failed step ends in FailBindCleanup, which
// ForceMuteForBindAsync calls itself for the mute step.
Task<bool> EosLobbyVoiceService::FreshBindAsync(std::int32_t epoch, Lobby::PlayerId localUser, std::string lobbyId) {
    UnbindNotifiesOnly();
    _localUser = localUser;
    _lobbyId = lobbyId;
    _overlaySuspended = false;
    // The flags are assigned directly instead of through the cache setters, so the reset raises no
    // mute events. At this point "muted" is an assumption; the forced mute further down makes the
    // SDK confirm it.
    _micMuted = true;
    _volumeMuted = false;
    _memberReceiveMuted.clear();
    _roomName.clear();

    // The services may name the room a little after the lobby is joined.
    std::string name;
    // The first lookup has no pause before it, so there are up to 1 + RoomNameExtraLookups lookups
    // in all.
    bool found = TryResolveRoomName(name);
    bool stale = false;
    for (int lookup = 0; lookup < RoomNameExtraLookups && !found && !stale; ++lookup) {
        co_await Platform::Async::Delay(std::chrono::milliseconds(RoomNameLookupPauseMs));
        // Checked before the next lookup, which reads the lobby and user members that an unbind or
        // another bind may have changed during the pause.
        stale = IsStaleEpoch(epoch);
        if (!stale) {
            found = TryResolveRoomName(name);
        }
    }
    // Tested before `found`, so a bind that was overtaken is not logged as a missing room name.
    if (stale || IsStaleEpoch(epoch)) {
        FailBindCleanup();
        co_return false;
    }
    if (!found) {
        Log("[Voice] bind failed lobby=" + ShortId(lobbyId) +
            " \u2014 GetRTCRoomName empty (portal Voice/createLobbyConference?)");
        FailBindCleanup();
        co_return false;
    }
    // Must be set before SubscribeNotifies, which registers the participant notification for this
    // room. It also makes IsActive true, which the mute steps below require.
    _roomName = name;
    SubscribeNotifies();
    // The room may have connected before the notification was added, so the current state is asked
    // for once.
    RefreshConnectedFlag();
    if (!TryActivateIfEpoch(epoch)) {
        FailBindCleanup();
        co_return false;
    }

    const Task<bool> forced = ForceMuteForBindAsync(epoch, "bind failed lobby=" + ShortId(lobbyId));
    const bool muted = co_await forced;
    if (!muted) {
        co_return false;
    }
    const Task<void> speaker = ApplySpeakerPreferenceCoreAsync();
    co_await speaker;
    // The mute and the speaker step both wait, so an unbind may have come in between. Without this
    // check the bind would report success for a binding that has ended.
    if (IsStaleEpoch(epoch)) {
        FailBindCleanup();
        co_return false;
    }
    Log("[Voice] bind ok lobby=" + ShortId(lobbyId) + " room=" + ShortId(_roomName) +
        " rtcConnected=" + Flag(_rtcConnected) + " micMuted=" + Flag(muted));
    co_return true;
}

// Same lobby and user, still active: the per-member mutes, the mute caches
// and an overlay suspension carry over.
Task<bool> EosLobbyVoiceService::ReattachAsync(std::int32_t epoch, std::string lobbyId) {
    // Taken before the waits, during which a teardown could clear the flag.
    const bool wasOverlay = _overlaySuspended;
    Log("[Voice] bind re-attach lobby=" + ShortId(lobbyId) + " room=" + ShortId(_roomName));
    // Needed before subscribing again, because SubscribeNotifies does nothing while _notifiesBound
    // is set.
    UnbindNotifiesOnly();
    SubscribeNotifies();
    RefreshConnectedFlag();
    if (!TryActivateIfEpoch(epoch)) {
        co_return false;
    }
    const Task<bool> forced = ForceMuteForBindAsync(epoch, "bind re-attach failed lobby=" + ShortId(lobbyId));
    const bool muted = co_await forced;
    if (!muted) {
        co_return false;
    }
    if (wasOverlay) {
        _overlaySuspended = true;
        // Forced, because the cache already says muted after the step above and an unforced call
        // would return without sending.
        const Task<bool> mic = SetMuteMicCoreAsync(true, true);
        co_await mic;
        const Task<bool> all = SetMuteAllCoreAsync(true);
        co_await all;
        Log("[Voice] re-attach re-applied overlay suspend lobby=" + ShortId(lobbyId));
    } else {
        const Task<void> speaker = ApplySpeakerPreferenceCoreAsync();
        co_await speaker;
    }
    if (IsStaleEpoch(epoch)) {
        FailBindCleanup();
        co_return false;
    }
    Log("[Voice] bind ok reattach lobby=" + ShortId(lobbyId) + " room=" + ShortId(_roomName) +
        " rtcConnected=" + Flag(_rtcConnected) + " micMuted=" + Flag(muted));
    co_return true;
}

// A bind reports success only with the mic muted (fail-closed). False, after the bind's clean-up,
// when the bind went stale while muting or the mute was not confirmed; `failedBind` starts the
// log line of the latter.
Task<bool> EosLobbyVoiceService::ForceMuteForBindAsync(std::int32_t epoch, std::string failedBind) {
    const Task<bool> ensure = EnsureMicMutedCoreAsync(BindMuteTries, BindMuteRetryDelaySec);
    const bool muted = co_await ensure;
    // Comes before the test of `muted`, so a bind ended by someone else is cleaned up without
    // being logged as a failed mute.
    if (IsStaleEpoch(epoch)) {
        FailBindCleanup();
        co_return false;
    }
    if (!muted) {
        Log("[Voice] " + failedBind + " \u2014 force-mute mic failed (fail-closed)");
        FailBindCleanup();
        co_return false;
    }
    co_return true;
}

// Returns true only with a non-empty name; a successful answer that holds an empty name counts as
// not found. `name` is cleared first, so a false result leaves no earlier name in it.
bool EosLobbyVoiceService::TryResolveRoomName(std::string& name) const {
    name.clear();
    Platform::Eos::LobbyInterface* lobby = LobbyApi();
    if (lobby == nullptr) {
        return false;
    }
    const Platform::Eos::LobbyInterface::RTCRoomNameResult found = lobby->GetRTCRoomName(_lobbyId, Puid(_localUser));
    if (found.ResultCode != Result::Success) {
        return false;
    }
    name = found.RoomName;
    return !name.empty();
}

// Copies the SDK's view into _rtcConnected without raising an event. With no lobby the flag
// becomes false, while a failed query keeps the last known value.
void EosLobbyVoiceService::RefreshConnectedFlag() {
    Platform::Eos::LobbyInterface* lobby = LobbyApi();
    if (lobby == nullptr || _lobbyId.empty()) {
        _rtcConnected = false;
        return;
    }
    const Platform::Eos::LobbyInterface::RTCRoomConnectedResult state =
        lobby->IsRTCRoomConnected(_lobbyId, Puid(_localUser));
    if (state.ResultCode == Result::Success) {
        _rtcConnected = state.IsConnected;
    }
}

// Adds both notifications or neither. _localUser and _roomName must already be set, since the
// participant notification is tied to them. The callbacks capture `this`, so they have to be
// removed before the service is destroyed.
void EosLobbyVoiceService::SubscribeNotifies() {
    Platform::Eos::LobbyInterface* lobby = LobbyApi();
    Platform::Eos::RTCAudioInterface* audio = AudioApi();
    if (lobby == nullptr || audio == nullptr || _notifiesBound) {
        return;
    }
    _connectionNotifyId = lobby->AddNotifyRTCRoomConnectionChanged(
        [this](const Platform::Eos::RTCRoomConnectionChangedCallbackInfo& info) { OnRtcConnectionChanged(info); });
    _participantAudioNotifyId = audio->AddNotifyParticipantUpdated(
        {Puid(_localUser), _roomName},
        [this](const Platform::Eos::ParticipantUpdatedCallbackInfo& info) { OnParticipantAudioUpdated(info); });
    _notifiesBound = true;
}

// The ids and the flag are reset even when an interface is no longer available for the removal.
// Otherwise the next SubscribeNotifies would take the old registration for a live one and do
// nothing.
void EosLobbyVoiceService::UnbindNotifiesOnly() {
    if (_notifiesBound) {
        Platform::Eos::LobbyInterface* lobby = LobbyApi();
        Platform::Eos::RTCAudioInterface* audio = AudioApi();
        if (_connectionNotifyId != 0 && lobby != nullptr) {
            lobby->RemoveNotifyRTCRoomConnectionChanged(_connectionNotifyId);
        }
        if (_participantAudioNotifyId != 0 && audio != nullptr) {
            audio->RemoveNotifyParticipantUpdated(_participantAudioNotifyId);
        }
    }
    _connectionNotifyId = 0;
    _participantAudioNotifyId = 0;
    _notifiesBound = false;
}

// Ends the binding in memory at once, without waiting for the SDK or sending a mute. The epoch is
// left to the callers, and _localUser and the two cached mute flags keep their values.
void EosLobbyVoiceService::TeardownCore(bool clearPvp) {
    UnbindNotifiesOnly();
    _roomName.clear();
    _lobbyId.clear();
    _rtcConnected = false;
    _overlaySuspended = false;
    _memberReceiveMuted.clear();
    // Only its own entry is removed, so another service that has become active in the meantime
    // stays registered.
    if (VoiceChat::Active() == this) {
        VoiceChat::SetActive(nullptr);
    }
    if (clearPvp) {
        VoiceTeamMute::IsPvpMode = false;
    }
}

void EosLobbyVoiceService::Unbind() {
    // Raised before anything is cleared, so an operation now waiting finds its epoch stale when it
    // resumes.
    _bindEpoch.fetch_add(1);
    VoiceTeamMute::IsPvpMode = false;
    VoiceTeamMute::ResetTeamMuteState();
    // Everything runs on the main thread: an operation holding the gate can
    // only go on once this call returns, so waiting for it would only freeze
    // the frame. Take the gate when it is free, else tear down without it.
    bool taken = false;
    try {
        taken = _opGate.TryWait();
    } catch (const std::exception& error) {
        Log(std::string("[Voice] Unbind gate wait threw: ") + error.what());
    }
    TeardownCore(true);
    // Operations still in flight are no longer counted as busy. Their scopes end later, and
    // BusyScope's destructor then leaves the 0 alone.
    _busy.exchange(0);
    Log(taken ? "[Voice] unbound" : "[Voice] unbound (gate busy \u2014 forced teardown; in-flight ops see stale epoch)");
    // A gate held by another operation is released by that operation. Releasing it here as well
    // would let two of them run at once.
    if (taken) {
        _opGate.Release();
    }
}

// The notification is registered without a lobby, so events that do not carry this service's lobby
// id are dropped here.
void EosLobbyVoiceService::OnRtcConnectionChanged(const Platform::Eos::RTCRoomConnectionChangedCallbackInfo& info) {
    if (_lobbyId.empty() || info.LobbyId.empty() || info.LobbyId != _lobbyId) {
        return;
    }
    _rtcConnected = info.IsConnected;
    Log(std::string("[Voice] rtcConnected=") + Flag(info.IsConnected) + " reason=" + ResultName(info.DisconnectReason));
    _rtcConnectionChanged.Raise(info.IsConnected);
    // During an input refresh the recovery mutes the microphone itself once the room is back, so
    // its own reconnect starts no second mute.
    if (info.IsConnected && !_refreshingInput) {
        Platform::Async::DetachedTask::Start("[Voice] ensure mute on connect", MuteOnConnectAsync());
    }
}

// Starts in the next pump, so no voice work runs inside the platform's tick.
// The service started this task itself and may be gone at any resume.
Task<void> EosLobbyVoiceService::MuteOnConnectAsync() {
    const std::shared_ptr<const bool> alive = _alive;
    co_await Platform::Async::NextFrame();
    if (!*alive) {
        co_return;
    }
    std::string failure;
    try {
        // The gated form is used because this task runs outside any operation; it queues behind a
        // bind or recovery that is still going on.
        const Task<bool> ensure = EnsureMicMutedWithRetryAsync(BindMuteTries, BindMuteRetryDelaySec);
        co_await ensure;
    } catch (const std::exception& error) {
        // The text is kept so that Log, which uses members, runs only after the flag has been read
        // again.
        failure = error.what();
    }
    if (!failure.empty() && *alive) {
        Log("[Voice] ensure mute on connect failed: " + failure);
    }
}

// Raises the talking event for other participants. The local user's own updates and those without
// a valid participant are dropped.
void EosLobbyVoiceService::OnParticipantAudioUpdated(const Platform::Eos::ParticipantUpdatedCallbackInfo& info) {
    if (!info.ParticipantId.IsValid()) {
        return;
    }
    const std::string& participant = info.ParticipantId.ToString();
    const std::string local = _localUser.IsValid() ? _localUser.Value : std::string();
    if (!local.empty() && local == participant) {
        return;
    }
    const bool talking = VoiceUiLogic::ShouldReportTalking(
        participant, local, info.Speaking, info.AudioStatus == Platform::Eos::RTCAudioStatus::Disabled);
    _participantTalkingChanged.Raise(participant, talking);
}

// ---------------------------------------------------------------- state and epochs

void EosLobbyVoiceService::SetMicMutedCache(bool muted) {
    if (_micMuted == muted) {
        return;
    }
    // Stored before the event is raised, so a handler that reads the state back sees the new
    // value. The early return above keeps repeated values from raising events.
    _micMuted = muted;
    _micMuteChanged.Raise(muted);
}

void EosLobbyVoiceService::SetVolumeMutedCache(bool muted) {
    if (_volumeMuted == muted) {
        return;
    }
    _volumeMuted = muted;
    _volumeMuteChanged.Raise(muted);
}

// Nothing waits between the epoch check and the activation, so on the main thread no unbind can
// come in between and leave an ended binding active.
bool EosLobbyVoiceService::TryActivateIfEpoch(std::int32_t epoch) {
    if (IsStaleEpoch(epoch)) {
        return false;
    }
    VoiceChat::SetActive(this);
    return true;
}

// Gathers the conditions for sending microphone audio: the same binding, an active session, no
// overlay, an unchanged device epoch and permission. They can change during a wait, so callers
// pass the epochs they captured at the start and ask again after waiting.
bool EosLobbyVoiceService::MayOpenInput(std::int32_t epoch, std::int32_t deviceEpoch) const {
    return !IsStaleEpoch(epoch) && IsActive() && !_overlaySuspended && VoiceChat::OverlayDepth() == 0 &&
           deviceEpoch == VoiceChat::DeviceEpoch() && MicrophonePermission::HasPermission();
}

// ---------------------------------------------------------------- gated forms

Task<bool> EosLobbyVoiceService::SetMuteMicAsync(bool muted, bool force) {
    BoolWork work = [this, muted, force] { return SetMuteMicCoreAsync(muted, force); };
    return RunExclusiveAsync(std::move(work));
}

Task<bool> EosLobbyVoiceService::SetMuteAllAudioAsync(bool muted) {
    BoolWork work = [this, muted] { return SetMuteAllCoreAsync(muted); };
    return RunExclusiveAsync(std::move(work));
}

// Requests that need no SDK call are answered without queueing for the gate. A disabled feature
// counts as success, as it does in the core methods, while an inactive service or an invalid
// member gives false.
Task<bool> EosLobbyVoiceService::SetMemberReceiveMutedAsync(Lobby::PlayerId remoteMember, bool muted) {
    if (!VoiceChatFeature::Enabled()) {
        return Platform::Async::FromResult(true);
    }
    if (!IsActive() || !remoteMember.IsValid()) {
        return Platform::Async::FromResult(false);
    }
    BoolWork work = [this, remoteMember, muted] { return MuteOneMemberCoreAsync(remoteMember, muted); };
    return RunExclusiveAsync(std::move(work));
}

Task<bool> EosLobbyVoiceService::MuteMembersReceiveAsync(std::vector<Lobby::PlayerId> members, bool muted) {
    // The list is moved into the lambda, and the core takes it by value, so it stays valid across
    // the waits between members.
    BoolWork work = [this, members = std::move(members), muted] { return MuteMembersCoreAsync(members, muted); };
    return RunExclusiveAsync(std::move(work));
}

Task<bool> EosLobbyVoiceService::ClearMemberReceiveMutesAsync() {
    BoolWork work = [this] { return ClearMemberReceiveMutesCoreAsync(); };
    return RunExclusiveAsync(std::move(work));
}

Task<bool> EosLobbyVoiceService::EnsureMicMutedWithRetryAsync(std::int32_t maxRetries, float retryDelaySec) {
    BoolWork work = [this, maxRetries, retryDelaySec] { return EnsureMicMutedCoreAsync(maxRetries, retryDelaySec); };
    return RunExclusiveAsync(std::move(work));
}

Task<void> EosLobbyVoiceService::SuspendForOverlayAsync(std::string reason) {
    VoidWork work = [this, reason = std::move(reason)] { return SuspendForOverlayCoreAsync(reason); };
    return RunExclusiveVoidAsync(std::move(work));
}

Task<void> EosLobbyVoiceService::ResumeAfterOverlayAsync() {
    VoidWork work = [this] { return ResumeAfterOverlayCoreAsync(); };
    return RunExclusiveVoidAsync(std::move(work));
}

// ---------------------------------------------------------------- microphone

Task<bool> EosLobbyVoiceService::SetMuteMicCoreAsync(bool muted, bool force) {
    // Nothing is sent while the feature is off, so the request counts as met.
    if (!VoiceChatFeature::Enabled()) {
        co_return true;
    }
    if (!IsActive()) {
        co_return false;
    }
    // `force` skips only this early answer. A forced unmute under an overlay is still refused by
    // MayOpenInput below.
    if (!muted && !force && _overlaySuspended) {
        Log("[Voice] unmute refused \u2014 overlay suspended (fail-closed)");
        co_return false;
    }
    // An unforced repeat is answered from the cache. `force` sends anyway, for cases where the
    // cache proves nothing, such as the "muted" that a fresh bind merely assumes.
    if (!force && muted == _micMuted) {
        co_return true;
    }
    // Both epochs are read before the first wait, so the later checks compare against the moment
    // the request began.
    const std::int32_t epoch = _bindEpoch.load();
    const std::int32_t deviceEpoch = VoiceChat::DeviceEpoch();
    // Only opening the microphone needs these checks. Muting goes straight to sending, so a
    // missing permission or an open overlay cannot hold it back.
    if (!muted) {
        if (!MayOpenInput(epoch, deviceEpoch)) {
            co_return false;
        }
        if (VoiceRtcInputRecovery::IsRequired(_localUser, _lobbyId)) {
            const std::shared_ptr<const bool> alive = _alive;
            const Task<bool> recovery = RecoverNativeInputCoreAsync(epoch, deviceEpoch);
            // The flag is read as soon as the wait ends, before the code below touches a member
            // again.
            if (!co_await recovery || !*alive) {
                co_return false;
            }
        }
        // The recovery leaves and rejoins the room, which takes time. Permission, overlay, device
        // and binding are therefore checked again before anything is sent.
        if (!MayOpenInput(epoch, deviceEpoch)) {
            co_return false;
        }
    }
    const Task<bool> sent = SendMicStateAsync(muted, epoch, deviceEpoch);
    const bool ok = co_await sent;
    co_return ok;
}

// Sends the microphone state and gives the pending answer to VoiceSendingGuard with three
// callbacks: whether the answer may still be applied, how to apply it, and what to do when the
// state is uncertain. False also covers a missing interface and a call that throws.
Task<bool> EosLobbyVoiceService::SendMicStateAsync(bool muted, std::int32_t epoch, std::int32_t deviceEpoch) {
    Platform::Eos::RTCAudioInterface* audio = AudioApi();
    if (audio == nullptr) {
        co_return false;
    }
    const TaskCompletionSource<bool> answer;
    bool threw = false;
    try {
        const Platform::Eos::UpdateSendingOptions options{
            Puid(_localUser), _roomName,
            muted ? Platform::Eos::RTCAudioStatus::Disabled : Platform::Eos::RTCAudioStatus::Enabled};
        // The callback captures the completion, the value and the log sink but not `this`, because
        // the answer may arrive after the service is gone.
        audio->UpdateSending(options, [completion = CallbackCompletion<bool>::Of(answer), muted,
                                       sink = _log](const Platform::Eos::UpdateSendingCallbackInfo& info) {
            const bool ok = info.ResultCode == Result::Success;
            if (!ok) {
                const std::string line =
                    "[Voice] UpdateSending failed: " + ResultName(info.ResultCode) + " muted=" + Flag(muted);
                sink ? sink(line) : Platform::Engine::Log::Info(line);
            }
            completion->Source().TrySetResult(ok);
        });
    } catch (const std::exception& error) {
        Log(std::string("[Voice] UpdateSending threw: ") + error.what());
        threw = true;
    }
    if (threw) {
        co_return false;
    }
    const std::shared_ptr<const bool> alive = _alive;
    // A mute needs only the same active binding. An unmute must also still meet every condition
    // for opening the input, so one answered after an overlay opened is not accepted.
    std::function<bool()> mayApply = [this, alive, epoch, deviceEpoch, muted] {
        return *alive && !IsStaleEpoch(epoch) && IsActive() && (muted || MayOpenInput(epoch, deviceEpoch));
    };
    // The cache follows the accepted answer, not the request, so a failed send does not change
    // what listeners were told.
    std::function<void()> accept = [this, alive, muted] {
        if (!*alive) {
            return;
        }
        SetMicMutedCache(muted);
        Log(std::string("[Voice] mic ") + (muted ? "muted" : "unmuted") + " ok");
    };
    // User and room are copied now, because an unbind clears the room name and a later bind may
    // replace both.
    std::function<Task<void>()> disconnect = [this, alive, epoch, muted, user = _localUser,
                                              room = _roomName] {
        if (!*alive) {
            return Platform::Async::CompletedTask();
        }
        // The unmute lost its binding and no other one is active, so the mute goes to the saved
        // user and room. If a newer binding is active, the call below returns at once on the stale
        // epoch and leaves the room to that binding.
        if (!muted && IsStaleEpoch(epoch) && !IsActive()) {
            MuteInputAfterUnbind(user, room);
            return Platform::Async::CompletedTask();
        }
        return DisconnectUncertainInputCoreAsync(epoch);
    };
    const Task<bool> guarded = VoiceSendingGuard::ApplyAsync(
        answer.Task(), std::move(mayApply), std::move(accept), std::move(disconnect), OpTimeoutMs);
    const bool applied = co_await guarded;
    co_return applied;
}

// Sends one mute for a room the service no longer holds. Nobody waits for the answer: it is only
// logged, and the cached state is left alone.
void EosLobbyVoiceService::MuteInputAfterUnbind(const Lobby::PlayerId& user, const std::string& roomName) {
    Platform::Eos::RTCAudioInterface* audio = AudioApi();
    if (audio == nullptr || !user.IsValid() || roomName.empty()) {
        Log("[Voice] unmute landed after unbind; no room to mute");
        return;
    }
    Log("[Voice] unmute landed after unbind with no newer binding; muting the microphone again");
    try {
        const Platform::Eos::UpdateSendingOptions options{Puid(user), roomName,
                                                          Platform::Eos::RTCAudioStatus::Disabled};
        audio->UpdateSending(options, [sink = _log](const Platform::Eos::UpdateSendingCallbackInfo& info) {
            const std::string line = "[Voice] mute after unbind result=" + ResultName(info.ResultCode);
            sink ? sink(line) : Platform::Engine::Log::Info(line);
        });
    } catch (const std::exception& error) {
        Log(std::string("[Voice] mute after unbind threw: ") + error.what());
    }
}

// The microphone may be sending while nobody can know it: leave the room's
// voice input. The lobby membership stays; voice is off until the next bind.
Task<void> EosLobbyVoiceService::DisconnectUncertainInputCoreAsync(std::int32_t epoch) {
    if (IsStaleEpoch(epoch)) {
        co_return;
    }
    // The interface, lobby and user are taken before TeardownCore, which clears the lobby id that
    // the leave request needs.
    Platform::Eos::LobbyInterface* lobby = LobbyApi();
    const std::string lobbyId = _lobbyId;
    const Lobby::PlayerId user = _localUser;
    // The binding is ended before the leave is sent, so while its answer is pending other
    // operations find a stale epoch and an inactive service.
    _bindEpoch.fetch_add(1);
    TeardownCore(false);
    if (lobby != nullptr && user.IsValid() && !lobbyId.empty()) {
        std::string failure;
        try {
            const Task<bool> leave = LeaveInputRoomAsync(lobby, user, lobbyId);
            const bool left = co_await leave;
            Log(std::string("[Voice] uncertain sending state: RTC leave confirmed=") + Flag(left));
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) {
            Log("[Voice] uncertain sending state: RTC leave failed: " + failure);
        }
    }
    // Reached whether the leave succeeded, failed or could not be sent, since the local binding is
    // gone in each case.
    VoiceChat::NotifyUserSafe(UncertainInputUserMessage);
}

// Gives VoiceSendingGuard a forced mute to repeat and a test for whether this binding still
// exists. Callers must already hold the gate; others use EnsureMicMutedWithRetryAsync.
Task<bool> EosLobbyVoiceService::EnsureMicMutedCoreAsync(std::int32_t maxRetries, float retryDelaySec) {
    if (!VoiceChatFeature::Enabled()) {
        co_return true;
    }
    if (!IsActive()) {
        co_return false;
    }
    const std::int32_t epoch = _bindEpoch.load();
    const std::shared_ptr<const bool> alive = _alive;
    // Forced, since a cache that already says muted would otherwise answer without asking the SDK.
    // The flag is tested on each call because the service may go away between tries.
    std::function<Task<bool>()> mute = [this, alive] {
        return *alive ? SetMuteMicCoreAsync(true, true) : Platform::Async::FromResult(false);
    };
    std::function<bool()> sessionActive = [this, alive, epoch] {
        return *alive && !IsStaleEpoch(epoch) && IsActive();
    };
    const Task<bool> confirm = VoiceSendingGuard::ConfirmMuteAsync(std::move(mute), std::move(sessionActive),
                                                                   maxRetries, Seconds(retryDelaySec));
    const bool confirmed = co_await confirm;
    if (!*alive) {
        co_return false;
    }
    Log(std::string("[Voice] ensure mic muted confirmed=") + Flag(confirmed));
    co_return confirmed;
}

// ---------------------------------------------------------------- reception

Task<bool> EosLobbyVoiceService::SetMuteAllCoreAsync(bool muted) {
    if (!VoiceChatFeature::Enabled()) {
        co_return true;
    }
    if (!IsActive()) {
        co_return false;
    }
    const std::int32_t epoch = _bindEpoch.load();
    // No participant means the whole room. The SDK option says whether audio is enabled, so
    // `muted` is inverted.
    const Task<bool> update = UpdateReceivingAsync(std::nullopt, !muted);
    // An answer that comes after the binding ended is not taken.
    const bool ok = co_await update && !IsStaleEpoch(epoch);
    // The cache changes only on a confirmed answer for the same binding. A failure keeps the old
    // value and raises no event.
    if (ok) {
        SetVolumeMutedCache(muted);
        Log(std::string("[Voice] volume/deafen ") + (muted ? "muted" : "unmuted") + " ok");
    } else {
        Log(std::string("[Voice] volume/deafen ") + (muted ? "mute" : "unmute") + " failed");
    }
    co_return ok;
}

// Switches reception on or off for one participant or, without one, for the whole room. It changes
// no cached state; callers record the result themselves. A missing interface, a throwing call and
// a failed answer all give false.
Task<bool> EosLobbyVoiceService::UpdateReceivingAsync(std::optional<Lobby::PlayerId> participant, bool audioEnabled) {
    Platform::Eos::RTCAudioInterface* audio = AudioApi();
    if (audio == nullptr) {
        co_return false;
    }
    const TaskCompletionSource<bool> answer;
    bool threw = false;
    try {
        Platform::Eos::UpdateReceivingOptions options;
        options.LocalUserId = Puid(_localUser);
        options.RoomName = _roomName;
        if (participant) {
            options.ParticipantId = Puid(*participant);
        }
        options.AudioEnabled = audioEnabled;
        audio->UpdateReceiving(options, [completion = CallbackCompletion<bool>::Of(answer), sink = _log](
                                            const Platform::Eos::UpdateReceivingCallbackInfo& info) {
            const bool ok = info.ResultCode == Result::Success;
            if (!ok) {
                const std::string line = "[Voice] UpdateReceiving failed: " + ResultName(info.ResultCode);
                sink ? sink(line) : Platform::Engine::Log::Info(line);
            }
            completion->Source().TrySetResult(ok);
        });
    } catch (const std::exception& error) {
        Log(std::string("[Voice] UpdateReceiving threw: ") + error.what());
        threw = true;
    }
    if (threw) {
        co_return false;
    }
    // The wait is bounded because the caller holds the gate: an answer that never came would block
    // the operations queued behind it.
    const Task<bool> bounded = VoiceChat::WithTimeout(answer.Task(), OpTimeoutMs);
    const bool ok = co_await bounded;
    co_return ok;
}

// The set holds only mutes the SDK confirmed, and a failed request leaves it as it was. The epoch
// is compared because a teardown clears the set, and a late answer would otherwise add a member to
// the next binding.
Task<bool> EosLobbyVoiceService::MuteOneMemberCoreAsync(Lobby::PlayerId remoteMember, bool muted) {
    const std::int32_t epoch = _bindEpoch.load();
    const Task<bool> update = UpdateReceivingAsync(remoteMember, !muted);
    const bool ok = co_await update && !IsStaleEpoch(epoch);
    if (ok && muted) {
        _memberReceiveMuted.insert(remoteMember.Value);
    } else if (ok) {
        _memberReceiveMuted.erase(remoteMember.Value);
    }
    co_return ok;
}

// Goes through the whole list even after a failure. If the second of three members fails, the
// first and third are still changed and the result is false. Invalid ids are skipped without
// counting as failures, so an empty list gives true.
Task<bool> EosLobbyVoiceService::MuteMembersCoreAsync(std::vector<Lobby::PlayerId> members, bool muted) {
    if (!VoiceChatFeature::Enabled()) {
        co_return true;
    }
    if (!IsActive()) {
        co_return false;
    }
    bool allOk = true;
    for (const Lobby::PlayerId& member : members) {
        if (!member.IsValid()) {
            continue;
        }
        const Task<bool> one = MuteOneMemberCoreAsync(member, muted);
        if (!co_await one) {
            allOk = false;
        }
    }
    Log(std::string("[Voice] MuteMembersReceive muted=") + Flag(muted) + " ok=" + Flag(allOk));
    co_return allOk;
}

Task<bool> EosLobbyVoiceService::ClearMemberReceiveMutesCoreAsync() {
    if (!IsActive()) {
        co_return false;
    }
    if (_memberReceiveMuted.empty()) {
        co_return true;
    }
    // Re-enabling single members would undo the mute of everyone.
    if (_volumeMuted) {
        _memberReceiveMuted.clear();
        Log("[Voice] cleared per-member tracking (mute-all active \u2014 no re-enable)");
        co_return true;
    }
    // The loop works on a copy, because it erases from the set and waits between members.
    const std::vector<std::string> ids(_memberReceiveMuted.begin(), _memberReceiveMuted.end());
    int cleared = 0;
    for (const std::string& id : ids) {
        std::string failure;
        bool ok = false;
        // Each member has its own try block, so one throwing call does not keep the rest from
        // being re-enabled.
        try {
            const Task<bool> update = UpdateReceivingAsync(Lobby::PlayerId(id), true);
            ok = co_await update;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (ok) {
            _memberReceiveMuted.erase(id);
            ++cleared;
        } else if (!failure.empty()) {
            Log("[Voice] clear member mute threw for " + ShortId(id) + ": " + failure);
        } else {
            Log("[Voice] clear member mute failed for " + ShortId(id) + " \u2014 kept in set for retry");
        }
    }
    // If one of three members fails, this logs ok=2/3 remaining=1 and the result is false; a later
    // call then tries just the one that is left.
    Log("[Voice] cleared per-member receive mutes ok=" + std::to_string(cleared) + "/" + std::to_string(ids.size()) +
        " remaining=" + std::to_string(_memberReceiveMuted.size()));
    co_return _memberReceiveMuted.empty();
}

// Reception is never unmuted here: only a saved mute is applied.
Task<void> EosLobbyVoiceService::ApplySpeakerPreferenceCoreAsync() {
    if (!VoiceSpeakerPreference::IsMuted()) {
        co_return;
    }
    const Task<bool> all = SetMuteAllCoreAsync(true);
    const bool ok = co_await all;
    Log(std::string("[Voice] restored speaker mute preference ok=") + Flag(ok));
}

// ---------------------------------------------------------------- overlay

Task<void> EosLobbyVoiceService::SuspendForOverlayCoreAsync(std::string reason) {
    // A second suspend must stop here. It would save the overlay's own mute as the earlier volume
    // state, and the resume would then restore the wrong value.
    if (!IsActive() || _overlaySuspended) {
        co_return;
    }
    _preOverlayVolumeMuted = _volumeMuted;
    // Set before the first wait, so MayOpenInput refuses to open the input from this point on,
    // even while the mutes are unanswered.
    _overlaySuspended = true;
    const VoiceOverlaySnapshot target = VoiceOverlayPolicy::SuspendedState();
    const Task<bool> mic = SetMuteMicCoreAsync(target.MicMuted, true);
    const bool micOk = co_await mic;
    const Task<bool> all = SetMuteAllCoreAsync(target.VolumeMuted);
    co_await all;
    bool finalMuted = true;
    // Both the answer and the cache have to say muted. Otherwise the mute is tried again, and the
    // log line below reports what the cache says after that.
    if (!micOk || !_micMuted) {
        Log("[Voice] overlay suspend mic not confirmed \u2014 ensure retry reason=" + reason);
        const Task<bool> ensure = EnsureMicMutedCoreAsync(SuspendMuteTries, SuspendMuteRetryDelaySec);
        co_await ensure;
        finalMuted = _micMuted;
    }
    Log("[Voice] suspended for overlay reason=" + reason + " micMuted=" + Flag(finalMuted));
}

Task<void> EosLobbyVoiceService::ResumeAfterOverlayCoreAsync() {
    if (!IsActive() || !_overlaySuspended) {
        co_return;
    }
    // Cleared before the policy's states are sent, because MayOpenInput refuses as long as the
    // flag is set.
    _overlaySuspended = false;
    // The volume state comes from the saved speaker preference together with the state before the
    // overlay, not from the current cache, which holds the overlay's own mute.
    const VoiceOverlaySnapshot target = VoiceOverlayPolicy::ResumeState(
        VoiceOverlayPolicy::ResumeVolumeMuted(VoiceSpeakerPreference::IsMuted(), _preOverlayVolumeMuted));
    const Task<bool> mic = SetMuteMicCoreAsync(target.MicMuted, true);
    co_await mic;
    const Task<bool> all = SetMuteAllCoreAsync(target.VolumeMuted);
    co_await all;
    Log(std::string("[Voice] resumed after overlay volumeMuted=") + Flag(target.VolumeMuted) +
        " mic stays muted=" + Flag(target.MicMuted));
}

// ---------------------------------------------------------------- input recovery

Task<bool> EosLobbyVoiceService::RecoverNativeInputCoreAsync(std::int32_t epoch, std::int32_t deviceEpoch) {
    // Refreshes the native input by leaving the room, joining it again and restoring its state,
    // with the order run by VoiceRtcInputRecovery. True means the room is back with the microphone
    // still muted, and SetMuteMicCoreAsync then sends the unmute.
    Platform::Eos::LobbyInterface* lobby = LobbyApi();
    if (lobby == nullptr) {
        co_return false;
    }
    // These values are copied before the first wait, so the steps act on the binding that asked
    // for the refresh and the old mutes can be put back.
    const Lobby::PlayerId user = _localUser;
    const std::string lobbyId = _lobbyId;
    const bool volumeMuted = _volumeMuted;
    std::vector<std::string> members(_memberReceiveMuted.begin(), _memberReceiveMuted.end());

    // Removed so that the deliberate leave does not reach OnRtcConnectionChanged. Listeners get
    // one "disconnected" event from here instead, and RestoreRoomAsync subscribes again.
    UnbindNotifiesOnly();
    SetMicMutedCache(true);
    _rtcConnected = false;
    _rtcConnectionChanged.Raise(false);
    Log("[Voice] refreshing RTC input after microphone permission grant");

    // Set while the steps run, so a connection event after the new subscription does not start
    // MuteOnConnectAsync.
    _refreshingInput = true;
    std::function<bool()> canContinue = [this, epoch, deviceEpoch] { return MayOpenInput(epoch, deviceEpoch); };
    VoiceRtcInputRecovery::Step leave = [this, lobby, user, lobbyId] { return LeaveInputRoomAsync(lobby, user, lobbyId); };
    VoiceRtcInputRecovery::Step join = [this, lobby, user, lobbyId] {
        return JoinNativeInputRoomAsync(lobby, user, lobbyId);
    };
    VoiceRtcInputRecovery::Step restore = [this, epoch, deviceEpoch, volumeMuted, members] {
        return RestoreRoomAsync(epoch, deviceEpoch, volumeMuted, members);
    };
    bool restored = false;
    std::string failure;
    try {
        const Task<bool> recovery = VoiceRtcInputRecovery::RecoverAsync(std::move(canContinue), std::move(leave),
                                                                        std::move(join), std::move(restore));
        restored = co_await recovery;
    } catch (const std::exception& error) {
        failure = error.what();
        restored = false;
    }
    // Reached after success and after a caught exception alike. If it stayed set, later reconnects
    // would no longer trigger the mute.
    _refreshingInput = false;
    if (!failure.empty()) {
        Log("[Voice] RTC input refresh threw: " + failure);
    }

    if (restored) {
        VoiceRtcInputRecovery::RecordEntry(user, lobbyId, false);
        // Pairs with the "disconnected" event raised at the start. RestoreRoomAsync needed a live
        // connection to succeed, so the flag holds the present state.
        _rtcConnectionChanged.Raise(_rtcConnected);
        Log("[Voice] RTC native input ready; mic remains muted until user unmute completes");
        co_return true;
    }
    // A newer binding (or an unbind) owns the room now: stay silent.
    if (IsStaleEpoch(epoch)) {
        co_return false;
    }
    // The binding is still this one, but its room could not be restored: voice ends here and the
    // user is told.
    TeardownCore(false);
    VoiceChat::NotifyUserSafe(InputNotRestoredUserMessage);
    co_return false;
}

// Restores the rejoined room in a fixed order: notifications, connection, microphone mute,
// room-wide reception, single members. The first failed step ends it with false, and the recovery
// then counts as failed.
Task<bool> EosLobbyVoiceService::RestoreRoomAsync(std::int32_t epoch, std::int32_t deviceEpoch, bool volumeMuted,
                                                  std::vector<std::string> members) {
    SubscribeNotifies();
    const Task<bool> connection = WaitForRoomConnectionAsync(epoch, deviceEpoch);
    if (!co_await connection) {
        co_return false;
    }
    // Forced, because the recovery has already set the cache to muted while the new room has not
    // confirmed it.
    const Task<bool> mic = SetMuteMicCoreAsync(true, true);
    if (!co_await mic || !MayOpenInput(epoch, deviceEpoch)) {
        co_return false;
    }
    // Sent even when the saved value is false, so the new room gets an explicit reception state.
    const Task<bool> all = SetMuteAllCoreAsync(volumeMuted);
    if (!co_await all) {
        co_return false;
    }
    bool allOk = true;
    for (std::size_t index = 0; index < members.size() && allOk; ++index) {
        // Asked again before each member, since every request waits. Unlike MuteMembersCoreAsync,
        // this loop stops at the first failure, because a partly restored room is not accepted.
        allOk = MayOpenInput(epoch, deviceEpoch);
        if (allOk) {
            const Task<bool> one = MuteOneMemberCoreAsync(Lobby::PlayerId(members[index]), true);
            allOk = co_await one;
        }
    }
    co_return allOk;
}

// Polls the room's connection every 50 ms for up to the operation time-out.
Task<bool> EosLobbyVoiceService::WaitForRoomConnectionAsync(std::int32_t epoch, std::int32_t deviceEpoch) {
    const std::chrono::milliseconds deadline = Now() + std::chrono::milliseconds(OpTimeoutMs);
    bool mayGoOn = true;
    bool done = false;
    while (!done) {
        // Losing a condition, such as the permission or the binding, ends the wait at once instead
        // of running to the deadline.
        mayGoOn = MayOpenInput(epoch, deviceEpoch);
        if (!mayGoOn) {
            done = true;
            continue;
        }
        RefreshConnectedFlag();
        if (_rtcConnected) {
            done = true;
            continue;
        }
        co_await Platform::Async::Delay(std::chrono::milliseconds(ReconnectPollMs));
        // Tested after the pause, so the connection is asked for at least once however short the
        // time-out is.
        done = Now() >= deadline;
    }
    // The flag is read again here because the connection notification may have set it during the
    // last pause, after the final poll.
    co_return mayGoOn && _rtcConnected;
}

Task<bool> EosLobbyVoiceService::JoinNativeInputRoomAsync(Platform::Eos::LobbyInterface* lobby, Lobby::PlayerId user,
                                                          std::string lobbyId) {
    const TaskCompletionSource<bool> answer;
    Platform::Eos::LocalRTCOptions options;
    options.Flags = Platform::Eos::RTCJoinRoomFlagEnableDatachannel;
    // With manual input and output off, the SDK itself captures and plays the audio.
    options.UseManualAudioInput = false;
    options.UseManualAudioOutput = false;
    // The room is joined with the input muted, so nothing is sent before RestoreRoomAsync has
    // confirmed the mute.
    options.LocalAudioDeviceInputStartsMuted = true;
    // A throwing call faults this task; the recovery logs it.
    lobby->JoinRTCRoom(lobbyId, Puid(user), options,
                       [completion = CallbackCompletion<bool>::Of(answer),
                        sink = _log](const Platform::Eos::RTCRoomCallbackInfo& info) {
                           const std::string line =
                               "[Voice] RTC input refresh join: " + ResultName(info.ResultCode);
                           sink ? sink(line) : Platform::Engine::Log::Info(line);
                           completion->Source().TrySetResult(info.ResultCode == Result::Success);
                       });
    const Task<bool> bounded = VoiceChat::WithTimeout(answer.Task(), OpTimeoutMs);
    const bool joined = co_await bounded;
    co_return joined;
}

// Serves both the input refresh and the uncertain-input disconnect. The latter has already cleared
// the binding, so lobby, user and id come as arguments instead of being read from members. True
// needs a successful answer within the time-out.
Task<bool> EosLobbyVoiceService::LeaveInputRoomAsync(Platform::Eos::LobbyInterface* lobby, Lobby::PlayerId user,
                                                     std::string lobbyId) {
    const TaskCompletionSource<bool> answer;
    // A throwing call faults this task; the callers log it.
    lobby->LeaveRTCRoom(lobbyId, Puid(user),
                        [completion = CallbackCompletion<bool>::Of(answer),
                         sink = _log](const Platform::Eos::RTCRoomCallbackInfo& info) {
                            const std::string line =
                                "[Voice] RTC input refresh leave: " + ResultName(info.ResultCode);
                            sink ? sink(line) : Platform::Engine::Log::Info(line);
                            completion->Source().TrySetResult(info.ResultCode == Result::Success);
                        });
    const Task<bool> bounded = VoiceChat::WithTimeout(answer.Task(), OpTimeoutMs);
    const bool left = co_await bounded;
    co_return left;
}

}  // namespace Hobnook::Net::Voice
