/*
 * Exercises the achievement detail and the card preview as real popups in a test scene, reading
 * back the text, colours and widgets a player would see. The usual course is to show a popup, call
 * Settle, check it, then hide it and Settle again so that the next one starts alone. The card
 * preview is opened in three ways: directly, through the registry by name, and with neither a
 * manager nor a canvas present.
 */
#include "ui/screens/collection/AchievementDetailPopup.h"
#include "ui/screens/collection/CardPreviewPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/collection/CardRarityPalette.h"
#include "ui/screens/collection/CollectionCatalog.h"
#include "ui/screens/collection/CollectionTestScene.h"
#include "ui/screens/collection/HNProgressBar.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {
namespace {

using Platform::UI::UiDriver;

// Adds sample data to the shared scene. The two samples belong together: "black_hole_bin" is the
// reward of "zero_waste_hero". Both are picked by index, so they rely on the catalogue's order.
class CollectionDetailPopupsTest : public Testing::CollectionTestScene {
protected:
    static AchievementInfo ZeroWasteHero() { return CollectionCatalog::CreateAchievements()[0]; }
    static CardInfo BlackHoleBin() { return CollectionCatalog::CreateCards()[6]; }
    // Counts the child rects of the star container, one for each star shown.
    static int StarCount(const AchievementDetailPopup& popup) {
        return static_cast<int>(popup.CardLevelStars->ChildRects().size());
    }
};

TEST_F(CollectionDetailPopupsTest, TheRewardStaysASpoilerUntilTheAchievementIsUnlocked) {
    // Puts a picture where the reward's icon path points. Without it, an icon hidden by the lock
    // could not be told from one that failed to load, and the check after unlocking would have
    // nothing to show.
    WritePng("Textures/SkillIconV3/122_A_clean_trading_card_rounded_corner_design_styled_", 8, 8);
    // The real reward card is passed in even though the achievement is locked, so hiding its
    // details is the popup's job and not the caller's.
    AchievementDetailPopup* locked = AchievementDetailPopup::ShowDetail(
        ZeroWasteHero(), AchievementProgressInfo{false, 2.0f, 5.0f}, BlackHoleBin(), nullptr);
    Settle();
    EXPECT_EQ(UIManager::Instance().TopPopup(), locked);
    EXPECT_EQ(locked->TitleLabel->text, "Zero Waste Hero");
    EXPECT_EQ(locked->CategoryBadge->text, "Legendary");
    EXPECT_EQ(locked->CardName->text, "???");
    EXPECT_EQ(locked->CardRarity->text, "Complete to unlock reward");
    EXPECT_FLOAT_EQ(locked->CardRarity->color.r, 0.5f);
    EXPECT_EQ(StarCount(*locked), 0);
    EXPECT_EQ(locked->CardDesc->text, "");
    EXPECT_FALSE(locked->CardIcon->Enabled());
    // The first popup has to be gone before the second opens, so that the later checks concern a
    // fresh one.
    locked->HideImmediately();
    Settle();

    // Same achievement and same card; only the progress differs, so each change below is due to
    // the unlock.
    AchievementDetailPopup* unlocked = AchievementDetailPopup::ShowDetail(
        ZeroWasteHero(), AchievementProgressInfo{true, 5.0f, 5.0f}, BlackHoleBin(), nullptr);
    Settle();
    EXPECT_EQ(unlocked->CardName->text, "Black Hole Bin");
    EXPECT_EQ(unlocked->CardRarity->text, "LEGENDARY");
    // Compared with the palette and not with a literal, so a new Legendary colour does not break
    // this test.
    EXPECT_FLOAT_EQ(unlocked->CardRarity->color.b, CardRarityPalette::TextColor(CardRarity::Legendary).b);
    EXPECT_EQ(StarCount(*unlocked), 1);
    EXPECT_EQ(unlocked->CardDesc->text, "The trash bin occasionally spits out a random prepared ingredient.");
    EXPECT_TRUE(unlocked->CardIcon->Enabled());
    // An unlocked achievement replaces the count with a word, so "5/5" is not expected.
    EXPECT_EQ(unlocked->ProgressLabel->text, "Completed!");
    EXPECT_FLOAT_EQ(unlocked->ProgressBar->Ratio(), 1.0f);
}

// The bar's fill is rounded to whole percents, while the label shows the plain numbers.
TEST_F(CollectionDetailPopupsTest, ProgressFillsTheRoundedPercentageAndNoRecordShowsAQuestionMark) {
    struct Case {
        std::optional<AchievementProgressInfo> progress;
        const char* label;
        float ratio;
    };
    // 1 of 3 is 0.333 and is expected as 0.33, which tells the rounded fill from the exact ratio.
    // A target of 0 must give an empty bar and not a division by zero, and a missing record shows
    // "?" because its target is unknown.
    const Case cases[] = {
        {AchievementProgressInfo{false, 7.0f, 50.0f}, "7/50", 0.14f},
        {AchievementProgressInfo{false, 1.0f, 3.0f}, "1/3", 0.33f},
        {AchievementProgressInfo{false, 0.0f, 0.0f}, "0/0", 0.0f},
        {std::nullopt, "0/?", 0.0f},
    };
    for (const Case& c : cases) {
        // The label and the bar are read before any Settle, so ShowDetail has to fill them before
        // it returns.
        AchievementDetailPopup* popup = AchievementDetailPopup::ShowDetail(ZeroWasteHero(), c.progress, std::nullopt, nullptr);
        EXPECT_EQ(popup->ProgressLabel->text, c.label);
        EXPECT_FLOAT_EQ(popup->ProgressBar->Ratio(), c.ratio) << c.label;
        EXPECT_FALSE(popup->RewardSection->GetGameObject().ActiveSelf()) << "no reward card, no reward section";
        popup->HideImmediately();
        Settle();
    }
    // Four details were opened in the loop; a count of 0 shows that hiding destroys them and does
    // not keep them for reuse.
    EXPECT_EQ(LiveCount<AchievementDetailPopup>(), 0) << "each detail is destroyed when hidden";
}

// Every case passes the same rarity colour, so a different colour on the label can only come from
// the curse or the missing name.
TEST_F(CollectionDetailPopupsTest, ThePreviewShowsTheRarityAsGivenUnknownOrCursed) {
    struct Case {
        const char* rarity;
        bool cursed;
        const char* shown;
        Platform::Engine::Color color;
    };
    // A curse adds a suffix and takes over the colour. An empty rarity name becomes "UNKNOWN" in
    // white, and the colour that was passed along is ignored.
    const Case cases[] = {
        {"Rare", false, "Rare", {0.4f, 0.6f, 1.0f, 1.0f}},
        {"Rare", true, "Rare (CURSED)", CardRarityPalette::Cursed},
        {"", false, "UNKNOWN", Platform::Engine::Color::White()},
    };
    for (const Case& c : cases) {
        CardPreviewData card;
        card.name = "Ghost Chef";
        card.rarityName = c.rarity;
        card.rarityColor = {0.4f, 0.6f, 1.0f, 1.0f};
        card.cursed = c.cursed;
        card.level = 2;
        CardPreviewPopup* popup = CardPreviewPopup::ShowForCard(card, nullptr);
        Settle();
        // "Rare" here is the name of the label object that is looked up, not the rarity being
        // tested; it stays the same in all cases.
        EXPECT_EQ(UiDriver::TextOf("Rare"), c.shown);
        // One channel is enough to tell the given colour from white: its green is 0.6 against 1.0.
        EXPECT_FLOAT_EQ(popup->CardRareLabel->color.g, c.color.g) << c.shown;
        EXPECT_EQ(UiDriver::TextOf("Level"), "LV: 2");
        EXPECT_EQ(UiDriver::TextOf("Name"), "Ghost Chef");
        popup->HideImmediately();
        Settle();
    }
}

// Follows the route of a caller that knows only the popup's registered name and the
// ICardPreviewTarget interface.
TEST_F(CollectionDetailPopupsTest, TheMatchsCardWidgetOpensTheRegisteredPreviewByName) {
    // As the in-match card widget does: build by name under its canvas, then hand over the card.
    const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
    // Asserted before at() is used, so a missing registration fails with a clear message and not
    // with an exception.
    ASSERT_TRUE(builders.contains("CardPreviewPopup"));
    Platform::UI::Canvas::Canvas* matchCanvas = HNUIFactory::CreateCanvasRoot("MatchCanvas");
    Platform::Engine::GameObject* built =
        builders.at("CardPreviewPopup")(Platform::UI::Canvas::RectTransform::Of(matchCanvas->GetGameObject()));
    ASSERT_NE(built, nullptr);
    // A freshly built popup already carries sample text, so a caller that forgets to hand over a
    // card would show "Quick Feet".
    EXPECT_EQ(built->GetComponent<CardPreviewPopup>()->CardNameLabel->text, "Quick Feet") << "the sample card";
    // The interface is found as a component on the built object itself, so the caller does not
    // need the popup's concrete type.
    auto* target = built->GetComponent<ICardPreviewTarget>();
    ASSERT_NE(target, nullptr);
    CardPreviewData card;
    card.name = "Pigeon Post II";
    target->ShowForCard(card);
    Settle();
    // Being on top of the manager's popups shows that ShowForCard opened the existing object
    // properly and did not just change its text.
    EXPECT_EQ(UIManager::Instance().TopPopup(), built->GetComponent<CardPreviewPopup>());
    EXPECT_EQ(UiDriver::TextOf("Name"), "Pigeon Post II");
    // Closes through a simulated click and not by a direct call, so the button's wiring is covered
    // as well.
    ASSERT_EQ(UiDriver::Click("CloseButton"), Platform::UI::UiLayer::Canvas);
    Settle();
    EXPECT_EQ(LiveCount<CardPreviewPopup>(), 0);
}

TEST_F(CollectionDetailPopupsTest, WithoutAManagerOrACanvasThePreviewMakesItsOwnCanvas) {
    DestroyManager();
    // The scene's canvases go too (only the roots: their nested canvases go with them).
    std::vector<Platform::Engine::GameObject*> roots;
    // Roots are collected first and destroyed in a second loop. Destroying a root takes its nested
    // canvases with it, and this list would then still hold pointers to them.
    for (Platform::UI::Canvas::Canvas* canvas : runtime.FindObjectsOfType<Platform::UI::Canvas::Canvas>(true)) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(&canvas->GetGameObject());
        }
    }
    for (Platform::Engine::GameObject* root : roots) {
        // Destroyed at once, so that no old canvas is left for the popup to find.
        Platform::Engine::Object::DestroyImmediate(root);
    }
    Settle();
    CardPreviewPopup* popup = CardPreviewPopup::ShowForCard(CardPreviewPopup::SampleCard(), nullptr);
    Settle();
    ASSERT_NE(popup, nullptr);
    // Climbs to the topmost parent, because the popup may sit several levels below the canvas it
    // made; the root's name then shows where it ended up.
    Platform::Engine::Transform* top = &popup->GetTransform();
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    EXPECT_EQ(top->GetGameObject().Name(), "CardPreviewCanvas");
    // With no manager to open it, the popup still has to be active after the call.
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace HN::UI::Screens
