/*
 * Drives the real service with a manual clock, an in-memory preference store and a few clips in
 * the shared clip store, then reads back what its sources were asked to play. Cues are picked by
 * whether a clip for them is in the store: Chop, FryLoop and Cash can sound, while Dash,
 * OvenCookingLoop and PickMapMusic cannot. The service comes into being on a test's first call for
 * it, so settings that start-up reads must be stored before that.
 */
#include "gameplay/presentation/audio/AudioService.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/audio/AudioClipStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Audio {
namespace {

using Platform::Audio::AudioClip;
using Platform::Audio::AudioClipStore;
using Platform::Audio::AudioPlayRecord;
using Platform::Audio::AudioSource;
using Platform::Engine::Application;
using Platform::Engine::ManualClock;
using Platform::Engine::MemoryPreferenceStore;
using Platform::Engine::Preferences;
using Platform::Engine::Runtime;

// Members are built in declaration order and destroyed in reverse, so the clock exists before the
// runtime that takes it, and the runtime goes first. The clip store and the current preferences
// are process-wide, so each test sets its own and leaves empty ones behind.
class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::SetStore(prefs);
        AudioClipStore& store = AudioClipStore::Shared();
        store.Clear();
        // The second argument is the length in seconds; the test of positioned sounds waits out
        // the chop's 0.5.
        store.Add("Audio/SFX_chop01", AudioClip::Create("SFX_chop01", 0.5f));
        store.Add("Audio/SFX_pan_sizzle_loop", AudioClip::Create("SFX_pan_sizzle_loop", 2.0f));
        store.Add("Audio/ingame_1", AudioClip::Create("ingame_1", 60.0f));
        store.Add("Audio/menu_music", AudioClip::Create("menu_music", 60.0f));
        store.Add("Audio/SFX_delivery_success01", AudioClip::Create("SFX_delivery_success01", 1.0f));
    }
    void TearDown() override {
        AudioClipStore::Shared().Clear();
        Preferences::SetStore(std::make_shared<MemoryPreferenceStore>());
    }
    // Uses EXPECT because GoogleTest's fatal ASSERT macros need a function that returns void.
    AudioService& Service() {
        AudioService* service = AudioService::Instance();
        EXPECT_NE(service, nullptr);
        return *service;
    }
    // The clock moves first, so the frame that follows sees the new time.
    void Step(double seconds) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
};

TEST_F(AudioServiceTest, StartUpReadsClampedVolumesMakesOneServiceAndAFeelService) {
    prefs->SetFloat(AudioService::SfxPrefKey, 1.7f);
    prefs->SetFloat(AudioService::MusicPrefKey, -0.2f);
    AudioService& service = Service();
    EXPECT_FLOAT_EQ(service.SfxVolume(), 1.0f);
    EXPECT_FLOAT_EQ(service.MusicVolume(), 0.0f);
    EXPECT_EQ(service.GetGameObject().Name(), "[AudioService]");
    EXPECT_EQ(AudioService::Instance(), &service);
    EXPECT_NE(Feel::GameFeelService::Instance(), nullptr);
    EXPECT_EQ(Feel::IFeelCuePlayer::Current(), &service);
    EXPECT_FALSE(prefs->HasKey("unrelated"));

    // The copy finds a live service in Awake and asks to be destroyed. The flush carries that out
    // now, so the checks after it also cover the copy's OnDestroy, which must not unregister the
    // first service.
    Platform::Engine::GameObject::Create("Copy")->AddComponent<AudioService>();
    runtime.FlushDestroys();
    EXPECT_EQ(AudioService::Instance(), &service);
    EXPECT_EQ(Feel::IFeelCuePlayer::Current(), &service);
}

TEST_F(AudioServiceTest, DefaultVolumesAndNoServiceOutsideTheGame) {
    AudioService& service = Service();
    EXPECT_FLOAT_EQ(service.SfxVolume(), 1.0f);
    EXPECT_FLOAT_EQ(service.MusicVolume(), 0.25f);
    // Destroyed first, because Instance returns a live service even when the game is not running.
    Platform::Engine::Object::DestroyImmediate(&service.GetGameObject());
    Application::SetIsPlaying(false);
    EXPECT_EQ(AudioService::Instance(), nullptr);
    // The flag is process-wide, so later tests need it back.
    Application::SetIsPlaying(true);
}

TEST_F(AudioServiceTest, OneShotsUseBindingTimesEffectsVolumeAndSilentCuesDoNothing) {
    AudioService& service = Service();
    service.SetSfxVolume(0.5f);
    service.PlayCue(AudioCueId::Cash);
    service.PlayCue(AudioCueId::None);
    service.PlayCue(AudioCueId::Dash);
    // Three calls leave one record, since None and Dash yield no clip. Cash has a table volume of
    // 1, and 1 * 0.5 = 0.5.
    const auto& records = service.SfxSource()->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, AudioPlayRecord::Kind::PlayOneShot);
    EXPECT_EQ(records[0].clip->Name(), "SFX_delivery_success01");
    EXPECT_FLOAT_EQ(records[0].volumeScale, 0.5f);
    service.PlayCueAt(AudioCueId::Dash, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(service.SpatialPoolAllocatedCount(), 0) << "a silent cue creates no voices";
}

TEST_F(AudioServiceTest, PositionedSoundsGoRoundRobinAndTheNinthReusesTheCursorVoice) {
    AudioService& service = Service();
    // The clock stands still, so no chop ends and each call takes the next voice. The eighth moves
    // the cursor to (7 + 1) % 8 = 0, which is why the ninth sound lands on voice 0.
    for (int i = 0; i < 8; ++i) {
        service.PlayCueAt(AudioCueId::Chop, {static_cast<float>(i), 0.0f, 0.0f});
        EXPECT_EQ(service.LastSpatialSlotIndex(), i);
    }
    EXPECT_EQ(service.SpatialPoolAllocatedCount(), 8);
    AudioSource* first = service.SpatialVoice(0);
    EXPECT_EQ(first->GetGameObject().Name(), "SpatialSfx_0");
    EXPECT_FLOAT_EQ(first->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(first->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(first->MaxDistance(), 28.0f);
    EXPECT_EQ(first->RolloffMode(), Platform::Audio::AudioRolloffMode::Linear);
    service.PlayCueAt(AudioCueId::Chop, {9.0f, 0.0f, 0.0f});
    EXPECT_EQ(service.LastSpatialSlotIndex(), 0) << "all busy: the cursor's voice is reused";
    EXPECT_FLOAT_EQ(first->GetTransform().Position().x, 9.0f);

    Step(0.6);  // every chop (0.5 s) has ended
    service.PlayCueAt(AudioCueId::Chop, {});
    // All voices are free again, voice 0 included, but the ninth sound moved the cursor to 1.
    EXPECT_EQ(service.LastSpatialSlotIndex(), 1);
}

TEST_F(AudioServiceTest, LoopsAreCountedByReference) {
    AudioService& service = Service();
    EXPECT_FALSE(service.StartLoop(AudioCueId::OvenCookingLoop)) << "no clip, no reference";
    EXPECT_EQ(service.GetLoopRefCount(AudioCueId::OvenCookingLoop), 0);

    struct Step {
        bool start;
        int count;
        bool playing;
    };
    // The count goes 1, 2, 1, 0, and one stop too many leaves it at 0. The sound ends with the
    // last reference, not with the first stop.
    const Step steps[] = {{true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 0, false}, {false, 0, false}};
    for (const Step& s : steps) {
        if (s.start) {
            EXPECT_TRUE(service.StartLoop(AudioCueId::FryLoop));
        } else {
            service.StopLoop(AudioCueId::FryLoop);
        }
        EXPECT_EQ(service.GetLoopRefCount(AudioCueId::FryLoop), s.count);
        EXPECT_EQ(service.IsLoopPlaying(AudioCueId::FryLoop), s.playing);
    }
    EXPECT_EQ(service.LoopSource(AudioCueId::FryLoop), nullptr);

    service.StartLoop(AudioCueId::FryLoop);
    service.StartLoop(AudioCueId::FryLoop);
    // Two references are held, and one forced stop clears both.
    service.ForceStopLoop(AudioCueId::FryLoop);
    EXPECT_EQ(service.GetLoopRefCount(AudioCueId::FryLoop), 0);
    EXPECT_FALSE(service.IsLoopPlaying(AudioCueId::FryLoop));
}

TEST_F(AudioServiceTest, VolumeChangesRescaleLoopsAndMusicAtOnce) {
    AudioService& service = Service();
    service.StartLoop(AudioCueId::FryLoop);
    service.SetSfxVolume(0.5f);
    // The table's 0.7 for this cue times 0.5.
    EXPECT_FLOAT_EQ(service.LoopSource(AudioCueId::FryLoop)->Volume(), 0.35f);
    service.SetSfxVolume(3.0f);
    EXPECT_FLOAT_EQ(service.SfxVolume(), 1.0f);

    service.PlayMusic(AudioCueId::GameplayMusic);
    // The table's 0.6 at the default setting gives 0.15; doubling the setting below doubles that
    // to 0.3.
    EXPECT_FLOAT_EQ(service.MusicSource()->Volume(), 0.6f * 0.25f);
    service.SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(service.MusicSource()->Volume(), 0.3f);
    // The -1 is the fallback for a missing key, so getting it back shows that nothing was stored.
    EXPECT_FLOAT_EQ(prefs->GetFloat(AudioService::SfxPrefKey, -1.0f), -1.0f) << "the service never writes prefs";
}

TEST_F(AudioServiceTest, TheSameMusicIsNotRestartedButASilentCueLeavesItPlaying) {
    AudioService& service = Service();
    service.PlayMusic(AudioCueId::GameplayMusic);
    service.PlayMusic(AudioCueId::GameplayMusic);
    // Counts only the starts, whatever else the source has recorded.
    auto plays = [&] {
        int count = 0;
        for (const auto& record : service.MusicSource()->Records()) {
            count += record.kind == AudioPlayRecord::Kind::Play ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(plays(), 1);
    service.PlayMusic(AudioCueId::PickMapMusic);
    EXPECT_EQ(service.MusicCue(), AudioCueId::GameplayMusic);
    EXPECT_TRUE(service.MusicSource()->IsPlaying());
    service.PlayMusic(AudioCueId::MenuMusic);
    EXPECT_EQ(service.MusicCue(), AudioCueId::MenuMusic);
    service.StopMusic();
    EXPECT_EQ(service.MusicCue(), AudioCueId::None);
    service.PlayMusic(AudioCueId::MenuMusic);
    // The three starts are gameplay, menu and menu again: StopMusic cleared the cue and silenced
    // the source, so the same track may start afresh.
    EXPECT_EQ(plays(), 3);
}

TEST_F(AudioServiceTest, FeelEffectsReachTheServiceThroughTheCuePlayer) {
    AudioService& service = Service();
    // Made by the audio service's own Awake, which also installed that service as the cue player.
    Feel::GameFeelService* feel = Feel::GameFeelService::Instance();
    ASSERT_NE(feel, nullptr);
    feel->PlayDeliverySuccess({}, 5, false, Kitchen::TeamType::Blue);
    ASSERT_EQ(service.SfxSource()->Records().size(), 1u);
    EXPECT_EQ(service.SfxSource()->Records()[0].clip->Name(), "SFX_delivery_success01");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Audio
