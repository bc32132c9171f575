/*
 * Drives the order-rule popup inside a map editor HUD scene and checks what reaches the map
 * document. A typical test stores rules, opens the popup, works its sliders, tiles or buttons and
 * closes it, then reads the document, the dirty flag or the toast. Rules have to be stored before
 * opening, because the popup reads them at that point, and the written result can be checked only
 * after it closes. Icon lookup and the star's painting are checked through static calls.
 */
#include "ui/screens/maps/editor/OrderRuleEditorPopup.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/maps/MapDocumentAdapter.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Slider.h"
#include "ui/screens/maps/editor/MapEditorDialogs.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::MapDocument;
using Rule = MapDocument::MapDeliverRule;

class OrderRuleEditorPopupTest : public Testing::MapEditorHudScene {
protected:
    // The base scene comes up first, since the new map is attached to it. The recipe book's
    // statics are reset before any popup can read them, and a failed attach ends the test here.
    void SetUp() override {
        MapEditorHudScene::SetUp();
        Hobnook::Gameplay::Kitchen::RecipeBook::ResetStatics();
        ASSERT_NE(AttachNewMap(), nullptr);
    }

    // Uninstalling runs after each test although only the Orders button test installs the dialogs,
    // so an assertion that fails halfway there cannot leave them installed for the next test. The
    // base scene goes down last.
    void TearDown() override {
        MapEditorDialogs::Uninstall();
        Hobnook::Gameplay::Kitchen::RecipeBook::ResetStatics();
        MapEditorHudScene::TearDown();
    }

    // The document holds exactly these rules, and the editor is clean.
    void StoreRules(const std::vector<Rule>& rules) {
        // Marking clean has to follow the store, so that a dirty flag seen later comes from the
        // popup and not from this setup.
        controller->SetDeliverRules(rules, false);
        controller->MarkClean();
    }

    // Runs one frame after creating the popup, before a test reads rows or presses anything.
    // Creating it directly bypasses the HUD's Orders button, so the dialogs need not be installed.
    OrderRuleEditorPopup* Open() {
        popup = OrderRuleEditorPopup::Create(hud->GetTransform(), controller);
        Frame();
        return popup.Get();
    }

    // Slider values in row order, as the whole percents that would be written back.
    std::vector<int> Percents() const {
        std::vector<int> values;
        for (const auto& row : popup->Rows()) {
            values.push_back(row.RateSlider->IntValue());
        }
        return values;
    }

    std::vector<std::string> RowIds() const {
        std::vector<std::string> ids;
        for (const auto& row : popup->Rows()) {
            ids.push_back(row.ItemId);
        }
        return ids;
    }

    // Returns a copy, so a list taken before closing does not show what the close wrote.
    std::vector<Rule> DocumentRules() const { return controller->Document().deliverRules; }

    // Reads null once the popup is destroyed, which the test that closes twice in one frame relies
    // on.
    Platform::Engine::Handle<OrderRuleEditorPopup> popup;
};

TEST_F(OrderRuleEditorPopupTest, StoredRatesShowAsWholePercentsAndStayUntouchedWithoutAChange) {
    StoreRules({{"cheese_burger", 0.125f}, {"pizza", 0.375f}, {"salad", 1.5f}, {"com_suon", -0.2f}});
    Open();
    // 0.125 gives 12.5 and 0.375 gives 37.5; both halves go to the even neighbour, 12 and 38. 1.5
    // and -0.2 are clamped to the ends first.
    EXPECT_EQ(Percents(), (std::vector<int>{12, 38, 100, 0}));
    const auto* label = Find("Rule_cheese_burger")->Q<Platform::UI::Document::Label>({}, "rate-value");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Spawn Rate  12%");

    popup->Hide();
    EXPECT_FALSE(controller->IsDirty()) << "a look at the rules changes nothing";
    // Writing the row back would have stored 0.12. The rate survives because the rows did not
    // change and four rows stand for four rules.
    EXPECT_FLOAT_EQ(DocumentRules()[0].itemRate, 0.125f);
    EXPECT_EQ(hud->ToastText(), "Saved 4 order rule(s)");
}

TEST_F(OrderRuleEditorPopupTest, MapWithoutRulesGetsTheDefaultRowOnClose) {
    StoreRules({});
    Open();
    EXPECT_EQ(RowIds(), std::vector<std::string>{"meat_burger_complete"});
    EXPECT_EQ(Percents(), std::vector<int>{70});
    // Nothing was edited, yet closing writes: one opening row against zero document rules does not
    // match one to one.
    popup->Hide();
    ASSERT_EQ(DocumentRules().size(), 1u);
    EXPECT_EQ(DocumentRules()[0].itemId, "meat_burger_complete");
    EXPECT_FLOAT_EQ(DocumentRules()[0].itemRate, 0.7f);
    EXPECT_TRUE(controller->IsDirty());
}

TEST_F(OrderRuleEditorPopupTest, SliderPercentsWriteBackAsRatesWithZeroAsTheDefault) {
    StoreRules({{"cheese_burger", 0.5f}, {"pizza", 0.5f}, {"salad", 0.5f}});
    Open();
    // 0 percent is written as the default rate 0.5, so this rule ends with the rate it started
    // with. 1 percent is the smallest value that is written as itself.
    popup->Rows()[0].RateSlider->SetValue(0.0f);
    popup->Rows()[1].RateSlider->SetValue(1.0f);
    popup->Rows()[2].RateSlider->SetValue(100.0f);
    Frame();
    // Escape takes the place of Hide here, so this also covers closing from the keyboard.
    PressEscape();
    ASSERT_EQ(DocumentRules().size(), 3u);
    EXPECT_FLOAT_EQ(DocumentRules()[0].itemRate, 0.5f);
    EXPECT_FLOAT_EQ(DocumentRules()[1].itemRate, 0.01f);
    EXPECT_FLOAT_EQ(DocumentRules()[2].itemRate, 1.0f);
    EXPECT_TRUE(controller->IsDirty());
}

TEST_F(OrderRuleEditorPopupTest, DocumentRulesAreCleanedOfDuplicatesAndEmptyIdsButKeepUnknownDishes) {
    StoreRules({{"cheese_burger", 0.3f}, {"Cheese_Burger", 0.9f}, {"", 0.4f}, {"dragon_soup", 0.2f}});
    Open();
    // The second id equals the first ignoring case and the third is empty, so neither gets a row,
    // and the first rate, 0.3, wins. Four rules against two rows makes the untouched popup write
    // on close.
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"cheese_burger", "dragon_soup"}));
    popup->Hide();
    const std::vector<Rule> written = DocumentRules();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].itemId, "cheese_burger");
    EXPECT_FLOAT_EQ(written[0].itemRate, 0.3f);
    EXPECT_EQ(written[1].itemId, "dragon_soup");
}

TEST_F(OrderRuleEditorPopupTest, RailTilesAreOffWhileTheirRowExists) {
    StoreRules({{"cheese_burger", 0.3f}});
    Open();
    ASSERT_NE(popup->RailTile("pizza"), nullptr);
    EXPECT_FALSE(popup->RailTile("cheese_burger")->EnabledSelf());
    EXPECT_TRUE(popup->RailTile("cheese_burger")->ClassListContains("selected"));

    ASSERT_NE(Press("Recipe_pizza"), Platform::UI::UiLayer::None);
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"cheese_burger", "pizza"}));
    // A dish added from the rail starts at AddedRate, 0.5, and joins at the end of the list.
    EXPECT_EQ(Percents().back(), 50);
    EXPECT_FALSE(popup->RailTile("pizza")->EnabledSelf());
    // Two rows of 136 units each; removing one below brings the height back to 136.
    EXPECT_FLOAT_EQ(popup->ListHeight(), 272.0f);

    popup->RemoveRow("pizza");
    EXPECT_TRUE(popup->RailTile("pizza")->EnabledSelf());
    EXPECT_FALSE(popup->RailTile("pizza")->ClassListContains("selected"));
    EXPECT_FLOAT_EQ(popup->ListHeight(), 136.0f);
}

TEST_F(OrderRuleEditorPopupTest, RemovingEveryRowLeavesTheRulesAlone) {
    StoreRules({{"cheese_burger", 0.3f}});
    Open();
    // With its last row gone the popup has nothing to apply, so the stored rule has to outlive the
    // close and the toast asks for a recipe instead.
    ASSERT_NE(Press("Remove_cheese_burger"), Platform::UI::UiLayer::None);
    popup->Hide();
    EXPECT_EQ(hud->ToastText(), "Add at least one recipe before applying order rules");
    ASSERT_EQ(DocumentRules().size(), 1u);
    EXPECT_FALSE(controller->IsDirty());
}

TEST_F(OrderRuleEditorPopupTest, CloseAndEscapeInOneFrameApplyOnce) {
    StoreRules({{"cheese_burger", 0.3f}});
    Open();
    // Moves the row from 30 to 40 percent, so that closing has something to write; an unchanged
    // popup would give zero changes and prove nothing about a second apply.
    popup->Rows()[0].RateSlider->SetValue(40.0f);
    int changes = 0;
    // Subscribed after the setup's own store, so only writes made by closing are counted.
    controller->DocumentChanged.Subscribe([&changes] { ++changes; });
    ASSERT_NE(Platform::UI::UiDriver::Click("modal-close"), Platform::UI::UiLayer::None);
    // No frame is run explicitly between the click and Escape, so the second close request arrives
    // while the first is still being handled. The HUD must survive it, with no modal left.
    PressEscape();
    Frame();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(popup.Get(), nullptr);
    ASSERT_NE(hud.Get(), nullptr);
    EXPECT_EQ(hud->Modal(), nullptr);
}

TEST_F(OrderRuleEditorPopupTest, RowsStopAtWhatTheMapReaderKeeps) {
    std::vector<Rule> many;
    for (int i = 0; i < OrderRuleEditorRules::MaxRows; ++i) {
        many.push_back({"dish_" + std::to_string(i), 0.5f});
    }
    StoreRules(many);
    Open();
    // The list is already full, so this call must leave the rows as they are. The height stays at
    // three visible rows, 3 * 136 = 408.
    popup->AddRow("pizza", 0.5f);
    EXPECT_EQ(popup->Rows().size(), static_cast<std::size_t>(OrderRuleEditorRules::MaxRows));
    EXPECT_FLOAT_EQ(popup->ListHeight(), 408.0f);
}

TEST_F(OrderRuleEditorPopupTest, IconsNeverLeaveTheIconFolder) {
    EXPECT_NE(OrderRuleEditorPopup::LoadIcon("cheese_burger"), nullptr);
    EXPECT_EQ(OrderRuleEditorPopup::LoadIcon("../Localization/en"), nullptr);
    EXPECT_EQ(OrderRuleEditorPopup::LoadIcon("/etc/passwd"), nullptr);
    StoreRules({{"../../RecipeBook", 0.5f}});
    Open();
    EXPECT_EQ(RowIds(), std::vector<std::string>{"../../RecipeBook"}) << "the rule stays; only its icon is refused";
}

TEST_F(OrderRuleEditorPopupTest, RulesSetThroughTheOrdersButtonBecomeTheTestPlaysOrderPool) {
    // The dialogs are installed before the Orders button is pressed, because this test opens the
    // popup through the HUD rather than through Create.
    MapEditorDialogs::Install();
    StoreRules({});
    ASSERT_NE(Press("setup-order"), Platform::UI::UiLayer::None);
    ASSERT_NE(hud->Modal(), nullptr);
    auto* opened = dynamic_cast<OrderRuleEditorPopup*>(hud->Modal());
    ASSERT_NE(opened, nullptr);
    // Stored in the fixture's handle so that the rows can be read the same way as after Open.
    popup = opened;
    ASSERT_NE(Press("Recipe_pizza"), Platform::UI::UiLayer::None);
    // The map had no rules, so the default row comes first and the added pizza is the last one.
    popup->Rows().back().RateSlider->SetValue(25.0f);
    ASSERT_NE(Press("modal-close"), Platform::UI::UiLayer::None);

    const std::string testPlayJson = Hobnook::Gameplay::MapEditor::MapEditorHost::Current()->PrepareTestPlayJson();
    const MapDocument played = MapDocument::FromJson(testPlayJson, false);
    const auto pool = Hobnook::Gameplay::Maps::MapDocumentAdapter::ToOrderPool(&played);
    // The default row is exported with the added one: 70 percent arrives as 0.7 and 25 percent as
    // 0.25, after a trip through the JSON text.
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0].itemId, "meat_burger_complete");
    EXPECT_FLOAT_EQ(pool[0].rate, 0.7f);
    EXPECT_EQ(pool[1].itemId, "pizza");
    EXPECT_FLOAT_EQ(pool[1].rate, 0.25f);
}

TEST_F(OrderRuleEditorPopupTest, TheThumbStarIsPaintedTwiceWithAShadow) {
    Platform::UI::Document::Painter2D painter;
    OrderRuleEditorPopup::DrawRateStar(painter);
    int fills = 0;
    int strokes = 0;
    for (const auto& command : painter.Commands()) {
        fills += command.kind == Platform::UI::Document::PaintCommand::Kind::Fill ? 1 : 0;
        strokes += command.kind == Platform::UI::Document::PaintCommand::Kind::Stroke ? 1 : 0;
    }
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(strokes, 1);
    // 8 corners: one line in, eight curve segments each, after the move.
    EXPECT_EQ(painter.Commands()[1].kind, Platform::UI::Document::PaintCommand::Kind::MoveTo);
    // The shadow path starts 24 % of the way from the top point towards the
    // last one, two units down.
    EXPECT_NEAR(painter.Commands()[1].point.x, 15.8f, 1e-4f);
    // From (17, 2) towards (12, 12): x = 17 - 0.24 * 5 = 15.8 and y = 2 + 0.24 * 10 = 4.4, plus
    // the shadow's 2 = 6.4.
    EXPECT_NEAR(painter.Commands()[1].point.y, 6.4f, 1e-4f);
    // A corner takes 1 + 8 = 9 commands, so each of the two paths has 3 + 72 = 75, and the total
    // is 153. Changing the curve's segment count changes this number.
    EXPECT_EQ(painter.Commands().size(), 2u * (3u + 8u * 9u) + 3u);
}

}  // namespace
}  // namespace HN::UI::Screens
