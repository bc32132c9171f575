#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/lobby/LobbyService.h"
#include "net/lobby/PlayerId.h"
#include "net/lobby/RosterMember.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Session {

// The voice chat a room session drives: how a lobby's voice room is entered,
// the binding of that room, the app-wide overlay suspension around
// backgrounding and audio device changes, and the voice step of a match
// start. The app gives it the lobby voice service and the voice facade
// behind it; a session without one runs without voice (and its lobbies get
// no voice room). The voice layer keeps its own rules (fail-closed binding,
// nesting of suspensions, the forced mute after a device change, the team
// mute of versus matches); the session only says when.
class ISessionVoice {
public:
    using RosterProvider = std::function<std::vector<Lobby::RosterMember>()>;

    virtual ~ISessionVoice() = default;

    // The voice feature switch is on.
    virtual bool IsFeatureEnabled() const = 0;
    // Feature on and a bound, active voice service.
    virtual bool IsReady() const = 0;
    // An overlay suspension is in force.
    virtual bool IsOverlaySuspended() const = 0;

    // How a create or join enters the lobby's voice room now: with a room
    // while the feature is on, the local input muted, and manual audio input
    // while the recording permission is missing (no microphone is opened).
    virtual Lobby::LobbyVoiceOptions RoomEntryOptions() const = 0;
    // A create or join committed for the local user with these options' input.
    virtual void RecordRoomEntry(const Lobby::PlayerId& localUser, const std::string& lobbyId,
                                 bool manualAudioInput) = 0;

    virtual Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) = 0;
    // Synchronous and never fails.
    virtual void Unbind() = 0;
    virtual Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) = 0;
    virtual Platform::Async::Task<void> ResumeAfterOverlayAsync() = 0;
    virtual Platform::Async::Task<void> OnAudioDeviceChangedAsync() = 0;

    // An online match starts: the microphone is made sure to be muted, then
    // in a versus match the other team (by the roster's join orders) is
    // receive-muted. True when the team mute was applied.
    virtual Platform::Async::Task<bool> BeginMatchAsync(Lobby::PlayerId localUser, RosterProvider roster) = 0;
};

}  // namespace Hobnook::Net::Session
