/*
 * Checks the source's playback timing, records, setting limits and attenuation, and the listener
 * lookup, all on a hand-driven clock. Time moves only when a test calls Wait, which advances the
 * clock and then runs a frame, so the expected positions are exact and no test really sleeps. The
 * fixture gives each test a new runtime and a source without a clip.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Platform::Audio {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;

// Owns the clock and the runtime, and holds plain pointers to one object and its source. The
// source is added while its object has no clip to play, so the default play on awake starts
// nothing and leaves no record.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : runtime(clock) {
        // The limit of 10 s lies above the longest single Wait in these tests, 5.5 s, so it cannot
        // cut a step short.
        runtime.SetMaximumDeltaTime(10.0f);
        runtime.RunFrame();
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
    }

    // The frame has to follow the advance, because the source reads the runtime's time and not the
    // clock itself.
    void Wait(double seconds) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Declared before runtime because members are initialised in declaration order and the
    // constructor passes clock to runtime.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

// The first half covers a clip that runs out, the second a loop. At pitch 2, half a second of
// clock time moves 1 s into the clip, and 1.1 s in total is past the end at 1 s. The loop then
// reads 5.5 s modulo 2 s.
TEST_F(AudioSourceTest, PlaysLastTheClipLengthOverPitchAndLoopsUntilStopped) {
    source->SetClip(AudioClip::Create("chop", 2.0f));
    source->SetPitch(2.0f);
    source->Play();
    Wait(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->TimeSeconds(), 1.0f);
    Wait(0.6);
    EXPECT_FALSE(source->IsPlaying()) << "2 s at double speed ends after 1 s";
    EXPECT_FLOAT_EQ(source->TimeSeconds(), 0.0f);

    source->SetPitch(1.0f);
    source->SetLoop(true);
    source->Play();
    Wait(5.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->TimeSeconds(), 1.5f) << "a loop wraps around the clip";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapCountAsPlayingAndStopEndsThemAll) {
    const AudioClipPtr plate = AudioClip::Create("plate", 1.0f);
    const AudioClipPtr bell = AudioClip::Create("bell", 3.0f);
    object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    source->SetVolume(0.5f);
    source->PlayOneShot(plate, 0.8f);
    source->PlayOneShot(bell, 0.25f);
    // A null clip adds neither a voice nor a record, which is why both counts below are 2.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    // At 1.5 s the 1 s plate is over and the 3 s bell still sounds. The plate's voice is still in
    // the list, but the count goes by end time.
    Wait(1.5);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot still sounding keeps the source playing";
    EXPECT_EQ(source->Clip(), nullptr) << "a one-shot leaves the source's clip alone";

    ASSERT_EQ(source->Records().size(), 2u);
    const AudioPlayRecord& first = source->Records()[0];
    EXPECT_EQ(first.kind, AudioPlayRecord::Kind::PlayOneShot);
    EXPECT_EQ(first.clip, plate);
    EXPECT_FLOAT_EQ(first.volumeScale, 0.8f);
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_FLOAT_EQ(first.position.y, 2.0f);

    source->Stop();
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Records().back().kind, AudioPlayRecord::Kind::Stop);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    GameObject* quiet = GameObject::Create("Quiet");
    // Switched off before the source is added, so that the clip and loop are set by the time the
    // source is first enabled.
    quiet->SetActive(false);
    auto* music = quiet->AddComponent<AudioSource>();
    music->SetClip(AudioClip::Create("ingame_1", 60.0f));
    music->SetLoop(true);
    EXPECT_FALSE(music->IsPlaying());
    quiet->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
    quiet->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());

    source->SetPlayOnAwake(false);
    source->SetClip(AudioClip::Create("sfx"));
    // Turning the component off and on again runs OnEnable a second time, now with a clip set, so
    // only the play on awake flag can hold the clip back.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying()) << "without play on awake nothing starts by itself";
    source->Play();
    // Runs a frame without moving the clock, so the check does not depend on the default clip
    // length.
    Wait(0.0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothing) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->Records().empty());
}

// Each setter gets a value outside its range and must land on the nearest limit, while NaN must
// leave the value from the call before.
TEST_F(AudioSourceTest, SettingsAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(nan);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f) << "a non-number keeps the old value";
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->SetPitch(9.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 3.0f);
    source->SetSpatialBlend(2.0f);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    source->SetSpread(400.0f);
    EXPECT_FLOAT_EQ(source->Spread(), 360.0f);
    source->SetDopplerLevel(-1.0f);
    EXPECT_FLOAT_EQ(source->DopplerLevel(), 0.0f);
    // The order matters: the minimum of 30 has to push up a maximum already set to 28, and the
    // later request for 5 is then held at 30.
    source->SetMaxDistance(28.0f);
    source->SetMinDistance(30.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 30.0f) << "the maximum never falls below the minimum";
    source->SetMaxDistance(5.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 30.0f);
}

TEST_F(AudioSourceTest, AttenuationFollowsRolloffAndBlend) {
    struct Case {
        AudioRolloffMode mode;
        float blend;
        float distance;
        float heard;
    };
    // The linear rows cover inside and exactly at the minimum, halfway, exactly at the maximum and
    // beyond it. Blend 0 ignores distance, and blend 0.5 at the maximum leaves 0.5 + 0.5 × 0. The
    // last row lies beyond the maximum, where the logarithmic curve stays at its value for 28.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 1.0f, 0.0f, 1.0f},   {AudioRolloffMode::Linear, 1.0f, 2.0f, 1.0f},
        {AudioRolloffMode::Linear, 1.0f, 15.0f, 0.5f},  {AudioRolloffMode::Linear, 1.0f, 28.0f, 0.0f},
        {AudioRolloffMode::Linear, 1.0f, 100.0f, 0.0f}, {AudioRolloffMode::Linear, 0.0f, 100.0f, 1.0f},
        {AudioRolloffMode::Linear, 0.5f, 28.0f, 0.5f},  {AudioRolloffMode::Logarithmic, 1.0f, 4.0f, 0.5f},
        {AudioRolloffMode::Logarithmic, 1.0f, 56.0f, 2.0f / 28.0f},
    };
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(28.0f);
    for (const Case& c : cases) {
        source->SetRolloffMode(c.mode);
        source->SetSpatialBlend(c.blend);
        EXPECT_NEAR(source->Attenuation(c.distance), c.heard, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " blend " << c.blend << " distance " << c.distance;
    }
}

// The first check shows that the fixture has no listener of its own, so the later results come
// from the camera alone.
TEST_F(AudioSourceTest, ListenerIsFoundOnlyWhileActive) {
    EXPECT_EQ(AudioListener::Active(), nullptr);
    GameObject* camera = GameObject::Create("Main Camera");
    auto* listener = camera->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Active(), listener);
    camera->SetActive(false);
    EXPECT_EQ(AudioListener::Active(), nullptr);
}

}  // namespace
}  // namespace Platform::Audio
