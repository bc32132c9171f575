#pragma once

#include <map>

#include "platform/engine/Handle.h"

namespace Hobnook::Gameplay::Kitchen {
class KitchenPlayer;
}

namespace Hobnook::Gameplay::Replay {

// Which player is which recorded peer: a live character's owner client id,
// or, in playback, the peer a ghost character plays. Main thread only.
class ReplayPeerIds {
public:
    using Ghost = Platform::Engine::Handle<Kitchen::KitchenPlayer>;

    // -1 for no player, or one that is neither a ghost nor owned.
    static int Resolve(const Kitchen::KitchenPlayer* player);
    static void RegisterGhost(int peerId, Kitchen::KitchenPlayer* ghost);
    // The ghost playing the peer, while it still exists.
    static bool TryGetGhost(int peerId, Kitchen::KitchenPlayer*& ghost);
    static const std::map<int, Ghost>& Ghosts();
    static void Clear();
    static void ResetStatics() { Clear(); }
};

}  // namespace Hobnook::Gameplay::Replay
