#pragma once

#include <string>

#include "gameplay/replay/ReplayDocument.h"

namespace Hobnook::Gameplay::Replay {

// The three holder references: a counter, a player, or a free spot.
class ReplayHolderRef {
public:
    static ReplayJson Counter(int counterId);
    static ReplayJson Player(int peerId);
    static ReplayJson Free(const ReplayVec3& position);

    // The "kind" text; empty for an absent reference or a missing kind.
    static std::string KindOf(const ReplayJson& reference);
    // False (and -1) unless the kind is "counter" and "counter_id" is an integer.
    static bool TryGetCounterId(const ReplayJson& reference, int& counterId);
    static bool TryGetPeerId(const ReplayJson& reference, int& peerId);
};

}  // namespace Hobnook::Gameplay::Replay
