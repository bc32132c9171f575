/*
 * Runs the daily reward popup against a fake server and reads back what the player would see:
 * frames, captions, toasts, the button state and the wallet. A test usually queues the status and
 * reward table replies, opens the popup, lets pending work settle, then clicks or calls the popup
 * directly. Replies must be queued before opening, because building the popup already starts the
 * load. Claim replies can also be held and released later, which lets tests close the popup or
 * switch accounts while a claim is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LocalizationManager.h"
#include "platform/engine/Files.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/UIDocument.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/economy/BuyLevelPopup.h"
#include "ui/screens/economy/DailyRewardPopup.h"
#include "ui/screens/economy/EconomyScreens.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens {
namespace {

namespace Document = Platform::UI::Document;
using nlohmann::json;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Builds reward rows in the server's form, where the amount carries its currency after a colon:
// "40:g" is 40 gems and "100:c" is 100 coins. The amounts repeat after seven rows. The count sets
// the cycle length, so five rows make a five-day calendar.
json Rows(int count) {
    // Starting from an explicit array makes a count of zero give an empty list instead of null.
    json rows = json::array();
    const char* amounts[] = {"100:c", "200:c", "300:c", "40:g", "500:c", "600:c", "70:g"};
    for (int i = 0; i < count; ++i) {
        rows.push_back({{"type", "cash"}, {"amount", amounts[i % 7]}});
    }
    return rows;
}

// The streak counts days already claimed, so streak 3 with canClaim set means that day 4 is the
// one on offer.
std::string Status(int streak, bool canClaim, int referralCoin = 0, int referralGem = 0) {
    return json{{"dailyLoginInfo", {{"loginStreak", streak}, {"canClaim", canClaim}}},
                {"dailyReferralBonusPreview", {{"coin", referralCoin}, {"gem", referralGem}}}}
        .dump();
}

// The fake server, toasts, log, text source and sign-in used by the tests are inherited from the
// base fixture.
class DailyRewardPopupTest : public Testing::ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        // The claim-in-flight flag is static and outlives popups, so one left set by another test
        // would keep the claim button off here.
        DailyRewardPopup::ResetStatics();
        // The packaged templates, as the game loads them.
        for (const char* name : {"UI/DailyRewards.txt", "UI/DayCell.txt"}) {
            const std::optional<std::string> text =
                Platform::Engine::Files::ReadAllText(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name);
            // A failed assertion here leaves SetUp, and the test body is then skipped instead of
            // failing later on missing elements.
            ASSERT_TRUE(text.has_value()) << name;
            WriteText(name, *text);
        }
    }
    void TearDown() override {
        DailyRewardPopup::ResetStatics();
        ShopTestWorld::TearDown();
    }

    // Returns the popup after its load has had the chance to finish. The pointer is good only
    // while the popup is open, since hiding destroys it; a successful claim closes it too.
    DailyRewardPopup* Open() {
        UIManager& manager = UIManager::Instance();
        auto* popup = DailyRewardPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                          ->GetComponent<DailyRewardPopup>();
        manager.PushPopup(popup);
        Settle();
        return popup;
    }

    void AnswerCalendar(int streak, bool canClaim, int rows, int referralCoin = 0, int referralGem = 0) {
        http.Answer("canReceiveDailyReward", 200, Status(streak, canClaim, referralCoin, referralGem));
        http.Answer("getServerConfig", 200, json{{"dailyLogin", Rows(rows)}}.dump());
    }

    // Only builds the covering popup. The caller must push it to give it a place in the stack.
    BasePopupPanel* BuyLevelPopupForCover() {
        return BuyLevelPopup::Build(Platform::UI::Canvas::RectTransform::Of(UIManager::Instance().GetGameObject()))
            ->GetComponent<BuyLevelPopup>();
    }

    // Turns each cell's frame image into a word, in day order. Any image other than the claimed
    // and current ones reads as "open".
    static std::vector<std::string> Frames(const DailyRewardPopup& popup) {
        std::vector<std::string> frames;
        for (const DailyRewardPopup::DayCell& cell : popup.DayCells()) {
            const std::string source = cell.Root->Q<Document::Image>("Frame")->Source();
            frames.push_back(source == DailyRewardPopup::ClaimedFrame   ? "claimed"
                             : source == DailyRewardPopup::CurrentFrame ? "current"
                                                                        : "open");
        }
        return frames;
    }
};

TEST_F(DailyRewardPopupTest, OpensOnTheDefaultCalendarWithTheButtonOffWhenOffline) {
    // Must come before Open, because the load looks for the client as soon as the popup is built.
    api.reset();  // no backend client
    DailyRewardPopup* popup = Open();
    EXPECT_EQ(popup->DayCells().size(), 7u);
    EXPECT_EQ(UiDriver::TextOf("CurrentDay"), "Day 1 of 7");
    EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Claimed Today");
    EXPECT_FALSE(popup->IsClaimButtonEnabled());
    EXPECT_TRUE(log.Contains("[DailyRewardPopup] LambdaAPI missing"));
    // Index 3 is day 4; its 20 comes from the built-in rewards, as no server row was read.
    EXPECT_EQ(popup->DayCells()[3].Root->Q<Document::Label>("Amount")->Text(), "20");
    EXPECT_TRUE(UiDriver::IsShown("Day4"));
}

// The streak divided by the cycle length gives the calendar. Streak 8 over 7 days leaves remainder
// 1, so one day is claimed and day 2 is next, and the quotient 1 puts it in cycle 2. The cycle
// number is left out at streak 0, and no day is framed as current while a claim is not allowed.
TEST_F(DailyRewardPopupTest, TheCalendarShowsTheServersStreak) {
    struct Case {
        int streak;
        bool canClaim;
        int rows;
        std::vector<std::string> frames;
        std::string dayLine;
        std::string caption;
    };
    const Case cases[] = {
        {0, true, 5, {"current", "open", "open", "open", "open"}, "Day 1 of 5", "Claim Day 1"},
        {5, true, 5, {"current", "open", "open", "open", "open"}, "Day 1 of 5 (Cycle 2)", "Claim Day 1"},
        {3, true, 7, {"claimed", "claimed", "claimed", "current", "open", "open", "open"}, "Day 4 of 7 (Cycle 1)",
         "Claim Day 4"},
        // A finished cycle starts over: nothing claimed in the new one yet.
        {7, false, 7, {"open", "open", "open", "open", "open", "open", "open"}, "Day 1 of 7 (Cycle 2)",
         "Cycle Complete!"},
        {8, false, 7, {"claimed", "open", "open", "open", "open", "open", "open"}, "Day 2 of 7 (Cycle 2)",
         "Claimed Today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        AnswerCalendar(c.streak, c.canClaim, c.rows);
        DailyRewardPopup* popup = Open();
        ASSERT_TRUE(popup->HasHydrated());
        EXPECT_EQ(Frames(*popup), c.frames);
        EXPECT_EQ(UiDriver::TextOf("CurrentDay"), c.dayLine);
        EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), c.caption);
        EXPECT_EQ(popup->IsClaimButtonEnabled(), c.canClaim);
        // Closing between cases keeps the next lookups by name from meeting the previous popup's
        // elements.
        popup->HideImmediately();
        Settle();
    }
}

TEST_F(DailyRewardPopupTest, ALanguageChangeTranslatesEveryTextAgain) {
    source.Add("Localization", "daily",
               "keys,en,fr\n"
               "Daily Reward,Daily Reward,Cadeau du jour\n"
               "Base,Base,Base fr\n"
               "Day %d,Day %d,Jour %d\n"
               "Day %d of %d (Cycle %d),Day %d of %d (Cycle %d),Jour %d sur %d (cycle %d)\n"
               "Claim Day %d,Claim Day %d,Prendre le jour %d\n");
    // The added table takes effect only after a reload, so this has to precede building the popup.
    Hobnook::Core::LocalizationManager::Shared().Reload();
    AnswerCalendar(3, true, 7);
    DailyRewardPopup* popup = Open();
    ASSERT_TRUE(popup->HasHydrated());
    const auto dayOf = [popup](std::size_t index) {
        return popup->DayCells()[index].Root->Q<Document::Label>("Day")->Text();
    };
    // Reads the caption from the element tree below its row, so the text is checked whether or not
    // the breakdown card is on screen.
    const auto baseCaption = [popup] {
        return popup->Document()
            ->RootElement()
            .Q<Document::Element>("BaseRow")
            ->Q<Document::Label>("Caption")
            ->Text();
    };
    EXPECT_EQ(popup->TitleLabel->Text(), "Daily Reward");
    EXPECT_EQ(dayOf(1), "Day 2");

    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(popup->TitleLabel->Text(), "Cadeau du jour");
    EXPECT_EQ(baseCaption(), "Base fr");
    EXPECT_EQ(dayOf(1), "Jour 2");
    EXPECT_EQ(UiDriver::TextOf("CurrentDay"), "Jour 4 sur 7 (cycle 1)");
    EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Prendre le jour 4");

    Hobnook::Core::LocalizationManager::Shared().SetLocale("en");
    EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Claim Day 4");
    popup->HideImmediately();
    Settle();
    // Switching language after the popup is gone has no expectation of its own. It exercises the
    // listener's removal: one left behind would write to destroyed labels.
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("en");
}

// The status allows a claim and the config request succeeds, but its reply has no reward rows. A
// claim therefore needs both the server's permission and a configured table.
TEST_F(DailyRewardPopupTest, WithoutConfiguredRowsTheDefaultsShowButNoClaimIsOffered) {
    http.Answer("canReceiveDailyReward", 200, Status(0, true));
    http.Answer("getServerConfig", 200, R"({"other":1})");
    DailyRewardPopup* popup = Open();
    EXPECT_EQ(popup->DayCells().size(), 7u);
    EXPECT_FALSE(popup->CanClaimToday());
    EXPECT_FALSE(popup->IsClaimButtonEnabled());
}

TEST_F(DailyRewardPopupTest, AReferralPreviewShowsTheBreakdownAndTheCaptionSuffix) {
    AnswerCalendar(0, true, 7, 25, 0);
    DailyRewardPopup* popup = Open();
    // The caption suffix prints both currencies, even a zero, whereas the breakdown row hides the
    // currency that is zero.
    EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Claim Day 1 (+Ref 25c/0g)");
    EXPECT_TRUE(UiDriver::IsShown("Breakdown"));
    Document::Element* referral = popup->BreakdownCard->Q<Document::Element>("ReferralRow");
    EXPECT_TRUE(referral->Q<Document::Label>("Coin")->IsDisplayed());
    EXPECT_FALSE(referral->Q<Document::Label>("Gem")->IsDisplayed());
    EXPECT_EQ(referral->Q<Document::Label>("Coin")->Text(), "25");
    // Both rows have a label named "Coin", so the lookup goes through the row first. The 100 is
    // day 1 of the configured table.
    EXPECT_EQ(popup->BreakdownCard->Q<Document::Element>("BaseRow")->Q<Document::Label>("Coin")->Text(), "100");
    popup->HideImmediately();
    Settle();

    // With no referral bonus there is nothing to split, so the card and the subtitle both stay
    // hidden.
    AnswerCalendar(0, true, 7, 0, 0);
    Open();
    EXPECT_FALSE(UiDriver::IsShown("Breakdown"));
    EXPECT_FALSE(UiDriver::IsShown("Subtitle"));
}

TEST_F(DailyRewardPopupTest, AClaimWithoutTotalsAddsBaseAndReferralAndCloses) {
    auto user = SignIn("u1", 1000, 10);
    AnswerCalendar(0, true, 7);
    // The reply carries no wallet totals, so the amounts are added to the profile: 1000 + 200
    // coins and 10 + 5 gems. The base of 200 differs on purpose from the table's 100 for day 1,
    // which shows that the reply decides the payment and not the preview. Currencies absent from
    // the reply count as zero.
    http.Answer("claimDailyReward", 200,
                R"({"dailyBreakdown":{"base":{"coin":200},"referralBonus":{"gem":5}}})");
    Open();
    EXPECT_EQ(UiDriver::Click("Claim"), UiLayer::Document);
    Settle();
    EXPECT_EQ(http.Count("claimDailyReward"), 1);
    EXPECT_EQ(user->Coin(), 1200);
    EXPECT_EQ(user->Gem(), 15);
    EXPECT_EQ(UIManager::Instance().PopupCount(), 0) << "closed";
    EXPECT_EQ(UiDriver::FindElement("Claim"), nullptr) << "and destroyed";
    EXPECT_FALSE(DailyRewardPopup::GlobalClaimInFlight());
}

// The messages differ in case and one has extra words, so the match must ignore case and accept
// the phrase inside a longer text.
TEST_F(DailyRewardPopupTest, AnAlreadyClaimedErrorInAnyCaseKeepsTheButtonOff) {
    for (const char* message : {"already claimed", "Already Claimed today", "ALREADY CLAIMED"}) {
        SCOPED_TRACE(message);
        SignIn("u1");
        AnswerCalendar(2, true, 7);
        http.Answer("claimDailyReward", 400, json{{"message", message}}.dump());
        overlay.toasts.clear();
        DailyRewardPopup* popup = Open();
        UiDriver::Click("Claim");
        Settle();
        EXPECT_EQ(overlay.toasts, std::vector<std::string>{"Could not claim reward. Please try again."});
        EXPECT_FALSE(popup->IsClaimButtonEnabled());
        EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Claimed Today");
        // A press that got through would add the "Already claimed today." toast, so an unchanged
        // last toast proves that the disabled button swallowed it.
        UiDriver::Click("Claim");
        Settle();
        EXPECT_EQ(overlay.toasts.back(), "Could not claim reward. Please try again.") << "the button takes no press";
        // Calling the handler directly goes around the disabled button and shows that the popup
        // itself remembers the claim.
        popup->OnClaimPressed();
        Settle();
        EXPECT_EQ(overlay.toasts.back(), "Already claimed today.");
        popup->HideImmediately();
        Settle();
    }
    // Another error while a claim is still allowed gives the button back.
    AnswerCalendar(2, true, 7);
    http.Answer("claimDailyReward", 500, R"({"message":"server_error"})");
    DailyRewardPopup* popup = Open();
    UiDriver::Click("Claim");
    Settle();
    EXPECT_TRUE(popup->IsClaimButtonEnabled());
    // Streak 2 still stands after the failed claim, so the offer is day 3 again.
    EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Claim Day 3");
}

// The guard is shared by all instances, because the popup that started the claim may be gone
// before the reply arrives.
TEST_F(DailyRewardPopupTest, AClaimInFlightBlocksASecondPopupUntilItEnds) {
    auto user = SignIn("u1", 0, 0);
    AnswerCalendar(0, true, 7);
    http.Hold("claimDailyReward");
    DailyRewardPopup* first = Open();
    UiDriver::Click("Claim");
    Settle();
    first->HideImmediately();  // closed while the claim waits
    Settle();
    EXPECT_TRUE(DailyRewardPopup::GlobalClaimInFlight());

    DailyRewardPopup* second = Open();
    // Loading works as usual during the foreign claim; only claiming is blocked.
    EXPECT_TRUE(second->HasHydrated());
    EXPECT_FALSE(second->IsClaimButtonEnabled());
    second->OnClaimPressed();
    Settle();
    // The direct call on the second popup sent nothing, so the count is still the first popup's
    // request.
    EXPECT_EQ(http.Count("claimDailyReward"), 1);

    http.Release("claimDailyReward", 200, R"({"reward":{"coin":100,"gem":0},"wallet":{"coin":100,"gem":0}})");
    Settle();
    EXPECT_FALSE(DailyRewardPopup::GlobalClaimInFlight());
    EXPECT_EQ(user->Coin(), 100) << "the late reply still pays";
    EXPECT_TRUE(overlay.toasts.empty()) << "nothing shown by the closed popup";
}

// A claim pays the account that started it; an account switched in meanwhile
// only gets its own wallet fetched.
TEST_F(DailyRewardPopupTest, AnAccountSwitchDuringAClaimNeverMovesMoneyAcrossAccounts) {
    auto first = SignIn("u1", 10, 1);
    AnswerCalendar(0, true, 7);
    http.Hold("claimDailyReward");
    Open();
    UiDriver::Click("Claim");
    Settle();
    auto second = SignIn("u2", 7, 7);
    // Queued before the release, because the late claim reply is what sets off this fetch. The 8
    // and 9 match neither the second account's old 7 and 7 nor the claim's 110 and 1, so the
    // source of the final values is unmistakable.
    http.Answer("getWallet", 200, R"({"wallet":{"coin":8,"gem":9}})");
    http.Release("claimDailyReward", 200, R"({"reward":{"coin":100,"gem":0},"wallet":{"coin":110,"gem":1}})");
    Settle();
    EXPECT_EQ(second->Coin(), 8) << "the second account's own wallet, from the server";
    EXPECT_EQ(second->Gem(), 9);
    EXPECT_EQ(first->Coin(), 10) << "a signed-out profile is not written either";
    EXPECT_EQ(http.Count("getWallet"), 1);
}

// A "body" holds JSON as text and is parsed a second time. Rows that are not objects, like the 3,
// are skipped, a mystery row has amount 0, and unreadable text or a non-array table gives an empty
// list instead of an error.
TEST_F(DailyRewardPopupTest, ConfigRowsAreFoundAtTheTopUnderDataOrUnderABodyString) {
    struct Case {
        const char* data;
        std::vector<DailyRewardPopup::DayReward> rows;
    };
    const Case cases[] = {
        {R"({"dailyLogin":[{"type":"cash","amount":"50:g"},{"type":"cash","amount":"300:c"},{"type":"mysteryItem"}]})",
         {{"gem", 50}, {"coin", 300}, {"mystery", 0}}},
        {R"({"data":{"dailyLogin":[{"type":"cash","amount":"5:g"}]}})", {{"gem", 5}}},
        {R"({"body":"{\"dailyLogin\":[{\"type\":\"cash\",\"amount\":\"9:c\"},3]}"})", {{"coin", 9}}},
        {R"({"body":"not json"})", {}},
        {R"({"dailyLogin":{"type":"cash"}})", {}},
    };
    for (const Case& c : cases) {
        const DailyRewardPopup::Json data = DailyRewardPopup::Json::parse(c.data);
        EXPECT_EQ(DailyRewardPopup::ParseDailyLoginConfig(&data), c.rows) << c.data;
    }
}

TEST_F(DailyRewardPopupTest, ThePopupAboveTheCalendarTakesTheClickOnTheClaimButton) {
    SignIn("u1");
    AnswerCalendar(0, true, 7);
    DailyRewardPopup* popup = Open();
    // The calendar is the first popup in the stack, so its document must use the sort order of
    // position 0; the cover pushed next takes position 1.
    EXPECT_EQ(popup->Document()->SortingOrder(), UIManager::PopupSortOrder(0, 0));
    // A full-screen click catcher pushed on top, as any later popup's dim.
    auto* cover = BuyLevelPopupForCover();
    UIManager::Instance().PushPopup(cover);
    Settle();
    EXPECT_GT(UIManager::PopupSortOrder(0, 1), popup->Document()->SortingOrder());
    EXPECT_EQ(UiDriver::Click("Claim"), UiLayer::Canvas) << "the upper popup's dim takes it";
    Settle();
    // The returned layer shows who took the click; this confirms that it did not also reach the
    // button below.
    EXPECT_EQ(http.Count("claimDailyReward"), 0);
}

TEST_F(DailyRewardPopupTest, TheEconomyPopupsOpenByName) {
    api.reset();
    // Names resolve only after registration, so this has to run before the lookups and the build.
    EconomyScreens::RegisterBuilders();
    for (const char* name : {"BuyLevelPopup", "BeginnerBundlePopup", "DailyRewardPopup"}) {
        EXPECT_TRUE(HNUIScreenRegistry::Has(name)) << name;
    }
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("DailyRewardPopup");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<DailyRewardPopup>(), nullptr);
    Settle();
    // The popup was never pushed on the stack here, yet it shows its claim button, since building
    // alone fills the default calendar.
    EXPECT_TRUE(UiDriver::IsShown("Claim"));
}

}  // namespace
}  // namespace HN::UI::Screens
