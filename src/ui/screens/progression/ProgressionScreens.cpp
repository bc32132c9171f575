#include "ui/screens/progression/ProgressionScreens.h"

#include "ui/screens/progression/RateMePopup.h"
#include "ui/screens/progression/TutorialPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void ProgressionScreens::RegisterBuilders() {
    HNUIScreenRegistry::Register("RateMePopup", &RateMePopup::Build);
}

void ProgressionScreens::ResetStatics() {
    TutorialPopup::ResetStatics();
}

}  // namespace HN::UI::Screens
