#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Kitchen {

// The state of a multi-round (day) series, kept across scene loads for the
// run only. A series is active while it has more than one round.
class MatchRoundSession {
public:
    static inline std::int32_t TotalRounds = 1;
    static inline std::int32_t NextRoundIndex1Based = 1;

    static bool HasActiveSeries() { return TotalRounds > 1; }
    static bool IsInterimRound(int current, int total);
    static int EffectiveTotalForStart(int sceneTotal);
    static void EnsureSeries(int sceneTotal);
    // The round a start plays; read, not advanced.
    static int ConsumeRoundIndexForStart(int sceneTotal);
    static void AdvanceAfterRoundSummary(int completedRound, int total);
    static void Clear();
    static void ResetStatics() { Clear(); }
};

}  // namespace Hobnook::Gameplay::Kitchen
