/*
 * Tracks which round of a series comes next, in two static fields shared by all callers. A start
 * calls ConsumeRoundIndexForStart, which first settles the series length; after the summary,
 * AdvanceAfterRoundSummary moves on or clears the series.
 */
#include "gameplay/kitchen/MatchRoundSession.h"

#include <algorithm>

namespace Hobnook::Gameplay::Kitchen {

bool MatchRoundSession::IsInterimRound(int current, int total) {
    return std::max(current, 1) < std::max(total, 1);
}

int MatchRoundSession::EffectiveTotalForStart(int sceneTotal) {
    if (!HasActiveSeries()) {
        return std::max(sceneTotal, 1);
    }
    // A scene can lengthen a running series but never shorten it: with 3 rounds stored, a scene
    // total of 1 still gives 3.
    if (sceneTotal > 1 && TotalRounds < sceneTotal) {
        return sceneTotal;
    }
    return TotalRounds;
}

void MatchRoundSession::EnsureSeries(int sceneTotal) {
    const int total = EffectiveTotalForStart(sceneTotal);
    if (total <= 1) {
        if (!HasActiveSeries()) {
            Clear();
        }
        return;
    }
    // An index already within range is kept, so repeated starts replay the same round.
    if (total == TotalRounds && NextRoundIndex1Based > 0 && total >= NextRoundIndex1Based) {
        return;
    }
    if (HasActiveSeries()) {
        TotalRounds = total;
        if (NextRoundIndex1Based > total) {
            NextRoundIndex1Based = total;
        } else if (NextRoundIndex1Based <= 0) {
            NextRoundIndex1Based = 1;
        }
        return;
    }
    TotalRounds = total;
    NextRoundIndex1Based = 1;
}

int MatchRoundSession::ConsumeRoundIndexForStart(int sceneTotal) {
    EnsureSeries(sceneTotal);
    if (!HasActiveSeries()) {
        return 1;
    }
    return std::clamp(NextRoundIndex1Based, 1, TotalRounds);
}

void MatchRoundSession::AdvanceAfterRoundSummary(int completedRound, int total) {
    int all = std::max(total, 1);
    if (HasActiveSeries()) {
        all = std::max(all, TotalRounds);
    }
    const int completed = std::max(completedRound, 1);
    // Finishing round 2 of 3 stores 3 as next; finishing round 3 clears the series.
    if (completed >= all) {
        Clear();
        return;
    }
    TotalRounds = all;
    NextRoundIndex1Based = completed + 1;
}

void MatchRoundSession::Clear() {
    TotalRounds = 1;
    NextRoundIndex1Based = 1;
}

}  // namespace Hobnook::Gameplay::Kitchen
