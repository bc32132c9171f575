/*
 * Checks that a store hands back clips by exact path and by folder, and that paths climbing out
 * with ".." or starting at "/" find nothing. Refused adds return false and failed lookups return
 * null or an empty list.
 */
#include "platform/anim/AnimationClipStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Log.h"

namespace Platform::Anim {
namespace {

TEST(AnimationClipStore, LoadsByPathAndFolderAndRefusesEscapingPaths) {
    Platform::Engine::Log::SetQuiet(true);
    AnimationClipStore store;
    const auto idle = std::make_shared<AnimationClip>("duck_idle");
    const auto run = std::make_shared<AnimationClip>("duck_run");
    // Run goes in before idle, so the idle, run order expected below comes from the paths and not
    // from insertion.
    ASSERT_TRUE(store.Add("Characters/Clips/duck_run", run));
    ASSERT_TRUE(store.Add("Characters/Clips/duck_idle", idle));
    // A plain prefix match on the folder name would return idle twice.
    ASSERT_TRUE(store.Add("Characters/ClipsOld/duck_idle", idle));
    EXPECT_EQ(store.Load("Characters/Clips/duck_idle"), idle);
    EXPECT_EQ(store.Load("Characters/Clips/cat_idle"), nullptr);
    EXPECT_EQ(store.LoadAll("Characters/Clips"), (std::vector<AnimationClipPtr>{idle, run}))
        << "ordered by path; a folder with a longer name is not inside";
    EXPECT_FALSE(store.Add("../Clips/x", idle));
    EXPECT_EQ(store.Load("/etc/x"), nullptr);
    EXPECT_TRUE(store.LoadAll("..").empty());
    EXPECT_FALSE(store.Add("Characters/none", nullptr));
    Platform::Engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace Platform::Anim
