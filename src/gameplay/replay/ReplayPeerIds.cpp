/*
 * Keeps two process-wide maps, from a ghost's object id to its recorded peer and from the peer
 * back to the ghost. RegisterGhost fills both, and Clear empties both.
 */
#include "gameplay/replay/ReplayPeerIds.h"

#include "gameplay/kitchen/KitchenPlayer.h"
#include "platform/netcode/NetworkConnection.h"

namespace Hobnook::Gameplay::Replay {
namespace {

struct PeerMaps {
    std::map<int, int> peerByObjectId;
    std::map<int, ReplayPeerIds::Ghost> ghostByPeer;
};

PeerMaps& Maps() {
    static PeerMaps maps;
    return maps;
}

}  // namespace

int ReplayPeerIds::Resolve(const Kitchen::KitchenPlayer* player) {
    if (player == nullptr) {
        return -1;
    }
    // The ghost map is asked before the owner. A ghost can be spawned and owned as well, and its
    // owner id would name the peer running the playback, not the recorded one.
    const auto mapped = Maps().peerByObjectId.find(player->ObjectId());
    if (mapped != Maps().peerByObjectId.end()) {
        return mapped->second;
    }
    if (player->IsSpawned() && player->Owner().IsValid()) {
        return player->Owner().ClientId();
    }
    return -1;
}

void ReplayPeerIds::RegisterGhost(int peerId, Kitchen::KitchenPlayer* ghost) {
    if (ghost == nullptr) {
        return;
    }
    Maps().peerByObjectId[ghost->ObjectId()] = peerId;
    Maps().ghostByPeer[peerId] = Ghost(ghost);
}

bool ReplayPeerIds::TryGetGhost(int peerId, Kitchen::KitchenPlayer*& ghost) {
    ghost = nullptr;
    const auto found = Maps().ghostByPeer.find(peerId);
    if (found != Maps().ghostByPeer.end()) {
        // The handle yields null once the character is gone, so a registered peer can still give
        // false.
        ghost = found->second.Get();
    }
    return ghost != nullptr;
}

const std::map<int, ReplayPeerIds::Ghost>& ReplayPeerIds::Ghosts() {
    return Maps().ghostByPeer;
}

void ReplayPeerIds::Clear() {
    Maps().peerByObjectId.clear();
    Maps().ghostByPeer.clear();
}

}  // namespace Hobnook::Gameplay::Replay
