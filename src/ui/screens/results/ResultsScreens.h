#pragma once

namespace HN::UI::Screens {

// The results screens' part of the start-up: their builders in the screen
// registry ("GameOverTeamScreen", "GameOverPvpScreen",
// "RoundSummaryPopup", "FinalResultScreen") and a fresh leave guard.
class ResultsScreens {
public:
    static void Register();
};

}  // namespace HN::UI::Screens
