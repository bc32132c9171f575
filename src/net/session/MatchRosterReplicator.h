#pragma once

#include <vector>

#include "net/lobby/RosterMember.h"
#include "net/session/RosterMemberCodec.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/SyncList.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Net::Session {

// Carries the match's roster from the host to every client as a
// synchronised list. The host publishes it when its match server starts;
// a client reads the last roster that arrived. Lives on its own networked
// object made from the template it registers.
class MatchRosterReplicator : public Platform::Netcode::NetworkBehaviour {
public:
    static constexpr const char* TemplateName = "SessionRoster";

    // Lets the manager make the roster object on clients (once per manager).
    static void RegisterTemplate(Platform::Netcode::NetworkManager& manager);
    // The replicator of the object this peer sees (the server's on the
    // server, else the client's); none when no roster object is spawned.
    static MatchRosterReplicator* Find(const Platform::Netcode::NetworkManager& manager);

    // Server only: replaces the whole roster; false off the server.
    bool Publish(const std::vector<Lobby::RosterMember>& roster);
    std::vector<Lobby::RosterMember> Rows() const { return _members.ToVector(); }

private:
    Platform::Netcode::SyncList<Lobby::RosterMember> _members{this};
};

}  // namespace Hobnook::Net::Session
