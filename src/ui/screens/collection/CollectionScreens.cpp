/*
 * Binds the string keys by which screens open the collection popups to the static Build functions
 * that make them, and passes the reset on to the unlock celebration, whose waiting records and
 * current popup are held in statics.
 */
#include "ui/screens/collection/CollectionScreens.h"

#include "ui/screens/collection/AchievementDetailPopup.h"
#include "ui/screens/collection/CardPreviewPopup.h"
#include "ui/screens/collection/CollectionPopup.h"
#include "ui/screens/collection/UnlockCelebrationPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void CollectionScreens::RegisterBuilders() {
    HNUIScreenRegistry::Register("CollectionPopup", &CollectionPopup::Build);
    HNUIScreenRegistry::Register("AchievementDetailPopup", &AchievementDetailPopup::Build);
    HNUIScreenRegistry::Register("CardPreviewPopup", &CardPreviewPopup::Build);
    HNUIScreenRegistry::Register("UnlockCelebrationPopup", &UnlockCelebrationPopup::Build);
}

void CollectionScreens::ResetStatics() { UnlockCelebrationPopup::ResetStatics(); }

}  // namespace HN::UI::Screens
