/*
 * Merges roster, snapshots and first samples into one ordered list of ghosts, then picks the peer
 * for the camera from that list. Build first settles the order of the peers, each taken once, and
 * only then looks up pose, character and host mark for each. The seed order matters to
 * ResolveCameraPeer, whose fallbacks take the first match.
 */
#include "gameplay/replay/ReplayGhostPlan.h"

#include <algorithm>
#include <set>

namespace Hobnook::Gameplay::Replay {

std::vector<ReplayGhostPlan::GhostSeed> ReplayGhostPlan::Build(const std::vector<ReplayPlayerRosterEntry>& roster,
                                                               const std::vector<ReplayPlayerSnapshot>& snapshots,
                                                               const std::map<int, FirstSample>& firstSamples) {
    std::vector<int> order;
    std::set<int> taken;
    // The insert succeeds only for a peer not seen before, so a peer in several sources keeps its
    // earliest place.
    const auto take = [&](int peer) {
        if (taken.insert(peer).second) {
            order.push_back(peer);
        }
    };

    // The map below points into this sorted copy, so it must stay alive and unchanged until the
    // seeds are built. The stable sort keeps full ties in roster order.
    std::vector<ReplayPlayerRosterEntry> byJoin = roster;
    std::stable_sort(byJoin.begin(), byJoin.end(), [](const auto& a, const auto& b) {
        return a.JoinOrder != b.JoinOrder ? a.JoinOrder < b.JoinOrder : a.PeerId < b.PeerId;
    });
    std::map<int, const ReplayPlayerRosterEntry*> rosterOf;
    for (const ReplayPlayerRosterEntry& entry : byJoin) {
        // For a repeated peer the last entry in sorted order supplies the character and host mark,
        // while the first one sets its place.
        rosterOf[entry.PeerId] = &entry;
        take(entry.PeerId);
    }
    std::map<int, const ReplayPlayerSnapshot*> snapshotOf;
    for (const ReplayPlayerSnapshot& snapshot : snapshots) {
        snapshotOf[snapshot.PeerId] = &snapshot;
        take(snapshot.PeerId);
    }
    // A map walks its keys in ascending order.
    for (const auto& [peer, sample] : firstSamples) {
        take(peer);
    }

    std::vector<GhostSeed> seeds;
    seeds.reserve(order.size());
    for (const int peer : order) {
        ReplayVec3 position;
        float yaw = 0.0f;
        // The snapshot wins even when a sample exists too; with neither, the defaults above stand.
        if (const auto snapshot = snapshotOf.find(peer); snapshot != snapshotOf.end()) {
            position = snapshot->second->Position;
            yaw = snapshot->second->Yaw;
        } else if (const auto sample = firstSamples.find(peer); sample != firstSamples.end()) {
            position = sample->second.Position;
            yaw = sample->second.Yaw;
        }
        const auto entry = rosterOf.find(peer);
        const bool listed = entry != rosterOf.end();
        seeds.emplace_back(peer, position, yaw, listed ? entry->second->CharacterId : std::string(),
                           listed && entry->second->IsHost);
    }
    return seeds;
}

int ReplayGhostPlan::ResolveCameraPeer(int hostPeerId, const std::vector<GhostSeed>& seeds) {
    if (seeds.empty()) {
        return -1;
    }
    // A matching id is enough, marked as host or not.
    for (const GhostSeed& seed : seeds) {
        if (seed.PeerId == hostPeerId) {
            return hostPeerId;
        }
    }
    for (const GhostSeed& seed : seeds) {
        if (seed.IsHost) {
            return seed.PeerId;
        }
    }
    return seeds.front().PeerId;
}

}  // namespace Hobnook::Gameplay::Replay
