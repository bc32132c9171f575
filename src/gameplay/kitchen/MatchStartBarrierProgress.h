#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/kitchen/MatchStartReadinessPolicy.h"

namespace Hobnook::Gameplay::Kitchen {

// The host's wait for the committed party. It tracks the members still
// expected, lets a member who left the room go only once two roster
// snapshots at least the confirmation time apart agree on it, and asks the
// full quorum to hold without a break for the settle time before the match
// may start. Ids compare ordinally.
class MatchStartBarrierProgress {
public:
    explicit MatchStartBarrierProgress(const std::vector<std::string>& memberIds);

    int ExpectedPeers() const { return static_cast<int>(_expectedMemberIds.size()); }
    const std::set<std::string>& ExpectedMemberIds() const { return _expectedMemberIds; }
    bool HasPendingReducedRoster() const { return _hasPendingReducedRoster; }

    // observedIds: the room's members when a new roster snapshot came in
    // this step, none otherwise.
    MatchStartBarrierTransition Advance(bool liveRoom, const std::optional<std::vector<std::string>>& observedIds,
                                        const std::vector<std::string>& connectedIds,
                                        const std::vector<std::string>& loadedIds, float now,
                                        float shrinkConfirmationSeconds, float settleSeconds);
    // True when the expected set shrank.
    bool ObserveAuthoritativeProductRoster(const std::optional<std::vector<std::string>>& observedIds, float now,
                                           float shrinkConfirmationSeconds);
    int CountExpected(const std::vector<std::string>& ids) const;
    // The quorum-and-settle test on counts alone.
    bool ObserveReadiness(int connectedCount, int loadedCount, float now, float settleSeconds);
    void ClearPendingShrink();

private:
    std::set<std::string> _expectedMemberIds;
    float _readySince = -1.0f;
    bool _hasPendingReducedRoster = false;
    std::string _pendingReducedRosterSignature;
    float _pendingReducedRosterSince = -1.0f;
};

}  // namespace Hobnook::Gameplay::Kitchen
