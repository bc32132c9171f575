/*
 * Works out the catalog's next tab and filters from a press. Each transition takes the state by
 * value, changes that copy and returns it, so the caller must store the result. A pick with an
 * index out of range returns the state unchanged. The queries at the end derive button highlights
 * and filter rows from the same state, so nothing extra has to be kept in step.
 */
#include "ui/screens/maps/catalog/CreateMapListTabModel.h"

#include "gameplay/maps/UgcMapListPaging.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Maps::UgcMapListPaging;

CreateMapListTabModel::State CreateMapListTabModel::SelectTab(State state, CreateMapListTab tab) {
    // The My Map button arrives as MyMaps but lands on Owned. The MyMaps list itself is reached
    // through PickMyMapFilter with index 1.
    if (tab == CreateMapListTab::MyMaps) {
        tab = CreateMapListTab::Owned;
        state.myFilterIndex = 0;
    }
    if (tab != CreateMapListTab::Browse) {
        state.browseTop = false;
    }
    state.tab = tab;
    return state;
}

CreateMapListTabModel::State CreateMapListTabModel::SelectBrowseTab(State state, bool top) {
    state.browseTop = top;
    state.tab = CreateMapListTab::Browse;
    // Repairs the highlighted index alone. With index -1 and period "all", the index becomes 0 and
    // the period stays "all".
    if (top && state.topFilterIndex < 0) {
        state.topFilterIndex = 0;
    }
    return state;
}

CreateMapListTabModel::State CreateMapListTabModel::PickTopFilter(State state, int index) {
    // Valid indexes are 0 to 3; 4 changes neither the period nor the tab.
    if (index < 0 || index >= static_cast<int>(TopPeriodKeys.size())) {
        return state;
    }
    state.topFilterIndex = index;
    state.topPeriod = std::string(TopPeriodKeys[static_cast<std::size_t>(index)]);
    state.browseTop = true;
    state.tab = CreateMapListTab::Browse;
    return state;
}

CreateMapListTabModel::State CreateMapListTabModel::PickMyMapFilter(State state, int index) {
    if (index < 0 || index >= static_cast<int>(MyMapFilterLabels.size())) {
        return state;
    }
    state.myFilterIndex = index;
    state.browseTop = false;
    // The filter index decides the list: 2 gives Drafts and so the Local tab.
    switch (UgcMapListPaging::ResolveMyMapSource(index)) {
        case UgcMapListPaging::MyMapSource::Owned:
            state.tab = CreateMapListTab::Owned;
            break;
        case UgcMapListPaging::MyMapSource::Created:
            state.tab = CreateMapListTab::MyMaps;
            break;
        case UgcMapListPaging::MyMapSource::Drafts:
            state.tab = CreateMapListTab::Local;
            break;
    }
    return state;
}

std::array<bool, CreateMapListTabModel::TabButtonCount> CreateMapListTabModel::ActiveTabs(const State& state) {
    const bool browse = state.tab == CreateMapListTab::Browse;
    return {browse && !state.browseTop, browse && state.browseTop, state.tab == CreateMapListTab::Liked,
            ShowsMyMapFilters(state)};
}

bool CreateMapListTabModel::ShowsTopFilters(const State& state) {
    return state.tab == CreateMapListTab::Browse && state.browseTop;
}

bool CreateMapListTabModel::ShowsMyMapFilters(const State& state) {
    return state.tab == CreateMapListTab::Local || state.tab == CreateMapListTab::MyMaps ||
           state.tab == CreateMapListTab::Owned;
}

bool CreateMapListTabModel::IsRemoteTab(CreateMapListTab tab) { return tab != CreateMapListTab::Local; }

}  // namespace HN::UI::Screens
