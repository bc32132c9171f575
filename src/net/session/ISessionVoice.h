#pragma once

#include <string>

#include "net/lobby/PlayerId.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Session {

// The voice chat a room session drives: the binding of its lobby's voice
// room and the app-wide overlay suspension around backgrounding and audio
// device changes. The app gives it the lobby voice service and the voice
// facade behind it; a session without one runs without voice. The voice
// layer keeps its own rules (fail-closed binding, nesting of suspensions,
// the forced mute after a device change); the session only says when.
class ISessionVoice {
public:
    virtual ~ISessionVoice() = default;

    // The voice feature switch is on.
    virtual bool IsFeatureEnabled() const = 0;
    // Feature on and a bound, active voice service.
    virtual bool IsReady() const = 0;
    // An overlay suspension is in force.
    virtual bool IsOverlaySuspended() const = 0;

    virtual Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) = 0;
    // Synchronous and never fails.
    virtual void Unbind() = 0;
    virtual Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) = 0;
    virtual Platform::Async::Task<void> ResumeAfterOverlayAsync() = 0;
    virtual Platform::Async::Task<void> OnAudioDeviceChangedAsync() = 0;
};

}  // namespace Hobnook::Net::Session
