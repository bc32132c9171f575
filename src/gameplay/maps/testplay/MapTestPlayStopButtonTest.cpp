/*
 * Checks the stop button's look, its centring and its bottom offset for several screen heights and
 * insets. A test play is prepared first and the return host then supplies the button, whose offset
 * is read back after the screen values change.
 */
#include "gameplay/maps/testplay/MapTestPlayStopButton.h"

#include <gtest/gtest.h>

#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "platform/engine/Rect.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Platform::UI::Canvas::Screen;

class MapTestPlayStopButtonTest : public Testing::MapTestPlayTestWorld {
protected:
    // The screen size and safe area are static, so they are reset here or they would carry over
    // into later tests.
    void TearDown() override {
        Screen::Reset();
        MapTestPlayTestWorld::TearDown();
    }
    // The test play has to be prepared before the host is ensured, because the button is built in
    // Awake and only if there is an editor session to return to.
    MapTestPlayStopButton* StartTestPlayButton() {
        PrepareTestPlay(Testing::BurgerMap());
        MapTestPlayReturnHost::Ensure();
        Platform::Engine::GameObject* host = Platform::Engine::GameObject::Find("[MapTestPlayReturn]");
        return host != nullptr ? host->GetComponent<MapTestPlayStopButton>() : nullptr;
    }
};

TEST_F(MapTestPlayStopButtonTest, SitsBottomCentreAndRisesByTheScaledBottomInset) {
    struct Case {
        float insetPixels;
        float screenHeight;
    };
    // No inset leaves just the gap of 77. The other two have the same ratio, 68 / 1400 and 34 /
    // 700, so for equal root heights they give equal offsets.
    const Case cases[] = {{0.0f, 700.0f}, {68.0f, 1400.0f}, {34.0f, 700.0f}};
    MapTestPlayStopButton* stop = StartTestPlayButton();
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(stop->GetButton(), nullptr);
    Platform::UI::Document::Button& button = *stop->GetButton();
    EXPECT_TRUE(button.ClassListContains("map-button"));
    EXPECT_EQ(button.GetStyle().width.value, 222.0f);
    EXPECT_EQ(button.GetStyle().margin.left, -111.0f) << "centred on the left 50 %";
    EXPECT_EQ(button.Parent()->GetPickingMode(), Platform::UI::Document::PickingMode::Ignore)
        << "touches beside the button reach the game";
    for (const Case& c : cases) {
        Screen::Set(1500.0f, c.screenHeight);
        // The rectangle starts at the inset and loses that much height, so its y is the bottom
        // inset that the button reads.
        Screen::SetSafeArea(Platform::Engine::Rect(0.0f, c.insetPixels, 1500.0f, c.screenHeight - c.insetPixels));
        Frames(2 * FrameSeconds);
        const float rootHeight = button.Parent()->ResolvedHeight();
        ASSERT_GT(rootHeight, 0.0f);
        EXPECT_FLOAT_EQ(button.GetStyle().bottom.value, rootHeight * c.insetPixels / c.screenHeight + 77.0f)
            << c.insetPixels << " px of " << c.screenHeight;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
