/*
 * Checks how the speaker choice moves between memory and the store, using an in-memory store and
 * one that throws. Each test attaches its own store through SetStore, which also makes the
 * preference forget what it had loaded.
 */
#include "net/voice/VoiceSpeakerPreference.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {
namespace {

// A store whose reads and writes fail, as a broken preference file would.
class ThrowingStore : public Platform::Engine::MemoryPreferenceStore {
public:
    int GetInt(const std::string&, int) const override { throw std::runtime_error("store unreadable"); }
    void SetInt(const std::string&, int) override { throw std::runtime_error("store read-only"); }
};

class VoiceSpeakerPreferenceTest : public ::testing::Test {
protected:
    // The preference holds a plain pointer to a store local to the test body, so it is detached
    // before another test can use it.
    void TearDown() override { VoiceSpeakerPreference::SetStore(nullptr); }
};

TEST_F(VoiceSpeakerPreferenceTest, StoredValueIsReadOnceOnFirstUse) {
    struct Case {
        bool stored;
        int value;
        bool muted;
    };
    // An absent key reads as 0, and any value other than 0 counts as muted, including 2 and -1.
    for (const Case& c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true},
                          Case{true, 2, true}, Case{true, -1, true}}) {
        Platform::Engine::MemoryPreferenceStore store;
        if (c.stored) {
            store.SetInt("VoiceChat.speaker_muted", c.value);
        }
        VoiceSpeakerPreference::SetStore(&store);
        EXPECT_EQ(VoiceSpeakerPreference::IsMuted(), c.muted)
            << "stored " << c.stored << " value " << c.value;
        // Writes the opposite value behind the preference's back; a second read of the store would
        // flip the answer.
        store.SetInt("VoiceChat.speaker_muted", c.muted ? 0 : 1);
        EXPECT_EQ(VoiceSpeakerPreference::IsMuted(), c.muted) << "a loaded preference is not re-read";
    }
}

TEST_F(VoiceSpeakerPreferenceTest, SetMutedWritesOneOrZeroAtOnce) {
    Platform::Engine::MemoryPreferenceStore store;
    VoiceSpeakerPreference::SetStore(&store);
    VoiceSpeakerPreference::SetMuted(true);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store.GetInt("VoiceChat.speaker_muted", -1), 1);
    EXPECT_TRUE(VoiceSpeakerPreference::IsMuted());
    VoiceSpeakerPreference::SetMuted(false);
    EXPECT_EQ(store.GetInt("VoiceChat.speaker_muted", -1), 0);
    EXPECT_FALSE(VoiceSpeakerPreference::IsMuted());

    // The reset keeps true in memory only and removes the key.
    VoiceSpeakerPreference::ResetForTests(true);
    EXPECT_TRUE(VoiceSpeakerPreference::IsMuted());
    EXPECT_FALSE(store.HasKey("VoiceChat.speaker_muted"));
}

TEST_F(VoiceSpeakerPreferenceTest, StoreFailuresNeverReachTheCaller) {
    ThrowingStore store;
    VoiceSpeakerPreference::SetStore(&store);
    Platform::Engine::LogCapture log;
    // Starts as true so that the false below can only come from the call.
    bool muted = true;
    EXPECT_NO_THROW(muted = VoiceSpeakerPreference::IsMuted());
    EXPECT_FALSE(muted) << "an unreadable store reads as not muted";
    EXPECT_NO_THROW(VoiceSpeakerPreference::SetMuted(true));
    EXPECT_TRUE(VoiceSpeakerPreference::IsMuted()) << "the value in memory stays";
    EXPECT_TRUE(log.Contains("[Voice] speaker preference read failed: store unreadable",
                             Platform::Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[Voice] speaker preference write failed: store read-only",
                             Platform::Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::Net::Voice
