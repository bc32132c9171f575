/*
 * Checks the registry from both sides: which names it accepts, and what is left in the scene after
 * a build succeeds, fails on its name or throws halfway. A tiny builder stands for real screens in
 * most tests, and the last one builds a real popup. The counts rely on the table being empty when
 * a test starts.
 */
#include "ui/toolkit/HNUIScreenRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/InputTextPopup.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using RegistryTest = ToolkitTestScene;

// The smallest useful builder: one node under the given canvas, named so that it can be
// recognised.
Platform::Engine::GameObject* BuildLabel(Canvas::RectTransform& parent) {
    return &HNUIFactory::CreateRect("Built", &parent)->GetGameObject();
}

// Looks at inactive canvases too, so one that was merely hidden still counts as left over. The
// rfind from position 0 matches the prefix only at the start of the name.
bool AnyCanvasLeft() {
    for (Canvas::Canvas* canvas : Platform::Engine::Runtime::Current()->FindObjectsOfType<Canvas::Canvas>(true)) {
        if (canvas->GetGameObject().Name().rfind("Canvas_", 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST_F(RegistryTest, TheFixedKeysAreFiftyTwoAndDistinct) {
    // A set folds duplicates together, so 52 here means that no key is listed twice.
    const std::set<std::string> keys(HNUIScreenRegistry::Keys.begin(), HNUIScreenRegistry::Keys.end());
    EXPECT_EQ(keys.size(), 52u);
    EXPECT_TRUE(HNUIScreenRegistry::IsKnownKey("LobbyScreen"));
    EXPECT_FALSE(HNUIScreenRegistry::IsKnownKey("DevFastLoginScreen"));
}

TEST_F(RegistryTest, OnlyKnownKeysRegister) {
    EXPECT_TRUE(HNUIScreenRegistry::Register("LobbyScreen", BuildLabel));
    EXPECT_FALSE(HNUIScreenRegistry::Register("DevFastLoginScreen", BuildLabel));
    EXPECT_FALSE(HNUIScreenRegistry::Register("RejoinPopup", nullptr));
    EXPECT_TRUE(HNUIScreenRegistry::Has("LobbyScreen"));
    EXPECT_FALSE(HNUIScreenRegistry::Has("DevFastLoginScreen"));
    // Just the accepted key is stored; the two refused calls left no entry behind.
    EXPECT_EQ(HNUIScreenRegistry::DiscoverBuilders().size(), 1u);
}

TEST_F(RegistryTest, BuildOnCanvasReturnsTheCanvasHoldingTheScreen) {
    HNUIScreenRegistry::Register("LobbyScreen", BuildLabel);
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("LobbyScreen");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Name(), "Canvas_LobbyScreen");
    EXPECT_EQ(canvas->GetComponent<Canvas::Canvas>()->SortingOrder(), 0);
    // Stops the test if the child is missing, since the next line reads it.
    ASSERT_EQ(canvas->GetTransform().ChildCount(), 1);
    EXPECT_EQ(canvas->GetTransform().GetChild(0)->GetGameObject().Name(), "Built");
}

TEST_F(RegistryTest, AnUnknownNameListsTheKnownOnesAndCreatesNothing) {
    HNUIScreenRegistry::Register("LobbyScreen", BuildLabel);
    HNUIScreenRegistry::Register("MainMenuScreen", BuildLabel);
    try {
        HNUIScreenRegistry::BuildOnCanvas("DevFastLoginScreen");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown screen 'DevFastLoginScreen'. Known: LobbyScreen, MainMenuScreen");
    }
    EXPECT_FALSE(AnyCanvasLeft());
}

TEST_F(RegistryTest, AThrowingBuilderTakesItsCanvasWithIt) {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit Builder.
    HNUIScreenRegistry::Register("RejoinPopup", [](Canvas::RectTransform& parent) -> Platform::Engine::GameObject* {
        HNUIFactory::CreateRect("HalfBuilt", &parent);
        throw std::runtime_error("art missing");
    });
    EXPECT_THROW(HNUIScreenRegistry::BuildOnCanvas("RejoinPopup"), std::runtime_error);
    EXPECT_FALSE(AnyCanvasLeft());
    // The node made before the throw must go with its canvas, and the search covers inactive
    // objects as well.
    EXPECT_EQ(Platform::Engine::GameObject::FindIncludingInactive("HalfBuilt"), nullptr);
}

TEST_F(RegistryTest, TheTextEntryBuildsByName) {
    HNUIScreenRegistry::Register("InputTextPopup", InputTextPopup::Build);
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("InputTextPopup");
    EXPECT_NE(canvas->GetComponentInChildren<InputTextPopup>(), nullptr);
    EXPECT_NE(Platform::Engine::GameObject::Find("LineEdit"), nullptr);
    EXPECT_NE(Platform::Engine::GameObject::Find("Panel"), nullptr);
}

}  // namespace
}  // namespace HN::UI
