// The older map popups as the debug console opens them: by name through
// the screen registry, with their sample content.
#include "ui/screens/maps/MapScreens.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/maps/OrderRulePopup.h"
#include "ui/screens/maps/OrderViewRuleWidget.h"
#include "ui/screens/maps/ValidatorPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;

// The log capture is a member, so it is already recording while SetUp runs. The canvases opened by
// a test are kept here so that TearDown can remove them.
class MapScreensTest : public HN::UI::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // RulesJson is static and outlives the popups, so text from an earlier test would leak
        // into this one. Clearing the string directly also writes no log line, which
        // ClearRulesJson would do for non-empty text.
        OrderRulePopup::RulesJson.clear();
        MapScreens::RegisterBuilders();
    }
    void TearDown() override {
        OrderRulePopup::RulesJson.clear();
        // The canvases are destroyed at once and before the base teardown, while the scene they
        // live in is still set up.
        for (GameObject* canvas : canvases) {
            Platform::Engine::Object::DestroyImmediate(canvas);
        }
        ToolkitTestScene::TearDown();
    }

    // Builds the named screen, remembers its canvas for TearDown and runs one frame before looking
    // for the component. The name must be one that the registry can build, because the returned
    // canvas is used directly.
    template <typename T>
    T* Open(const std::string& name) {
        GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas(name);
        canvases.push_back(canvas);
        Frame();
        return canvas->GetComponentInChildren<T>(true);
    }

    static Canvas::Slider* SliderOf(const OrderRulePopup::OrderRuleEntry& rule) { return rule.SpawnRateSlider.Get(); }

    std::vector<GameObject*> canvases;
    Platform::Engine::LogCapture log;
};

TEST_F(MapScreensTest, RulePopupWritesItsSampleRulesWhenClosed) {
    OrderRulePopup* popup = Open<OrderRulePopup>("OrderRulePopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rules().size(), 2u);
    EXPECT_EQ(SliderOf(popup->Rules()[0])->Value(), 50.0f);
    // The line comes from building the sample row: AddOrderRule ends by setting the slider to 0.5
    // * 100, and the change handler logs the slider's value, not the 0..1 rate.
    EXPECT_TRUE(log.Contains("[OrderRulePopup] Spawn rate changed for cheese_slide to 50"));
    popup->OnClosePressed();
    // Closing writes the rules in row order, with the rates back on the 0..1 scale.
    EXPECT_EQ(OrderRulePopup::RulesJson,
              R"({"rules":[{"item_id":"cheese_slide","item_rate":0.5},{"item_id":"cheese_burger","item_rate":0.7}]})");
    EXPECT_TRUE(log.Contains("[OrderRulePopup] Updated rules JSON with 2 items"));
}

TEST_F(MapScreensTest, RuleSlidersAndTilesShapeTheRules) {
    OrderRulePopup* popup = Open<OrderRulePopup>("OrderRulePopup");
    std::vector<std::pair<std::string, float>> raised;
    // Subscribing after Open leaves out the changes raised while the sample rows were built, so
    // just the two slider moves below are counted.
    popup->SpawnRateChanged.Subscribe([&raised](const std::string& id, float rate) { raised.emplace_back(id, rate); });
    // 12.5 on the 0..100 slider becomes a rate of 12.5 / 100 = 0.125.
    SliderOf(popup->Rules()[0])->SetValue(12.5f);
    SliderOf(popup->Rules()[1])->SetValue(0.0f);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FLOAT_EQ(raised[0].second, 0.125f);

    popup->OnRecipeSelected("cheese_slide", nullptr);  // already a rule
    // A dish outside the preview strip is accepted too. With a null icon it takes the strip's
    // first picture, and its rate starts at 0.5.
    popup->OnRecipeSelected("pizza_new", nullptr);
    popup->RemoveOrderRule("cheese_burger");
    // Removing an id that has no rule leaves the list as it was.
    popup->RemoveOrderRule("nothing_here");
    EXPECT_EQ(popup->UpdateJson(),
              R"({"rules":[{"item_id":"cheese_slide","item_rate":0.125},{"item_id":"pizza_new","item_rate":0.5}]})");
    EXPECT_TRUE(log.Contains("[OrderRulePopup] Removed order rule for recipe: cheese_burger"));
}

TEST_F(MapScreensTest, SharedRulesClearOnlyWhenThereIsSomethingToClear) {
    // With the text already empty, the call returns before it logs.
    OrderRulePopup::ClearRulesJson("play-mode entry");
    EXPECT_FALSE(log.Contains("Cleared shared rules JSON"));
    OrderRulePopup::RulesJson = R"({"rules":[]})";
    OrderRulePopup::ResetStatics();
    EXPECT_TRUE(OrderRulePopup::RulesJson.empty());
    EXPECT_TRUE(log.Contains("[OrderRulePopup] Cleared shared rules JSON (play-mode entry)"));
}

TEST_F(MapScreensTest, RuleWidgetStoresClampedRatesWithoutRaisingItsEvent) {
    OrderViewRuleWidget* widget = Open<OrderViewRuleWidget>("OrderViewRuleWidget");
    ASSERT_NE(widget, nullptr);
    int raised = 0;
    widget->SpawnRateChanged.Subscribe([&raised](float) { ++raised; });
    // 1.4 is clamped to 1.0 and the slider moves to 100 silently, so the counter stays at 0.
    // Moving the slider itself, as done further down, takes the notifying path and raises the
    // event once.
    widget->SetSpawnRate(1.4f);
    EXPECT_FLOAT_EQ(widget->GetSpawnRate(), 1.0f);
    EXPECT_FLOAT_EQ(widget->SpawnRateSlider->Value(), 100.0f);
    EXPECT_EQ(raised, 0);
    widget->SpawnRateSlider->SetValue(30.0f);
    EXPECT_FLOAT_EQ(widget->GetSpawnRate(), 0.3f);
    EXPECT_EQ(raised, 1);
}

TEST_F(MapScreensTest, ValidatorShowsItsItemsAndReplacesThemWhole) {
    ValidatorPopup* popup = Open<ValidatorPopup>("ValidatorPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CellCount(), 4);
    // Cells are found by the object name "Item_" plus the item's id. The "Count" child is
    // optional: the spawn flag has one, the deliver counter does not.
    Platform::Engine::Transform* spawnFlag = popup->GridContainer->GetTransform().Find("Item_spawn flag");
    ASSERT_NE(spawnFlag, nullptr);
    ASSERT_NE(spawnFlag->Find("Count"), nullptr);
    EXPECT_EQ(spawnFlag->Find("Count")->GetGameObject().GetComponent<Canvas::Text>()->text, "x4");
    EXPECT_EQ(popup->GridContainer->GetTransform().Find("Item_deliver counter")->Find("Count"), nullptr);

    const std::vector<ValidatorPopup::MissingItem> second = {{"oven", nullptr, 1}};
    popup->ShowMissingItems(&second);
    EXPECT_EQ(popup->CellCount(), 1);
    // No frame runs between the second list and this lookup, so the old cells must be out of the
    // container as soon as ShowMissingItems returns.
    EXPECT_EQ(popup->GridContainer->GetTransform().Find("Item_spawn flag"), nullptr);
    Platform::Engine::Transform* oven = popup->GridContainer->GetTransform().Find("Item_oven");
    ASSERT_NE(oven, nullptr);
    // The oven was given a null sprite, and its cell is expected to have no "Icon" child at all.
    EXPECT_EQ(oven->Find("Icon"), nullptr);
    EXPECT_EQ(oven->Find("Name")->GetGameObject().GetComponent<Canvas::Text>()->text, "oven");

    std::vector<std::string> picked;
    popup->ItemSelected.Subscribe([&picked](const std::string& id) { picked.push_back(id); });
    popup->OnItemPressed("oven");
    EXPECT_EQ(picked, std::vector<std::string>{"oven"});
    // A null list counts as an empty one and leaves no cells.
    popup->ShowMissingItems(nullptr);
    EXPECT_EQ(popup->CellCount(), 0);
}

}  // namespace
}  // namespace HN::UI::Screens
