#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace HN::UI::Screens {

// Where the catalog's list comes from.
enum class CreateMapListTab : std::int32_t { Local = 0, MyMaps = 1, Browse = 2, Liked = 3, Owned = 4 };

// The catalog's tab and filter choice, and what each press makes of it. The
// four tab buttons are New Map, Top Map, Like and My Map; Top Map has four
// period filters, My Map three source filters (Owned, Created, Drafts).
// Plain values in, plain values out.
class CreateMapListTabModel {
public:
    static constexpr std::array<std::string_view, 4> TopPeriodKeys = {"today", "week", "month", "all"};
    static constexpr std::array<std::string_view, 4> TopFilterLabels = {"Today", "This week", "This month",
                                                                        "All time"};
    static constexpr std::array<std::string_view, 3> MyMapFilterLabels = {"Owned", "Created", "Drafts"};
    static constexpr int TabButtonCount = 4;

    struct State {
        CreateMapListTab tab = CreateMapListTab::Browse;
        bool browseTop = false;
        std::string topPeriod = "today";
        int topFilterIndex = 0;
        int myFilterIndex = 0;
    };

    // My Map always opens on its Owned filter; leaving Browse forgets Top.
    static State SelectTab(State state, CreateMapListTab tab);
    static State SelectBrowseTab(State state, bool top);
    // A period while New Map is active switches to Top Map with that period.
    static State PickTopFilter(State state, int index);
    static State PickMyMapFilter(State state, int index);

    // New Map, Top Map, Like, My Map: whether each reads as the active tab.
    static std::array<bool, TabButtonCount> ActiveTabs(const State& state);
    static bool ShowsTopFilters(const State& state);
    static bool ShowsMyMapFilters(const State& state);
    static bool IsRemoteTab(CreateMapListTab tab);
};

}  // namespace HN::UI::Screens
