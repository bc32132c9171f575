/*
 * Supplies the catalog list's status and empty-state wording for a given tab. The full set of
 * texts, the count after a page and the loading line are each chosen by a switch over the tab.
 * Local stands apart: it has no server texts and no loading line, and its count has its own
 * wording. The functions keep no state and build new strings on each call.
 */
#include "ui/screens/maps/catalog/CreateMapListTexts.h"

namespace HN::UI::Screens {

namespace {

// Shared by the empty status and the count status, so both name the Browse list alike.
std::string BrowseKind(bool top) { return top ? "Top" : "New"; }

}  // namespace

// The strings fill TabTexts by position in the order of its fields. All nine are of one type, so
// the compiler would not notice two that were swapped.
CreateMapListTexts::TabTexts CreateMapListTexts::For(CreateMapListTab tab, bool browseTop) {
    switch (tab) {
        case CreateMapListTab::Browse:
            return {"Browse unavailable (offline).\nConnect and reopen New Map / Top Map.",
                    "Browse: offline",
                    "No community maps found yet.",
                    "Browse (" + BrowseKind(browseTop) + "): 0",
                    "Browse error:\n",
                    "Browse: ",
                    "Browse load-more error: ",
                    "Browse error: ",
                    "[CreateMapList] Browse failed: "};
        case CreateMapListTab::Liked:
            return {"Liked maps unavailable (offline).\nSign in, then reopen Like.",
                    "Liked: offline",
                    "No liked maps yet.\nBrowse community maps and tap Like.",
                    "Liked: 0",
                    "Liked error:\n",
                    "Liked: ",
                    "Liked load-more error: ",
                    "Liked error: ",
                    "[CreateMapList] GetLikedMaps failed: "};
        case CreateMapListTab::MyMaps:
            return {"Created maps unavailable (offline \xE2\x80\x94 LambdaAPI null).\nSign in, then reopen My Map.",
                    "Created maps: offline",
                    "No created maps yet.\nCreate a map and Publish from the editor.",
                    "Created maps: 0",
                    "Created maps error:\n",
                    "Created maps: ",
                    "Created maps load-more error: ",
                    "Created maps error: ",
                    "[CreateMapList] GetMyMaps failed: "};
        case CreateMapListTab::Owned:
            return {"Owned maps unavailable (offline).\nSign in, then reopen My Map.",
                    "Owned maps: offline",
                    "No owned maps yet.\nBuy a community map, then it will appear here.",
                    "Owned maps: 0",
                    "Owned maps error:\n",
                    "Owned maps: ",
                    "Owned maps: ",
                    "Owned maps error: ",
                    "[CreateMapList] GetOwnedMaps failed: "};
        case CreateMapListTab::Local:
            // Leaves the switch for the empty set of texts below. There is no default case, so
            // compilers that check enum switches can point out a tab added later.
            break;
    }
    return {};
}

// Joins the tab's name, the count and, when more pages wait, the suffix. Liked with 20 maps and
// more set gives "Liked: 20" followed by MoreAvailableSuffix.
std::string CreateMapListTexts::CountStatus(CreateMapListTab tab, bool browseTop, int listedCount, bool more) {
    const std::string count = std::to_string(listedCount);
    std::string status;
    switch (tab) {
        case CreateMapListTab::Browse:
            status = "Browse (" + BrowseKind(browseTop) + "): " + count;
            break;
        case CreateMapListTab::Liked:
            status = "Liked: " + count;
            break;
        case CreateMapListTab::MyMaps:
            status = "Created maps: " + count;
            break;
        case CreateMapListTab::Owned:
            status = "Owned maps: " + count;
            break;
        case CreateMapListTab::Local:
            // Returns before the suffix is considered, so more has no effect for drafts.
            return DraftCountStatus(listedCount);
    }
    return more ? status + MoreAvailableSuffix : status;
}

std::string CreateMapListTexts::LoadingStatus(CreateMapListTab tab) {
    switch (tab) {
        case CreateMapListTab::MyMaps:
            return "Loading created maps\xE2\x80\xA6";
        case CreateMapListTab::Browse:
            return "Loading Browse\xE2\x80\xA6";
        case CreateMapListTab::Liked:
            return "Loading Liked\xE2\x80\xA6";
        case CreateMapListTab::Owned:
            return "Loading owned maps\xE2\x80\xA6";
        case CreateMapListTab::Local:
            // Drafts get an empty string, so a caller has no loading text to show for them.
            break;
    }
    return {};
}

// One wording for every count: 1 gives "1 local draft(s)".
std::string CreateMapListTexts::DraftCountStatus(int drafts) { return std::to_string(drafts) + " local draft(s)"; }

}  // namespace HN::UI::Screens
