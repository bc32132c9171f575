/*
 * Decides which tutorial step follows from a snapshot of the world, using one table row per step
 * for its name, completion test and guidance counter. RowOf guards access to the table, so a step
 * value outside it gets a fallback answer instead of a bad read. ShouldAdvance asks a single row,
 * Evaluate moves one step at most, and EvaluateCatchUp repeats the question until a row says no.
 * No state is kept between calls; the caller holds the current step.
 */
#include "gameplay/tutorial/TutorialStepEvaluator.h"

#include <cstdint>

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Snap = TutorialWorldSnapshot;

// One row of the step table.
struct StepRow {
    std::string_view name;
    // The lambdas in the table capture nothing, which is what lets them convert to a plain
    // function pointer.
    bool (*completedBy)(const Snap& snap);
    TutorialCounterRole guidance;
};

// Rows are found by the numeric value of TutorialStep, so their order must match the enum. A row
// too few would still compile and leave a null completedBy at the end, which ShouldAdvance would
// then call.
const StepRow Rows[TutorialStepEvaluator::StepCount] = {
    {"pick_plate", [](const Snap& s) { return s.IsHolding("plate"); }, TutorialCounterRole::Plate},
    {"place_plate", [](const Snap& s) { return s.TableHasPlate(); }, TutorialCounterRole::Table},
    {"get_meat", [](const Snap& s) { return s.IsHolding("meat_uncook"); }, TutorialCounterRole::Meat},
    {"cook_meat", [](const Snap& s) { return s.IsHolding("meat_cooked"); }, TutorialCounterRole::Stove},
    {"place_meat_on_plate", [](const Snap& s) { return s.TableHasPlate() && s.TableHas("meat_cooked"); },
     TutorialCounterRole::Table},
    {"get_cheese", [](const Snap& s) { return s.IsHolding("cheese"); }, TutorialCounterRole::Cheese},
    {"cut_cheese", [](const Snap& s) { return s.IsHolding("cheese_slide"); }, TutorialCounterRole::Cutting},
    {"place_cheese_on_plate", [](const Snap& s) { return s.TableHasPlate() && s.TableHas("cheese_slide"); },
     TutorialCounterRole::Table},
    {"get_bread", [](const Snap& s) { return s.IsHolding("bread"); }, TutorialCounterRole::Bread},
    // The dish may be delivered straight from the table, so a delivery also finishes the merge.
    {"merge", [](const Snap& s) { return s.IsHoldingCompleteBurger() || s.HasNewDelivery(); },
     TutorialCounterRole::Table},
    {"deliver", [](const Snap& s) { return s.HasNewDelivery(); }, TutorialCounterRole::Deliver},
    {"completed", [](const Snap&) { return false; }, TutorialCounterRole::Plate},
};

const StepRow* RowOf(TutorialStep step) {
    const auto index = static_cast<std::int32_t>(step);
    // The index is signed, so a cast value such as -1 is caught by the first test and 12 by the
    // second.
    if (index < 0 || index >= TutorialStepEvaluator::StepCount) {
        return nullptr;
    }
    return &Rows[index];
}

}  // namespace

std::string_view TutorialStepEvaluator::StepName(TutorialStep step) {
    const StepRow* row = RowOf(step);
    return row != nullptr ? row->name : UnknownStepName;
}

TutorialStep TutorialStepEvaluator::Next(TutorialStep step) {
    const auto index = static_cast<std::int32_t>(step);
    // Values past Completed also become Completed, so the result never runs off the upper end.
    return index < static_cast<std::int32_t>(TutorialStep::Completed) ? static_cast<TutorialStep>(index + 1)
                                                                        : TutorialStep::Completed;
}

bool TutorialStepEvaluator::ShouldAdvance(TutorialStep step, const TutorialWorldSnapshot& snap) {
    const StepRow* row = RowOf(step);
    return row != nullptr && row->completedBy(snap);
}

TutorialStep TutorialStepEvaluator::Evaluate(TutorialStep current, const TutorialWorldSnapshot& snap) {
    if (current == TutorialStep::Completed) {
        return TutorialStep::Completed;
    }
    return ShouldAdvance(current, snap) ? Next(current) : current;
}

// From PlacePlate with a plate and cooked meat on the table and empty hands, the plate finishes
// PlacePlate, then GetMeat fails because no raw meat is held, so the result is GetMeat.
TutorialStep TutorialStepEvaluator::EvaluateCatchUp(TutorialStep current, const TutorialWorldSnapshot& snap) {
    // Each pass moves forward one row, so StepCount passes are enough from any step in the table.
    for (int pass = 0; pass < StepCount; ++pass) {
        // A value outside the table stops here as well and is returned unchanged.
        if (current == TutorialStep::Completed || !ShouldAdvance(current, snap)) {
            break;
        }
        if (current == TutorialStep::Deliver) {
            return TutorialStep::Completed;
        }
        current = Next(current);
    }
    return current;
}

TutorialCounterRole TutorialStepEvaluator::GuidanceRole(TutorialStep step) {
    const StepRow* row = RowOf(step);
    return row != nullptr ? row->guidance : TutorialCounterRole::Plate;
}

bool TutorialStepEvaluator::PreferFoodOnCounterForGuidance(TutorialStep step) {
    return step == TutorialStep::GetBread || step == TutorialStep::Merge;
}

}  // namespace Hobnook::Gameplay::Tutorial
