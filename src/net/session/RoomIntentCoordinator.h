#pragma once

#include <string>

namespace Hobnook::Net::Session {

// The orchestrator's own room flow: a room it hosts or joins through its own
// lobby, apart from the product session's room behind the lobby screen.
// Nothing in this build starts one (no menu road makes it host or join), so
// the orchestrator's room members answer "no room"; a room flow, or a test,
// installs one with SessionOrchestrator::UseRoom.
class RoomIntentCoordinator {
public:
    virtual ~RoomIntentCoordinator() = default;

    // Its lobby has a current lobby id.
    virtual bool HasActiveLobby() const = 0;
    // The room id the flow holds; empty when none.
    virtual std::string RoomId() const = 0;
    // The room's code attribute, or empty.
    virtual std::string RoomCode() const = 0;
    virtual bool IsLocalReady() const = 0;
    // The room's mode is single play.
    virtual bool IsSingleplay() const = 0;
    // Forgets the remembered room id, resets the room state and leaves the lobby.
    virtual void Leave() = 0;
    // Back in the lobby after a match: the host of a started match runs the
    // return-to-lobby flow; then the local member is not ready and the match
    // cycle starts over.
    virtual void ReenterLobby() = 0;
};

}  // namespace Hobnook::Net::Session
