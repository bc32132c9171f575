/*
 * Drives a video player through a hand-advanced clock and checks the pictures, events and times it
 * yields, then checks a clip store on its own. The fixture subscribes to the player's events and
 * gathers them in its fields, so each test sets the player up, runs frames and compares what was
 * recorded. Play and prepare requests take effect in a later frame, which is why tests run a short
 * 0.016 s frame before looking at the result.
 */
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoClipStore.h"

namespace Platform::Video {
namespace {

using Platform::Engine::GameObject;

// A three-second, 30 frames per second countdown clip on a player that does
// not start by itself, with every event recorded.
class VideoPlayerTest : public ::testing::Test {
protected:
    // The cap of 10 s lies above the longest step used here (5.0 s), so the long steps are meant
    // to reach the player whole. The handlers capture this, and the player is stopped from
    // starting itself so that each test decides when playback begins.
    VideoPlayerTest() : runtime(clock) {
        runtime.SetMaximumDeltaTime(10.0f);
        runtime.RunFrame();
        VideoClip::Facts facts;
        facts.lengthSeconds = 3.0f;
        facts.frameRate = 30.0f;
        facts.width = 672;
        facts.height = 672;
        clip = VideoClip::Create("Countdown", facts);
        object = GameObject::Create("[MatchCountdown]");
        player = object->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->SetSendFrameReadyEvents(true);
        player->FrameReady.Subscribe([this](VideoPlayer&, std::int64_t frame) { frames.push_back(frame); });
        player->ErrorReceived.Subscribe([this](VideoPlayer&, const std::string& message) { errors.push_back(message); });
        player->PrepareCompleted.Subscribe([this](VideoPlayer&) { ++prepared; });
        player->LoopPointReached.Subscribe([this](VideoPlayer&) { ++loopPoints; });
    }

    // The clock moves first, so the frame that follows already sees the new time.
    void RunFrame(double seconds) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Declared before runtime because members are initialised in declaration order and the
    // constructor hands this clock to runtime.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
    VideoClipPtr clip;
    GameObject* object = nullptr;
    VideoPlayer* player = nullptr;
    std::vector<std::int64_t> frames;
    std::vector<std::string> errors;
    int prepared = 0;
    int loopPoints = 0;
};

// Prepare only files a request: the texture is still null until a frame has run. Dropping the clip
// afterwards takes both the prepared state and the texture away at once, with no frame in between.
TEST_F(VideoPlayerTest, PrepareTakesAFrameAndGivesTheTexture) {
    player->SetClip(clip);
    player->Prepare();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->Texture(), nullptr);
    RunFrame(0.016);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player->Texture(), nullptr);
    EXPECT_EQ(player->Texture()->Width(), 672);
    EXPECT_FALSE(player->IsPlaying()) << "preparing does not play";
    EXPECT_TRUE(frames.empty());

    player->SetClip(nullptr);
    EXPECT_FALSE(player->IsPrepared()) << "releasing the clip unprepares";
    EXPECT_EQ(player->Texture(), nullptr);
}

// At 30 frames per second a step of 0.1 s covers three pictures. With skipping on, the step from
// picture 0 announces only 3, giving two events in all; with skipping off, the next step announces
// 4, 5 and 6 one by one.
TEST_F(VideoPlayerTest, FramesFollowTheClockWithOrWithoutSkipping) {
    player->SetClip(clip);
    player->Play();
    RunFrame(0.016);
    EXPECT_TRUE(player->IsPlaying()) << "play on an unprepared player prepares and then plays";
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    RunFrame(0.1);
    EXPECT_EQ(frames.back(), 3);
    EXPECT_EQ(frames.size(), 2u) << "skip on drop announces only the newest picture";

    player->SetSkipOnDrop(false);
    frames.clear();
    RunFrame(0.1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(player->Frame(), 6);
}

// Picture numbers come from time multiplied by the rate: 1.5 s gives 45 and 2.0 s gives 60. The
// 5.0 s frame would run past the end of the clip if the frame clock counted, yet the position
// follows the external time to 2.0 s.
TEST_F(VideoPlayerTest, ExternalReferenceTimeAndSeek) {
    player->SetClip(clip);
    player->SetTimeReference(VideoTimeReference::ExternalTime);
    player->Prepare();
    RunFrame(0.016);
    player->SetExternalReferenceTime(1.5);
    player->SetTime(1.5);
    player->Play();
    RunFrame(0.016);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{45})) << "1.5 s into the clip";
    player->SetExternalReferenceTime(2.0);
    RunFrame(5.0);
    EXPECT_DOUBLE_EQ(player->Time(), 2.0) << "the external time, not the frame clock";
    EXPECT_EQ(player->Frame(), 60);
    player->SetTime(99.0);
    EXPECT_DOUBLE_EQ(player->Time(), 3.0) << "seeks stay inside the clip";
}

// Three seconds at 30 pictures per second are numbered 0 to 89, so 89 is the last one. When
// looping, 3.5 s wraps to 3.5 - 3.0 = 0.5 s; the tight tolerance also shows that the starting
// 0.016 s frame adds nothing to the position. Both ways of reaching the end raise the loop point
// event, hence 1 and then 2.
TEST_F(VideoPlayerTest, EndOfClipStopsOrLoops) {
    player->SetClip(clip);
    player->Play();
    RunFrame(0.016);
    RunFrame(3.5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(loopPoints, 1);
    EXPECT_EQ(player->Frame(), 89) << "the last picture stays";

    player->SetLooping(true);
    player->SetTime(0.0);
    player->Play();
    RunFrame(0.016);
    RunFrame(3.5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(loopPoints, 2);
    EXPECT_NEAR(player->Time(), 0.5, 1e-6);
}

// Playing without a clip reports its error at once, with no frame run, while a failed prepare
// reports it during the next frame. The throwing handler is added after the recording one, and its
// exception must not leave RunFrame. The forced failure applies to one prepare, so the last Play
// succeeds.
TEST_F(VideoPlayerTest, ErrorsAreReportedAndThrowingHandlersAreContained) {
    Platform::Engine::Log::SetQuiet(true);
    player->Play();
    EXPECT_EQ(errors, (std::vector<std::string>{VideoPlayer::NoClipMessage}));

    player->ErrorReceived.Subscribe([](VideoPlayer&, const std::string&) { throw std::runtime_error("handler"); });
    player->SetClip(clip);
    player->FailNextPrepare("Cannot read file.");
    player->Play();
    EXPECT_NO_THROW(RunFrame(0.016));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Cannot read file.");
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    RunFrame(0.016);
    EXPECT_TRUE(player->IsPlaying()) << "the next try prepares again";
    Platform::Engine::Log::SetQuiet(false);
}

// With one controlled track only index 0 is valid, so the source given for track 3 is dropped and
// reads back as null.
TEST_F(VideoPlayerTest, AudioTracksRouteToASource) {
    auto* audio = object->AddComponent<Platform::Audio::AudioSource>();
    player->SetAudioOutputMode(VideoAudioOutputMode::AudioSource);
    player->SetControlledAudioTrackCount(1);
    player->EnableAudioTrack(0, true);
    player->SetTargetAudioSource(0, audio);
    player->SetTargetAudioSource(3, audio);
    EXPECT_EQ(player->GetTargetAudioSource(0), audio);
    EXPECT_EQ(player->GetTargetAudioSource(3), nullptr) << "only controlled tracks";
    EXPECT_TRUE(player->IsAudioTrackEnabled(0));
    Platform::Engine::Object::DestroyImmediate(audio);
    EXPECT_EQ(player->GetTargetAudioSource(0), nullptr) << "a destroyed source is gone";
}

// A refused path stays unknown, so loading it gives null just like a name that was never added.
// Unusable facts are replaced on creation: a rate of 0 becomes 30 and a length of -1 becomes 0.
TEST(VideoClipStore, LoadsAddedClipsAndRefusesEscapingPaths) {
    Platform::Engine::Log::SetQuiet(true);
    VideoClipStore store;
    const VideoClipPtr clip = VideoClip::Create("Countdown");
    EXPECT_TRUE(store.Add("UI/MatchCountdown/Countdown", clip));
    EXPECT_EQ(store.Load("UI/MatchCountdown/Countdown"), clip);
    EXPECT_EQ(store.Load("UI/MatchCountdown/Other"), nullptr);
    EXPECT_FALSE(store.Add("../Countdown", clip));
    EXPECT_EQ(store.Load("../Countdown"), nullptr);
    VideoClip::Facts broken;
    broken.frameRate = 0.0f;
    broken.lengthSeconds = -1.0f;
    const VideoClipPtr odd = VideoClip::Create("odd", broken);
    EXPECT_FLOAT_EQ(odd->FrameRate(), 30.0f);
    EXPECT_FLOAT_EQ(odd->LengthSeconds(), 0.0f);
    Platform::Engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace Platform::Video
