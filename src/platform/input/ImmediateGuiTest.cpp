#include "platform/input/ImmediateGui.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Platform::Input {
namespace {

// A debug overlay drawn in the GUI pass.
class Overlay : public Platform::Engine::Component {
public:
    int clicks = 0;
    float volume = 0.5f;
    void OnGUI() override {
        GuiStyle style;
        style.fontSize = 12;
        style.bold = true;
        style.richText = false;
        ImmediateGui::Box({10, 10, 200, 100}, "");
        ImmediateGui::Label({20, 20, 180, 20}, "Orders: 3", style);
        if (ImmediateGui::Button({20, 50, 80, 20}, "Restart")) {
            ++clicks;
        }
        volume = ImmediateGui::HorizontalSlider({20, 80, 100, 10}, volume, 0.0f, 1.0f);
    }
};

TEST(ImmediateGui, RecordsTheLatestFrameAndPlaysScriptedInput) {
    ImmediateGui::Reset();
    auto clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime(clock);
    auto* overlay = Platform::Engine::GameObject::Create("Overlay")->AddComponent<Overlay>();
    auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    };

    frame();
    ASSERT_EQ(ImmediateGui::Calls().size(), 4u);
    const auto labels = ImmediateGui::CallsOf(GuiCallKind::Label);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "Orders: 3");
    EXPECT_EQ(labels[0].style.fontSize, 12);
    EXPECT_TRUE(labels[0].style.bold);
    EXPECT_FALSE(labels[0].style.richText);
    EXPECT_EQ(overlay->clicks, 0);

    ImmediateGui::ScriptClick("Restart");
    ImmediateGui::ScriptSliderValue(3.0f);
    frame();
    EXPECT_EQ(ImmediateGui::Calls().size(), 4u) << "only the latest frame is kept";
    EXPECT_EQ(overlay->clicks, 1);
    EXPECT_EQ(overlay->volume, 1.0f) << "clamped to the slider's range";
    EXPECT_TRUE(ImmediateGui::CallsOf(GuiCallKind::Button)[0].clicked);

    frame();
    EXPECT_EQ(overlay->clicks, 1) << "a scripted click happens once";
    EXPECT_EQ(overlay->volume, 1.0f);
    ImmediateGui::Reset();
}

}  // namespace
}  // namespace Platform::Input
