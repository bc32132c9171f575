/*
 * Drives the creator popup through a fake backend: a reply is prepared or held, a fetch is
 * started, time is allowed to pass, and then the top popup, the log and the sent requests are
 * examined. The tests cover how replies become figures, which of several fetches may show, when an
 * acknowledgement is sent, and what a freshly built popup holds. They share the popup's static
 * fetch number, which the fixture sets back around each test so that exact values can be expected.
 */
#include "ui/screens/maps/CreatorPulsePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

using Platform::Async::Task;

class CreatorPulsePopupTest : public Testing::ShopTestWorld {
protected:
    // The fetch number is static and outlives a test, so without this reset the expected values
    // would depend on which tests ran before.
    void SetUp() override {
        ShopTestWorld::SetUp();
        CreatorPulsePopup::ResetStatics();
        manager = &UIManager::Instance();
    }
    void TearDown() override {
        CreatorPulsePopup::ResetStatics();
        ShopTestWorld::TearDown();
    }

    Task<bool> Fetch(bool acknowledge = false, bool onlyIfChanged = false) {
        return CreatorPulsePopup::FetchAndShowAsync(manager->PopupRoot(), acknowledge, onlyIfChanged);
    }
    // Lets time pass, then gives the fetch's result. A task that failed and one that returned
    // false both read as false, and Result is read only after success.
    bool Finished(const Task<bool>& task) {
        Settle(0.1f);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.IsSucceeded() && task.Result();
    }
    // Null when nothing is on top, and also when the top popup is of another type.
    CreatorPulsePopup* Shown() const {
        BasePopupPanel* top = manager->TopPopup();
        return top != nullptr ? top->GetGameObject().GetComponent<CreatorPulsePopup>() : nullptr;
    }
    static std::vector<std::string> Figures(const CreatorPulsePopup& popup) {
        std::vector<std::string> texts;
        for (const auto* label : {&popup.GemTotalLabel, &popup.CoinTotalLabel, &popup.LikeTotalLabel,
                                  &popup.PlayTotalLabel, &popup.GemDeltaLabel, &popup.CoinDeltaLabel,
                                  &popup.LikeDeltaLabel, &popup.PlayDeltaLabel, &popup.WeeklyRevCoinsLabel,
                                  &popup.WeeklyRevGemsLabel}) {
            texts.push_back(*label ? (*label)->text : std::string("<none>"));
        }
        return texts;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    UIManager* manager = nullptr;
};

TEST_F(CreatorPulsePopupTest, EveryReplyShapeShowsItsFiguresOrNoPopup) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<std::string> figures;  // empty: no popup
    };
    // In the first case the changes name gems 2 and likes 1, so coins and plays fall to "0", and
    // the weekly window names coins only, giving "+90" and "+0". Spellings with underscores and
    // with capitals are mixed on purpose, and negative amounts must come out as zero.
    const Case cases[] = {
        {"nested body",
         R"({"body":{"totals":{"revenueGems":12,"revenue_coins":300,"likes_count":7,"plays":40},)"
         R"("deltas":{"revenue_gems":2,"likesCount":1},"window_7d":{"revenueCoins":90}}})",
         {"12", "300", "7", "40", "+2", "0", "+1", "0", "+90", "+0"}},
        {"flat", R"({"revenue_gems":5})", {"5", "0", "0", "0", "0", "0", "0", "0", "+0", "+0"}},
        {"no detection key", R"({"likes":3})", {}},
        {"negatives", R"({"totals":{"revenue_gems":-4,"plays":-1},"deltas":{"likes":-2},"window7d":{"revenue_gems":-9}})",
         {"0", "0", "0", "0", "0", "0", "0", "0", "+0", "+0"}},
        {"null falls through", R"({"totals":{"revenue_gems":null,"revenueGems":4}})",
         {"4", "0", "0", "0", "0", "0", "0", "0", "+0", "+0"}},
    };
    for (const Case& c : cases) {
        http.Answer("getCreatorPulseSummary", 200, c.reply);
        const Task<bool> fetch = Fetch();
        const bool shown = Finished(fetch);
        EXPECT_EQ(shown, !c.figures.empty()) << c.name;
        if (!c.figures.empty()) {
            ASSERT_NE(Shown(), nullptr) << c.name;
            EXPECT_EQ(Figures(*Shown()), c.figures) << c.name;
            EXPECT_EQ(Shown()->TitleLabel->text, "Today Revernue");
        } else {
            EXPECT_EQ(Shown(), nullptr) << c.name;
            EXPECT_TRUE(Logged("[CreatorPulse] empty/unparseable body")) << c.name;
        }
        // The old popup has to be gone before the next fetch starts: it would still be found on
        // top, and destroying it during a wait would drop that fetch.
        manager->ClearPopups();
        Settle(0.5f);
    }
    // An error status takes a different path from an unreadable body, so the server's own message
    // is expected in the log.
    http.Answer("getCreatorPulseSummary", 500, R"({"message":"boom"})");
    EXPECT_FALSE(Finished(Fetch()));
    EXPECT_TRUE(Logged("[CreatorPulse] boom"));
}

TEST_F(CreatorPulsePopupTest, OnlyTheNewestFetchShowsAndADestroyedPopupDropsAWaitingOne) {
    // Two holds keep both replies back, so the second fetch starts while the first still waits.
    // The releases then answer the first request and the second in turn.
    http.Hold("getCreatorPulseSummary");
    http.Hold("getCreatorPulseSummary");
    const Task<bool> first = Fetch();
    const Task<bool> second = Fetch();
    http.Release("getCreatorPulseSummary", 200, R"({"revenue_gems":1})");
    EXPECT_FALSE(Finished(first)) << "a newer fetch started meanwhile";
    EXPECT_EQ(Shown(), nullptr);
    http.Release("getCreatorPulseSummary", 200, R"({"revenue_gems":2})");
    EXPECT_TRUE(Finished(second));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GemTotalLabel->text, "2");
    // The popup carries the number of the fetch that made it, here the second since the reset.
    EXPECT_EQ(Shown()->FetchGeneration(), 2);

    // This fetch takes 3, and destroying the visible popup moves the number to 4, so the reply no
    // longer matches.
    http.Hold("getCreatorPulseSummary");
    const Task<bool> waiting = Fetch();
    Platform::Engine::Object::DestroyImmediate(&Shown()->GetGameObject());
    http.Release("getCreatorPulseSummary", 200, R"({"revenue_gems":3})");
    EXPECT_FALSE(Finished(waiting)) << "a popup went while the reply was on its way";
    EXPECT_EQ(manager->TopPopup(), nullptr);
}

TEST_F(CreatorPulsePopupTest, AcknowledgementFollowsOnlyAShownPopupThatAskedForIt) {
    // Likes has a total of 3 but the changes are empty, so for only-if-changed nothing is new.
    http.Answer("getCreatorPulseSummary", 200, R"({"totals":{"likes":3},"deltas":{}})");
    EXPECT_FALSE(Finished(Fetch(true, true))) << "only-if-changed with no change shows nothing";
    EXPECT_EQ(http.Count("getCreatorPulseSummary"), 1) << "and acknowledges nothing";

    http.sent.clear();
    EXPECT_TRUE(Finished(Fetch(false, false)));
    EXPECT_EQ(http.Count("getCreatorPulseSummary"), 1) << "acknowledge off: one request";
    // The fallback is the opposite of the expected value, so a request without "ack" fails the
    // check too. The same holds for the pair further down.
    EXPECT_EQ(http.sent.back().params.value("ack", true), false);
    manager->ClearPopups();
    Settle(0.5f);

    http.sent.clear();
    EXPECT_TRUE(Finished(Fetch(true, false)));
    ASSERT_EQ(http.Count("getCreatorPulseSummary"), 2);
    EXPECT_EQ(http.sent[0].params.value("ack", true), false);
    EXPECT_EQ(http.sent[1].params.value("ack", false), true);

    // Closing hides and destroys the popup.
    ASSERT_NE(Shown(), nullptr);
    Shown()->Hide();
    Settle(0.5f);
    EXPECT_EQ(Shown(), nullptr);

    // Comes last because the fixture has no client afterwards. The fetch must give up before
    // sending anything.
    api.reset();
    http.sent.clear();
    EXPECT_FALSE(Finished(Fetch(true, false))) << "no backend client";
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(CreatorPulsePopupTest, TheBuilderIsRegisteredAndStartsAtZero) {
    CreatorPulsePopup::RegisterBuilder();
    EXPECT_TRUE(HNUIScreenRegistry::Has(CreatorPulsePopup::RegistryKey));
    Platform::Engine::GameObject* object = CreatorPulsePopup::Build(*manager->PopupRoot());
    CreatorPulsePopup* popup = object->GetComponent<CreatorPulsePopup>();
    ASSERT_NE(popup, nullptr);
    // The changes read "0" while the weekly figures read "+0", as the two are formatted
    // differently.
    EXPECT_EQ(Figures(*popup), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0", "+0", "+0"}));
    EXPECT_TRUE(popup->DestroyWhenHidden);
    EXPECT_EQ(CreatorPulsePopup::FormatDelta(35), "+35");
    EXPECT_EQ(CreatorPulsePopup::FormatDelta(0), "0");
    Platform::Engine::Object::DestroyImmediate(object);
    popup = nullptr;
    // Build takes no number, since only a fetch does, so the step from 0 to 1 comes from the
    // destruction alone.
    EXPECT_EQ(CreatorPulsePopup::StaticFetchGeneration(), 1) << "a destroyed popup moves the generation";
}

}  // namespace
}  // namespace HN::UI::Screens
