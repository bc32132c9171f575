/*
 * Checks how packaged clips are matched to cues by name and merged with authored bindings. No real
 * files are loaded: the clips are made in memory and handed in directly or through a lambda that
 * counts its calls. Two helpers turn the results into names and look a binding up by cue. The last
 * test checks the loader's own cue table, from which the merge test takes its expected volumes.
 */
#include "gameplay/presentation/audio/AudioResourceLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Hobnook::Gameplay::Audio {
namespace {

using Platform::Audio::AudioClip;
using Platform::Audio::AudioClipPtr;

// A null clip becomes "(missing)", so a list with holes can be compared as text.
std::vector<std::string> Names(const std::vector<AudioClipPtr>& clips) {
    std::vector<std::string> names;
    for (const AudioClipPtr& clip : clips) {
        names.push_back(clip ? clip->Name() : "(missing)");
    }
    return names;
}

// The returned pointer reaches into the given vector, so it holds only while that vector lives
// unchanged.
const AudioCueBinding* Find(const std::vector<AudioCueBinding>& bindings, AudioCueId id) {
    for (const AudioCueBinding& binding : bindings) {
        if (binding.id == id) {
            return &binding;
        }
    }
    return nullptr;
}

TEST(AudioResourceLoader, FindClipsOrdersByFirstHintIgnoresCaseAndTakesEachClipOnce) {
    const std::vector<AudioClipPtr> clips = {
        AudioClip::Create("ui_countdown_tick"), nullptr, AudioClip::Create("SFX_Boing_Bounce_3"),
        AudioClip::Create("SFX_UI_COUNTDOWN_End_1"), AudioClip::Create("music_ingame_1")};
    const std::vector<std::string_view> hints = {"SFX_UI_Countdown_End_1", "", "SFX_Boing_Bounce_3", "countdown",
                                                 "boing"};
    // SFX_UI_COUNTDOWN_End_1 is last of the three by position but matches the first hint, so it
    // leads; the tick matches only the later "countdown" and comes last. Both "countdown" and
    // "boing" also match clips already taken, which must not appear again.
    EXPECT_EQ(Names(AudioResourceLoader::FindClips(clips, hints)),
              (std::vector<std::string>{"SFX_UI_COUNTDOWN_End_1", "SFX_Boing_Bounce_3", "ui_countdown_tick"}));
    EXPECT_TRUE(AudioResourceLoader::FindClips({}, hints).empty());
}

TEST(AudioResourceLoader, MergeKeepsPlayableAuthoredBindingsAndFillsTheRestByName) {
    const AudioClipPtr authoredChop = AudioClip::Create("my_chop");
    const std::vector<AudioCueBinding> authored = {
        {AudioCueId::None, {AudioClip::Create("stray")}, 1.0f},
        {AudioCueId::Chop, {nullptr, authoredChop}, 0.3f},
        {AudioCueId::FryLoop, {nullptr}, 0.2f},
        {AudioCueId::Plate, {nullptr}, 0.5f},
    };
    int loads = 0;
    const std::vector<AudioClipPtr> packaged = {AudioClip::Create("SFX_pan_sizzle_loop"),
                                                AudioClip::Create("SFX_chop01"), AudioClip::Create("ingame_1")};
    const std::vector<AudioCueBinding> merged = AudioResourceLoader::MergeWithResources(&authored, [&] {
        ++loads;
        return packaged;
    });
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Find(merged, AudioCueId::None), nullptr);

    const AudioCueBinding* chop = Find(merged, AudioCueId::Chop);
    ASSERT_NE(chop, nullptr);
    // One usable clip behind a null is enough for the binding to count as having a clip, so the
    // packaged SFX_chop01 does not replace it.
    EXPECT_EQ(chop->clips.back(), authoredChop) << "an authored binding with a clip stays as it is";
    EXPECT_FLOAT_EQ(chop->volume, 0.3f);

    const AudioCueBinding* fry = Find(merged, AudioCueId::FryLoop);
    ASSERT_NE(fry, nullptr);
    EXPECT_EQ(Names(fry->clips), std::vector<std::string>{"SFX_pan_sizzle_loop"});
    EXPECT_FLOAT_EQ(fry->volume, 0.7f) << "clips found by name come at the table's volume";

    const AudioCueBinding* plate = Find(merged, AudioCueId::Plate);
    ASSERT_NE(plate, nullptr) << "an authored binding without clips stays when none is found";
    EXPECT_EQ(Names(plate->clips), std::vector<std::string>{"(missing)"});

    const AudioCueBinding* music = Find(merged, AudioCueId::GameplayMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    EXPECT_EQ(Find(merged, AudioCueId::Dash), nullptr);

    // At least three, since cues that were not authored may be added too; None was entered first
    // but must not take a place.
    ASSERT_GE(merged.size(), 3u);
    EXPECT_EQ(merged[0].id, AudioCueId::Chop) << "bindings keep the order they were first entered";
    EXPECT_EQ(merged[1].id, AudioCueId::FryLoop);
    EXPECT_EQ(merged[2].id, AudioCueId::Plate);
}

TEST(AudioResourceLoader, EveryCueButNoneHasHintsAndAVolume) {
    const auto& defaults = AudioResourceLoader::CueDefaults();
    EXPECT_EQ(defaults.size(), 24u);
    for (const auto& cue : defaults) {
        EXPECT_NE(cue.id, AudioCueId::None);
        EXPECT_FALSE(cue.hints.empty()) << static_cast<int>(cue.id);
        // AudioService plays a binding whose volume is zero or less at 1, so a zero in the table
        // would sound at full volume, not silent.
        EXPECT_GT(cue.volume, 0.0f) << static_cast<int>(cue.id);
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Audio
