/*
 * Tests for order tickets, with the action icons, button shadows, texture pictures and flying
 * score labels of the same HUD. The cases hang their widgets under a column that the fixture
 * creates on first use, then read the resulting game object tree: which parts are active, in what
 * order, and with which text, sprite and size. Pictures are loaded by path, so a case has to write
 * its files before it builds the widget that shows them. One case also relies on a lookup that
 * fails first and works once its file exists.
 */
#include "ui/screens/hud/OrderViewWidget.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/Outline.h"
#include "platform/ui/canvas/SoftShadow.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/AnimatedScoreLabel.h"
#include "ui/screens/hud/GameHudCommon.h"
#include "ui/screens/hud/GameHudTestScene.h"
#include "ui/screens/hud/OrderActionIcons.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Gameplay::Kitchen::KitchenActionType;

class OrderViewWidgetTest : public GameHudTestScene {
protected:
    // Built on first use and then reused, so everything a test creates shares one canvas. It also
    // sets hudRoot, which therefore stays unset by this fixture in a test that does not call
    // Column.
    Canvas::RectTransform& Column() {
        if (column == nullptr) {
            Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("TicketCanvas");
            hudRoot = &canvas->GetGameObject();
            column = HNUIFactory::CreateRect("Column", &Canvas::RectTransform::Of(*hudRoot));
        }
        return *column;
    }
    // The file must be written before the load, because LoadSprite looks it up by the same path.
    // Each test picks its own path, so no two pictures here are mixed up.
    std::shared_ptr<Platform::Render::Sprite> Picture(const std::string& path) {
        WritePng(path, 8, 8);
        return HNUIAssets::LoadSprite(path);
    }
    // Names of the active children in layout order. Inactive parts are left out, so a hidden final
    // action and its spacer drop from the list although their objects may still exist.
    static std::vector<std::string> RowNames(OrderViewWidget& ticket) {
        std::vector<std::string> names;
        for (Canvas::RectTransform* child : ticket.IngredientRow->ChildRects()) {
            if (child->GetGameObject().ActiveSelf()) {
                names.push_back(child->GetGameObject().Name());
            }
        }
        return names;
    }
    Canvas::RectTransform* column = nullptr;
};

TEST_F(OrderViewWidgetTest, ATicketIsSeventyHighWithItsPartsInPlace) {
    // Everything checked here is the state straight after Create, before any order data arrives:
    // id -1, no dish and no final action.
    OrderViewWidget* ticket = OrderViewWidget::Create(Column());
    auto* element = ticket->GetComponent<Canvas::LayoutElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->preferredWidth, 386.0f);
    EXPECT_FLOAT_EQ(element->preferredHeight, 70.0f);
    EXPECT_FLOAT_EQ(element->minHeight, 70.0f);
    EXPECT_EQ(ticket->OrderId, -1);
    EXPECT_FALSE(ticket->DishIcon->Enabled()) << "no dish until one is set";
    EXPECT_EQ(ticket->ProgressFill->type, Canvas::ImageType::Filled);
    EXPECT_NEAR(ticket->ProgressFill->color.g, OrderViewWidget::BarTeal.g, 0.01f) << "full patience is teal";
    EXPECT_FALSE(ticket->FinalActionContainer->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ticket->IsRemoving());
    // Only the start of the removal is checked; no frame runs here, so IsRemoving has to be true
    // as soon as the call returns.
    ticket->AnimateRemove(true);
    EXPECT_TRUE(ticket->IsRemoving());
}

TEST_F(OrderViewWidgetTest, TheDishShowsItsPictureOrItsFallbackTitle) {
    OrderViewWidget* ticket = OrderViewWidget::Create(Column());
    // The order of these calls matters: picture, no picture, empty title, real title, picture
    // again. The last step shows that a picture hides a fallback title that was already visible.
    ticket->SetDishIcon(Picture("Textures/BakedIcons/burger"));
    EXPECT_TRUE(ticket->DishIcon->Enabled());
    EXPECT_TRUE(ticket->DishIconShadow()->Enabled());
    ticket->SetDishIcon(nullptr);
    EXPECT_FALSE(ticket->DishIcon->Enabled());
    EXPECT_FALSE(ticket->DishIconShadow()->Enabled()) << "the shadow goes with the picture";
    EXPECT_EQ(ticket->DishFallbackLabel(), nullptr) << "the fallback is made on first need";
    // Even an empty title makes the label, but leaves it inactive. Callers therefore have to look
    // at its active state and not only at whether it exists.
    ticket->SetDishFallback("");
    ASSERT_NE(ticket->DishFallbackLabel(), nullptr);
    EXPECT_FALSE(ticket->DishFallbackLabel()->GetGameObject().ActiveSelf()) << "an empty title shows nothing";
    // The title contains markup on purpose: with rich text on, the tags would be read as
    // formatting and disappear from the screen.
    ticket->SetDishFallback("<b>odd</b>");
    EXPECT_TRUE(ticket->DishFallbackLabel()->GetGameObject().ActiveSelf());
    EXPECT_EQ(ticket->DishFallbackLabel()->text, "<b>odd</b>");
    EXPECT_FALSE(ticket->DishFallbackLabel()->richText) << "an item id is shown as it is";
    ticket->SetDishIcon(Picture("Textures/BakedIcons/salad"));
    EXPECT_FALSE(ticket->DishFallbackLabel()->GetGameObject().ActiveSelf());
}

TEST_F(OrderViewWidgetTest, BadgesCountAndTheFinalActionStaysLast) {
    OrderViewWidget* ticket = OrderViewWidget::Create(Column());
    // The final action is set before any ingredient exists, so the order checked below proves that
    // later ingredients are inserted ahead of it and not simply appended to the row.
    ticket->SetFinalAction(KitchenActionType::Chop);
    ticket->AddIngredient(Picture("Textures/BakedIcons/bread"), 1);
    ticket->AddIngredient(Picture("Textures/BakedIcons/cheese"), 3, KitchenActionType::Pan);
    ticket->AddIngredient(nullptr, 2);
    EXPECT_EQ(RowNames(*ticket),
              (std::vector<std::string>{"Ingredient", "Ingredient", "FinalActionSpacer", "FinalAction"}))
        << "an ingredient without a picture adds nothing; the final action follows the ingredients";
    const std::vector<Platform::Engine::GameObject*> badges = ticket->IngredientBadges();
    // An assert rather than an expect, because the lines below index the first two badges.
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->GetComponentsInChildren<Canvas::Text>(true).size(), 0u)
        << "a count of 1 shows no label";
    EXPECT_EQ(badges[1]->GetComponentInChildren<Canvas::Text>(true)->text, "x3");

    // Taking the final action away must leave the two ingredients alone; only the last two entries
    // of the four-name row go.
    ticket->SetFinalAction(KitchenActionType::None);
    EXPECT_EQ(RowNames(*ticket), (std::vector<std::string>{"Ingredient", "Ingredient"}))
        << "no final action hides the icon and its spacer";
    ticket->ClearIngredients();
    EXPECT_TRUE(ticket->IngredientBadges().empty());
    EXPECT_TRUE(RowNames(*ticket).empty());
}

TEST_F(OrderViewWidgetTest, ActionIconsAreCutFromTheSheetOncePerAction) {
    // Asked before the sheet is written, so this lookup fails and the miss is stored. The later
    // lookups have to recover from it.
    EXPECT_EQ(OrderActionIcons::Get(KitchenActionType::Chop), nullptr) << "no sheet: no icon";
    WritePng(OrderActionIcons::ActionSheet, 1024, 1024);
    // Released after the sheet is written, so the next lookup goes to the file again instead of
    // answering from what was cached without it.
    HNUIMemory::ReleaseCacheReferences();
    EXPECT_EQ(OrderActionIcons::Get(KitchenActionType::None), nullptr);
    const auto oven = OrderActionIcons::Get(KitchenActionType::Oven);
    ASSERT_NE(oven, nullptr) << "a stored miss is tried again";
    // The 1024 by 1024 sheet is cut into cells of 512. The oven cell starts 512 from the left and
    // 512 from the top, and a texture rectangle counts y from the bottom, so y becomes 1024 - 512
    // - 512 = 0.
    EXPECT_FLOAT_EQ(oven->TextureRect().x, 512.0f);
    EXPECT_FLOAT_EQ(oven->TextureRect().y, 0.0f) << "the bottom-right cell: y is measured from the top";
    EXPECT_FLOAT_EQ(oven->TextureRect().width, 512.0f);
    EXPECT_EQ(oven->Name(), "action2_256_256");
    // For the top row the same sum gives 1024 - 0 - 512 = 512.
    const auto chop = OrderActionIcons::Get(KitchenActionType::Chop);
    EXPECT_FLOAT_EQ(chop->TextureRect().y, 512.0f) << "the top-left cell";
    EXPECT_EQ(OrderActionIcons::Get(KitchenActionType::Oven), oven) << "cached";
    // A value outside the enum must give no icon rather than a rectangle outside the sheet.
    EXPECT_EQ(OrderActionIcons::Get(static_cast<KitchenActionType>(42)), nullptr);
}

TEST_F(OrderViewWidgetTest, TheSampleTicketShowsACheeseBurger) {
    // One dish and three ingredients. An ingredient without a picture adds no badge, so all of
    // these files must exist before Build or the count of 3 below would fall short.
    for (const char* icon : {"cheese_burger", "bread", "cheese_slide", "meat_cooked"}) {
        WritePng(std::string("Textures/BakedIcons/") + icon, 8, 8);
    }
    Platform::Engine::GameObject* sample = OrderViewWidget::Build(Column());
    auto* ticket = sample->GetComponent<OrderViewWidget>();
    EXPECT_TRUE(ticket->DishIcon->Enabled());
    EXPECT_EQ(ticket->IngredientBadges().size(), 3u);
    EXPECT_FLOAT_EQ(ticket->Motion()->Progress(), 0.65f);
}

TEST_F(OrderViewWidgetTest, TheSoftShadowIsNeverDoubledAndChromeSkipsWhatIsMissing) {
    Canvas::Image* image = HNUIFactory::CreateImage("Graphic", &Column());
    // The plain outline is there to be replaced: the first call removes it and adds the soft
    // shadow, and the second call must find that shadow and add no other.
    image->GetGameObject().AddComponent<Canvas::Outline>();
    GameHudCommon::EnsureSoftDropShadow(image);
    GameHudCommon::EnsureSoftDropShadow(image);
    EXPECT_EQ(image->GetGameObject().GetComponents<Canvas::SoftShadow>().size(), 1u);
    EXPECT_TRUE(image->GetGameObject().GetComponents<Canvas::Outline>().empty());
    EXPECT_FLOAT_EQ(image->GetComponent<Canvas::SoftShadow>()->size, 14.0f);

    auto* plain = image->GetGameObject().AddComponent<Canvas::Button>();
    plain->targetGraphic = image;
    // The list holds a null button and one that already has its shadow. The null is skipped, and
    // the other still ends with a single shadow.
    GameHudCommon::ApplyActionButtonChrome({nullptr, plain});
    EXPECT_EQ(image->GetGameObject().GetComponents<Canvas::SoftShadow>().size(), 1u)
        << "a button without an icon still gets its shadow";
    // An empty list has to be accepted as well.
    GameHudCommon::ApplyActionButtonChrome({});
}

TEST_F(OrderViewWidgetTest, TexturePicturesSliceOnlyBorderedSprites) {
    WritePng("Textures/Frame", 30, 30);
    // The sidecar file gives the sprite a border of 8 on each side, which leaves a middle of 30 -
    // 8 - 8 = 14 to stretch. That border is what turns the image into a sliced one.
    WriteText("UI/Textures/Frame.sprite.json", R"({"border": [8, 8, 8, 8]})");
    Canvas::Image* bordered = GameHudCommon::CreateTextureImage("Bordered", &Column(), "Textures/Frame");
    EXPECT_EQ(bordered->type, Canvas::ImageType::Sliced);
    EXPECT_FLOAT_EQ(bordered->pixelsPerUnitMultiplier, 2.0f);
    EXPECT_FALSE(bordered->preserveAspect) << "even though the aspect was asked for";
    // With no texture at the path an image still comes back, so callers can go on placing it
    // without a null check.
    Canvas::Image* missing =
        GameHudCommon::CreateTextureImage("Missing", &Column(), "Textures/Nowhere", std::nullopt, false);
    EXPECT_EQ(missing->type, Canvas::ImageType::Simple);
    EXPECT_FALSE(missing->preserveAspect);
}

TEST_F(OrderViewWidgetTest, FlyingScoreTextsFollowTheirSign) {
    Canvas::RectTransform* target = HNUIFactory::CreateRect("Target", &Column());
    struct Case {
        int score;
        bool perfect;
        const char* text;
    };
    // Zero gets no sign, a negative number brings its own minus, and only a positive one gains a
    // plus. The perfect case puts its mark ahead of that plus and uses the wider label, 260
    // instead of 200, to fit it.
    const Case cases[] = {{0, false, "0"}, {-3, false, "-3"}, {5, false, "+5"}, {5, true, "\xE2\x98\x85 +5"}};
    for (const Case& c : cases) {
        AnimatedScoreLabel* label =
            AnimatedScoreLabel::Spawn(Column(), c.score, {10.0f, 20.0f}, *target, c.perfect);
        EXPECT_EQ(label->Label->text, c.text) << c.score;
        EXPECT_EQ(label->GetGameObject().Name(),
                  c.perfect ? "AnimatedScoreLabelPerfect" : "AnimatedScoreLabel");
        EXPECT_EQ(Canvas::RectTransform::Of(label->GetGameObject()).SizeDelta().x,
                  c.perfect ? 260.0f : 200.0f);
    }
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
