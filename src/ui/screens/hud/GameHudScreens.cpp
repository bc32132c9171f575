#include "ui/screens/hud/GameHudScreens.h"

#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/OrderViewWidget.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void GameHudScreens::Register() {
    GameHudScreen::RegisterShaders();
    HNUIScreenRegistry::Register("GameHudScreen", &GameHudScreen::Build);
    HNUIScreenRegistry::Register("OrderViewWidget", &OrderViewWidget::Build);
}

}  // namespace HN::UI::Screens
