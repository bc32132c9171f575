/*
 * Checks the HUD's stateless text and number rules against fixed values, then two small stateful
 * helpers. The match end gate is driven frame by frame from tables, where each row gives the
 * inputs and the expected outputs. The slot map is checked through the order of its keys after
 * removals and reuse.
 */
#include "gameplay/presentation/hud/HudRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gameplay/kitchen/RecipeEntry.h"
#include "gameplay/presentation/hud/HudMatchEndGate.h"
#include "gameplay/presentation/hud/TicketSlotMap.h"

namespace Hobnook::Gameplay::HUD {
namespace {

TEST(HudRules, ClockRoundsUpAndNeverGoesNegative) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 61.2 and 0.2 show the rounding up, while 59 and 60 are whole and stay as they are, with 60
    // carrying into the minutes. Negative values and NaN both end at 00:00.
    const Case cases[] = {{61.2f, "01:02"},
                          {0.2f, "00:01"},
                          {0.0f, "00:00"},
                          {-3.0f, "00:00"},
                          {59.0f, "00:59"},
                          {60.0f, "01:00"},
                          {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HudRules::ClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST(HudRules, ScoreClosesAnEighthOfTheGapThenSingleSteps) {
    std::vector<int> shown;
    int value = 0;
    // The limit of 200 frames ends the loop even if the value never reaches 100; the check on the
    // last element then fails.
    for (int frame = 0; frame < 200 && value != 100; ++frame) {
        value = HudRules::NextShownScore(value, 100);
        shown.push_back(value);
    }
    ASSERT_GE(shown.size(), 3u);
    // The gaps are 100, 88 and 77, and whole division by 8 gives steps of 12, 11 and 9.
    EXPECT_EQ(shown[0], 12);
    EXPECT_EQ(shown[1], 23);
    EXPECT_EQ(shown[2], 32);
    EXPECT_EQ(shown.back(), 100);
    // The last 15 points go one per frame.
    EXPECT_EQ(shown[shown.size() - 2], 99);
    // A falling score uses the same rule: a gap of 5 divides to 0, is raised to 1, and 10 becomes
    // 9.
    EXPECT_EQ(HudRules::NextShownScore(10, 5), 9);
    EXPECT_EQ(HudRules::NextShownScore(7, 7), 7);
}

TEST(HudRules, ScoreTintGreenForGainRedForLossNoneAtRest) {
    const auto gain = HudRules::ScoreTint(1.0f);
    ASSERT_TRUE(gain.has_value());
    EXPECT_EQ(*gain, (Platform::Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    const auto loss = HudRules::ScoreTint(-0.5f);
    ASSERT_TRUE(loss.has_value());
    EXPECT_EQ(*loss, (Platform::Engine::Color{1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(HudRules::ScoreTint(0.0f).has_value());
    // A full flash fades in half a second.
    EXPECT_FLOAT_EQ(HudRules::DecayScoreFlash(1.0f, 0.25f), 0.5f);
    // The step is 1.2, which would carry -1 past zero to 0.2, so the result must stop at 0.
    EXPECT_FLOAT_EQ(HudRules::DecayScoreFlash(-1.0f, 0.6f), 0.0f);
}

TEST(HudRules, EndTextStarsAndForcedOutMessage) {
    EXPECT_EQ(HudRules::EndText(0, 0), "MATCH OVER\nScore: 0\n\u2606\u2606\u2606");
    EXPECT_EQ(HudRules::EndText(120, 3), "MATCH OVER\nScore: 120\n\u2605\u2605\u2605");
    EXPECT_EQ(HudRules::EndText(40, 1), "MATCH OVER\nScore: 40\n\u2605\u2606\u2606");
    EXPECT_EQ(HudRules::ForcedOutText(""), "Connection lost");
    EXPECT_EQ(HudRules::ForcedOutText("You were removed from the lobby"), "You were removed from the lobby");
}

TEST(HudRules, TicketTitleCountsIngredientsWithoutPlates) {
    Kitchen::RecipeEntry recipe;
    recipe.output = "X";
    recipe.ingredients = {"A", "B", "B", "plate"};
    EXPECT_EQ(HudRules::TicketTitle("X", &recipe), "X  (A, B x2)");
    // The list is not empty, so the brackets are written although the plate is skipped. With no
    // ingredients at all, the title is the bare output.
    recipe.ingredients = {"plate"};
    EXPECT_EQ(HudRules::TicketTitle("X", &recipe), "X  ()");
    recipe.ingredients.clear();
    EXPECT_EQ(HudRules::TicketTitle("X", &recipe), "X");
    EXPECT_EQ(HudRules::TicketTitle("X", nullptr), "X");
}

// One row per frame: services present, match active, playback; and what
// the frame must do.
struct GateRow {
    bool services;
    bool active;
    bool playback;
    bool started;
    bool handle;
    bool suppressed;
    bool show;
};

// One gate lives through all the rows, so each row's result depends on the rows before it, and
// every call starts with a new gate. EXPECT lets the later frames run after a mismatch, and the
// name and frame number point to the row.
void RunGate(const char* name, const std::vector<GateRow>& rows) {
    HudMatchEndGate gate;
    int frame = 0;
    for (const GateRow& row : rows) {
        const HudMatchEndGate::Frame result = gate.Step(row.services, row.active, row.playback);
        EXPECT_EQ(result.matchStarted, row.started) << name << " frame " << frame;
        EXPECT_EQ(result.handleEnd, row.handle) << name << " frame " << frame;
        EXPECT_EQ(result.endSuppressed, row.suppressed) << name << " frame " << frame;
        EXPECT_EQ(result.showEndPanel, row.show) << name << " frame " << frame;
        ++frame;
    }
}

TEST(HudMatchEndGate, EndOfMatchTable) {
    // The start and the end are each reported for one frame, on the change of the active input,
    // while the panel stays up afterwards.
    RunGate("one match", {{true, true, false, true, false, false, false},
                          {true, true, false, false, false, false, false},
                          {true, false, false, false, true, false, true},
                          {true, false, false, false, false, false, true}});
    // An end during playback is reported as suppressed for one frame, without the panel. Playback
    // stopping in the last row must not bring the end handling back.
    RunGate("replay: no end handling, panel from the next frame",
            {{true, true, true, true, false, false, false},
             {true, false, true, false, false, true, false},
             {true, false, true, false, false, false, true},
             {true, false, false, false, false, false, true}});
    // The gate never saw an active match, so an inactive one is not an end.
    RunGate("created after the end: never", {{true, false, false, false, false, false, false},
                                             {true, false, false, false, false, false, false}});
    // The second start takes the panel down and arms the gate for another end.
    RunGate("two matches: two ends", {{true, true, false, true, false, false, false},
                                      {true, false, false, false, true, false, true},
                                      {true, true, false, true, false, false, false},
                                      {true, false, false, false, true, false, true}});
    // With services missing, the inactive input must not be taken for an end, nor may the gate
    // forget that a match was running. The end is therefore handled in the fourth row, when the
    // services are back.
    RunGate("a service missing at the end: one end on its return",
            {{true, true, false, true, false, false, false},
             {false, false, false, false, false, false, false},
             {false, false, false, false, false, false, false},
             {true, false, false, false, true, false, true},
             {true, false, false, false, false, false, true}});
}

TEST(TicketSlotMap, EnumeratesInInsertionOrderReusingTheLastFreedSlotFirst) {
    TicketSlotMap map;
    // The values are null throughout, since the key order is all that matters here.
    map.Set(10, nullptr);
    map.Set(11, nullptr);
    map.Set(12, nullptr);
    map.Set(13, nullptr);
    // 11 is freed first and 13 last, so the next key takes 13's slot and the one after takes 11's.
    // Keys follow the slots, which is why 21 comes before 12 although it was added later.
    map.Remove(11);
    map.Remove(13);
    map.Set(20, nullptr);  // takes 13's slot
    map.Set(21, nullptr);  // takes 11's slot
    map.Set(22, nullptr);
    EXPECT_EQ(map.Keys(), (std::vector<int>{10, 21, 12, 20, 22}));
    map.Set(12, nullptr);  // an overwrite keeps its place
    EXPECT_EQ(map.Keys(), (std::vector<int>{10, 21, 12, 20, 22}));
    EXPECT_EQ(map.Count(), 5);
    // Removing a key that is not in the map reports false.
    EXPECT_FALSE(map.Remove(99));
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
