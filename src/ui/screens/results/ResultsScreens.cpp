/*
 * Enters the results screens in the screen registry, pairing each name with a build function, and
 * resets the leave guard first.
 */
#include "ui/screens/results/ResultsScreens.h"

#include "ui/screens/results/FinalResultScreen.h"
#include "ui/screens/results/GameOverPvpScreen.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/screens/results/RoundSummaryPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void ResultsScreens::Register() {
    ResultsLeaveGuard::Reset();
    // Only the address of Build is passed, so registering constructs no screen. The name is the
    // registry key and must match the one used for lookup.
    HNUIScreenRegistry::Register("GameOverTeamScreen", &GameOverTeamScreen::Build);
    HNUIScreenRegistry::Register("GameOverPvpScreen", &GameOverPvpScreen::Build);
    HNUIScreenRegistry::Register("RoundSummaryPopup", &RoundSummaryPopup::Build);
    HNUIScreenRegistry::Register("FinalResultScreen", &FinalResultScreen::Build);
}

}  // namespace HN::UI::Screens
