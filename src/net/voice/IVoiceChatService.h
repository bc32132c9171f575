#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Voice {

// The voice of one room, as the voice facade, the team mute and the screens
// see it. A muted microphone sends nothing; a muted volume silences all
// incoming voice of the room for the local player.
//
// A task of bool answers true when the asked-for state holds afterwards and
// false when it could not be applied or confirmed; an unexpected fault
// inside the work fails the task instead, and callers log and show their
// own messages. Events are raised on the main thread; handlers may be added
// and removed at any time. Arguments are taken by value because the work
// outlives the call.
class IVoiceChatService {
public:
    using SubscriptionId = std::uint64_t;
    using TalkingHandler = std::function<void(const std::string& participantId, bool talking)>;
    using StateHandler = std::function<void(bool)>;

    IVoiceChatService() = default;
    // A copy is another service: it has a lifetime of its own.
    IVoiceChatService(const IVoiceChatService&) : IVoiceChatService() {}
    IVoiceChatService& operator=(const IVoiceChatService&) { return *this; }
    virtual ~IVoiceChatService() = default;

    // Expires when the service goes. Whoever keeps a subscription on a
    // service that may stop being the facade's active one asks it before
    // unsubscribing there.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

    virtual bool IsActive() const = 0;
    virtual bool IsMicMuted() const = 0;
    virtual bool IsVolumeMuted() const = 0;
    virtual bool IsRtcConnected() const = 0;
    virtual bool IsBusy() const = 0;

    virtual SubscriptionId SubscribeParticipantTalkingChanged(TalkingHandler handler) = 0;
    virtual void UnsubscribeParticipantTalkingChanged(SubscriptionId id) = 0;
    virtual SubscriptionId SubscribeRtcConnectionChanged(StateHandler handler) = 0;
    virtual void UnsubscribeRtcConnectionChanged(SubscriptionId id) = 0;
    virtual SubscriptionId SubscribeMicMuteChanged(StateHandler handler) = 0;
    virtual void UnsubscribeMicMuteChanged(SubscriptionId id) = 0;
    virtual SubscriptionId SubscribeVolumeMuteChanged(StateHandler handler) = 0;
    virtual void UnsubscribeVolumeMuteChanged(SubscriptionId id) = 0;

    virtual Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) = 0;
    // Synchronous and never fails; IsActive is false afterwards.
    virtual void Unbind() = 0;

    virtual Platform::Async::Task<bool> SetMuteMicAsync(bool muted) = 0;
    virtual Platform::Async::Task<bool> SetMuteAllAudioAsync(bool muted) = 0;
    virtual Platform::Async::Task<bool> SetMemberReceiveMutedAsync(Lobby::PlayerId remoteMember,
                                                                   bool muted) = 0;
    virtual Platform::Async::Task<bool> MuteMembersReceiveAsync(std::vector<Lobby::PlayerId> members,
                                                                bool muted) = 0;
    virtual Platform::Async::Task<bool> ClearMemberReceiveMutesAsync() = 0;
    // Mutes the microphone and all incoming voice while something covers the
    // game; the resume restores the reception but leaves the microphone muted.
    virtual Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) = 0;
    virtual Platform::Async::Task<void> ResumeAfterOverlayAsync() = 0;
    // At most maxRetries attempts, retryDelaySec apart; true only once the
    // muted state was confirmed.
    virtual Platform::Async::Task<bool> EnsureMicMutedWithRetryAsync(std::int32_t maxRetries,
                                                                     float retryDelaySec) = 0;

private:
    std::shared_ptr<const bool> _lifetime = std::make_shared<const bool>(true);
};

}  // namespace Hobnook::Net::Voice
