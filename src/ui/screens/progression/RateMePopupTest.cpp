/*
 * Follows the rate prompt from the gate that allows it to the flag that blocks it afterwards.
 * Popups are opened through the UI manager as in the game, answered by clicks or direct calls, and
 * judged by the save, the recorded analytics and the log. The last test takes the registry's route
 * instead and checks the translated labels. Handles kept across the closing show whether the popup
 * was really destroyed.
 */
#include "ui/screens/progression/RateMePopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/progression/ProgressionScreens.h"
#include "ui/screens/progression/ProgressionTestScene.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Save::SaveData;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class RateMePopupTest : public Testing::ProgressionTestScene {
protected:
    RateMePopup* Open() {
        auto* popup = RateMePopup::Build(PopupParent())->GetComponent<RateMePopup>();
        UIManager::Instance().PushPopup(popup, 0);
        // Lets the opening finish, so that the clicks that follow meet a popup at rest.
        Settle();
        return popup;
    }

    // Counts the log line that goes with the write of the save flag, so a repeated write would
    // show up as 2.
    int MarkedLines() const {
        int count = 0;
        for (const auto& line : log.Lines()) {
            count += line.text.find("[RateMePopup] Marked as shown permanently") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(RateMePopupTest, TheGateWantsASignedInPlayerTwoDistinctClearedLevelsAndNoEarlierShowing) {
    struct Case {
        int cleared;
        bool shown;
        bool signedIn;
        bool due;
    };
    // The first four rows change only the level count around the limit of 2; the last two keep 2
    // levels and break one other condition each.
    const Case cases[] = {
        {0, false, true, false}, {1, false, true, false}, {2, false, true, true},
        {7, false, true, true},  {2, true, true, false},  {2, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RateMePopup::ShouldShowRatePopup(c.cleared, c.shown, c.signedIn), c.due)
            << c.cleared << " " << c.shown << " " << c.signedIn;
    }

    // The same rule on the save: a level cleared twice counts once.
    EXPECT_FALSE(RateMePopup::ShouldShowRatePopup());
    // Nobody is signed in yet, so the missing user is logged before the levels matter.
    EXPECT_TRUE(log.Contains("[RateMePopup] No current user, not showing"));
    SignIn("u1");
    SaveData::RecordClearedStoryLevel(3);
    SaveData::RecordClearedStoryLevel(3);
    EXPECT_FALSE(RateMePopup::ShouldShowRatePopup());
    // Level 3 was recorded twice and still gives 1, which is why the log says 1 of 2.
    EXPECT_TRUE(log.Contains("[RateMePopup] User has only 1 distinct cleared levels, need 2"));
    SaveData::RecordClearedStoryLevel(4);
    EXPECT_TRUE(RateMePopup::ShouldShowRatePopup());
    EXPECT_TRUE(log.Contains("[RateMePopup] User has 2 distinct cleared levels, should show"));
}

TEST_F(RateMePopupTest, AYesFollowedAtOnceByANoReportsTheYesOnly) {
    RateMePopup* popup = Open();
    // The popup pointer must not be used once it is destroyed, but the handle can still be asked
    // whether it lives.
    const Platform::Engine::Handle<RateMePopup> alive(popup);
    ASSERT_EQ(UiDriver::Click("YesButton"), UiLayer::Canvas);
    // Calls the handlers directly because the click has already disabled the buttons, so this
    // tests the guard in BeginResponse itself.
    popup->OnNoPressed();  // the second tap lands before the close animation ends
    popup->OnClosePressed();
    Settle();
    // The count must be exactly 1, as a second event from No or the close button would also
    // replace the last one read below.
    ASSERT_EQ(analytics->Count("rate_prompt_responded"), 1);
    const auto event = analytics->Last("rate_prompt_responded");
    EXPECT_EQ(event->TextOf("response"), "rate");
    EXPECT_EQ(event->TextOf("platform_store"), "Linux|noop") << "this build has no native review prompt";
    EXPECT_TRUE(log.Contains("[RateMePopup] Yes button pressed (nativeInvoked=False)"));
    EXPECT_FALSE(log.Contains("[RateMePopup] No button pressed"));
    EXPECT_EQ(UIManager::Instance().PopupCount(), 0);
    EXPECT_FALSE(alive) << "destroyed when hidden";
}

// Every way the popup goes writes the flag exactly once, and the next check refuses it.
TEST_F(RateMePopupTest, EveryWayOfClosingWritesTheFlagOnce) {
    struct Case {
        const char* name;
        std::function<void(RateMePopup*)> close;
        const char* response;
        const char* store;
    };
    // A null response marks the two ways of closing that give no answer, and for these no
    // analytics event may appear.
    const Case cases[] = {
        {"yes", [](RateMePopup*) { UiDriver::Click("YesButton"); }, "rate", "Linux|noop"},
        {"no", [](RateMePopup*) { UiDriver::Click("NoButton"); }, "dismiss", ""},
        {"close button", [](RateMePopup* p) { p->CloseButton->Press(); }, "dismiss", "close"},
        {"popups cleared", [](RateMePopup*) { UIManager::Instance().ClearPopups(); }, nullptr, nullptr},
        {"hidden at once", [](RateMePopup* p) { p->HideImmediately(); }, nullptr, nullptr},
    };
    SignIn("u1");
    // Two different levels satisfy the gate for all the cases, so the shown flag alone decides in
    // each round.
    SaveData::RecordClearedStoryLevel(1);
    SaveData::RecordClearedStoryLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an unset flag, an empty log and no events, otherwise the counts
        // of earlier cases would add up.
        SaveData::SetRateMePopupShown(false);
        log.Clear();
        analytics->Clear();
        // Proves that the prompt was due before this case, so the refusal at the end comes from
        // closing it.
        ASSERT_TRUE(RateMePopup::ShouldShowRatePopup());
        RateMePopup* popup = Open();
        const Platform::Engine::Handle<RateMePopup> alive(popup);
        c.close(popup);
        Settle();
        EXPECT_TRUE(SaveData::IsRateMePopupShown());
        // An answer reaches EnsureMarkedShown twice, directly and through Hide, and must still log
        // one line.
        EXPECT_EQ(MarkedLines(), 1);
        if (c.response != nullptr) {
            ASSERT_EQ(analytics->Count("rate_prompt_responded"), 1);
            EXPECT_EQ(analytics->Last("rate_prompt_responded")->TextOf("response"), c.response);
            EXPECT_EQ(analytics->Last("rate_prompt_responded")->TextOf("platform_store"), c.store);
        } else {
            EXPECT_EQ(analytics->Count("rate_prompt_responded"), 0) << "no answer was given";
        }
        EXPECT_FALSE(RateMePopup::ShouldShowRatePopup());
        EXPECT_TRUE(log.Contains("[RateMePopup] Already shown before, not showing again"));
        EXPECT_FALSE(alive) << "destroyed when hidden";
    }
}

TEST_F(RateMePopupTest, TheMainMenuFindsTheBuilderByNameAndTheAnswersFollowTheLanguage) {
    // The first column holds the keys and each further one a language. The question is left out on
    // purpose, so its key is shown as the text.
    source.Add("Localization", "localizations", "keys,en,fr\nrate_me_no,No,Non\nrate_me_yes,Yes,Oui\n");
    // The table is added after the scene was set up, so the manager has to read it again.
    Hobnook::Core::LocalizationManager::Shared().Reload();
    ProgressionScreens::RegisterBuilders();
    ASSERT_TRUE(HNUIScreenRegistry::Has("RateMePopup"));
    // Goes through the registered name alone, without calling Build directly, so a wrong name or
    // builder fails here.
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("RateMePopup");
    ASSERT_NE(canvas, nullptr);
    auto* popup = canvas->GetComponentInChildren<RateMePopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->DestroyWhenHidden);
    EXPECT_EQ(popup->MessageLabel->text, "Do you like this game?");
    EXPECT_EQ(UiDriver::TextOf("NoButton"), "No");
    EXPECT_EQ(UiDriver::TextOf("YesButton"), "Yes");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    // The label changes on the popup that is already open, which shows that it is bound to its key
    // and not just translated once.
    EXPECT_EQ(UiDriver::TextOf("YesButton"), "Oui");
    // Destroys the whole canvas, since this popup was never pushed to the UI manager.
    Platform::Engine::Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace HN::UI::Screens
