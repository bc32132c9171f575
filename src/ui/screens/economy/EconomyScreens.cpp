/*
 * Ties three popup names to their static Build functions, so a screen can be opened by its string.
 */
#include "ui/screens/economy/EconomyScreens.h"

#include "ui/screens/economy/BeginnerBundlePopup.h"
#include "ui/screens/economy/BuyLevelPopup.h"
#include "ui/screens/economy/DailyRewardPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void EconomyScreens::RegisterBuilders() {
    // Only the function's address is stored, so nothing is built until the registry is asked for
    // that name.
    HNUIScreenRegistry::Register("BuyLevelPopup", &BuyLevelPopup::Build);
    HNUIScreenRegistry::Register("BeginnerBundlePopup", &BeginnerBundlePopup::Build);
    HNUIScreenRegistry::Register("DailyRewardPopup", &DailyRewardPopup::Build);
}

void EconomyScreens::ResetStatics() { DailyRewardPopup::ResetStatics(); }

}  // namespace HN::UI::Screens
