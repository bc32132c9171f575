/*
 * Tests the step table and the walk through it with hand-built snapshots, so no scene or player is
 * needed. Small builders make snapshots that differ in one respect: what is held, what lies on the
 * table, or how many deliveries were made. One test checks every row of the table, others cover
 * values outside it and the catch-up walk, and the last checks the snapshot's own matching rules.
 */
#include "gameplay/tutorial/TutorialStepEvaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Step = TutorialStep;
using Role = TutorialCounterRole;
using Tokens = std::vector<std::string>;

// Leaves the table empty and the complete-dish flag false, even when held tokens are given, so a
// snapshot from here cannot finish the merge by its flag.
TutorialWorldSnapshot Holding(const std::string& type, Tokens held = {}) {
    return TutorialWorldSnapshot(type, std::move(held), {}, false, 0, 0);
}
TutorialWorldSnapshot Table(Tokens table) {
    return TutorialWorldSnapshot("", {}, std::move(table), false, 0, 0);
}
// The count is the total so far and the baseline is the total when the tutorial began, so (3, 2)
// is one new delivery and (2, 2) is none.
TutorialWorldSnapshot Delivered(int count, int baseline) {
    return TutorialWorldSnapshot("", {}, {}, false, count, baseline);
}
// The one builder that sets the complete-dish flag, which the Merge row needs.
TutorialWorldSnapshot HoldingCompleteDish() {
    return TutorialWorldSnapshot("plate", {"plate", "bread", "meat_cooked", "cheese_slide"}, {}, true, 0, 0);
}

// The step table: each row's name, guidance, and the snapshot that
// finishes it next to one that looks close but does not.
TEST(TutorialStepEvaluator, EachStepHasItsNameGuidanceAndCompletion) {
    struct Row {
        Step step;
        const char* name;
        Role guidance;
        bool preferFood;
        TutorialWorldSnapshot done;
        // A near miss: the right item in the wrong place, the wrong state of the right item, or
        // one part of the condition absent.
        TutorialWorldSnapshot notDone;
    };
    // PickPlate and PlacePlate use the same two snapshots swapped, which proves that a held plate
    // and a plate on the table are told apart. The two rows that place food on the plate each have
    // a near miss with the food but no plate.
    const Row rows[] = {
        {Step::PickPlate, "pick_plate", Role::Plate, false, Holding("plate"), Table({"plate"})},
        {Step::PlacePlate, "place_plate", Role::Table, false, Table({"plate"}), Holding("plate")},
        {Step::GetMeat, "get_meat", Role::Meat, false, Holding("meat_uncook"), Holding("meat_cooked")},
        {Step::CookMeat, "cook_meat", Role::Stove, false, Holding("meat_cooked"), Holding("meat_uncook")},
        {Step::PlaceMeatOnPlate, "place_meat_on_plate", Role::Table, false, Table({"plate", "meat_cooked"}),
         Table({"meat_cooked"})},
        {Step::GetCheese, "get_cheese", Role::Cheese, false, Holding("cheese"), Holding("cheese_slide")},
        {Step::CutCheese, "cut_cheese", Role::Cutting, false, Holding("cheese_slide"), Holding("cheese")},
        {Step::PlaceCheeseOnPlate, "place_cheese_on_plate", Role::Table, false, Table({"plate", "cheese_slide"}),
         Table({"cheese_slide", "meat_cooked"})},
        {Step::GetBread, "get_bread", Role::Bread, true, Holding("bread"), Table({"bread"})},
        {Step::Merge, "merge", Role::Table, true, HoldingCompleteDish(), Holding("plate", {"plate", "bread"})},
        {Step::Deliver, "deliver", Role::Deliver, false, Delivered(3, 2), Delivered(2, 2)},
        {Step::Completed, "completed", Role::Plate, false, Delivered(9, 0), Delivered(0, 0)},
    };
    // Stops the test at once if a step is added to the evaluator without a row here.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(TutorialStepEvaluator::StepCount));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TutorialStepEvaluator::StepName(row.step), row.name);
        EXPECT_EQ(TutorialStepEvaluator::GuidanceRole(row.step), row.guidance);
        EXPECT_EQ(TutorialStepEvaluator::PreferFoodOnCounterForGuidance(row.step), row.preferFood);
        // Completed is the exception: even nine deliveries over a baseline of zero must not
        // advance it.
        EXPECT_EQ(TutorialStepEvaluator::ShouldAdvance(row.step, row.done), row.step != Step::Completed);
        EXPECT_FALSE(TutorialStepEvaluator::ShouldAdvance(row.step, row.notDone));
        EXPECT_FALSE(TutorialStepEvaluator::ShouldAdvance(row.step, TutorialWorldSnapshot()))
            << "an empty world finishes nothing";
    }
    // The Merge row above covers only the held dish, so the second way to finish that step is
    // checked separately.
    EXPECT_TRUE(TutorialStepEvaluator::ShouldAdvance(Step::Merge, Delivered(1, 0)))
        << "a dish delivered from the table also finishes the merge";
}

TEST(TutorialStepEvaluator, OutOfRangeStepsAreUnknownPointAtThePlateAndNeverAdvance) {
    // 12 is the first value past the table and -1 the last one before it, so both edges of the
    // range check are hit.
    for (int value : {12, -1, -3, 1000}) {
        const auto step = static_cast<Step>(value);
        EXPECT_EQ(TutorialStepEvaluator::StepName(step), "unknown") << value;
        EXPECT_EQ(TutorialStepEvaluator::GuidanceRole(step), Role::Plate) << value;
        // Holding a plate would finish PickPlate, so an out-of-range value wrongly mapped to the
        // first row would show up here.
        EXPECT_FALSE(TutorialStepEvaluator::ShouldAdvance(step, Holding("plate"))) << value;
    }
    EXPECT_EQ(TutorialStepEvaluator::Next(Step::Deliver), Step::Completed);
    EXPECT_EQ(TutorialStepEvaluator::Next(Step::Completed), Step::Completed);
    EXPECT_EQ(TutorialStepEvaluator::Evaluate(Step::Completed, Delivered(5, 0)), Step::Completed);
    EXPECT_EQ(TutorialStepEvaluator::Evaluate(Step::GetMeat, Holding("meat_uncook")), Step::CookMeat);
}

TEST(TutorialStepEvaluator, CatchUpWalksConsecutiveFinishedStepsAndNeverSkipsOne) {
    struct Case {
        const char* label;
        Step from;
        TutorialWorldSnapshot snap;
        Step expected;
    };
    // The walk has to stop for the right reason in each case. In the cooked meat case, the held
    // meat finishes CookMeat, the plated meat on the table finishes PlaceMeatOnPlate, and
    // GetCheese stops the walk because no cheese is held. In the last case a delivery would
    // satisfy Merge and Deliver, but PickPlate is not finished, so nothing moves.
    const Case cases[] = {
        {"holding a plate on an empty table", Step::PickPlate, Holding("plate"), Step::PlacePlate},
        {"a slice does not pass the whole cheese", Step::GetCheese, Holding("cheese_slide"), Step::GetCheese},
        {"a delivery finishes merge and deliver", Step::Merge, Delivered(1, 0), Step::Completed},
        {"deliver waits for a delivery above the baseline", Step::Deliver, Delivered(4, 4), Step::Deliver},
        {"deliver with one above the baseline", Step::Deliver, Delivered(5, 4), Step::Completed},
        {"completed stays", Step::Completed, Holding("plate"), Step::Completed},
        {"cooked meat while the plated meat is on the table", Step::CookMeat,
         TutorialWorldSnapshot("meat_cooked", {}, {"plate", "meat_cooked"}, false, 0, 0), Step::GetCheese},
        {"a later step's condition alone moves nothing", Step::PickPlate, Delivered(1, 0), Step::PickPlate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialStepEvaluator::EvaluateCatchUp(c.from, c.snap), c.expected) << c.label;
    }
    // Runs from every step, Completed included, to show that no condition is met by default
    // values.
    for (int value = 0; value < TutorialStepEvaluator::StepCount; ++value) {
        const auto step = static_cast<Step>(value);
        EXPECT_EQ(TutorialStepEvaluator::EvaluateCatchUp(step, TutorialWorldSnapshot()), step)
            << "an empty snapshot keeps step " << value;
    }
}

TEST(TutorialWorldSnapshot, HoldingAndTableTestsAreExactAndIgnoreEmptyNames) {
    // The held type has a capital letter and the table tokens do not, so one snapshot can show
    // both a match and a mismatch.
    const TutorialWorldSnapshot snap("Plate", {}, {"plate", "meat_cooked"}, false, 0, 0);
    EXPECT_FALSE(snap.IsHolding("plate")) << "ordinal: case counts";
    EXPECT_TRUE(snap.IsHolding("Plate"));
    EXPECT_FALSE(snap.IsHolding(""));
    EXPECT_TRUE(snap.TableHasPlate());
    EXPECT_TRUE(snap.TableHas("meat_cooked"));
    EXPECT_FALSE(snap.TableHas(""));
    // A default snapshot may hold an empty type name, so asking for "" must not count as a match.
    EXPECT_FALSE(TutorialWorldSnapshot().IsHolding("")) << "nothing held is not an empty type held";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
