/*
 * Tests how scheduled work runs when a panel is driven by hand. Panel time moves only by the
 * amounts passed to Tick, so due times can be added up exactly, and after-layout work is triggered
 * by calling Layout. The tests cover the order of runs, pausing, leaving and rejoining a panel,
 * exceptions, and elements destroyed while work is pending.
 */
#include "platform/ui/document/ScheduledItem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/ui/document/Panel.h"

namespace Platform::UI::Document {
namespace {

TEST(ScheduledItem, RunsOnTheNextTickAfterItsDelayOrAfterLayout) {
    Panel panel;
    Element* element = panel.Root().AddNew<Element>();
    std::vector<std::string> ran;
    element->Schedule([&ran] { ran.push_back("next tick"); });
    element->Schedule([&ran] { ran.push_back("200ms"); })->StartingIn(200.0);
    element->Schedule([&ran] { ran.push_back("every 100"); })->StartingIn(100.0).Every(100.0);
    element->Schedule([&ran] { ran.push_back("layout"); })->AfterLayout();

    EXPECT_TRUE(ran.empty());  // nothing runs at once
    panel.Tick(0.0);
    panel.Tick(150.0);
    // Panel time is now 210, so the 200 ms item runs, while the repeat that ran at 150 is not due
    // until 250.
    panel.Tick(60.0);
    panel.Layout();
    // A second layout shows that after-layout work does not repeat.
    panel.Layout();
    panel.Tick(100.0);

    // The repeat counts from its last run (150): due again at 250, run at 310.
    EXPECT_EQ(ran, (std::vector<std::string>{"next tick", "every 100", "200ms", "layout", "every 100"}));
}

TEST(ScheduledItem, PausedOrDetachedItemsWaitAndDestroyedOnesNeverRun) {
    Engine::LogCapture log;
    Panel panel;
    Element* element = panel.Root().AddNew<Element>();
    int runs = 0;
    auto paused = element->Schedule([&runs] { ++runs; });
    paused->Pause();
    panel.Tick(10.0);
    EXPECT_EQ(runs, 0);
    paused->Resume();
    panel.Tick(10.0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(paused->IsDone());

    std::unique_ptr<Element> detached = element->RemoveFromHierarchy();
    // Scheduled while detached: the 6000 ms that pass next must not use up the 5000 ms wait.
    detached->Schedule([&runs] { ++runs; })->StartingIn(5000.0);
    panel.Tick(6000.0);
    EXPECT_EQ(runs, 1);  // outside the panel nothing runs
    Element* back = panel.Root().Add(std::move(detached));
    panel.Tick(4000.0);
    EXPECT_EQ(runs, 1);  // the wait counts from when it joined the panel
    panel.Tick(1000.0);
    EXPECT_EQ(runs, 2);

    back->Schedule([&runs] { ++runs; });
    back->Schedule([] { throw std::runtime_error("scorched"); });
    // Clearing the root destroys the element with both items still pending, so neither the count
    // nor the throw may happen on the next tick.
    panel.Root().Clear();
    panel.Tick(10.0);
    EXPECT_EQ(runs, 2);

    Element* thrower = panel.Root().AddNew<Element>();
    thrower->Schedule([] { throw std::runtime_error("scorched"); });
    thrower->Schedule([&runs] { ++runs; });
    // The first item throws, yet the second one still runs in the same tick and the error goes to
    // the log.
    panel.Tick(10.0);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(log.Contains("scorched", Engine::LogLevel::Error));
}

TEST(ScheduledItem, WorkMayDestroyItsOwnElement) {
    Panel panel;
    Element* element = panel.Root().AddNew<Element>();
    int later = 0;
    element->Schedule([&panel, element] { panel.Root().Remove(element); });
    element->Schedule([&later] { ++later; });
    // The first item destroys the element in the middle of the tick, so the second, due in the
    // same tick, must not run.
    panel.Tick(1.0);
    EXPECT_EQ(panel.Root().ChildCount(), 0);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace Platform::UI::Document
