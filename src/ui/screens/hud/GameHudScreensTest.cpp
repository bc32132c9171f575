/*
 * Checks that a single Register call makes the HUD pieces available by key. Five of them are built
 * on a canvas and searched for their component, while the HUD screen and the order view are just
 * looked up in the registry.
 */
#include "ui/screens/hud/GameHudScreens.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/screens/hud/ChallengeCardRevealOverlay.h"
#include "ui/screens/hud/CountdownOverlay.h"
#include "ui/screens/hud/GameSceneCardItemWidget.h"
#include "ui/screens/hud/IngredientPanelWidget.h"
#include "ui/screens/hud/TimeUpOverlay.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

class GameHudScreensTest : public ToolkitTestScene {};

// Testing for the component type as well as a non-null result also catches a key that is paired
// with another piece's builder.
template <typename T>
bool BuiltHas(const char* key) {
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas(key);
    return canvas != nullptr && canvas->GetComponentInChildren<T>(true) != nullptr;
}

TEST_F(GameHudScreensTest, EveryHudPieceCanBeBuiltByName) {
    Platform::Engine::LogCapture quiet;
    GameHudScreens::Register();
    EXPECT_TRUE(BuiltHas<CountdownOverlay>("CountdownOverlay"));
    EXPECT_TRUE(BuiltHas<TimeUpOverlay>("TimeUpOverlay"));
    EXPECT_TRUE(BuiltHas<ChallengeCardRevealOverlay>("ChallengeCardRevealOverlay"));
    EXPECT_TRUE(BuiltHas<GameSceneCardItemWidget>("GameSceneCardItemWidget"));
    EXPECT_TRUE(BuiltHas<IngredientPanelWidget>("IngredientPanelWidget"));
    // Presence is enough for these two: their builders are not run here.
    EXPECT_TRUE(HNUIScreenRegistry::Has("GameHudScreen"));
    EXPECT_TRUE(HNUIScreenRegistry::Has("OrderViewWidget"));
}

}  // namespace
}  // namespace HN::UI::Screens
