/*
 * Tests the store against real files in a temporary folder, together with clips added in code. The
 * files need only the right name and place, since the store never reads their content. The last
 * test covers the length rule of the clip itself.
 */
#include "platform/audio/AudioClipStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/TestFolder.h"

namespace Platform::Audio {
namespace {

// Reduces clips to their names, keeping the order, so that a failed comparison shows readable
// text.
std::vector<std::string> Names(const std::vector<AudioClipPtr>& clips) {
    std::vector<std::string> names;
    for (const AudioClipPtr& clip : clips) {
        names.push_back(clip->Name());
    }
    return names;
}

// Makes the parent folders first, because opening a stream does not create them. The stream is a
// temporary, so the file is written and closed when the statement ends.
void Touch(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "RIFF";
}

TEST(AudioClipStore, LoadAllJoinsCodeAndDiskClipsInPathOrder) {
    Platform::Engine::TestFolder folder;
    Touch(folder.File("Audio/SFX_pan_sizzle_loop.wav"));
    Touch(folder.File("Audio/Music/ingame_1.ogg"));
    // These two must stay out of the "Audio" list, one for its extension and the other for its
    // folder.
    Touch(folder.File("Audio/readme.txt"));
    Touch(folder.File("Other/plate.wav"));
    AudioClipStore store(folder.Path());
    const AudioClipPtr countdown = AudioClip::Create("SFX_UI_Countdown_End_1", 3.0f);
    ASSERT_TRUE(store.Add("Audio/SFX_UI_Countdown_End_1", countdown));

    const std::vector<AudioClipPtr> clips = store.LoadAll("Audio");
    // The order follows the full paths, not the names shown: "Audio/Music" comes before
    // "Audio/SFX", and the capital U of "SFX_UI" sorts before the small p of "SFX_pan".
    EXPECT_EQ(Names(clips), (std::vector<std::string>{"ingame_1", "SFX_UI_Countdown_End_1", "SFX_pan_sizzle_loop"}));
    EXPECT_EQ(store.Load("Audio/SFX_UI_Countdown_End_1"), countdown);
    // Compares pointers, so clips made anew with equal names would fail.
    EXPECT_EQ(store.LoadAll("Audio"), clips) << "a second load gives the same clips";
    EXPECT_EQ(Names(store.LoadAll("Other")), (std::vector<std::string>{"plate"}));
    EXPECT_TRUE(store.LoadAll("Missing").empty());
    EXPECT_EQ(store.Load("Audio/Music/ingame_1")->Name(), "ingame_1");
}

TEST(AudioClipStore, PathsThatLeaveTheFolderAreRefused) {
    // The refusals below each log a warning. The switch is global, so it is set back at the end.
    Platform::Engine::Log::SetQuiet(true);
    Platform::Engine::TestFolder folder;
    // Lies next to the store's root, so "../secret" names a real sound file, and the null result
    // comes from the path rule, not from a missing file.
    Touch(folder.File("secret.wav"));
    AudioClipStore store(folder.Path() + "/Audio");
    for (const std::string path : {"../secret", "/etc/passwd", "Audio\\x", ""}) {
        EXPECT_FALSE(store.Add(path, AudioClip::Create("x"))) << path;
        EXPECT_EQ(store.Load(path), nullptr) << path;
    }
    EXPECT_TRUE(store.LoadAll("..").empty());
    // The path itself is allowed here, so the refusal comes from the null clip alone.
    EXPECT_FALSE(store.Add("Audio/none", nullptr)) << "a missing clip is not stored";
    Platform::Engine::Log::SetQuiet(false);
}

TEST(AudioClip, LengthIsNeverNegative) {
    EXPECT_FLOAT_EQ(AudioClip::Create("a", -2.0f)->LengthSeconds(), 0.0f);
    // Infinity is above zero, so only the test for a finite value brings it to 0.
    EXPECT_FLOAT_EQ(AudioClip::Create("a", std::numeric_limits<float>::infinity())->LengthSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(AudioClip::Create("a")->LengthSeconds(), AudioClip::DefaultLengthSeconds);
}

}  // namespace
}  // namespace Platform::Audio
