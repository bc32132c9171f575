#include "ui/screens/maps/editor/MapEditorFlowLifetime.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(MapEditorFlowLifetime, APublishsGenerationMatchesOnlyUntilThatPublishEnds) {
    MapEditorFlowLifetime lifetime;
    const int first = lifetime.TryBeginPublish();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(lifetime.IsPublishing());
    EXPECT_EQ(lifetime.TryBeginPublish(), 0) << "one publish at a time";
    EXPECT_TRUE(lifetime.IsCurrent(first));
    EXPECT_FALSE(lifetime.TryFinish(first + 1));
    EXPECT_TRUE(lifetime.TryFinish(first));
    EXPECT_FALSE(lifetime.IsPublishing());
    EXPECT_FALSE(lifetime.TryFinish(first)) << "the same answer twice counts once";

    const int second = lifetime.TryBeginPublish();
    EXPECT_GT(second, first);
    EXPECT_FALSE(lifetime.TryFinish(first)) << "a late answer of the earlier dialog is dropped";
    EXPECT_TRUE(lifetime.IsCurrent(second));
    EXPECT_FALSE(lifetime.IsCurrent(0));
    EXPECT_FALSE(lifetime.TryFinish(0));
}

TEST(MapEditorFlowLifetime, DisposalEndsThePublishAndRefusesEveryLaterOne) {
    MapEditorFlowLifetime lifetime;
    const int generation = lifetime.TryBeginPublish();
    lifetime.Dispose();
    const int afterDispose = lifetime.Generation();
    EXPECT_FALSE(lifetime.IsPublishing());
    EXPECT_FALSE(lifetime.IsCurrent(generation));
    EXPECT_FALSE(lifetime.TryFinish(generation));
    EXPECT_EQ(lifetime.TryBeginPublish(), 0);
    lifetime.Dispose();
    EXPECT_EQ(lifetime.Generation(), afterDispose) << "disposal happens once";
}

}  // namespace
}  // namespace HN::UI::Screens
