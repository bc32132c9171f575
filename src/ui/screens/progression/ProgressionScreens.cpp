/*
 * Links the progression popups to the registry by storing their Build functions under fixed names,
 * and passes the start-up reset on to each popup class that has static state.
 */
#include "ui/screens/progression/ProgressionScreens.h"

#include "ui/screens/progression/DailyMissionPopup.h"
#include "ui/screens/progression/RateMePopup.h"
#include "ui/screens/progression/ReferralPopup.h"
#include "ui/screens/progression/TutorialPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void ProgressionScreens::RegisterBuilders() {
    HNUIScreenRegistry::Register("RateMePopup", &RateMePopup::Build);
    HNUIScreenRegistry::Register("DailyMissionPopup", &DailyMissionPopup::Build);
    HNUIScreenRegistry::Register("ReferralPopup", &ReferralPopup::Build);
}

void ProgressionScreens::ResetStatics() {
    // The tutorial popup is reset here although RegisterBuilders gives it no name.
    TutorialPopup::ResetStatics();
    DailyMissionPopup::ResetStatics();
    ReferralPopup::ResetStatics();
}

}  // namespace HN::UI::Screens
