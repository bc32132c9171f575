#include "ui/screens/results/ResultsScreens.h"

#include "ui/screens/results/GameOverPvpScreen.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void ResultsScreens::Register() {
    ResultsLeaveGuard::Reset();
    HNUIScreenRegistry::Register("GameOverTeamScreen", &GameOverTeamScreen::Build);
    HNUIScreenRegistry::Register("GameOverPvpScreen", &GameOverPvpScreen::Build);
}

}  // namespace HN::UI::Screens
