#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "net/voice/IVoiceChatService.h"
#include "net/voice/VoiceSignal.h"
#include "platform/async/AsyncSemaphore.h"
#include "platform/async/Task.h"

namespace Platform::Eos {
class LobbyInterface;
class PlatformInterface;
class RTCAudioInterface;
struct ParticipantUpdatedCallbackInfo;
struct RTCRoomConnectionChangedCallbackInfo;
}  // namespace Platform::Eos

namespace Hobnook::Net::Voice {

// Voice chat over the voice room the online services attach to a lobby: the
// one real IVoiceChatService. Each session owner (the room session and the
// orchestrator) has its own; a successful binding makes it the facade's
// active service.
//
// It fails closed: the microphone enters every room muted, a binding whose
// forced mute is not confirmed is dropped, a microphone change the platform
// does not confirm in time (or confirms when it may no longer be taken)
// leaves the room's voice input, and only an explicit unmute ever opens the
// microphone.
//
// Every change of the voice state runs behind a gate of one slot, one at a
// time; work already inside the gate calls the ...Core forms directly. Each
// operation notes the binding epoch when it starts and checks it after every
// wait: Unbind and the uncertain-input exit move the epoch on, so work of an
// older binding never commits state.
//
// Main thread only, like the platform's callbacks. Completion callbacks only
// log and complete a completion source (whose waiters resume in a later pump);
// a platform call that throws is caught and logged at the call. The owner
// keeps the service alive until the tasks it handed out have ended; the
// platform must outlive the service.
class EosLobbyVoiceService : public IVoiceChatService {
public:
    using LogSink = std::function<void(const std::string&)>;
    using PlatformProvider = std::function<Platform::Eos::PlatformInterface*()>;

    static constexpr int OpTimeoutMs = 3000;
    static constexpr std::int32_t BindMuteTries = 5;
    static constexpr float BindMuteRetryDelaySec = 0.2f;
    static constexpr std::int32_t SuspendMuteTries = 3;
    static constexpr float SuspendMuteRetryDelaySec = 0.1f;
    static constexpr int RoomNameExtraLookups = 10;
    static constexpr int RoomNameLookupPauseMs = 100;
    static constexpr int ReconnectPollMs = 50;
    static constexpr const char* UncertainInputUserMessage =
        "Voice connection could not be confirmed. Leave and rejoin the lobby to try again.";
    static constexpr const char* InputNotRestoredUserMessage =
        "Voice connection could not be restored. Leave and rejoin the lobby to try again.";

    // log: where the service's lines go (empty: the engine log). platform:
    // where it finds the online services each time it needs them (empty: the
    // EOS utility's platform); an absent platform means no interfaces.
    explicit EosLobbyVoiceService(LogSink log = {}, PlatformProvider platform = {});
    ~EosLobbyVoiceService() override;
    EosLobbyVoiceService(const EosLobbyVoiceService&) = delete;
    EosLobbyVoiceService& operator=(const EosLobbyVoiceService&) = delete;

    // --- reads
    bool IsActive() const override;
    bool IsMicMuted() const override { return _micMuted; }
    bool IsVolumeMuted() const override { return _volumeMuted; }
    bool IsRtcConnected() const override { return _rtcConnected; }
    bool IsBusy() const override { return _busy.load() > 0; }
    const std::string& BoundLobbyId() const { return _lobbyId; }
    bool IsOverlaySuspended() const { return _overlaySuspended; }
    std::vector<std::string> MemberReceiveMutes() const {
        return {_memberReceiveMuted.begin(), _memberReceiveMuted.end()};
    }
    // How many talking handlers are subscribed now.
    std::size_t ParticipantTalkingSubscriptionCount() const { return _participantTalkingChanged.Count(); }

    // --- events
    SubscriptionId SubscribeParticipantTalkingChanged(TalkingHandler handler) override;
    void UnsubscribeParticipantTalkingChanged(SubscriptionId id) override;
    SubscriptionId SubscribeRtcConnectionChanged(StateHandler handler) override;
    void UnsubscribeRtcConnectionChanged(SubscriptionId id) override;
    SubscriptionId SubscribeMicMuteChanged(StateHandler handler) override;
    void UnsubscribeMicMuteChanged(SubscriptionId id) override;
    SubscriptionId SubscribeVolumeMuteChanged(StateHandler handler) override;
    void UnsubscribeVolumeMuteChanged(SubscriptionId id) override;

    // --- binding
    Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) override;
    // Never waits: work inside the gate finds its epoch stale and ends by itself.
    void Unbind() override;

    // --- mute operations (each through the gate)
    Platform::Async::Task<bool> SetMuteMicAsync(bool muted) override { return SetMuteMicAsync(muted, false); }
    // force: skip the unchanged-state shortcut and the refusal while suspended.
    Platform::Async::Task<bool> SetMuteMicAsync(bool muted, bool force);
    Platform::Async::Task<bool> SetMuteAllAudioAsync(bool muted) override;
    Platform::Async::Task<bool> SetMemberReceiveMutedAsync(Lobby::PlayerId remoteMember, bool muted) override;
    Platform::Async::Task<bool> MuteMembersReceiveAsync(std::vector<Lobby::PlayerId> members, bool muted) override;
    Platform::Async::Task<bool> ClearMemberReceiveMutesAsync() override;
    Platform::Async::Task<bool> EnsureMicMutedWithRetryAsync(std::int32_t maxRetries, float retryDelaySec) override;

    // --- overlay suspension (flat here; the facade nests)
    Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) override;
    Platform::Async::Task<void> ResumeAfterOverlayAsync() override;

    // "?" for an empty id; the id itself up to 8 characters; else its first 8.
    static std::string ShortId(std::string_view id);

private:
    // Keeps _busy counted while one operation is inside the gate.
    class BusyScope {
    public:
        BusyScope(std::atomic<std::int32_t>& busy, std::shared_ptr<const bool> alive);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        std::atomic<std::int32_t>& _busy;
        std::shared_ptr<const bool> _alive;
    };

    using BoolWork = std::function<Platform::Async::Task<bool>()>;
    using VoidWork = std::function<Platform::Async::Task<void>()>;

    // --- gate
    Platform::Async::Task<bool> RunExclusiveAsync(BoolWork work);
    Platform::Async::Task<void> RunExclusiveVoidAsync(VoidWork work);

    // --- platform
    Platform::Eos::PlatformInterface* CurrentPlatform() const;
    Platform::Eos::LobbyInterface* LobbyApi() const;
    Platform::Eos::RTCAudioInterface* AudioApi() const;
    void Log(const std::string& line) const;

    // --- binding
    Platform::Async::Task<bool> BindCoreAsync(Lobby::PlayerId localUser, std::string lobbyId);
    Platform::Async::Task<bool> FreshBindAsync(std::int32_t epoch, Lobby::PlayerId localUser, std::string lobbyId);
    Platform::Async::Task<bool> ReattachAsync(std::int32_t epoch, std::string lobbyId);
    Platform::Async::Task<bool> ForceMuteForBindAsync(std::int32_t epoch, std::string failedBind);
    bool TryResolveRoomName(std::string& name) const;
    void RefreshConnectedFlag();
    void SubscribeNotifies();
    void UnbindNotifiesOnly();
    void TeardownCore(bool clearPvp);
    void FailBindCleanup() { TeardownCore(false); }
    void OnRtcConnectionChanged(const Platform::Eos::RTCRoomConnectionChangedCallbackInfo& info);
    void OnParticipantAudioUpdated(const Platform::Eos::ParticipantUpdatedCallbackInfo& info);
    Platform::Async::Task<void> MuteOnConnectAsync();

    // --- state and epochs
    void SetMicMutedCache(bool muted);
    void SetVolumeMutedCache(bool muted);
    bool IsStaleEpoch(std::int32_t epoch) const { return epoch != _bindEpoch.load(); }
    bool TryActivateIfEpoch(std::int32_t epoch);
    bool MayOpenInput(std::int32_t epoch, std::int32_t deviceEpoch) const;

    // --- mute operations, inside the gate
    Platform::Async::Task<bool> SetMuteMicCoreAsync(bool muted, bool force);
    Platform::Async::Task<bool> SendMicStateAsync(bool muted, std::int32_t epoch, std::int32_t deviceEpoch);
    Platform::Async::Task<void> DisconnectUncertainInputCoreAsync(std::int32_t epoch);
    // An unmute the platform took after its binding ended with no newer one:
    // nothing owns the room, so the microphone is muted there again.
    void MuteInputAfterUnbind(const Lobby::PlayerId& user, const std::string& roomName);
    Platform::Async::Task<bool> EnsureMicMutedCoreAsync(std::int32_t maxRetries, float retryDelaySec);
    Platform::Async::Task<bool> SetMuteAllCoreAsync(bool muted);
    Platform::Async::Task<bool> UpdateReceivingAsync(std::optional<Lobby::PlayerId> participant,
                                                     bool audioEnabled);
    Platform::Async::Task<bool> MuteOneMemberCoreAsync(Lobby::PlayerId remoteMember, bool muted);
    Platform::Async::Task<bool> MuteMembersCoreAsync(std::vector<Lobby::PlayerId> members, bool muted);
    Platform::Async::Task<bool> ClearMemberReceiveMutesCoreAsync();
    Platform::Async::Task<void> ApplySpeakerPreferenceCoreAsync();

    // --- overlay, inside the gate
    Platform::Async::Task<void> SuspendForOverlayCoreAsync(std::string reason);
    Platform::Async::Task<void> ResumeAfterOverlayCoreAsync();

    // --- input recovery, inside the gate (the unmute runs it)
    Platform::Async::Task<bool> RecoverNativeInputCoreAsync(std::int32_t epoch, std::int32_t deviceEpoch);
    Platform::Async::Task<bool> RestoreRoomAsync(std::int32_t epoch, std::int32_t deviceEpoch, bool volumeMuted,
                                                 std::vector<std::string> members);
    Platform::Async::Task<bool> WaitForRoomConnectionAsync(std::int32_t epoch, std::int32_t deviceEpoch);
    Platform::Async::Task<bool> JoinNativeInputRoomAsync(Platform::Eos::LobbyInterface* lobby,
                                                         Lobby::PlayerId user, std::string lobbyId);
    Platform::Async::Task<bool> LeaveInputRoomAsync(Platform::Eos::LobbyInterface* lobby, Lobby::PlayerId user,
                                                    std::string lobbyId);

    bool _refreshingInput = false;
    LogSink _log;
    PlatformProvider _platform;
    std::set<std::string> _memberReceiveMuted;
    Platform::Async::AsyncSemaphore _opGate{1, 1};
    Lobby::PlayerId _localUser;
    std::string _lobbyId;
    std::string _roomName;
    bool _micMuted = true;
    bool _volumeMuted = false;
    bool _rtcConnected = false;
    bool _overlaySuspended = false;
    bool _preOverlayVolumeMuted = false;
    std::atomic<std::int32_t> _busy{0};
    // False once the service is gone: the tasks it started itself, and the
    // operations inside its gate, check it after every resume and stop.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::atomic<std::int32_t> _bindEpoch{0};
    std::uint64_t _connectionNotifyId = 0;
    std::uint64_t _participantAudioNotifyId = 0;
    bool _notifiesBound = false;
    VoiceSignal<const std::string&, bool> _participantTalkingChanged;
    VoiceSignal<bool> _rtcConnectionChanged;
    VoiceSignal<bool> _micMuteChanged;
    VoiceSignal<bool> _volumeMuteChanged;
};

}  // namespace Hobnook::Net::Voice
