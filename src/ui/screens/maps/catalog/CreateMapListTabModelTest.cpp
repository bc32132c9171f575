/*
 * Checks the tab model with a table of presses and one separate case for a missing filter index.
 * Each row runs a press on a starting state, then compares the state's fields and the three
 * display queries with the expected values. The model is pure, so rows share nothing and their
 * order does not matter.
 */
#include "ui/screens/maps/catalog/CreateMapListTabModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace HN::UI::Screens {
namespace {

using Model = CreateMapListTabModel;
using State = CreateMapListTabModel::State;

// Rows fill these fields by position, so a field added in the middle shifts the values after it in
// each row. The press text is printed when an expectation fails.
struct Case {
    const char* press;
    State before;
    std::function<State(State)> apply;
    CreateMapListTab tab;
    bool browseTop;
    const char* period;
    int topFilter;
    int myFilter;
    std::array<bool, 4> activeTabs;  // New, Top, Like, My Map
    bool topFiltersShown;
    bool myFiltersShown;
};

// Starting states are built through the model itself. This one is on Local with filter index 2;
// TopMonth is on Browse with browseTop set, index 2 and period "month".
State Draftsed() { return Model::PickMyMapFilter(State{}, 2); }
State TopMonth() { return Model::PickTopFilter(State{}, 2); }

TEST(CreateMapListTabModelTest, EachPressLeadsToItsListAndHighlight) {
    // The rows starting from State{} show a press on the defaults; those from Draftsed and
    // TopMonth show what it resets and what it keeps. Like after TopMonth clears browseTop but
    // keeps "month" and index 2, while My Map after Drafts puts the filter index back from 2 to 0.
    const Case cases[] = {
        {"the screen opens", State{}, [](State s) { return s; }, CreateMapListTab::Browse, false, "today", 0, 0,
         {true, false, false, false}, false, false},
        {"Top Map keeps Today preselected", State{}, [](State s) { return Model::SelectBrowseTab(s, true); },
         CreateMapListTab::Browse, true, "today", 0, 0, {false, true, false, false}, true, false},
        {"a period while New Map switches to Top", State{}, [](State s) { return Model::PickTopFilter(s, 1); },
         CreateMapListTab::Browse, true, "week", 1, 0, {false, true, false, false}, true, false},
        {"My Map after Drafts opens on Owned", Draftsed(),
         [](State s) { return Model::SelectTab(s, CreateMapListTab::MyMaps); }, CreateMapListTab::Owned, false,
         "today", 0, 0, {false, false, false, true}, false, true},
        {"Drafts lists the local drafts", State{}, [](State s) { return Model::PickMyMapFilter(s, 2); },
         CreateMapListTab::Local, false, "today", 0, 2, {false, false, false, true}, false, true},
        {"Created lists the published maps", State{}, [](State s) { return Model::PickMyMapFilter(s, 1); },
         CreateMapListTab::MyMaps, false, "today", 0, 1, {false, false, false, true}, false, true},
        {"Like leaves Top behind", TopMonth(), [](State s) { return Model::SelectTab(s, CreateMapListTab::Liked); },
         CreateMapListTab::Liked, false, "month", 2, 0, {false, false, true, false}, false, false},
        {"New Map after Top keeps the period for the next Top", TopMonth(),
         [](State s) { return Model::SelectBrowseTab(s, false); }, CreateMapListTab::Browse, false, "month", 2, 0,
         {true, false, false, false}, false, false},
        {"a period outside the four changes nothing", State{}, [](State s) { return Model::PickTopFilter(s, 4); },
         CreateMapListTab::Browse, false, "today", 0, 0, {true, false, false, false}, false, false},
    };
    // EXPECT checks carry on after a mismatch, so one run reports the failures of the whole table.
    for (const Case& c : cases) {
        const State after = c.apply(c.before);
        EXPECT_EQ(after.tab, c.tab) << c.press;
        EXPECT_EQ(after.browseTop, c.browseTop) << c.press;
        EXPECT_EQ(after.topPeriod, c.period) << c.press;
        EXPECT_EQ(after.topFilterIndex, c.topFilter) << c.press;
        EXPECT_EQ(after.myFilterIndex, c.myFilter) << c.press;
        EXPECT_EQ(Model::ActiveTabs(after), c.activeTabs) << c.press;
        EXPECT_EQ(Model::ShowsTopFilters(after), c.topFiltersShown) << c.press;
        EXPECT_EQ(Model::ShowsMyMapFilters(after), c.myFiltersShown) << c.press;
    }
}

TEST(CreateMapListTabModelTest, TopWithNoPeriodChosenFallsBackToTheFirstFilter) {
    State state;
    // Set by hand, because PickTopFilter refuses negative indexes and no press leads to -1.
    state.topFilterIndex = -1;
    state.topPeriod = "all";
    const State top = Model::SelectBrowseTab(state, true);
    EXPECT_EQ(top.topFilterIndex, 0);
    EXPECT_EQ(top.topPeriod, "all") << "the period sent stays the one last picked";
}

}  // namespace
}  // namespace HN::UI::Screens
