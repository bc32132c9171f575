/*
 * Resolves the menu's user name into a freshly owned string, so callers may drop the viewed
 * buffers afterwards.
 */
#include "ui/screens/menu/MainMenuRules.h"

namespace HN::UI::Screens {

std::string MainMenuRules::DisplayUserName(std::string_view signedInName, std::string_view savedName) {
    if (!signedInName.empty()) {
        return std::string(signedInName);
    }
    if (savedName == "null") {
        return {};
    }
    return std::string(savedName);
}

}  // namespace HN::UI::Screens
