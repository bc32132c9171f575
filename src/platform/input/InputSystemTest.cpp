#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Platform::Input {
namespace {

using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;

struct Reading {
    bool pressedThisFrame;
    bool held;
    bool releasedThisFrame;
    bool operator==(const Reading&) const = default;
};

// What a component sees of the space bar in each Update.
class SpaceReader : public Platform::Engine::Component {
public:
    std::vector<Reading> readings;
    void Update() override {
        const ButtonControl& space = (*InputSystem::KeyboardIfPresent())[Key::Space];
        readings.push_back({space.WasPressedThisFrame(), space.IsPressed(), space.WasReleasedThisFrame()});
    }
};

TEST(InputSystem, PressedThisFrameLastsOneFrame) {
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock);
    InputSystem input(runtime);
    auto* reader = Platform::Engine::GameObject::Create("Player")->AddComponent<SpaceReader>();
    auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    };

    frame();
    input.GetKeyboard().Press(Key::Space);
    frame();
    frame();
    frame();
    input.GetKeyboard().Release(Key::Space);
    frame();
    frame();

    const std::vector<Reading> expected = {
        {false, false, false}, {true, true, false},  {false, true, false},
        {false, true, false},  {false, false, true}, {false, false, false},
    };
    EXPECT_EQ(reader->readings, expected);
}

TEST(InputSystem, ButtonSequencesBetweenFrames) {
    struct Case {
        std::string label;
        std::vector<bool> injected;  // presses (true) and releases (false) before the frame
        bool wasHeld;
        Reading reading;
    };
    const Case cases[] = {
        {"nothing", {}, false, {false, false, false}},
        {"press", {true}, false, {true, true, false}},
        {"tap between frames", {true, false}, false, {true, false, true}},
        {"release", {false}, true, {false, false, true}},
        {"release and press again", {false, true}, true, {true, true, true}},
        {"press while held", {true}, true, {false, true, false}},
        {"release while up", {false}, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        ButtonControl button;
        if (c.wasHeld) {
            button.Press();
            button.BeginFrame();
        }
        for (const bool down : c.injected) {
            down ? button.Press() : button.Release();
        }
        button.BeginFrame();
        const Reading reading{button.WasPressedThisFrame(), button.IsPressed(),
                              button.WasReleasedThisFrame()};
        EXPECT_EQ(reading, c.reading) << c.label;
    }
}

TEST(InputSystem, AbsentDevicesAreNullAndMouseReportsDeltaAndScroll) {
    EXPECT_EQ(InputSystem::KeyboardIfPresent(), nullptr) << "no input system";
    InputSystem input;
    EXPECT_NE(InputSystem::KeyboardIfPresent(), nullptr);
    EXPECT_NE(InputSystem::MouseIfPresent(), nullptr);
    EXPECT_EQ(InputSystem::TouchscreenIfPresent(), nullptr);
    EXPECT_EQ(InputSystem::PenIfPresent(), nullptr);
    EXPECT_EQ(InputSystem::GamepadIfPresent(), nullptr);
    input.SetTouchscreenPresent(true);
    input.SetKeyboardPresent(false);
    EXPECT_NE(InputSystem::TouchscreenIfPresent(), nullptr);
    EXPECT_EQ(InputSystem::KeyboardIfPresent(), nullptr);

    Mouse& mouse = input.GetMouse();
    mouse.MoveTo({100, 50});
    mouse.AddScroll({0, 1});
    mouse.AddScroll({0, 2});
    input.BeginFrame();
    EXPECT_EQ(mouse.Position(), (Vector2{100, 50}));
    EXPECT_EQ(mouse.Delta(), (Vector2{100, 50}));
    EXPECT_EQ(mouse.Scroll(), (Vector2{0, 3}));
    mouse.MoveTo({90, 60});
    input.BeginFrame();
    EXPECT_EQ(mouse.Delta(), (Vector2{-10, 10}));
    EXPECT_EQ(mouse.Scroll(), (Vector2{0, 0})) << "scrolling lasts one frame";
    input.BeginFrame();
    EXPECT_EQ(mouse.Delta(), (Vector2{0, 0}));

    input.SetScreenKeyboard(true, 320.0f);
    EXPECT_EQ(input.ScreenKeyboardHeight(), 320.0f);
    input.SetScreenKeyboard(false, 320.0f);
    EXPECT_EQ(input.ScreenKeyboardHeight(), 0.0f);
}

TEST(InputSystem, CompositionChangesAreRaisedOnce) {
    Keyboard keyboard;
    std::vector<std::string> seen;
    keyboard.CompositionChanged.Subscribe([&](const std::string& text) { seen.push_back(text); });
    keyboard.SetCompositionString("ka");
    keyboard.SetCompositionString("ka");
    keyboard.SetCompositionString("");
    EXPECT_EQ(seen, (std::vector<std::string>{"ka", ""}));
}

}  // namespace
}  // namespace Platform::Input
