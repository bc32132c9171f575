#pragma once

#include <string>
#include <utility>
#include <vector>

#include "net/lobby/GameMode.h"
#include "net/lobby/LobbySignal.h"
#include "net/lobby/RosterMember.h"
#include "platform/async/Task.h"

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
    // The room's mode, which sets how many seats the lobby shows.
    virtual Lobby::GameMode Mode() const = 0;
    // The room's roster as the flow last saw it.
    virtual std::vector<Lobby::RosterMember> Roster() const = 0;

    using Attributes = std::vector<std::pair<std::string, std::string>>;
    // A room attribute of its lobby as it reads now; empty when absent. A
    // flow that keeps no attributes reads none.
    virtual std::string Attribute(const std::string& key) const {
        (void)key;
        return {};
    }
    // Writes the attributes in one update through its lobby; false at once
    // without a lobby or a valid local member, and when the write failed.
    // A flow that keeps no attributes writes nothing.
    virtual Platform::Async::Task<bool> WriteAttributesAsync(Attributes attributes) {
        (void)attributes;
        return Platform::Async::FromResult(false);
    }

    // Raised when the room's state, its roster included, changed.
    Lobby::LobbySignal<> RoomUpdated;
};

}  // namespace Hobnook::Net::Session
