#pragma once

#include <string_view>

#include "gameplay/tutorial/TutorialStep.h"
#include "gameplay/tutorial/TutorialWorldSnapshot.h"

namespace Hobnook::Gameplay::Tutorial {

// The tutorial's step table and how a snapshot of the world moves through
// it. Pure: no scene, no state.
class TutorialStepEvaluator {
public:
    static constexpr int StepCount = 12;
    static constexpr std::string_view UnknownStepName = "unknown";

    // "pick_plate" ... "completed"; "unknown" outside the table.
    static std::string_view StepName(TutorialStep step);
    // The following step; Completed stays Completed.
    static TutorialStep Next(TutorialStep step);
    // Whether the snapshot completes the step; never for Completed or a value outside the table.
    static bool ShouldAdvance(TutorialStep step, const TutorialWorldSnapshot& snap);
    // One step at most.
    static TutorialStep Evaluate(TutorialStep current, const TutorialWorldSnapshot& snap);
    // Through every consecutive step the snapshot already completes, in
    // order; a later step's condition never skips an earlier step.
    static TutorialStep EvaluateCatchUp(TutorialStep current, const TutorialWorldSnapshot& snap);
    // The counter the arrow points at while the step is current; Plate outside the table.
    static TutorialCounterRole GuidanceRole(TutorialStep step);
    // Steps whose arrow points at the item lying on the counter rather than the counter.
    static bool PreferFoodOnCounterForGuidance(TutorialStep step);
};

}  // namespace Hobnook::Gameplay::Tutorial
