#pragma once

#include <string>

#include "ui/screens/maps/catalog/CreateMapListTabModel.h"

namespace HN::UI::Screens {

// The list's status and empty-state texts, tab by tab. They are shown as
// they stand (no translation): they name the list and carry the server's
// own error text.
class CreateMapListTexts {
public:
    struct TabTexts {
        std::string offlineLabel;
        std::string offlineStatus;
        std::string emptyLabel;
        std::string emptyStatus;
        // Followed by the reply's error text.
        std::string errorLabelPrefix;
        std::string errorStatusPrefix;
        std::string appendErrorPrefix;
        // Followed by the exception's message (label and status alike).
        std::string exceptionPrefix;
        std::string logPrefix;
    };

    static constexpr const char* MoreAvailableSuffix = " \xC2\xB7 more available";
    static constexpr const char* NoDraftsLabel =
        "No local drafts yet.\nTap Create My Map to start building.\n(My Map \xE2\x86\x92 Drafts)";

    // browseTop picks "Top" or "New" in the Browse texts; Local has none.
    static TabTexts For(CreateMapListTab tab, bool browseTop);
    // The status after a page: the listed count, and whether more pages wait.
    static std::string CountStatus(CreateMapListTab tab, bool browseTop, int listedCount, bool more);
    static std::string LoadingStatus(CreateMapListTab tab);
    static std::string DraftCountStatus(int drafts);
};

}  // namespace HN::UI::Screens
