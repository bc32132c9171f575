/*
 * Runs the unlock popup through its whole life in a test scene: queueing, advancing, filling the
 * bar, closing and being destroyed from outside. Records go in through ShowCelebration, Settle
 * lets the scene run, and the checks then read labels by name through UiDriver, as a player would
 * see them. The queue and the current popup are static, so what one step leaves waiting decides
 * what the next step shows. Expected texts follow from UnlockCelebrationRules, while the waits are
 * chosen around the popup's BarSeconds and MilestoneSeconds.
 */
#include "ui/screens/collection/UnlockCelebrationPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/collection/CollectionCatalog.h"
#include "ui/screens/collection/CollectionTestScene.h"
#include "ui/screens/collection/HNProgressBar.h"

namespace HN::UI::Screens {
namespace {

using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class UnlockCelebrationPopupTest : public Testing::CollectionTestScene {
protected:
    // Leaves the type and both counts at their defaults, which stands for an achievement without
    // progress.
    static UnlockCelebrationData Record(const std::string& id, const std::string& name) {
        UnlockCelebrationData data;
        data.Id = id;
        data.Name = name;
        return data;
    }
    // Sets the type to "counter" along with the counts, so the popup shows its progress section
    // and animates the bar.
    static UnlockCelebrationData Counted(int current, int target, const std::string& name = "Air Support") {
        UnlockCelebrationData data = Record("air_support", name);
        data.Type = "counter";
        data.ProgressCurrent = current;
        data.ProgressTarget = target;
        return data;
    }
    // Clicks through the driver and requires the canvas layer to take the click. The ASSERT
    // returns only from this helper, so the calling test runs on after a failed click.
    void PressAwesome() {
        ASSERT_EQ(UiDriver::Click("CloseButton"), UiLayer::Canvas);
        Settle();
    }
};

// The three calls come before any frame runs, so the count is read with one record on display and
// two behind it: "+2 more", then "+1 more", then a hidden label.
TEST_F(UnlockCelebrationPopupTest, ThreeRecordsShowInTurnInOnePopupWithTheWaitingCount) {
    UnlockCelebrationPopup* first = UnlockCelebrationPopup::ShowCelebration(Record("a", "First"), nullptr);
    UnlockCelebrationPopup* second = UnlockCelebrationPopup::ShowCelebration(Record("b", "Second"), nullptr);
    // Repeats the second record's id and name exactly, so a queue that dropped duplicates would
    // show "+1 more" and close one press early.
    UnlockCelebrationPopup* third = UnlockCelebrationPopup::ShowCelebration(Record("b", "Second"), nullptr);
    Settle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    EXPECT_EQ(UiDriver::TextOf("AchNameLabel"), "First");
    EXPECT_TRUE(UiDriver::IsShown("QueueLabel"));
    EXPECT_EQ(UiDriver::TextOf("QueueLabel"), "+2 more");

    PressAwesome();
    EXPECT_EQ(UiDriver::TextOf("AchNameLabel"), "Second");
    EXPECT_EQ(UiDriver::TextOf("QueueLabel"), "+1 more");
    PressAwesome();
    EXPECT_EQ(UiDriver::TextOf("AchNameLabel"), "Second") << "the same record queued twice is celebrated twice";
    EXPECT_FALSE(UiDriver::IsShown("QueueLabel"));
    EXPECT_EQ(LiveCount<UnlockCelebrationPopup>(), 1);
    PressAwesome();
    EXPECT_EQ(LiveCount<UnlockCelebrationPopup>(), 0);
    EXPECT_EQ(UnlockCelebrationPopup::CurrentPopup(), nullptr);
    EXPECT_TRUE(UnlockCelebrationPopup::AchievementQueue.empty());
}

// Also covers the reward block and the joined description, since both are filled from the same
// record.
TEST_F(UnlockCelebrationPopupTest, AOneShotRecordHidesTheProgress) {
    UnlockCelebrationData data = Record("a", "Clutch Moment");
    data.Description = "Survive a level.";
    data.UnlockCondition = "a Last Stand";
    // Picks the card by position, and the checks below expect "Last Stand" of rarity "Rare" there.
    // Reordering the catalog breaks this test even when the popup is unchanged.
    data.RewardCard = CollectionCatalog::CreateCards()[10];
    UnlockCelebrationPopup::ShowCelebration(data, nullptr);
    Settle();
    EXPECT_FALSE(UiDriver::IsShown("ProgressSection"));
    EXPECT_EQ(UiDriver::TextOf("DescriptionLabel"), "Survive a level.\n\nUnlocked by: a Last Stand");
    EXPECT_EQ(UiDriver::TextOf("CardName"), "Last Stand");
    EXPECT_EQ(UiDriver::TextOf("CardRarity"), "Rare");
}

TEST_F(UnlockCelebrationPopupTest, TheBarFillsOverASecondAndAFullOneEndsInTheMilestone) {
    struct Case {
        UnlockCelebrationData data;
        const char* progress;
        const char* percent;
        float ratio;
        const char* milestone;  // empty: none
    };
    // 150 of 100 shows the split between text and bar: the percentage stays at 150 while the bar
    // stops at 1. 0 of 0 is read against a goal of 1, so it is neither full nor celebrated.
    const Case cases[] = {
        {Counted(45, 100), "45 / 100", "45%", 0.45f, ""},
        {Counted(150, 100), "150 / 100", "150%", 1.0f, "AIR SUPPORT COMPLETED!"},
        {Counted(3, 3, ""), "3 / 3", "100%", 1.0f, "3 COMPLETED!"},
        {Counted(0, 0), "0 / 1", "0%", 0.0f, ""},
    };
    for (const Case& c : cases) {
        UnlockCelebrationPopup* popup = UnlockCelebrationPopup::ShowCelebration(c.data, nullptr);
        // Stops well inside the one-second fill. The labels must already hold their final texts
        // here, because only the bar is animated.
        Settle(0.3f);
        EXPECT_EQ(UiDriver::TextOf("ProgressLabel"), c.progress);
        EXPECT_EQ(UiDriver::TextOf("PercentLabel"), c.percent);
        EXPECT_FALSE(UiDriver::IsShown("MilestoneCelebrationLabel")) << c.progress << ": not before the bar is full";
        // Brings the total to 1.1 seconds, just past the fill, and still early in the one-second
        // milestone.
        Settle(0.8f);
        EXPECT_FLOAT_EQ(popup->ProgressBar->Ratio(), c.ratio) << c.progress;
        const bool flourish = std::string(c.milestone).size() > 0;
        EXPECT_EQ(UiDriver::IsShown("MilestoneCelebrationLabel"), flourish) << c.progress;
        if (flourish) {
            EXPECT_EQ(UiDriver::TextOf("MilestoneCelebrationLabel"), c.milestone);
            // Longer than MilestoneSeconds, so the label has finished rising and is hidden again.
            Settle(1.2f);
            EXPECT_FALSE(UiDriver::IsShown("MilestoneCelebrationLabel")) << "the flourish rises and goes";
        }
        // Each case has to close its popup, or the next record would wait in the queue behind this
        // one and the labels would still show the old counts.
        popup->OnClosePressed();
        Settle();
    }
}

// No record is queued here, so the first press finds nothing to advance to and closes the popup.
TEST_F(UnlockCelebrationPopupTest, OpenedByNameItShowsItsPlaceholdersUntilAwesomeClosesIt) {
    UnlockCelebrationPopup* popup = OpenByName<UnlockCelebrationPopup>("UnlockCelebrationPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UiDriver::TextOf("AchNameLabel"), "Achievement Name");
    EXPECT_FALSE(UiDriver::IsShown("QueueLabel"));
    PressAwesome();
    EXPECT_EQ(LiveCount<UnlockCelebrationPopup>(), 0);
}

TEST_F(UnlockCelebrationPopupTest, APopupDestroyedFromOutsideIsForgottenAndTheNextRecordBuildsANewOne) {
    UnlockCelebrationPopup* shown = UnlockCelebrationPopup::ShowCelebration(Record("a", "First"), nullptr);
    UnlockCelebrationPopup::ShowCelebration(Record("b", "Second"), nullptr);
    Settle();
    // Goes around OnClosePressed, so nothing advances the queue. Only OnDestroy can clear the
    // current popup, and the second record stays waiting.
    Platform::Engine::Object::DestroyImmediate(&shown->GetGameObject());
    Settle();
    EXPECT_EQ(UnlockCelebrationPopup::CurrentPopup(), nullptr);
    // The new record joins behind "Second", which is why the fresh popup shows "Second" with one
    // more to come.
    UnlockCelebrationPopup* next = UnlockCelebrationPopup::ShowCelebration(Record("c", "Third"), nullptr);
    Settle();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(UiDriver::TextOf("AchNameLabel"), "Second") << "the waiting record comes first";
    EXPECT_EQ(UiDriver::TextOf("QueueLabel"), "+1 more");
}

}  // namespace
}  // namespace HN::UI::Screens
