/*
 * Plays a visitor to the fitting room: scripted button clicks and slider values go into the
 * immediate-mode GUI, a frame is run, and the outcome is read from the wardrobe's state, the
 * dressed model and the recorded GUI calls. The fixture installs process-wide catalogs, skin
 * resources and a pose driver before a test and takes them down afterwards, so tests don't inherit
 * each other's setup. Three tests use a small hand-written stock to make wrapping easy to count;
 * the last loads the registered scene and compares it with the real accessory catalog.
 */
#include "gameplay/player/cosmetics/GeneratedCosmeticsWardrobe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "gameplay/player/animation/PlayerAnimatorDriver.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/CharacterSkinResources.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/cosmetics/CosmeticsSetup.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/input/ImmediateGui.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Input::GuiCallKind;
using Platform::Input::ImmediateGui;

std::vector<std::string> Labels() {
    std::vector<std::string> texts;
    for (const auto& call : ImmediateGui::CallsOf(GuiCallKind::Label)) {
        texts.push_back(call.text);
    }
    return texts;
}

bool HasLabel(const std::string& text) {
    const std::vector<std::string> texts = Labels();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The packaged catalogs with placeholder models, dressed as in a match.
class GeneratedCosmeticsWardrobeTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the scene already exists here. The old
    // catalog and registry are cleared first so that Install starts from an empty state.
    GeneratedCosmeticsWardrobeTest() {
        Config::CharacterCatalog::SetInstance(nullptr);
        Config::CharacterSkinResources::ClearRegistry();
        CosmeticsSetup::Install(Platform::Engine::ResourceStore::Shared());
        PlayerAnimatorDriver::InstallAsPoseDriver();
        ImmediateGui::Reset();
    }
    // This body runs while the scene member is still alive. It takes back the global state that
    // would otherwise outlive the test, including the pose driver factory.
    ~GeneratedCosmeticsWardrobeTest() override {
        ImmediateGui::Reset();
        CharacterSkinApplier::SetPoseDriverFactory({});
        CosmeticsSetup::Uninstall();
        Config::CharacterSkinResources::ClearRegistry();
        Config::CharacterCatalog::SetInstance(nullptr);
    }

    // The lists are filled before the first frame, which is when the room is expected to show its
    // first skin. Index 0 of hats and glasses means none, so three hats give the indices 0 to 3.
    GeneratedCosmeticsWardrobe* Room() {
        GameObject* room = GameObject::Create("FittingRoom");
        auto* wardrobe = room->AddComponent<GeneratedCosmeticsWardrobe>();
        wardrobe->skinIds = {"duck.default", "cat.default"};
        wardrobe->hats = {"01-chef-white", "07-bucket", "24-santa"};
        wardrobe->glasses = {"01-round", "12-star"};
        Frame();
        return wardrobe;
    }
    // Moves time on by a sixtieth of a second before running the frame. The reference cast throws
    // std::bad_cast if the scene's clock is not a manual one.
    void Frame() {
        dynamic_cast<Platform::Engine::ManualClock&>(scene.runtime.Clock()).Advance(1.0 / 60.0);
        scene.runtime.RunFrame();
    }
    void Click(const std::string& button) {
        // The click is scripted before the frame because an immediate-mode button reports its
        // press while it is being drawn.
        ImmediateGui::ScriptClick(button);
        Frame();
    }

    CosmeticsTest::Scene scene;
    Platform::Engine::LogCapture quiet;
};

TEST_F(GeneratedCosmeticsWardrobeTest, TheHatButtonStepsThroughEveryHatAndBackToNone) {
    GeneratedCosmeticsWardrobe* room = Room();
    ASSERT_NE(room->Actor(), nullptr);
    EXPECT_EQ(room->Actor()->Name(), "WardrobeActor");
    EXPECT_FALSE(room->Applier()->Enabled()) << "the fitting room drives the model host itself";
    ASSERT_NE(room->Equipment(), nullptr);
    EXPECT_TRUE(HasLabel("PHÒNG THỬ TRANG PHỤC"));
    EXPECT_TRUE(HasLabel("Mũ: Không"));

    // Three hats and then the empty id: four clicks go through indices 1, 2, 3 and back to 0.
    const std::vector<std::string> steps = {"01-chef-white", "07-bucket", "24-santa", ""};
    for (const std::string& expected : steps) {
        Click("Mũ →");
        EXPECT_EQ(room->Equipment()->HatId(), expected);
        // The equipment is checked straight after the click, but the label is read after one more
        // frame, drawn wholly with the new choice.
        Frame();
        EXPECT_TRUE(HasLabel("Mũ: " + (expected.empty() ? std::string("Không") : expected)));
    }
    EXPECT_EQ(room->hatIndex, 0);
    Click("← Mũ");
    EXPECT_EQ(room->Equipment()->HatId(), "24-santa") << "back from none goes to the last hat";
    Click("Kính →");
    EXPECT_EQ(room->Equipment()->GlassesId(), "01-round");
    Frame();
    EXPECT_TRUE(HasLabel("Kính: 01-round"));

    // Many frames have run by now, so a single box also shows that the recorded calls don't pile
    // up over frames.
    const auto boxes = ImmediateGui::CallsOf(GuiCallKind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rect, Platform::Engine::Rect(20.0f, 20.0f, 330.0f, 340.0f));
}

TEST_F(GeneratedCosmeticsWardrobeTest, SkinsWrapAndKeepTheChosenAccessories) {
    GeneratedCosmeticsWardrobe* room = Room();
    // Accessory indices count from 1, so 3 is the last hat and 2 the last pair of glasses.
    room->SelectEquipment(3, 2);
    EXPECT_EQ(room->Equipment()->HatId(), "24-santa");
    Click("← Nhân vật");
    EXPECT_EQ(room->skinIndex, 1) << "wraps to the last skin";
    EXPECT_EQ(room->Applier()->ActiveSkinId(), "cat.default");
    ASSERT_NE(room->Equipment(), nullptr);
    EXPECT_EQ(room->Equipment()->HatId(), "24-santa") << "the new model wears the same";
    EXPECT_EQ(room->Equipment()->GlassesId(), "12-star");
    Frame();
    EXPECT_TRUE(HasLabel("cat.default"));
    Click("Nhân vật →");
    EXPECT_EQ(room->Applier()->ActiveSkinId(), "duck.default");

    // With two skins the valid indices are 0 and 1, so 2 is refused. Hat 4 is one past the last,
    // and glasses -1 must also stop the valid hat 0 in the same call from being applied.
    room->SelectSkin(2);
    room->SelectEquipment(4, 0);
    room->SelectEquipment(0, -1);
    EXPECT_EQ(room->skinIndex, 0) << "out of range changes nothing";
    EXPECT_EQ(room->hatIndex, 3);
    EXPECT_EQ(room->glassesIndex, 2);
}

TEST_F(GeneratedCosmeticsWardrobeTest, PoseButtonsRunStandChopAndTheSliderTurnsTheActor) {
    GeneratedCosmeticsWardrobe* room = Room();
    ASSERT_NE(room->ShownAnimator(), nullptr);
    ASSERT_NE(room->Driver(), nullptr);
    Click("Chạy");
    EXPECT_TRUE(room->running);
    EXPECT_FLOAT_EQ(room->ShownAnimator()->GetFloat("Speed"), 1.0f);
    // Running is shown through the animator's Speed value with the driver switched off; the chop
    // needs the driver on again.
    EXPECT_FALSE(room->Driver()->Enabled());
    Click("Cắt");
    EXPECT_FALSE(room->running);
    EXPECT_FLOAT_EQ(room->ShownAnimator()->GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(room->Driver()->Enabled());
    EXPECT_EQ(room->Driver()->CurrentAction(), PlayerAnimatorDriver::ActionKind::Chop);
    Click("Đứng");
    EXPECT_EQ(room->Driver()->CurrentAction(), PlayerAnimatorDriver::ActionKind::None);

    ImmediateGui::ScriptSliderValue(90.0f);
    Frame();
    EXPECT_NEAR(room->Actor()->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // The first frame turns the actor, and this second one draws the slider from the new yaw.
    Frame();
    const auto sliders = ImmediateGui::CallsOf(GuiCallKind::HorizontalSlider);
    ASSERT_EQ(sliders.size(), 1u);
    EXPECT_NEAR(sliders[0].value, 90.0f, 1e-3f) << "the slider shows the actor's yaw";
    EXPECT_FLOAT_EQ(sliders[0].max, 359.9f);
}

TEST_F(GeneratedCosmeticsWardrobeTest, TheDevelopmentSceneListsEveryCatalogSkinAndAccessory) {
    GeneratedCosmeticsWardrobe::RegisterScene(scene.runtime);
    ASSERT_TRUE(scene.runtime.LoadScene(GeneratedCosmeticsWardrobe::SceneName));
    Frame();
    auto* room = scene.runtime.FindFirstObjectOfType<GeneratedCosmeticsWardrobe>();
    ASSERT_NE(room, nullptr);
    EXPECT_GE(room->skinIds.size(), 48u);
    EXPECT_EQ(room->skinIds.front().find('.') != std::string::npos, true);
    std::size_t hats = 0;
    std::size_t pairs = 0;
    // Items outside the hats category are counted as glasses, so the two totals cover the whole
    // catalog.
    for (const auto& item : Config::GeneratedAccessoryCatalog::Items()) {
        (item.category == Config::GeneratedAccessoryCatalog::HatsCategory ? hats : pairs) += 1;
    }
    EXPECT_EQ(room->hats.size(), hats);
    EXPECT_EQ(room->glasses.size(), pairs);
    ASSERT_NE(room->Equipment(), nullptr) << "the first skin is shown dressed";
    Click("Mũ →");
    EXPECT_EQ(room->Equipment()->HatId(), room->hats.front());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
