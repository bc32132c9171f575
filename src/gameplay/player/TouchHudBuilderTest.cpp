/*
 * Checks the touch HUD from two sides: the object tree TouchHudBuilder makes, and the visibility
 * and dial that TouchHudRuntime works out while a test kitchen runs. The first test follows clicks
 * from the built buttons to the panel's latches, then checks the stick skin on a panel put
 * together by hand. The second leaves the builder out and binds plain objects, so that only the
 * runtime's rules are tested. Its steps depend on each other, as each expectation reads the state
 * left by the moves and frames before it.
 */
#include "gameplay/player/TouchHudBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "gameplay/player/TouchActionButton.h"
#include "gameplay/player/TouchHudRuntime.h"
#include "gameplay/player/TouchInputPanel.h"
#include "gameplay/player/VirtualJoystick.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::RectTransform;

class TouchHudBuilderTest : public Platform::UI::Canvas::CanvasTestScene {};

TEST_F(TouchHudBuilderTest, TheBuiltHudMapsEachButtonToItsActionAndStylesTheStick) {
    // Created before the builds so that it can record their warnings.
    LogCapture log;
    RectTransform& canvas = RectOf(MakeCanvas("Hud"));
    RectTransform& panelRect = RectTransform::Create("TouchPanel", &canvas);
    TouchInputPanel* panel = panelRect.GetGameObject().AddComponent<TouchInputPanel>();
    TouchHudBuilder::Rebuild(*panel);
    TouchHudBuilder::Rebuild(*panel);  // a second build replaces the first
    // If Rebuild did not clear the old tree, two builds would leave 2 sticks and 10 buttons.
    EXPECT_EQ(panel->GetComponentsInChildren<VirtualJoystick>(true).size(), 1u);
    EXPECT_EQ(panel->GetComponentsInChildren<TouchActionButton>(true).size(), 5u);
    // The stick's base is packaged art: it is found, and the stick shows it.
    EXPECT_FALSE(log.Contains("[TouchHudBuilder] Missing sprite 'UI/Textures/InGameSkin/joystick_base'."));
    int baseImages = 0;
    // Matches on the stored resource name, whose "UI/" prefix comes from LoadSprite; had the file
    // not been found, the count would be 0.
    for (const Image* image : panel->GetComponentsInChildren<Image>(true)) {
        baseImages += image->sprite == "UI/Textures/InGameSkin/joystick_base" ? 1 : 0;
    }
    EXPECT_EQ(baseImages, 1);

    struct Case {
        const char* name;
        TouchAction action;
        Vector2 position;
    };
    // The positions are written out instead of taken from the builder's constants, so a changed
    // row or column fails here.
    const Case cases[] = {
        {"Interact", TouchAction::Interact, Vector2(-308.5f, 155.5f)},
        {"Switch", TouchAction::Swap, Vector2(-162.5f, 155.5f)},
        {"Dash", TouchAction::Dash, Vector2(-162.5f, 291.5f)},
        {"Chop", TouchAction::Chop, Vector2(-308.5f, 291.5f)},
        {"Throw", TouchAction::Throw, Vector2(-308.5f, 291.5f)},
    };
    Platform::Engine::Transform* hud = panel->GetTransform().Find(TouchHudBuilder::HudName);
    ASSERT_NE(hud, nullptr);
    for (const Case& c : cases) {
        Platform::Engine::Transform* found = hud->Find(c.name);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(RectTransform::Of(found->GetGameObject()).AnchoredPosition(), c.position) << c.name;
        TouchActionButton* button = found->GetGameObject().GetComponent<TouchActionButton>();
        Platform::UI::Canvas::PointerEventData tap;
        // Calls the handler directly, without hit testing. The click travels through the static
        // Raise, so the latch is set on this panel only while it is the live one.
        button->OnPointerClick(tap);
        EXPECT_TRUE(panel->Consume(c.action)) << c.name;
    }
    int pauses = 0;
    const auto id = TouchInputPanel::PauseRequested().Subscribe([&pauses] { ++pauses; });
    hud->Find("Pause")->GetGameObject().GetComponent<Platform::UI::Canvas::Button>()->onClick.Raise();
    // The event is static and outlives the test, while the handler refers to a local counter, so
    // it has to be removed before that counter goes out of scope.
    TouchInputPanel::PauseRequested().Unsubscribe(id);
    EXPECT_EQ(pauses, 1);

    // A panel laid out in the editor gets the live stick skin when it starts.
    RectTransform& editorPanel = RectTransform::Create("EditorPanel", &canvas);
    // Kept inactive during assembly so that the panel's Awake waits for SetActive(true), when the
    // stick and its handle are in place to be skinned.
    editorPanel.GetGameObject().SetActive(false);
    RectTransform& zone = Place(editorPanel, "Zone", 0.0f, 0.0f, 200.0f, 200.0f);
    zone.GetGameObject().AddComponent<Image>();
    VirtualJoystick* stick = zone.GetGameObject().AddComponent<VirtualJoystick>();
    RectTransform& handle = Place(zone, "Handle", 0.0f, 0.0f, 60.0f, 60.0f);
    // Starts as a raycast target so that the check below can show the skin turned it off. There is
    // no BaseRing child, which also covers the case where StyleChild finds nothing.
    handle.GetGameObject().AddComponent<Image>()->raycastTarget = true;
    editorPanel.GetGameObject().AddComponent<TouchInputPanel>();
    editorPanel.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(stick->baseRadius, 126.0f);
    EXPECT_EQ(zone.SizeDelta(), Vector2(252.0f, 252.0f));
    EXPECT_EQ(handle.SizeDelta(), Vector2(100.0f, 100.0f));
    EXPECT_FALSE(handle.GetGameObject().GetComponent<Image>()->raycastTarget);
    EXPECT_FLOAT_EQ(zone.GetGameObject().GetComponent<Image>()->color.a, 0.004f);
}

TEST(TouchHudRuntime, ShowsChopBesideABoardSwapWithTwoCharactersAndTheDashDial) {
    Testing::PlayerKitchenOptions options;
    options.counters = {{Vector3(0.0f, 0.5f, 4.5f), Testing::Make<Kitchen::CuttingCounter>()}};
    Testing::PlayerTestKitchen kitchen(options);
    LogCapture quiet;
    Testing::PlayerTestKitchen::Spawned cook = kitchen.SpawnPlayer(Vector3(0.0f, 0.6f, 0.0f), -1);
    GameObject* swap = GameObject::Create("Switch");
    GameObject* chop = GameObject::Create("Chop");
    GameObject* throwButton = GameObject::Create("Throw");
    Image* fill = GameObject::Create("CooldownFill")->AddComponent<Image>();
    TouchHudRuntime* hud = GameObject::Create("TouchHud")->AddComponent<TouchHudRuntime>();
    // The runtime must read this kitchen's registry; left unset, it would fall back to the main
    // one.
    hud->localControl = &kitchen.RegistryOf(-1);
    hud->Bind(swap, chop, throwButton, fill);

    kitchen.Frames(2);
    EXPECT_FALSE(swap->ActiveSelf()) << "one local character";
    EXPECT_FALSE(chop->ActiveSelf());
    EXPECT_TRUE(throwButton->ActiveSelf());
    EXPECT_EQ(fill->FillAmount(), 0.0f) << "the dash is ready";

    cook.input->move = Vector2(0.0f, 1.0f);  // up to the board
    // Forty frames of forward input bring the cook from z = 0 close enough to target the board at
    // z = 4.5. The stick is then released before the dash is requested.
    kitchen.Frames(40);
    cook.input->move = Vector2::Zero();
    cook.input->dash = true;
    kitchen.Frames(2);
    EXPECT_TRUE(kitchen.ServerCounter(0).OutlineShown()) << "the probe outlines the board";
    EXPECT_TRUE(chop->ActiveSelf());
    EXPECT_FALSE(throwButton->ActiveSelf());
    // The cooldown fraction runs down while the dial fills, so the two add up to 1: with 0.97 left
    // the fill is 0.03, which is below the limit checked next.
    EXPECT_NEAR(fill->FillAmount(), 1.0f - cook.owner->DashCooldownFraction(), 1e-5f);
    EXPECT_LT(fill->FillAmount(), 0.05f) << "just dashed: the dial starts empty";

    kitchen.SpawnPlayer(Vector3(4.0f, 0.6f, 0.0f), -1);
    // One frame is enough, because Update reads the character count afresh each time.
    kitchen.Frames(1);
    EXPECT_TRUE(swap->ActiveSelf()) << "two characters on this peer";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
