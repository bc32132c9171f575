/*
 * Keyboard and touch input are driven through real frames: the fixture advances a manual clock,
 * runs the runtime and then ticks the input under test. Touch state comes in either by writing the
 * panel's MoveAxis or by raising an action on it, and a raised action stays latched until an
 * input's tick consumes it. The keyboard and the panel are shared by all inputs within a test, so
 * what one case leaves held or latched is seen by the next.
 */
#include "gameplay/player/KeyboardPlayerInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gameplay/player/TouchActionButton.h"
#include "gameplay/player/TouchInputPanel.h"
#include "gameplay/player/TouchPlayerInput.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Vector2;
using Platform::Input::Key;

// A runtime, the input devices stepped by its frames, and the touch panel.
class ControlsTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so clock must stay declared before runtime,
    // and runtime before input. The panel is created in the body, once the runtime exists to take
    // its object.
    ControlsTest() : runtime(clock), input(runtime) {
        panel = Platform::Engine::GameObject::Create("TouchPanel")->AddComponent<TouchInputPanel>();
    }

    // Presses (and releases) keys for one frame, then ticks the input.
    void Frame(IPlayerInput& controls, const std::vector<Key>& down = {}, const std::vector<Key>& up = {}) {
        for (Key key : down) {
            input.GetKeyboard().Press(key);
        }
        for (Key key : up) {
            input.GetKeyboard().Release(key);
        }
        // Key changes are made before the frame runs and the tick comes after it, so the input
        // reads them in the frame they happened. Ticking before RunFrame would read the previous
        // frame's keys.
        clock->Advance(1.0f / 60.0f);
        runtime.RunFrame();
        controls.Tick();
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
    Platform::Input::InputSystem input;
    TouchInputPanel* panel = nullptr;
};

TEST_F(ControlsTest, KeysMoveAndTheJoystickMovesOnlyWhenTheKeysDoNot) {
    struct Case {
        std::vector<Key> held;
        Vector2 joystick;
        Vector2 axis;
        const char* why;
    };
    // One component of a diagonal of length 1: 0.7071 squared, taken twice, adds up to 1.
    const float d = std::sqrt(0.5f);
    // W and D point to (1, 1), which is scaled to (d, d) while the opposite joystick is ignored. W
    // and S add up to zero, which counts as no key movement, so the joystick's (0, -1) comes
    // through.
    const Case cases[] = {
        {{Key::W, Key::D}, Vector2(-1.0f, 0.0f), Vector2(d, d), "a diagonal has length 1; keys win"},
        {{Key::A}, Vector2::Zero(), Vector2(-1.0f, 0.0f), "A alone"},
        {{Key::W, Key::S}, Vector2(0.0f, -1.0f), Vector2(0.0f, -1.0f), "W and S cancel: the joystick moves"},
        {{}, Vector2(0.1f, 0.0f), Vector2::Zero(), "inside the 0.12 dead zone"},
        {{}, Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f), "full tilt"},
    };
    for (const Case& c : cases) {
        KeyboardPlayerInput controls;
        panel->MoveAxis = c.joystick;
        Frame(controls, c.held);
        EXPECT_NEAR(controls.MoveAxis().x, c.axis.x, 1e-4f) << c.why;
        EXPECT_NEAR(controls.MoveAxis().y, c.axis.y, 1e-4f) << c.why;
        // The keys are released for the next case: with W and D still down, the row for A alone
        // could not give (-1, 0).
        Frame(controls, {}, c.held);
    }
}

TEST_F(ControlsTest, TouchButtonsLatchTheirActionsUntilTheInputConsumesThem) {
    const TouchAction actions[] = {TouchAction::Interact, TouchAction::Chop, TouchAction::Dash, TouchAction::Throw,
                                   TouchAction::Swap};
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("Button");
    Platform::UI::Canvas::Image* image = object->AddComponent<Platform::UI::Canvas::Image>();
    // The image gets its own tint, so the check after the release shows that this colour comes
    // back.
    image->color = Platform::Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    TouchActionButton* button = object->AddComponent<TouchActionButton>();
    for (TouchAction action : actions) {
        button->Configure(action);
        Platform::UI::Canvas::PointerEventData tap;
        button->OnPointerDown(tap);
        EXPECT_EQ(image->color, TouchActionButton::PressedColor);
        button->OnPointerUp(tap);
        EXPECT_EQ(image->color, Platform::Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        button->OnPointerClick(tap);
        button->OnPointerClick(tap);  // two taps before a tick count once

        KeyboardPlayerInput controls;
        Frame(controls);
        // The order here has to match the numeric values of TouchAction, because the loop compares
        // the index with the action cast to int.
        const bool fired[] = {controls.InteractPressed(), controls.ChopPressed(), controls.DashPressed(),
                              controls.ThrowPressed(), controls.SwapPressed()};
        for (int i = 0; i < TouchActionCount; ++i) {
            EXPECT_EQ(fired[i], i == static_cast<int>(action)) << "button " << static_cast<int>(action);
        }
        // A second tick without a new tap. A latch that counted its clicks would fire the second
        // of the two here.
        Frame(controls);
        EXPECT_FALSE(controls.InteractPressed() || controls.ChopPressed() || controls.DashPressed() ||
                     controls.ThrowPressed() || controls.SwapPressed())
            << "one action per tap";
    }
    // The five actions have the values 0 to 4, so 7 matches no latch and must be answered with
    // false.
    EXPECT_FALSE(panel->Consume(static_cast<TouchAction>(7))) << "not an action";
}

TEST_F(ControlsTest, AKeyPressedWithALatchFiresOnceNowAndTheLatchOnTheNextTick) {
    struct Case {
        Key key;
        TouchAction action;
        // A pointer to a getter lets one loop check five actions. The call needs its parentheses,
        // as in (controls.*c.pressed)(), since a plain call binds tighter than the member access.
        bool (KeyboardPlayerInput::*pressed)() const;
    };
    const Case cases[] = {
        {Key::F, TouchAction::Interact, &KeyboardPlayerInput::InteractPressed},
        {Key::E, TouchAction::Chop, &KeyboardPlayerInput::ChopPressed},
        {Key::Space, TouchAction::Dash, &KeyboardPlayerInput::DashPressed},
        {Key::Q, TouchAction::Throw, &KeyboardPlayerInput::ThrowPressed},
        {Key::C, TouchAction::Swap, &KeyboardPlayerInput::SwapPressed},
    };
    for (const Case& c : cases) {
        KeyboardPlayerInput controls;
        TouchInputPanel::Raise(c.action);
        Frame(controls, {c.key});
        EXPECT_TRUE((controls.*c.pressed)()) << "the key";
        EXPECT_TRUE(panel->IsLatched(c.action)) << "the latch waits";
        // The key goes up in this frame, so only the waiting latch can make the action fire.
        Frame(controls, {}, {c.key});
        EXPECT_TRUE((controls.*c.pressed)()) << "the latch fires on the next tick";
        Frame(controls);
        EXPECT_FALSE((controls.*c.pressed)());
    }
}

// The steps build on each other and share one panel, which is destroyed last because the earlier
// steps need it.
TEST_F(ControlsTest, WithoutAKeyboardOrAPanelTheOtherSourceWorksAlone) {
    KeyboardPlayerInput keyboardless;
    input.SetKeyboardPresent(false);
    panel->MoveAxis = Vector2(0.0f, 1.0f);
    TouchInputPanel::Raise(TouchAction::Dash);
    Frame(keyboardless);
    EXPECT_NEAR(keyboardless.MoveAxis().y, 1.0f, 1e-5f);
    EXPECT_TRUE(keyboardless.DashPressed());

    TouchPlayerInput touch;
    // Two different latches raised before one tick are both consumed by that tick.
    TouchInputPanel::Raise(TouchAction::Chop);
    TouchInputPanel::Raise(TouchAction::Swap);
    // The length is about 0.071, under the 0.12 dead zone, so the axis must be exactly zero and
    // not a small drift.
    panel->MoveAxis = Vector2(0.05f, 0.05f);
    Frame(touch);
    EXPECT_TRUE(touch.ChopPressed() && touch.SwapPressed());
    EXPECT_EQ(touch.MoveAxis(), Vector2::Zero()) << "inside the dead zone";
    EXPECT_FALSE(panel->IsLatched(TouchAction::Chop) || panel->IsLatched(TouchAction::Swap));

    input.SetKeyboardPresent(true);
    // Destroyed at once rather than at the end of a frame, so Instance() is already null on the
    // next line. The fixture's panel pointer must not be used from here on.
    Platform::Engine::Object::DestroyImmediate(&panel->GetGameObject());
    EXPECT_EQ(TouchInputPanel::Instance(), nullptr);
    KeyboardPlayerInput panelless;
    Frame(panelless, {Key::D, Key::Q});
    EXPECT_EQ(panelless.MoveAxis(), Vector2(1.0f, 0.0f));
    EXPECT_TRUE(panelless.ThrowPressed());
    TouchInputPanel::Raise(TouchAction::Interact);  // nobody to latch it
    Frame(touch);
    EXPECT_FALSE(touch.InteractPressed());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
