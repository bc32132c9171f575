/*
 * Fills the screen registry with the HUD pieces by pairing a string key with the static Build
 * function of its class. Nothing is built during registration; a builder runs later, when its key
 * is asked for.
 */
#include "ui/screens/hud/GameHudScreens.h"

#include "ui/screens/hud/ChallengeCardRevealOverlay.h"
#include "ui/screens/hud/CountdownOverlay.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/GameSceneCardItemWidget.h"
#include "ui/screens/hud/IngredientPanelWidget.h"
#include "ui/screens/hud/OrderViewWidget.h"
#include "ui/screens/hud/TimeUpOverlay.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void GameHudScreens::Register() {
    // Shaders are registered by the same call, ahead of the keys, so they are in place before a
    // HUD builder can be found by name.
    GameHudScreen::RegisterShaders();
    HNUIScreenRegistry::Register("GameHudScreen", &GameHudScreen::Build);
    HNUIScreenRegistry::Register("OrderViewWidget", &OrderViewWidget::Build);
    HNUIScreenRegistry::Register("CountdownOverlay", &CountdownOverlay::Build);
    HNUIScreenRegistry::Register("TimeUpOverlay", &TimeUpOverlay::Build);
    HNUIScreenRegistry::Register("ChallengeCardRevealOverlay", &ChallengeCardRevealOverlay::Build);
    HNUIScreenRegistry::Register("GameSceneCardItemWidget", &GameSceneCardItemWidget::Build);
    HNUIScreenRegistry::Register("IngredientPanelWidget", &IngredientPanelWidget::Build);
}

}  // namespace HN::UI::Screens
