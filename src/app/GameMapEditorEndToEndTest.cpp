// The map editor as a player meets it, in the whole game against a fresh
// hobnook-devserver process: from the main menu's Create Map into the
// catalog, "Create My Map", a kitchen built with the HUD's palette and the
// pointer, Save, Test into "KitchenGym" where the match runs, and Escape
// back into a new editor run on the same document.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/MapEditorDeviceFixture.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/maps/editor/MapEditorHud.h"

namespace Hobnook::App {
namespace {

using Gameplay::MapEditor::MapEditorController;
using Gameplay::MapEditor::MapEditorHost;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class GameMapEditorEndToEnd : public Testing::MapEditorDeviceFixture {
protected:
    void TearDown() override {
        input.reset();
        MapEditorDeviceFixture::TearDown();
    }

    bool EditorUp() {
        return RunUntil([] { return Hud() != nullptr && Editor() != nullptr && UiDriver::IsShown("test"); });
    }
    // A press and release on a HUD control, then a few frames.
    void Press(const std::string& name) {
        ASSERT_EQ(UiDriver::Click(name), UiLayer::Document) << name;
        Frames(2);
    }
    // The player's pointer taps the kitchen at a world point.
    void TapKitchen(const Vector3& world) {
        const Vector3 screen = Editor()->EditorCamera->WorldToScreenPoint(world);
        Platform::Input::Mouse& mouse = input->GetMouse();
        mouse.MoveTo(Vector2(screen.x, screen.y));
        Frames(1);
        mouse.LeftButton().Press();
        Frames(1);
        mouse.LeftButton().Release();
        Frames(2);
    }
    void PlaceFromPalette(const std::string& tab, const std::string& objectType, const Vector3& world) {
        Press("Tab_" + tab);
        Press("Item_" + objectType);
        TapKitchen(world);
    }
    static std::vector<std::string> PlacedTypes(const MapEditorController& editor) {
        std::vector<std::string> types;
        for (const auto& object : editor.Document().objects) {
            types.push_back(object.objectType);
        }
        return types;
    }

    std::unique_ptr<Platform::Input::InputSystem> input;
};

TEST_F(GameMapEditorEndToEnd, AKitchenBuiltThroughTheHudIsSavedTestPlayedInTheGymAndEscapeReturnsToIt) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("Builder").empty());
    input = std::make_unique<Platform::Input::InputSystem>(*rig.runtime);
    ASSERT_NO_FATAL_FAILURE(BootToMainMenu());

    // The menu's Create Map opens the catalog; its Create My Map opens the editor with its HUD.
    ASSERT_NO_FATAL_FAILURE(CreateMapFromMenu());
    ASSERT_TRUE(EditorUp()) << "the editor opened with its HUD";
    EXPECT_EQ(Editor()->PlacedCount(), 0);

    // A playable kitchen: the window, a counter and a cook's flag, each from the palette.
    PlaceFromPalette("Movable", "Deliver", Vector3(0.0f, 0.0f, 0.0f));
    PlaceFromPalette("Counter", "Base", Vector3(-4.0f, 0.0f, 0.0f));
    PlaceFromPalette("Movable", "spawn_flag", Vector3(0.0f, 0.0f, -4.0f));
    ASSERT_EQ(Editor()->PlacedCount(), 3) << "every tap on the kitchen placed one object";
    EXPECT_TRUE(Editor()->IsDirty());
    const std::vector<std::string> built = PlacedTypes(*Editor());

    Press("save");
    EXPECT_FALSE(Editor()->IsDirty());
    EXPECT_EQ(Hud()->ToastText().rfind("Saved draft 'Untitled Map' (", 0), 0u) << Hud()->ToastText();
    const std::string draftId = Editor()->DraftId();
    ASSERT_FALSE(draftId.empty());
    ASSERT_EQ(Gameplay::Maps::MapDraftStore::ListDrafts().size(), 1u);

    // Test: the match runs in the gym on the kitchen just built.
    Press("test");
    ASSERT_TRUE(RunUntil([this] { return ShowsScene("KitchenGym"); })) << "at " << ActiveScene();
    EXPECT_EQ(MapEditorHost::Current(), nullptr) << "the editor run ended for the test play";
    ASSERT_TRUE(RunUntil([this] {
        const auto* round = rig.runtime->FindFirstObjectOfType<Gameplay::Kitchen::RoundController>();
        return round != nullptr && round->MatchActive.Value() &&
               rig.runtime->FindFirstObjectOfType<Gameplay::Player::PlayerController>() != nullptr;
    })) << "the test match runs with a cook";

    // Escape ends the test play and reopens the editor on the same document.
    input->GetKeyboard().Press(Platform::Input::Key::Escape);
    Frames(1);
    input->GetKeyboard().Release(Platform::Input::Key::Escape);
    ASSERT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
    ASSERT_TRUE(EditorUp()) << "a new editor run with its HUD";
    EXPECT_EQ(PlacedTypes(*Editor()), built);
    EXPECT_EQ(Editor()->DraftId(), draftId);
    EXPECT_FALSE(Editor()->IsDirty());
}

}  // namespace
}  // namespace Hobnook::App
