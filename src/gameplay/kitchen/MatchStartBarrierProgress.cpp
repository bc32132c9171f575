/*
 * Decides when a match may start, from a set of expected members that can shrink but never grow.
 * Each Advance call first checks the room, then applies any confirmed departure, then tests
 * whether all remaining members have been connected and loaded for long enough. Time comes in
 * through now, which must not be negative or run backwards, as -1 marks a clock that is not
 * running.
 */
#include "gameplay/kitchen/MatchStartBarrierProgress.h"

namespace Hobnook::Gameplay::Kitchen {

MatchStartBarrierProgress::MatchStartBarrierProgress(const std::vector<std::string>& memberIds) {
    for (const std::string& id : memberIds) {
        if (!id.empty()) {
            _expectedMemberIds.insert(id);
        }
    }
}

MatchStartBarrierTransition MatchStartBarrierProgress::Advance(
    bool liveRoom, const std::optional<std::vector<std::string>>& observedIds,
    const std::vector<std::string>& connectedIds, const std::vector<std::string>& loadedIds, float now,
    float shrinkConfirmationSeconds, float settleSeconds) {
    if (!liveRoom) {
        return MatchStartBarrierTransition::AbortLobbyLost;
    }
    // The roster is updated before the counts, so a confirmed departure stops holding up the start
    // within this same call.
    ObserveAuthoritativeProductRoster(observedIds, now, shrinkConfirmationSeconds);
    if (_expectedMemberIds.empty()) {
        return MatchStartBarrierTransition::AbortNoParticipants;
    }
    const bool settled = ObserveReadiness(CountExpected(connectedIds), CountExpected(loadedIds), now, settleSeconds);
    return settled ? MatchStartBarrierTransition::Activate : MatchStartBarrierTransition::Waiting;
}

bool MatchStartBarrierProgress::ObserveReadiness(int connectedCount, int loadedCount, float now,
                                                 float settleSeconds) {
    const int expected = ExpectedPeers();
    // Any drop below the expected count restarts the settle time from zero. Ready at 5 with a
    // settle time of 2 passes at 7, but a dip at 6 starts the wait again.
    if (loadedCount < expected || expected < 1 || connectedCount < expected) {
        _readySince = -1.0f;
        return false;
    }
    if (_readySince < 0.0f) {
        _readySince = now;
    }
    return now - _readySince >= settleSeconds;
}

bool MatchStartBarrierProgress::ObserveAuthoritativeProductRoster(
    const std::optional<std::vector<std::string>>& observedIds, float now, float shrinkConfirmationSeconds) {
    // A missing observation is no evidence that someone left, so a pending shrink and its clock
    // stay as they are.
    if (!observedIds || _expectedMemberIds.empty()) {
        return false;
    }
    std::set<std::string> observed;
    for (const std::string& id : *observedIds) {
        if (!id.empty()) {
            observed.insert(id);
        }
    }
    std::vector<std::string> remaining;
    for (const std::string& id : _expectedMemberIds) {
        if (observed.count(id) != 0) {
            remaining.push_back(id);
        }
    }
    // Everyone expected is present, so an earlier absence was temporary. Ids seen in the room but
    // not expected are ignored.
    if (remaining.size() == _expectedMemberIds.size()) {
        ClearPendingShrink();
        return false;
    }
    std::string signature;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        signature += (i == 0 ? "" : "\n") + remaining[i];
    }
    // The set keeps ids sorted, so the same members always give the same signature. The flag is
    // needed because an empty remainder has an empty signature, like no pending shrink. A
    // different remainder restarts the clock.
    if (!_hasPendingReducedRoster || signature != _pendingReducedRosterSignature) {
        _hasPendingReducedRoster = true;
        _pendingReducedRosterSignature = signature;
        _pendingReducedRosterSince = now;
        return false;
    }
    // With a, b and c expected and a confirmation time of 3, c missing from time 10 is still
    // awaited at 12 and dropped at 13.
    if (now - _pendingReducedRosterSince < shrinkConfirmationSeconds) {
        return false;
    }
    _expectedMemberIds = std::set<std::string>(remaining.begin(), remaining.end());
    ClearPendingShrink();
    // The member set has changed, so readiness must settle again from the start.
    _readySince = -1.0f;
    return true;
}

int MatchStartBarrierProgress::CountExpected(const std::vector<std::string>& ids) const {
    // Collecting into a set counts a repeated id once, so duplicates cannot stand in for an absent
    // member.
    std::set<std::string> counted;
    for (const std::string& id : ids) {
        if (!id.empty() && _expectedMemberIds.count(id) != 0) {
            counted.insert(id);
        }
    }
    return static_cast<int>(counted.size());
}

void MatchStartBarrierProgress::ClearPendingShrink() {
    _pendingReducedRosterSignature.clear();
    _hasPendingReducedRoster = false;
    _pendingReducedRosterSince = -1.0f;
}

}  // namespace Hobnook::Gameplay::Kitchen
