#pragma once

namespace HN::UI::Screens {

// The match HUD's entries in the screen registry ("GameHudScreen",
// "OrderViewWidget", the three overlays "CountdownOverlay", "TimeUpOverlay"
// and "ChallengeCardRevealOverlay", and the card and ingredient widgets
// "GameSceneCardItemWidget" and "IngredientPanelWidget") and its shaders. Called once at start-up,
// with the other screen areas' registrations.
class GameHudScreens {
public:
    static void Register();
};

}  // namespace HN::UI::Screens
