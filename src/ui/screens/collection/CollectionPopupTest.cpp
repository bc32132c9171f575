/*
 * Drives the collection popup through the UI as a player would, then checks the labels, cells and
 * popup stack that result. The tests share a scene fixture that supplies a fake backend and
 * recorders for toasts and analytics, so an answer has to be prepared before the popup opens,
 * because opening is what sends the request. Most tests follow one pattern: open, click a widget
 * by its object name, settle, then read either the on-screen text or the popup's own state. The
 * last test skips the popup and feeds a single achievement cell directly.
 */
#include "ui/screens/collection/CollectionPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "ui/screens/collection/AchievementDetailPopup.h"
#include "ui/screens/collection/CardPreviewPopup.h"
#include "ui/screens/collection/CollectionAchievementItem.h"
#include "ui/screens/collection/CollectionCardItem.h"
#include "ui/screens/collection/CollectionCatalog.h"
#include "ui/screens/collection/CollectionListRules.h"
#include "ui/screens/collection/CollectionTestScene.h"
#include "ui/screens/collection/SimpleDropdown.h"

namespace HN::UI::Screens {
namespace {

using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Helpers for reading the grid and working the filter. The expected counts and ids in the tests
// come from the built-in catalog, so a change to the catalog's entries, rarities or names has to
// be carried over here.
class CollectionPopupTest : public Testing::CollectionTestScene {
protected:
    CollectionPopup* Open() { return OpenByName<CollectionPopup>("CollectionPopup"); }

    // Ids of the card cells currently built, in display order. It reads the cells and not the
    // popup's Cards, so paging, filter and sort all show in the result.
    static std::vector<std::string> CardIds(const CollectionPopup& popup) {
        std::vector<std::string> ids;
        for (const CollectionCardItem* item : popup.CardItems()) {
            ids.push_back(item->Card()->CardId);
        }
        return ids;
    }
    static std::vector<std::string> AchievementIds(const CollectionPopup& popup) {
        std::vector<std::string> ids;
        for (const CollectionAchievementItem* item : popup.AchievementItems()) {
            ids.push_back(item->Achievement()->Id);
        }
        return ids;
    }
    // Opens the dropdown, then clicks the entry named after its label. The pause between the
    // clicks matters because the entry is looked up by name once the list has opened. A failed
    // ASSERT here returns from this helper only, so the calling test carries on.
    void ChooseFilter(const std::string& option) {
        ASSERT_EQ(UiDriver::Click("FilterDropdown"), UiLayer::Canvas);
        Settle(0.1f);
        ASSERT_EQ(UiDriver::Click("Option_" + option), UiLayer::Canvas) << option;
        Settle(0.1f);
    }
    // Checks the interactable flag together with the background's alpha, since the two are
    // separate properties that have to agree: 1.0 when enabled, 0.85 when disabled.
    static void ExpectPageButtons(const CollectionPopup& popup, bool previous, bool next) {
        EXPECT_EQ(popup.PrevPageButton->interactable, previous);
        EXPECT_EQ(popup.NextPageButton->interactable, next);
        EXPECT_FLOAT_EQ(popup.PrevPageBg->color.a, previous ? 1.0f : CollectionPopup::DisabledPageAlpha);
        EXPECT_FLOAT_EQ(popup.NextPageBg->color.a, next ? 1.0f : CollectionPopup::DisabledPageAlpha);
    }
};

TEST_F(CollectionPopupTest, AFreshCollectionCountsNothingUnlockedAndPagesTheTwelveAchievements) {
    CollectionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UiDriver::TextOf("AchievementStatsLabel"), "Achievements: 0/12");
    EXPECT_EQ(UiDriver::TextOf("CardStatsLabel"), "Cards: 6/18");
    EXPECT_EQ(UiDriver::TextOf("PageLabel"), "Page 1/2 - 12 items");
    // Nine cells fill a page, so twelve achievements need two pages and leave three for the
    // second.
    EXPECT_EQ(popup->AchievementItems().size(), 9u);
    ExpectPageButtons(*popup, false, true);
    EXPECT_EQ(http.Count("getUserAchievements"), 0) << "no user, no refresh";

    ASSERT_EQ(UiDriver::Click("NextPageCard"), UiLayer::Canvas);
    Settle(0.1f);
    EXPECT_EQ(UiDriver::TextOf("PageLabel"), "Page 2/2 - 12 items");
    EXPECT_EQ(popup->AchievementItems().size(), 3u);
    ExpectPageButtons(*popup, true, false);
    // The last three in the sort: the hard ones, by category then name.
    EXPECT_EQ(AchievementIds(*popup),
              (std::vector<std::string>{"full_vitality", "untouchable", "zero_waste_hero"}));
    EXPECT_EQ(UiDriver::TextOf("Achievement_untouchable"), "Untouchable");

    // The result of this click is deliberately not asserted: the button is disabled on the last
    // page, and what counts is that the page label stays put.
    UiDriver::Click("NextPageCard");
    Settle(0.1f);
    EXPECT_EQ(UiDriver::TextOf("PageLabel"), "Page 2/2 - 12 items") << "a press past the end stays on the last page";
    ASSERT_EQ(UiDriver::Click("PrevPageCard"), UiLayer::Canvas);
    Settle(0.1f);
    EXPECT_EQ(UiDriver::TextOf("PageLabel"), "Page 1/2 - 12 items");
}

TEST_F(CollectionPopupTest, TheCardsTabShowsOwnedCardsFirstThenByRarityThenName) {
    CollectionPopup* popup = Open();
    ASSERT_EQ(UiDriver::Click("CardTab"), UiLayer::Canvas);
    Settle(0.1f);
    EXPECT_EQ(popup->CurrentTab(), CollectionPopup::Tab::Cards);
    EXPECT_EQ(analytics.Count("collection_tab_switched"), 1);
    // Cards hold 21 to a page, so all 18 fit on one and neither page button is enabled.
    EXPECT_EQ(UiDriver::TextOf("PageLabel"), "Page 1/1 - 18 items");
    ExpectPageButtons(*popup, false, false);
    const std::vector<std::string> ids = CardIds(*popup);
    ASSERT_EQ(ids.size(), 18u);
    // The six owned cards come in rarity pairs: the first two are Common and the last pair ends on
    // a Rare. Within a pair the order is by name.
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 6),
              (std::vector<std::string>{"burger_bonus", "careful_cook", "burger_bonus2", "careful_cook2",
                                        "burger_bonus3", "careful_cook3"}));
    EXPECT_EQ(ids[6], "big_heart_ii") << "then the locked ones, uncommon first";
    EXPECT_EQ(ids.back(), "octopus_chef");
    // Index 0 is the first owned card and index 6 the first locked one, so this pair checks the
    // overlay on both sides of the boundary.
    EXPECT_FALSE(popup->CardItems()[0]->LockOverlay->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->CardItems()[6]->LockOverlay->GetGameObject().ActiveSelf());

    // The active tab pressed again changes nothing and reports nothing.
    ChooseFilter("Common");
    // A non-default filter is chosen first so that a press which wrongly rebuilt the tab would
    // show up as a reset to "All".
    UiDriver::Click("CardTab");
    Settle(0.1f);
    EXPECT_EQ(analytics.Count("collection_tab_switched"), 1);
    EXPECT_EQ(popup->CurrentFilter(), "Common");
    EXPECT_EQ(CardIds(*popup), (std::vector<std::string>{"burger_bonus", "careful_cook"}));

    // Back to achievements: the filter starts over at "All".
    ASSERT_EQ(UiDriver::Click("AchievementTab"), UiLayer::Canvas);
    Settle(0.1f);
    EXPECT_EQ(analytics.Count("collection_tab_switched"), 2);
    EXPECT_EQ(popup->CurrentFilter(), "All");
    EXPECT_EQ(popup->FilterDropdown->SelectedOption(), "All");
    EXPECT_EQ(popup->FilterDropdown->Options().size(), 7u);
}

TEST_F(CollectionPopupTest, AnEmptyFilterShowsOnePageWithBothPageButtonsDisabled) {
    CollectionPopup* popup = Open();
    // These filters match no achievement. The page count is still held at one, giving "Page 1/1"
    // and not "1/0", and the same popup is reused so each choice replaces the one before.
    for (const char* filter : {"Epic", "Social", "Food Mastery", "Misc"}) {
        ChooseFilter(filter);
        EXPECT_EQ(popup->FilterDropdown->SelectedOption(), filter);
        EXPECT_FALSE(popup->FilterDropdown->IsOpen()) << "choosing closes the list";
        EXPECT_TRUE(popup->AchievementItems().empty()) << filter;
        EXPECT_EQ(UiDriver::TextOf("PageLabel"), "Page 1/1 - 0 items") << filter;
        ExpectPageButtons(*popup, false, false);
    }
    // A filter with matches, chosen after the empty ones, shows that the grid fills again.
    ChooseFilter("Rare");
    EXPECT_EQ(AchievementIds(*popup),
              (std::vector<std::string>{"air_support", "clutch_moment", "reliable_server", "safety_first"}));
}

TEST_F(CollectionPopupTest, AnAchievementOpensItsDetailAndALockedCardNamesWhatUnlocksIt) {
    CollectionPopup* popup = Open();
    ASSERT_EQ(UiDriver::Click("Achievement_customer_service"), UiLayer::Canvas);
    Settle();
    // The cast gives null when some other popup is on top, so the assertion below checks the type
    // as well as the presence.
    auto* detail = dynamic_cast<AchievementDetailPopup*>(UIManager::Instance().TopPopup());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->TitleLabel->text, "Customer Service");
    EXPECT_EQ(detail->CardName->text, "???");
    // The detail has to go before the tab click, and the later check expects the collection itself
    // to be on top again.
    detail->HideImmediately();
    Settle();

    UiDriver::Click("CardTab");
    Settle(0.1f);
    ASSERT_EQ(UiDriver::Click("Card_last_stand"), UiLayer::Canvas);
    Settle(0.1f);
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts.back(), "Unlock by completing: Clutch Moment");
    EXPECT_FLOAT_EQ(overlay.lastSeconds, 3.0f);
    EXPECT_EQ(UIManager::Instance().TopPopup(), popup) << "a locked card opens nothing";
    // Calls the handler directly with owned set to false, so the toast depends on the card passed
    // in and not on a cell being visible.
    popup->OnCardClicked(popup->Cards[6], false);
    EXPECT_EQ(overlay.toasts.back(), "Unlock by completing: Zero Waste Hero");
    // A copy with an id that no achievement rewards reaches the fallback message, leaving the
    // popup's own card untouched.
    CardInfo stray = popup->Cards[0];
    stray.CardId = "no_achievement_names_me";
    popup->OnCardClicked(stray, false);
    EXPECT_EQ(overlay.toasts.back(), "Card locked");

    ASSERT_EQ(UiDriver::Click("Card_careful_cook3"), UiLayer::Canvas);
    Settle();
    auto* preview = dynamic_cast<CardPreviewPopup*>(UIManager::Instance().TopPopup());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->CardNameLabel->text, "Careful Cook");
    EXPECT_EQ(preview->CardRareLabel->text, "Rare");
    EXPECT_EQ(preview->CardLevelLabel->text, "LV: 3");
    EXPECT_EQ(preview->CardDescLabel->text, "Increase food burn time by 40%");
}

TEST_F(CollectionPopupTest, ClosingAndReopeningLeavesOneLivePopup) {
    Open();
    // Leaves the popup on the non-default tab, so that the reopened one starting on achievements
    // proves no state was carried over.
    ASSERT_EQ(UiDriver::Click("CardTab"), UiLayer::Canvas);
    Settle(0.1f);
    ASSERT_EQ(UiDriver::Click("CloseButton"), UiLayer::Canvas);
    Settle();
    EXPECT_EQ(LiveCount<CollectionPopup>(), 0) << "a closed collection is destroyed with its cells";
    EXPECT_EQ(LiveCount<CollectionCardItem>(), 0);
    CollectionPopup* again = Open();
    EXPECT_EQ(LiveCount<CollectionPopup>(), 1);
    EXPECT_EQ(again->CurrentTab(), CollectionPopup::Tab::Achievements) << "a new popup starts over";
    EXPECT_EQ(LiveCount<CollectionAchievementItem>(), 9);
}

TEST_F(CollectionPopupTest, TheServersAchievementsRedrawTheOpenCollection) {
    SignIn("u-collector");
    // The answer is registered before Open, because opening starts the one refresh. The reply adds
    // one card to the six owned at the start, hence 7/18 below.
    http.Answer("getUserAchievements", 200,
                R"({"unlocked_achievements":["zero_waste_hero"],"unlocked_kelvo_cards":["black_hole_bin"],)"
                R"("achievement_stats":{"delivery":80}})");
    CollectionPopup* popup = Open();
    EXPECT_EQ(http.Count("getUserAchievements"), 1);
    EXPECT_EQ(UiDriver::TextOf("AchievementStatsLabel"), "Achievements: 1/12");
    EXPECT_EQ(UiDriver::TextOf("CardStatsLabel"), "Cards: 7/18");
    ASSERT_FALSE(popup->AchievementItems().empty());
    const CollectionAchievementItem* first = popup->AchievementItems().front();
    EXPECT_EQ(first->Achievement()->Id, "zero_waste_hero") << "unlocked first";
    EXPECT_EQ(first->ProgressLabel->text, "Completed!");
    EXPECT_FALSE(first->LockOverlay->GetGameObject().ActiveSelf());
    // A statistic past its goal fills the bar, but the lock stays until the server unlocks it.
    for (const CollectionAchievementItem* item : popup->AchievementItems()) {
        if (item->Achievement()->Id == "multitasking_master") {
            // The statistic is 80 against a goal of 50, and the label caps it at the goal.
            // Reaching the goal does not unlock: only the server's unlocked list does.
            EXPECT_EQ(item->ProgressLabel->text, "50/50");
            EXPECT_TRUE(item->LockOverlay->GetGameObject().ActiveSelf());
            EXPECT_FLOAT_EQ(item->IconImage->color.r, CollectionAchievementItem::LockedIconTint.r);
        }
    }
}

TEST_F(CollectionPopupTest, ARefreshLandingAfterThePopupClosedOrTheAccountChangedChangesNothing) {
    const std::string reply = R"({"unlocked_achievements":["zero_waste_hero"]})";
    struct Case {
        const char* name;
        void (*between)(CollectionPopup&);
    };
    // Each case changes one thing while the request is pending. The lambdas capture nothing, which
    // lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"hidden", [](CollectionPopup& popup) { popup.HideTemporarily(); }},
        {"closed", [](CollectionPopup& popup) { popup.HideImmediately(); }},
        {"another sign-in",
         [](CollectionPopup&) {
             Hobnook::Save::UserData::SetCurrentUser(std::make_shared<Hobnook::Save::UserData>("u-other", "Other", "Male"));
         }},
    };
    for (const Case& c : cases) {
        SignIn("u-collector");
        // Holding the reply keeps the refresh in flight, so the step between can happen before it
        // lands.
        http.Hold("getUserAchievements");
        CollectionPopup* popup = Open();
        ASSERT_TRUE(popup->IsRefreshing()) << c.name;
        // A raw pointer could dangle once the popup is destroyed. The handle yields null instead,
        // and the checks after the release are then skipped.
        const Platform::Engine::Handle<CollectionPopup> handle(popup);
        c.between(*popup);
        Settle();
        http.Release("getUserAchievements", 200, reply);
        Settle();
        if (CollectionPopup* live = handle.Get()) {
            EXPECT_EQ(live->AchievementStatsLabel->text, "Achievements: 0/12") << c.name;
            // Checks the stored progress as well as the label, since data could change without a
            // redraw.
            EXPECT_FALSE(CollectionListRules::IsUnlocked(live->Progress, "zero_waste_hero")) << c.name;
            live->HideImmediately();
        }
        Settle();
        // Tears down the UI manager so the next case starts with none of this one's popups.
        DestroyManager();
        Settle();
    }
}

TEST_F(CollectionPopupTest, AnAchievementCellCutsALongDescriptionAndShowsItsRewardOnlyOnceUnlocked) {
    CollectionAchievementItem* item = CollectionAchievementItem::Create(UIManager::Instance().PopupRoot());
    // Only the reward's art is written, so the reward icon can load while the achievement's own
    // icon has no file.
    WritePng("Textures/SkillIconV3/reward", 8, 8);
    const auto resolve = [](const std::string& cardId) {
        return cardId == "reward_card" ? std::string("Textures/SkillIconV3/reward") : std::string();
    };
    AchievementInfo achievement = CollectionCatalog::CreateAchievements()[0];
    achievement.UnlockCardId = "reward_card";
    struct Case {
        std::size_t length;
        std::string shown;
    };
    // The limit is 80 characters: 80 are shown whole, while 81 are cut to 77 plus three dots,
    // which is 80 again.
    for (const Case& c : {Case{81, std::string(77, 'd') + "..."}, Case{80, std::string(80, 'd')}}) {
        achievement.Description = std::string(c.length, 'd');
        item->SetData(achievement, AchievementProgressInfo{false, 2.0f, 5.0f}, resolve);
        EXPECT_EQ(item->DescriptionLabel->text, c.shown) << c.length;
    }
    EXPECT_EQ(item->ProgressLabel->text, "2/5");
    EXPECT_FALSE(item->UnlockRewardIcon->GetGameObject().ActiveSelf()) << "no spoiler while locked";
    EXPECT_FALSE(item->IconImage->Enabled()) << "the achievement's own art is missing here";
    item->SetData(achievement, AchievementProgressInfo{true, 5.0f, 5.0f}, resolve);
    EXPECT_TRUE(item->UnlockRewardIcon->GetGameObject().ActiveSelf());
    // The same cell goes from unlocked to no progress at all, so the reward shown a moment ago
    // must be hidden again and the unknown goal reads as "?".
    item->SetData(achievement, std::nullopt, resolve);
    EXPECT_EQ(item->ProgressLabel->text, "0/?");
    EXPECT_FALSE(item->UnlockRewardIcon->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace HN::UI::Screens
