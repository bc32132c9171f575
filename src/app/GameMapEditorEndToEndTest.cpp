// The map editor as a player meets it, in the whole game against a fresh
// hobnook-devserver process: from the main menu's Create Map into the
// catalog, "Create My Map", a kitchen built with the HUD's palette and the
// pointer, Save, Test into "KitchenGym" where the match runs, and Escape
// back into a new editor run on the same document; a kitchen laid on floor
// tiles is played there by a cook's own keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/GamePeer.h"
#include "app/MapEditorDeviceFixture.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/maps/editor/MapEditorHud.h"

namespace Hobnook::App {
namespace {

using Gameplay::Kitchen::KitchenObject;
using Gameplay::Kitchen::KitchenObjectState;
using Gameplay::MapEditor::MapEditorController;
using Gameplay::MapEditor::MapEditorHost;
using Gameplay::Player::PlayerController;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Input::Key;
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
    // A new player's game up to the main menu, whose Create Map opens the
    // catalog; its Create My Map opens the editor with its HUD.
    void OpenEditorOnANewMap(const std::string& player) {
        StartGame();
        ASSERT_FALSE(SaveNewAccount(player).empty());
        input = std::make_unique<Platform::Input::InputSystem>(*rig.runtime);
        ASSERT_NO_FATAL_FAILURE(BootToMainMenu());
        ASSERT_NO_FATAL_FAILURE(CreateMapFromMenu());
        ASSERT_TRUE(EditorUp()) << "the editor opened with its HUD";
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

    // The cook the keys drive in test play.
    PlayerController* Cook() { return rig.game->MainPeer().Characters().Active(); }
    // Frames of test play; every cook's lowest height and widest step off the
    // tiled area are kept as they go.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / Testing::GameTestRig::FrameSeconds + 0.5);
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            scheduler.Dispatcher().Pump();
            for (const PlayerController* cook : rig.runtime->FindObjectsOfType<PlayerController>()) {
                const Vector3 at = cook->GetTransform().Position();
                lowestCook = std::min(lowestCook, at.y);
                cooksOffTiles = cooksOffTiles || !OnTiles(at);
            }
        }
        return done();
    }
    void Play(double seconds) {
        (void)PlayUntil([] { return false; }, seconds);
    }
    // The key is held until the cook is where it was sent, then let go and the cook comes to rest.
    bool Walk(Key key, const std::function<bool(const Vector3&)>& there) {
        input->GetKeyboard().Press(key);
        const bool arrived = PlayUntil([&] { return there(Cook()->GetTransform().Position()); }, 4.0);
        input->GetKeyboard().Release(key);
        Play(0.5);
        return arrived;
    }
    void Tap(Key key) {
        input->GetKeyboard().Press(key);
        Play(1.0 / 60.0);
        input->GetKeyboard().Release(key);
    }
    // The item a server copy of the kitchen holds in the given state, or null.
    KitchenObject* ServerItem(KitchenObjectState state) {
        for (KitchenObject* item : rig.runtime->FindObjectsOfType<KitchenObject>()) {
            if (item->IsServerInitialized() && item->State.Value() == state) {
                return item;
            }
        }
        return nullptr;
    }

    // The tiled area of the kitchen below: two columns of four 4 m tiles.
    static constexpr float TilesMinX = -6.0f;
    static constexpr float TilesMaxX = 2.0f;
    static constexpr float TilesMinZ = -10.0f;
    static constexpr float TilesMaxZ = 6.0f;
    static bool OnTiles(const Vector3& at) {
        return at.x > TilesMinX && at.x < TilesMaxX && at.z > TilesMinZ && at.z < TilesMaxZ;
    }

    std::unique_ptr<Platform::Input::InputSystem> input;
    float lowestCook = std::numeric_limits<float>::infinity();
    bool cooksOffTiles = false;
};

TEST_F(GameMapEditorEndToEnd, AKitchenBuiltThroughTheHudIsSavedTestPlayedInTheGymAndEscapeReturnsToIt) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOnANewMap("Builder"));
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

TEST_F(GameMapEditorEndToEnd, ACookPlaysAKitchenLaidOnFloorTilesByItsOwnKeys) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOnANewMap("Tiler"));

    // Eight tiles from the Floor tab, a bread crate and the window on them,
    // and two flags where tiles meet.
    Press("Tab_Floor");
    Press("Item_floor_inside");
    for (const float x : {-4.0f, 0.0f}) {
        for (const float z : {-8.0f, -4.0f, 0.0f, 4.0f}) {
            TapKitchen(Vector3(x, 0.0f, z));
        }
    }
    ASSERT_EQ(Editor()->PlacedCount(), 8) << "one tile per tap";
    const Vector3 crate(-4.0f, 0.0f, 4.0f);
    // The crates lie below the palette's end: the Check lists what the orders
    // still miss, and the bread crate from that list is selected in the palette.
    Press("check");
    ASSERT_TRUE(UiDriver::IsShown("Missing_bread")) << Hud()->ToastText();
    Press("Missing_bread");
    ASSERT_NE(Editor()->SelectedEntry(), nullptr);
    ASSERT_EQ(Editor()->SelectedEntry()->objectType, "bread");
    TapKitchen(crate);
    PlaceFromPalette("Movable", "Deliver", Vector3(0.0f, 0.0f, 4.0f));
    PlaceFromPalette("Movable", "spawn_flag", Vector3(-2.0f, 0.0f, -4.0f));
    PlaceFromPalette("Movable", "spawn_flag", Vector3(-2.0f, 0.0f, 0.0f));
    ASSERT_EQ(Editor()->PlacedCount(), 12) << ::testing::PrintToString(PlacedTypes(*Editor()));
    Press("save");

    // Test play: the map's tiles replace the gym's floor.
    Press("test");
    ASSERT_TRUE(RunUntil([this] { return ShowsScene("KitchenGym"); })) << "at " << ActiveScene();
    ASSERT_TRUE(RunUntil([this] {
        const auto* round = rig.runtime->FindFirstObjectOfType<Gameplay::Kitchen::RoundController>();
        return round != nullptr && round->MatchActive.Value() && Cook() != nullptr;
    })) << "the test match runs with a cook";
    const Platform::Engine::GameObject* shellFloor = Platform::Engine::GameObject::Find("Floor");
    EXPECT_TRUE(shellFloor == nullptr || !shellFloor->ActiveInHierarchy()) << "the gym's own floor is off";
    const Vector3 spawned = Cook()->GetTransform().Position();
    EXPECT_NEAR(spawned.x, -2.0f, 0.5f) << "the cook starts by a flag, where two tiles meet";

    // The cooks stand on the tiles.
    lowestCook = std::numeric_limits<float>::infinity();
    Play(5.0);
    EXPECT_GT(lowestCook, -0.5f) << "no cook fell through the tiles";
    EXPECT_FALSE(cooksOffTiles);

    // The cook walks to the crate by its keys and takes a bread.
    // Let go a little early: the cook glides on to stop in front of the crate.
    ASSERT_TRUE(Walk(Key::A, [&](const Vector3& at) { return at.x <= crate.x + 0.6f; }))
        << "across the tiles";
    ASSERT_TRUE(Walk(Key::W, [&](const Vector3& at) { return at.z >= crate.z - 2.0f; })) << "up to the crate";
    Tap(Key::F);
    ASSERT_TRUE(PlayUntil([this] { return ServerItem(KitchenObjectState::Carried) != nullptr; }, 2.0))
        << "the crate handed the cook a bread";

    // It turns back and throws: the bread flies and lands on the tiles.
    ASSERT_TRUE(Walk(Key::S, [&](const Vector3& at) { return at.z <= crate.z - 4.0f; }))
        << "away from the crate";
    Tap(Key::Q);
    ASSERT_TRUE(PlayUntil([this] { return ServerItem(KitchenObjectState::Thrown) != nullptr; }, 0.5))
        << "the bread left the cook's hands";
    ASSERT_TRUE(PlayUntil([this] { return ServerItem(KitchenObjectState::Free) != nullptr; }, 3.0))
        << "the bread came to rest";
    const Vector3 landed = ServerItem(KitchenObjectState::Free)->GetTransform().Position();
    EXPECT_TRUE(OnTiles(landed)) << landed.x << ", " << landed.z;
    EXPECT_LT(landed.z, crate.z - 4.0f) << "it flew away from the cook";
    EXPECT_GT(landed.y, 0.0f) << "on the floor, not through it";
    EXPECT_LT(landed.y, 0.5f) << "on the floor, not in the air";
    EXPECT_GT(lowestCook, -0.5f);
    EXPECT_FALSE(cooksOffTiles);
}

}  // namespace
}  // namespace Hobnook::App
