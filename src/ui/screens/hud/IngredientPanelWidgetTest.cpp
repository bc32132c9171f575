/*
 * Checks the panel's layout and counting on a test canvas with small generated pictures. The
 * fixture makes a fresh panel for each test, and the helpers read the result back from the scene
 * objects: the cells in child order, the text in a cell, and the centre of a rectangle in world
 * space. Geometry is measured only after the canvases are forced to update.
 */
#include "ui/screens/hud/IngredientPanelWidget.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;
using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

class IngredientPanelWidgetTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The pictures must exist before Food loads them; their size does not matter, since the
        // grid sets the size of a cell.
        for (const char* name : {"cabbage", "cheese", "onion", "tomato"}) {
            WritePng(std::string("Food/") + name, 8, 8);
        }
        canvas = HNUIFactory::CreateCanvasRoot("GameCanvas");
        panel = IngredientPanelWidget::Create(Canvas::RectTransform::Of(canvas->GetGameObject()));
    }
    SpritePtr Food(const char* name) { return HNUIAssets::LoadSprite(std::string("Food/") + name); }
    // After the frame's destroys.
    std::vector<Canvas::RectTransform*> Cells() {
        // Without this, cells destroyed by an earlier SetData or Clear would still be listed as
        // children.
        runtime.FlushDestroys();
        return panel->ItemContainer->ChildRects();
    }
    std::string CountOf(Canvas::RectTransform* cell) const {
        // The loop returns at the first text, and a cell has at most one, made only for counts
        // above one.
        for (Canvas::Text* text : cell->GetGameObject().GetComponentsInChildren<Canvas::Text>(true)) {
            return text->text;
        }
        return "";
    }
    Platform::Engine::Vector3 Centre(Canvas::RectTransform* rect) const {
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre whatever the
        // pivot is.
        const auto corners = rect->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    Canvas::Canvas* canvas = nullptr;
    IngredientPanelWidget* panel = nullptr;
};

TEST_F(IngredientPanelWidgetTest, FourEntriesFillARowOfThreeAndARowOfOneInACentredBlock) {
    // The entry without an icon sits in the middle, so the onion after it must move up to the
    // third cell rather than leave a gap.
    panel->SetData(std::vector<IngredientPanelWidget::IngredientEntry>{
        {Food("cabbage"), 2}, {Food("cheese"), 1}, {nullptr, 5}, {Food("onion"), 1}, {Food("tomato"), 1}});
    // The grid places its cells during the canvas update, so the positions below would be stale
    // without it.
    Canvas::Canvas::ForceUpdateCanvases();
    const std::vector<Canvas::RectTransform*> cells = Cells();
    ASSERT_EQ(cells.size(), 4u) << "the entry without an icon is skipped";
    EXPECT_EQ(panel->ItemCount(), 4);
    EXPECT_EQ(CountOf(cells[0]), "x2");
    EXPECT_EQ(CountOf(cells[1]), "") << "a single one shows no count";
    const Platform::Engine::Vector3 panelCentre = Centre(&Canvas::RectTransform::Of(panel->GetGameObject()));
    EXPECT_NEAR(Centre(cells[0]).y, Centre(cells[2]).y, 0.01f) << "one row of three";
    // With a step of 64 - 15 = 49, the three centres lie at -49, 0 and 49 from the panel's, so the
    // second cell is the one to compare.
    EXPECT_NEAR(Centre(cells[1]).x, panelCentre.x, 0.01f) << "the block is centred";
    EXPECT_NEAR(Centre(cells[1]).x - Centre(cells[0]).x, 64.0f - 15.0f, 0.01f) << "neighbours overlap";
    EXPECT_LT(Centre(cells[3]).y, Centre(cells[0]).y) << "the fourth starts a second row";
    EXPECT_NEAR(Centre(cells[0]).y - Centre(cells[3]).y, 64.0f - 20.0f, 0.01f);
    // The rows are 44 apart, 22 above and 22 below the panel's centre, so the middle between them
    // must match it.
    EXPECT_NEAR((Centre(cells[0]).y + Centre(cells[3]).y) * 0.5f, panelCentre.y, 0.01f);
}

TEST_F(IngredientPanelWidgetTest, SpritesAreCountedInOrderOfFirstAppearance) {
    const SpritePtr cabbage = Food("cabbage");
    const SpritePtr cheese = Food("cheese");
    // The same pointers are passed again on purpose, as counting goes by sprite identity.
    panel->SetData(std::vector<SpritePtr>{cabbage, cheese, nullptr, cabbage, cabbage});
    const std::vector<Canvas::RectTransform*> cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(CountOf(cells[0]), "x3");
    EXPECT_EQ(CountOf(cells[1]), "");
    panel->SetData(std::vector<SpritePtr>{cheese});
    EXPECT_EQ(Cells().size(), 1u) << "the earlier items are gone";
    panel->Clear();
    EXPECT_EQ(panel->ItemCount(), 0);
    EXPECT_TRUE(Cells().empty());
}

}  // namespace
}  // namespace HN::UI::Screens
