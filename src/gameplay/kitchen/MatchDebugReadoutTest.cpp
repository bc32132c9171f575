/*
 * Runs the read-out inside a match rig and inspects the GUI calls it leaves behind, once with the
 * three services present and once without a round controller. The GUI record and the screen size
 * are shared by the whole process, so the fixture sets them before each test and puts them back
 * afterwards.
 */
#include "gameplay/kitchen/MatchDebugReadout.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/MatchTestRig.h"
#include "platform/engine/GameObject.h"
#include "platform/input/ImmediateGui.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Input::GuiCallKind;
using Platform::Input::ImmediateGui;

class MatchDebugReadoutDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ImmediateGui::Reset();
        // A known width makes the label's width checkable: 1280 - 2 * 20 = 1240.
        Platform::Render::Camera::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        ImmediateGui::Reset();
        Platform::Render::Camera::SetScreenSize(1500, 700);
    }
};

TEST_F(MatchDebugReadoutDraw, DrawsTheMatchLineOnEveryGuiPass) {
    Testing::MatchRig rig(Testing::MatchRigOptions{.clients = 1, .withRound = true});
    Platform::Engine::GameObject::Create("DebugReadout")->AddComponent<MatchDebugReadout>();
    rig.Server().score->Award(TeamType::Blue, 12);
    rig.Frames(1);

    auto labels = ImmediateGui::CallsOf(GuiCallKind::Label);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text,
              *MatchDebugReadout::BuildText(rig.Server().round, rig.Server().score, rig.Server().orders));
    // Nine characters take in the space after the number, so a score of 120 would not pass as 12.
    EXPECT_EQ(labels[0].text.substr(0, 9), "SCORE 12 ");
    EXPECT_FLOAT_EQ(labels[0].rect.x, 20.0f);
    EXPECT_FLOAT_EQ(labels[0].rect.y, 20.0f);
    EXPECT_FLOAT_EQ(labels[0].rect.width, 1240.0f) << "the screen's width less 40";
    EXPECT_FLOAT_EQ(labels[0].rect.height, 80.0f);
    EXPECT_EQ(labels[0].style.fontSize, 26);
    EXPECT_TRUE(labels[0].style.bold);
    EXPECT_EQ(labels[0].style.textColor, Platform::Engine::Color::White());

    // A second frame with a changed score shows that the text is rebuilt while the style made in
    // the first pass is reused.
    rig.Server().score->Award(TeamType::Blue, 1);
    rig.Frames(1);
    labels = ImmediateGui::CallsOf(GuiCallKind::Label);
    ASSERT_EQ(labels.size(), 1u) << "one label per pass";
    EXPECT_EQ(labels[0].text.substr(0, 9), "SCORE 13 ");
    EXPECT_EQ(labels[0].style.fontSize, 26) << "the style is kept";
}

TEST_F(MatchDebugReadoutDraw, DrawsNothingWithoutAllThreeServices) {
    Testing::MatchRig rig;  // orders and scores, no round controller
    Platform::Engine::GameObject::Create("DebugReadout")->AddComponent<MatchDebugReadout>();
    rig.Frames(2);
    // Looks at calls of every kind, so a stray box or button would fail this as well as a label.
    EXPECT_TRUE(ImmediateGui::Calls().empty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
