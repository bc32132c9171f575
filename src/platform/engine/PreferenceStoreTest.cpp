/*
 * Checks that reads from the in-memory store return the stored value when key and type match, and
 * the caller's default otherwise.
 */
#include "platform/engine/PreferenceStore.h"

#include <gtest/gtest.h>

namespace Platform::Engine {
namespace {

TEST(MemoryPreferenceStore, MissingOrMistypedKeysGiveTheDefault) {
    MemoryPreferenceStore store;
    store.SetInt("UserSetting.visual.camera_mode", 2);
    store.SetString("UserData.skin", "chef_red");
    EXPECT_EQ(store.GetInt("UserSetting.visual.camera_mode", 0), 2);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // The key exists but holds an int, so 1.5 is expected rather than 2 converted to float.
    EXPECT_FLOAT_EQ(store.GetFloat("UserSetting.visual.camera_mode", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("UserData.skin", "null"), "chef_red");
    store.DeleteKey("UserData.skin");
    EXPECT_FALSE(store.HasKey("UserData.skin"));
    // A deleted key must behave like one never set.
    EXPECT_EQ(store.GetString("UserData.skin", "null"), "null");
}

}  // namespace
}  // namespace Platform::Engine
