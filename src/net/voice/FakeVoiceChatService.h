#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "net/voice/IVoiceChatService.h"
#include "net/voice/VoiceSignal.h"
#include "platform/async/TaskCompletionSource.h"

namespace Hobnook::Net::Voice {

// A voice service for tests of the facade, the team mute and the screens.
// Every call is recorded as a line ("SetMuteMicAsync(false)"). Operations
// answer with the result the test set; while answers are held they wait
// until the test releases them, so races with unbinds and device changes
// can be staged. An answer of true applies the asked-for state and raises
// the matching event when the state changed. The microphone starts muted.
class FakeVoiceChatService : public IVoiceChatService {
public:
    bool IsActive() const override { return _active; }
    bool IsMicMuted() const override { return _micMuted; }
    bool IsVolumeMuted() const override { return _volumeMuted; }
    bool IsRtcConnected() const override { return _rtcConnected; }
    bool IsBusy() const override { return _busy; }

    SubscriptionId SubscribeParticipantTalkingChanged(TalkingHandler handler) override {
        return _talking.Subscribe(std::move(handler));
    }
    void UnsubscribeParticipantTalkingChanged(SubscriptionId id) override { _talking.Unsubscribe(id); }
    SubscriptionId SubscribeRtcConnectionChanged(StateHandler handler) override {
        return _rtc.Subscribe(std::move(handler));
    }
    void UnsubscribeRtcConnectionChanged(SubscriptionId id) override { _rtc.Unsubscribe(id); }
    SubscriptionId SubscribeMicMuteChanged(StateHandler handler) override {
        return _mic.Subscribe(std::move(handler));
    }
    void UnsubscribeMicMuteChanged(SubscriptionId id) override { _mic.Unsubscribe(id); }
    SubscriptionId SubscribeVolumeMuteChanged(StateHandler handler) override {
        return _volume.Subscribe(std::move(handler));
    }
    void UnsubscribeVolumeMuteChanged(SubscriptionId id) override { _volume.Unsubscribe(id); }

    Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) override;
    void Unbind() override;
    Platform::Async::Task<bool> SetMuteMicAsync(bool muted) override;
    Platform::Async::Task<bool> SetMuteAllAudioAsync(bool muted) override;
    Platform::Async::Task<bool> SetMemberReceiveMutedAsync(Lobby::PlayerId remoteMember, bool muted) override;
    Platform::Async::Task<bool> MuteMembersReceiveAsync(std::vector<Lobby::PlayerId> members,
                                                        bool muted) override;
    Platform::Async::Task<bool> ClearMemberReceiveMutesAsync() override;
    Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) override;
    Platform::Async::Task<void> ResumeAfterOverlayAsync() override;
    Platform::Async::Task<bool> EnsureMicMutedWithRetryAsync(std::int32_t maxRetries,
                                                             float retryDelaySec) override;

    // What the next operations answer (true at first).
    void SetResult(bool result) { _result = result; }
    // While held, operations wait for ReleaseOldest.
    void HoldAnswers(bool hold) { _hold = hold; }
    // Answers the oldest waiting operation; false when none waits.
    bool ReleaseOldest(bool result);
    std::size_t WaitingCount() const { return _waiting.size(); }

    // Platform-side changes a test stages.
    void SetRtcConnected(bool connected);
    void RaiseParticipantTalking(const std::string& participantId, bool talking) {
        _talking.Raise(participantId, talking);
    }
    void SetBusy(bool busy) { _busy = busy; }

    const std::vector<std::string>& Calls() const { return _calls; }
    const std::set<std::string>& ReceiveMutedMembers() const { return _receiveMuted; }
    const Lobby::PlayerId& BoundUser() const { return _boundUser; }
    const std::string& BoundLobbyId() const { return _boundLobbyId; }
    bool IsSuspended() const { return _suspended; }
    int UnbindCount() const { return _unbinds; }

private:
    struct Waiting {
        Platform::Async::TaskCompletionSource<bool> answer;
        std::function<void()> apply;
    };

    Platform::Async::Task<bool> Answer(std::string call, std::function<void()> apply);
    void ApplyMicMuted(bool muted);
    void ApplyVolumeMuted(bool muted);

    bool _active = false;
    bool _micMuted = true;
    bool _volumeMuted = false;
    bool _rtcConnected = false;
    bool _busy = false;
    bool _suspended = false;
    bool _volumeBeforeSuspend = false;
    bool _result = true;
    bool _hold = false;
    int _unbinds = 0;
    Lobby::PlayerId _boundUser;
    std::string _boundLobbyId;
    std::set<std::string> _receiveMuted;
    std::vector<std::string> _calls;
    std::deque<Waiting> _waiting;

    VoiceSignal<const std::string&, bool> _talking;
    VoiceSignal<bool> _rtc;
    VoiceSignal<bool> _mic;
    VoiceSignal<bool> _volume;
};

}  // namespace Hobnook::Net::Voice
