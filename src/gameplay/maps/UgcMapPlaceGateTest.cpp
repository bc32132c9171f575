/*
 * Runs EvaluatePlace over a table of named cases and compares the flag, the reason and the exact
 * message, so a change of wording in the gate fails here as well. Rows that break several rules at
 * once fix the order of the checks. A short second test covers the count comparison and the Ok
 * decision.
 */
#include "gameplay/maps/UgcMapPlaceGate.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

using Reason = UgcMapPlaceGate::RejectReason;

TEST(UgcMapPlaceGate, FirstRejectionWins) {
    struct Case {
        const char* name;
        bool readOnly;
        bool selection;
        bool unlimited;
        int placed;
        int maxCount;
        const char* type;
        bool floor;
        int stack;
        int maxStack;
        bool occupied;
        Reason reason;
        const char* message;
    };
    // In the first row read-only, the missing selection, the count of 9 against 1 and the occupied
    // cell would each reject, and ReadOnly must win; the second row drops read-only and
    // NoSelection comes next. The first floor row has the occupied flag set and still passes. The
    // last row has a full stack of 1 but a non-floor object, so CellOccupied is expected.
    const Case cases[] = {
        {"read-only before no selection", true, false, false, 9, 1, "Stove", false, 0, 1, true, Reason::ReadOnly,
         "Preview mode \u2014 cannot place"},
        {"no selection", false, false, false, 9, 1, "Stove", false, 0, 1, true, Reason::NoSelection, "No selection"},
        {"limit reached", false, true, false, 1, 1, "Deliver", false, 0, 1, false, Reason::MaxCount,
         "Max count reached for Deliver (1)"},
        {"maximum 0 rejects the first", false, true, false, 0, 0, "Stove", false, 0, 1, false, Reason::MaxCount,
         "Max count reached for Stove (0)"},
        {"negative maximum is 0", false, true, false, 0, -3, "", false, 0, 1, false, Reason::MaxCount,
         "Max count reached for object (0)"},
        {"unlimited ignores the count", false, true, true, 900, 0, "Base", false, 0, 1, false, Reason::None, ""},
        {"below the limit", false, true, false, 3, 4, "spawn_flag", false, 0, 1, false, Reason::None, ""},
        {"floor on an empty cell", false, true, false, 0, 50, "floor_inside", true, 0, 1, true, Reason::None, ""},
        {"floor stack full", false, true, false, 0, 50, "floor_inside", true, 1, 1, false, Reason::FloorStackFull,
         "Floor stack full on cell"},
        {"stack limit 0 acts as 1", false, true, false, 0, 50, "floor_inside", true, 0, 0, false, Reason::None, ""},
        {"stack limit 0 still full at 1", false, true, false, 0, 50, "floor_inside", true, 1, 0, false,
         Reason::FloorStackFull, "Floor stack full on cell"},
        {"cell occupied", false, true, false, 0, 50, "Stove", false, 1, 1, true, Reason::CellOccupied,
         "Cell occupied"},
    };
    for (const Case& c : cases) {
        const UgcMapPlaceGate::Decision d = UgcMapPlaceGate::EvaluatePlace(
            c.readOnly, c.selection, c.unlimited, c.placed, c.maxCount, c.type, c.floor, c.stack, c.maxStack,
            c.occupied);
        // Reason None marks an allowed placement, so the rows need no separate flag for it.
        EXPECT_EQ(d.Allowed, c.reason == Reason::None) << c.name;
        EXPECT_EQ(d.Reason, c.reason) << c.name;
        EXPECT_EQ(d.Message, c.message) << c.name;
    }
}

TEST(UgcMapPlaceGate, DraftUnchangedComparesCounts) {
    EXPECT_TRUE(UgcMapPlaceGate::DraftUnchanged(12, 12));
    // Just the number of objects is compared, so 12 against 11 is a change.
    EXPECT_FALSE(UgcMapPlaceGate::DraftUnchanged(12, 11));
    const UgcMapPlaceGate::Decision ok = UgcMapPlaceGate::Decision::Ok();
    EXPECT_TRUE(ok.Allowed);
    EXPECT_TRUE(ok.Message.empty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
