#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/video/VideoClip.h"

namespace Platform::Audio {
class AudioSource;
}
namespace Platform::Render {
class RenderTexture;
}

namespace Platform::Video {

enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture, MaterialOverride, ApiOnly };
enum class VideoTimeReference { InternalTime, ExternalTime, GameTime };
enum class VideoAudioOutputMode { None, AudioSource, Direct, ApiOnly };

// Plays a video clip headless, driven by the frame clock. Preparing takes one
// frame (the next Update), after which the player has its texture (the
// clip's size) and raises PrepareCompleted; playing an unprepared player
// prepares it first. While playing, the time follows the game clock, or the
// external reference time when the time reference says so; each frame that
// reaches a new picture raises FrameReady when frame-ready events are on
// (with skip-on-drop only the newest of the frames passed over). The end of a
// clip raises LoopPointReached and stops the player unless it loops. Errors
// (no clip, a failed preparation) raise ErrorReceived with a message. All
// events come from the main thread; a handler that throws is logged.
class VideoPlayer : public Platform::Engine::Component {
public:
    static constexpr const char* NoClipMessage = "No video clip to prepare.";

    const VideoClipPtr& Clip() const { return _clip; }
    // A new clip, or none to release it, unprepares and stops the player.
    void SetClip(VideoClipPtr clip);

    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    VideoRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(VideoRenderMode mode) { _renderMode = mode; }
    VideoTimeReference TimeReference() const { return _timeReference; }
    void SetTimeReference(VideoTimeReference reference) { _timeReference = reference; }
    double ExternalReferenceTime() const { return _externalTime; }
    void SetExternalReferenceTime(double seconds) { _externalTime = seconds; }
    bool WaitForFirstFrame() const { return _waitForFirstFrame; }
    void SetWaitForFirstFrame(bool wait) { _waitForFirstFrame = wait; }
    bool SkipOnDrop() const { return _skipOnDrop; }
    void SetSkipOnDrop(bool skip) { _skipOnDrop = skip; }
    bool SendFrameReadyEvents() const { return _sendFrameReadyEvents; }
    void SetSendFrameReadyEvents(bool send) { _sendFrameReadyEvents = send; }

    VideoAudioOutputMode AudioOutputMode() const { return _audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { _audioOutputMode = mode; }
    int ControlledAudioTrackCount() const { return static_cast<int>(_tracks.size()); }
    void SetControlledAudioTrackCount(int count);
    bool IsAudioTrackEnabled(int track) const;
    void EnableAudioTrack(int track, bool enabled);
    Platform::Audio::AudioSource* GetTargetAudioSource(int track) const;
    void SetTargetAudioSource(int track, Platform::Audio::AudioSource* source);

    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Pause();
    // Stops, goes back to the start and unprepares.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }

    double Time() const { return _time; }
    // Seeks; clamped to the clip.
    void SetTime(double seconds);
    // The picture index at the current time; -1 before the first is shown.
    std::int64_t Frame() const { return _shownFrame; }
    // The picture; null until prepared.
    const std::shared_ptr<Platform::Render::RenderTexture>& Texture() const { return _texture; }

    Platform::Engine::EngineEvent<VideoPlayer&> PrepareCompleted;
    Platform::Engine::EngineEvent<VideoPlayer&> Started;
    Platform::Engine::EngineEvent<VideoPlayer&, std::int64_t> FrameReady;
    Platform::Engine::EngineEvent<VideoPlayer&> LoopPointReached;
    Platform::Engine::EngineEvent<VideoPlayer&, const std::string&> ErrorReceived;

    // Test hook: the next preparation fails with this message.
    void FailNextPrepare(std::string message) { _failNextPrepare = std::move(message); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Track {
        bool enabled = true;
        Platform::Engine::Handle<Platform::Audio::AudioSource> target;
    };

    void FinishPreparing();
    void Advance(double seconds);
    void ShowFrameAt(double seconds);
    // Neither preparing, prepared, playing nor paused, with nothing waiting to start.
    void ClearPlaybackState();
    void Fail(const std::string& message);

    VideoClipPtr _clip;
    bool _playOnAwake = true;
    bool _looping = false;
    VideoRenderMode _renderMode = VideoRenderMode::RenderTexture;
    VideoTimeReference _timeReference = VideoTimeReference::InternalTime;
    double _externalTime = 0.0;
    bool _waitForFirstFrame = true;
    bool _skipOnDrop = true;
    bool _sendFrameReadyEvents = false;
    VideoAudioOutputMode _audioOutputMode = VideoAudioOutputMode::Direct;
    std::vector<Track> _tracks;

    bool _preparing = false;
    bool _prepared = false;
    bool _playing = false;
    bool _playWhenPrepared = false;
    bool _paused = false;
    bool _startPending = false;
    double _time = 0.0;
    std::int64_t _shownFrame = -1;
    std::shared_ptr<Platform::Render::RenderTexture> _texture;
    std::string _failNextPrepare;
};

}  // namespace Platform::Video
