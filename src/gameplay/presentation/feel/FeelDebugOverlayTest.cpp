/*
 * Drives the overlay with a manual clock and simulated key presses, then reads back the boxes
 * recorded by ImmediateGui. One test follows the box through toggling, its text, its order and its
 * height. The other checks the height formula and that a second overlay gives way to the first.
 */
#include "gameplay/presentation/feel/FeelDebugOverlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/input/ImmediateGui.h"
#include "platform/input/InputSystem.h"

namespace Hobnook::Gameplay::Feel {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Input::GuiCallKind;
using Platform::Input::ImmediateGui;
using Platform::Input::InputSystem;
using Platform::Input::Key;

class FeelDebugOverlayTest : public ::testing::Test {
protected:
    // The recorded calls are reached statically, so they are cleared on both sides of a test to
    // keep one test's boxes out of the next.
    void SetUp() override { ImmediateGui::Reset(); }
    void TearDown() override { ImmediateGui::Reset(); }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }
    // The key is held for exactly one frame, so the overlay sees one press and flips once.
    void PressToggle(Key key = Key::F8) {
        input.GetKeyboard().Press(key);
        Frame();
        input.GetKeyboard().Release(key);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    InputSystem input{runtime};
};

TEST_F(FeelDebugOverlayTest, TheKeyTogglesABoxOfTheNewestEffectsFirst) {
    GameFeelService* service = GameFeelService::Ensure();
    FeelDebugOverlay* overlay = FeelDebugOverlay::Ensure();
    Frame();
    EXPECT_TRUE(ImmediateGui::CallsOf(GuiCallKind::Box).empty());

    PressToggle();
    ASSERT_TRUE(overlay->show);
    auto boxes = ImmediateGui::CallsOf(GuiCallKind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Feel juice (F8)\n(none yet)\n");
    // No events would give 24, so the floor of 48 applies even though a placeholder line is shown.
    EXPECT_FLOAT_EQ(boxes[0].rect.height, 48.0f);
    EXPECT_FLOAT_EQ(boxes[0].rect.width, 280.0f);
    EXPECT_EQ(boxes[0].style.fontSize, 12);
    EXPECT_FALSE(boxes[0].style.richText);

    service->LogJuice("chop");
    service->LogJuice("place");
    // Rebinding the key leaves the header as it was, because its text is a constant.
    overlay->toggleKey = Key::F9;
    Frame();
    boxes = ImmediateGui::CallsOf(GuiCallKind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& text = boxes[0].text;
    EXPECT_EQ(text.rfind("Feel juice (F8)\n", 0), 0u) << "the header keeps naming F8";
    EXPECT_LT(text.find("place"), text.find("chop")) << "newest first";
    // Two events: 2 * 16 + 24 = 56, just above the floor.
    EXPECT_FLOAT_EQ(boxes[0].rect.height, 56.0f);

    PressToggle(Key::F9);
    EXPECT_FALSE(overlay->show);
}

TEST_F(FeelDebugOverlayTest, BoxHeightAndASecondOverlayRemovesItself) {
    EXPECT_FLOAT_EQ(FeelDebugOverlay::BoxHeight(0), 48.0f);
    EXPECT_FLOAT_EQ(FeelDebugOverlay::BoxHeight(1), 48.0f);
    // Eight events: 8 * 16 + 24 = 152.
    EXPECT_FLOAT_EQ(FeelDebugOverlay::BoxHeight(8), 152.0f);

    FeelDebugOverlay* first = FeelDebugOverlay::Ensure();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<FeelDebugOverlay>();
    // Destruction is deferred, so the duplicate has to be flushed before its absence can be
    // checked.
    runtime.FlushDestroys();
    EXPECT_EQ(other->GetComponent<FeelDebugOverlay>(), nullptr);
    EXPECT_EQ(FeelDebugOverlay::Instance(), first);
    EXPECT_TRUE(other->IsAlive()) << "only the component goes, not its object";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
