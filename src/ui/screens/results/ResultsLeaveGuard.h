#pragma once

#include <cstdint>

namespace HN::UI::Screens {

// The one leave from the results that may run at a time: Next on either
// results screen, the co-op screen's bonus advertisement and the round
// summary's Next all take it. The generation tells a run whether the guard
// was reset (a new results scene) while it waited, so that a stale run's
// End never frees the guard of a newer one. Main thread only.
class ResultsLeaveGuard {
public:
    // False, changing nothing, while a leave runs; else takes the guard.
    static bool TryBegin();
    // Frees the guard only when generation is still the current one.
    static void End(std::int32_t generation);
    // No leave in flight and a new generation.
    static void Reset();
    static std::int32_t Generation() { return _generation; }
    static bool IsInFlight() { return _inFlight; }

private:
    static inline bool _inFlight = false;
    static inline std::int32_t _generation = 0;
};

}  // namespace HN::UI::Screens
