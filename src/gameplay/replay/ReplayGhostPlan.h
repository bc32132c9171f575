#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"

namespace Hobnook::Gameplay::Replay {

// Which recorded peers get a ghost in playback, in which order, where each
// starts and which one the camera follows.
class ReplayGhostPlan {
public:
    struct GhostSeed {
        int PeerId = 0;
        ReplayVec3 Position;
        float Yaw = 0.0f;
        std::string CharacterId;
        bool IsHost = false;

        GhostSeed() = default;
        GhostSeed(int peerId, ReplayVec3 position, float yaw, std::string characterId, bool isHost)
            : PeerId(peerId), Position(position), Yaw(yaw), CharacterId(std::move(characterId)), IsHost(isHost) {}
        bool operator==(const GhostSeed&) const = default;
    };
    // A peer's first recorded pose.
    struct FirstSample {
        ReplayVec3 Position;
        float Yaw = 0.0f;
    };

    // Roster peers by join order (then peer id), then snapshot-only peers,
    // then sample-only peers in ascending order. A seed starts at the peer's
    // snapshot, else its first sample, else the origin.
    static std::vector<GhostSeed> Build(const std::vector<ReplayPlayerRosterEntry>& roster,
                                        const std::vector<ReplayPlayerSnapshot>& snapshots,
                                        const std::map<int, FirstSample>& firstSamples);
    // The recorded host's peer when a seed has it, else the first seed marked
    // host, else the first seed; -1 without seeds.
    static int ResolveCameraPeer(int hostPeerId, const std::vector<GhostSeed>& seeds);
};

}  // namespace Hobnook::Gameplay::Replay
