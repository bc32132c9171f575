/*
 * Drives the stick through a simulated touchscreen and checks the press state, knob, base and
 * panel axis after each frame. The fixture builds the scene, and Frame lets Update poll the
 * touches, so moves and lifts need no pointer events. One test follows a drag to a lost
 * pointer-up, the other the adoption of fingers that are already down.
 */
#include "gameplay/player/VirtualJoystick.h"

#include <gtest/gtest.h>

#include "gameplay/player/TouchInputPanel.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Vector2;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::PointerEventData;
using Platform::UI::Canvas::RectTransform;

// A 400 x 400 px stick zone at the bottom left of an overlay canvas, with
// its base and knob, a touchscreen and the touch panel.
class VirtualJoystickTest : public Platform::UI::Canvas::CanvasTestScene {
protected:
    // The touchscreen is switched on before any press, since without it a touch would resolve to
    // EventOnly and ignore the simulated moves.
    void SetUp() override {
        CanvasTestScene::SetUp();
        input = std::make_unique<Platform::Input::InputSystem>(runtime);
        input->SetTouchscreenPresent(true);
        panel = Platform::Engine::GameObject::Create("Panel")->AddComponent<TouchInputPanel>();
        RectTransform& canvas = RectOf(MakeCanvas("Hud"));
        zone = &Place(canvas, "JoystickZone", 0.0f, 0.0f, 400.0f, 400.0f);
        zone->GetGameObject().AddComponent<Image>();
        base = &Place(*zone, "Base", 200.0f, 200.0f, 252.0f, 252.0f);
        knob = &Place(*base, "Knob", 0.0f, 0.0f, 100.0f, 100.0f);
        stick = zone->GetGameObject().AddComponent<VirtualJoystick>();
        stick->Init(base, knob);
        // Half of the base's width of 252, so the knob stops at the rim.
        stick->SetBaseRadius(126.0f);
        Frame();
    }
    void TearDown() override {
        // The input system was built on the runtime, so it goes before the base class tears the
        // scene down.
        input.reset();
        CanvasTestScene::TearDown();
    }

    void Frame() {
        clock->Advance(1.0f / 60.0f);
        runtime.RunFrame();
    }
    Platform::Input::Touchscreen& Touches() { return input->GetTouchscreen(); }
    // The frame runs before the event. If Update has already adopted the finger by then, the event
    // finds a press running and changes nothing; either way the stick follows this touch id.
    void TouchDown(int id, Vector2 at) {
        Touches().BeginTouch(id, at);
        Frame();
        PointerEventData data;
        data.pointerId = id;
        data.source = Platform::UI::Canvas::PointerSource::Touch;
        data.position = at;
        stick->OnPointerDown(data);
    }

    std::unique_ptr<Platform::Input::InputSystem> input;
    TouchInputPanel* panel = nullptr;
    RectTransform* zone = nullptr;
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
    VirtualJoystick* stick = nullptr;
};

TEST_F(VirtualJoystickTest, ADragGivesAFullDirectionPastTheDeadZoneAndTheKnobStopsAtTheRim) {
    struct Case {
        Vector2 to;
        Vector2 axis;
        Vector2 knob;
    };
    // Offsets count from the press at (100, 100). 5 px moves the knob but stays inside the dead
    // zone of 10, 40 px gives the full axis, 300 px leaves the knob at 126, and the last row
    // points straight down.
    const Case cases[] = {
        {Vector2(105.0f, 100.0f), Vector2::Zero(), Vector2(5.0f, 0.0f)},
        {Vector2(140.0f, 100.0f), Vector2(1.0f, 0.0f), Vector2(40.0f, 0.0f)},
        {Vector2(400.0f, 100.0f), Vector2(1.0f, 0.0f), Vector2(126.0f, 0.0f)},
        {Vector2(100.0f, 20.0f), Vector2(0.0f, -1.0f), Vector2(0.0f, -80.0f)},
    };
    TouchDown(1, Vector2(100.0f, 100.0f));
    ASSERT_TRUE(stick->IsPressing());
    EXPECT_EQ(stick->Source(), VirtualJoystick::PointerSource::Touch);
    for (const Case& c : cases) {
        Touches().MoveTouch(1, c.to);
        Frame();
        EXPECT_NEAR(panel->MoveAxis.x, c.axis.x, 1e-5f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(panel->MoveAxis.y, c.axis.y, 1e-5f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(knob->AnchoredPosition().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knob->AnchoredPosition().y, c.knob.y, 1e-3f);
    }

    // The counter is static and other tests may have raised it, so the difference is checked.
    const int healed = VirtualJoystick::SelfHealedReleases();
    Touches().EndTouch(1);  // the pointer-up never arrives
    Frame();
    EXPECT_FALSE(stick->IsPressing());
    EXPECT_EQ(panel->MoveAxis, Vector2::Zero());
    EXPECT_EQ(VirtualJoystick::SelfHealedReleases(), healed + 1);
    EXPECT_EQ(base->AnchoredPosition(), Vector2(200.0f, 200.0f)) << "the base goes home";
}

TEST_F(VirtualJoystickTest, AFingerAlreadyDownIsAdoptedUnlessSomethingLiesOnTopOfIt) {
    RectTransform& blocker = Place(RectOf(MakeCanvas("Overlay", 5)), "Popup", 0.0f, 300.0f, 100.0f, 100.0f);
    blocker.GetGameObject().AddComponent<Image>();
    const int adopted = VirtualJoystick::ReacquiredPresses();

    Touches().BeginTouch(3, Vector2(50.0f, 350.0f));  // under the popup
    Frame();
    // The second frame shows that a refused finger stays refused.
    Frame();
    EXPECT_FALSE(stick->IsPressing());

    // Finger 3 is still down, so the stick has to pass over it and judge finger 4 by itself.
    Touches().BeginTouch(4, Vector2(150.0f, 150.0f));
    Frame();
    Touches().MoveTouch(4, Vector2(150.0f, 250.0f));
    Frame();
    EXPECT_TRUE(stick->IsPressing());
    EXPECT_EQ(VirtualJoystick::ReacquiredPresses(), adopted + 1);
    // The origin is the landing point (150, 150), so the move to (150, 250) reads as straight up.
    EXPECT_NEAR(panel->MoveAxis.y, 1.0f, 1e-5f);

    // Checked without another frame: finger 4 is still down, and a later Update could adopt it
    // again.
    stick->OnApplicationPause(true);
    EXPECT_FALSE(stick->IsPressing()) << "sent to the background";
    EXPECT_EQ(panel->MoveAxis, Vector2::Zero());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
