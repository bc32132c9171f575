/*
 * Runs playback as a set of flags that Update steps once per frame. Prepare only marks the
 * request; the next Update finishes it, and a waiting Play then starts. Update hands the clock
 * step to Advance, which moves the time and lets ShowFrameAt pick the picture. Events are raised
 * in the middle of these steps and handlers may call back into the player, so state is set before
 * raising and checked again afterwards.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTexture.h"

namespace Platform::Video {

namespace {

constexpr int MaxControlledAudioTracks = 64;
// Without skip-on-drop every passed picture is announced; a long stall must
// not flood the handlers.
constexpr std::int64_t MaxFrameEventsPerStep = 256;

}  // namespace

void VideoPlayer::SetClip(VideoClipPtr clip) {
    // Stopping first drops the old clip's texture, time and shown frame before the new clip
    // arrives.
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::SetControlledAudioTrackCount(int count) {
    // Out-of-range counts are clamped, so 100 gives 64 and -1 gives 0. Tracks that remain keep
    // their settings; added ones start enabled without a target.
    _tracks.resize(static_cast<size_t>(std::clamp(count, 0, MaxControlledAudioTracks)));
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    return track >= 0 && track < ControlledAudioTrackCount() && _tracks[track].enabled;
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track >= 0 && track < ControlledAudioTrackCount()) {
        _tracks[track].enabled = enabled;
    }
}

Platform::Audio::AudioSource* VideoPlayer::GetTargetAudioSource(int track) const {
    return track >= 0 && track < ControlledAudioTrackCount() ? _tracks[track].target.Get() : nullptr;
}

void VideoPlayer::SetTargetAudioSource(int track, Platform::Audio::AudioSource* source) {
    if (track >= 0 && track < ControlledAudioTrackCount()) {
        _tracks[track].target = source;
    }
}

void VideoPlayer::ClearPlaybackState() {
    _preparing = false;
    _prepared = false;
    _playing = false;
    _paused = false;
    _playWhenPrepared = false;
    _startPending = false;
}

void VideoPlayer::Fail(const std::string& message) {
    // Cleared before the event, so a handler can call Prepare or Play again. Unlike Stop, this
    // leaves time, shown frame and texture as they were.
    ClearPlaybackState();
    ErrorReceived.Raise(*this, message);
}

void VideoPlayer::Prepare() {
    if (_clip == nullptr) {
        Fail(NoClipMessage);
        return;
    }
    if (_prepared || _preparing) {
        return;
    }
    _preparing = true;
}

void VideoPlayer::FinishPreparing() {
    _preparing = false;
    if (!_failNextPrepare.empty()) {
        // Taken out before Fail, so the message fails one preparation only and a handler may set
        // another.
        const std::string message = std::exchange(_failNextPrepare, std::string());
        Fail(message);
        return;
    }
    if (_clip == nullptr) {
        Fail(NoClipMessage);
        return;
    }
    _texture = std::make_shared<Platform::Render::RenderTexture>(_clip->Width(), _clip->Height(), 0);
    _texture->SetName(_clip->Name());
    _texture->Create();
    _prepared = true;
    PrepareCompleted.Raise(*this);
    // _prepared is tested again because a PrepareCompleted handler may have stopped the player.
    if (_playWhenPrepared && _prepared) {
        _playWhenPrepared = false;
        Play();
    }
}

void VideoPlayer::Play() {
    if (_clip == nullptr) {
        Fail(NoClipMessage);
        return;
    }
    if (!_prepared) {
        _playWhenPrepared = true;
        Prepare();
        return;
    }
    // A paused player still counts as playing, so resuming only lifts the pause: Started is not
    // raised again and the time goes on from where it was.
    if (_paused) {
        _paused = false;
        return;
    }
    if (_playing) {
        return;
    }
    _playing = true;
    // Makes the next Update show the picture at the current time before the clock moves it on.
    _startPending = true;
    Started.Raise(*this);
}

void VideoPlayer::Pause() {
    if (_playing) {
        _paused = true;
    }
}

void VideoPlayer::Stop() {
    ClearPlaybackState();
    _time = 0.0;
    _shownFrame = -1;
    _texture.reset();
}

void VideoPlayer::SetTime(double seconds) {
    const double length = _clip != nullptr ? _clip->LengthSeconds() : 0.0;
    // NaN would pass through clamp unchanged, so non-finite times become 0. Without a clip the
    // length is 0, and so is the result.
    _time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    if (_playing) {
        _startPending = true;  // the picture at the new time comes with the next frame
    }
}

void VideoPlayer::ShowFrameAt(double seconds) {
    // One second at 30 frames per second has pictures 0 to 29; at time 1.0 the floor gives 30,
    // which is clamped to 29.
    const std::int64_t last = std::max<std::int64_t>(0, _clip->FrameCount() - 1);
    const std::int64_t frame =
        std::clamp(static_cast<std::int64_t>(std::floor(seconds * _clip->FrameRate())), std::int64_t{0}, last);
    if (frame == _shownFrame) {
        return;
    }
    // Going from picture 10 to 14 announces 11 to 14. From 10 to 1000 the first is 1000 - 256 + 1
    // = 745. A jump backwards, as after a loop, announces only the new picture.
    const bool announceEach = !_skipOnDrop && _shownFrame >= 0 && frame > _shownFrame;
    const std::int64_t first = announceEach ? std::max(_shownFrame + 1, frame - MaxFrameEventsPerStep + 1) : frame;
    // Set before the events, so Frame() gives the newest picture even while earlier indexes are
    // being announced.
    _shownFrame = frame;
    if (!_sendFrameReadyEvents) {
        return;
    }
    for (std::int64_t index = first; index <= frame; ++index) {
        FrameReady.Raise(*this, index);
        if (_clip == nullptr || !_playing) {
            return;  // a handler stopped the player or took its clip
        }
    }
}

void VideoPlayer::Advance(double seconds) {
    const double length = _clip->LengthSeconds();
    double next = _timeReference == VideoTimeReference::ExternalTime ? _externalTime : _time + seconds;
    if (!std::isfinite(next) || next < 0.0) {
        next = 0.0;
    }
    if (next < length) {
        _time = next;
        ShowFrameAt(_time);
        return;
    }
    if (_looping && length > 0.0) {
        // Keeps the overshoot: with a length of 2 s, 2.5 becomes 0.5. A step across several
        // lengths raises the event once.
        _time = std::fmod(next, length);
        LoopPointReached.Raise(*this);
        if (_playing && _clip != nullptr) {
            ShowFrameAt(_time);
        }
        return;
    }
    _time = length;
    ShowFrameAt(_time);
    // A FrameReady handler may have stopped the player while the last picture was shown; the end
    // is then not announced.
    if (_playing) {
        _playing = false;
        LoopPointReached.Raise(*this);
    }
}

void VideoPlayer::Update() {
    if (_preparing) {
        // May start playback through a waiting Play, in which case the first picture is shown in
        // this same Update.
        FinishPreparing();
    }
    if (!_playing || _paused || _clip == nullptr) {
        return;
    }
    if (_startPending) {
        _startPending = false;
        if (_timeReference == VideoTimeReference::ExternalTime && std::isfinite(_externalTime)) {
            _time = std::clamp(_externalTime, 0.0, static_cast<double>(_clip->LengthSeconds()));
        }
        ShowFrameAt(_time);
        return;
    }
    // Under ExternalTime the step is computed but Advance ignores it and reads the external time.
    const double step = _timeReference == VideoTimeReference::GameTime
                            ? Platform::Engine::Time::DeltaTime()
                            : Platform::Engine::Time::UnscaledDeltaTime();
    Advance(step);
}

void VideoPlayer::OnEnable() {
    // Without a clip Play would raise ErrorReceived, so enabling an empty player stays silent.
    if (_playOnAwake && _clip != nullptr) {
        Play();
    }
}

// Stop also unprepares, so playing after a re-enable goes through preparation again.
void VideoPlayer::OnDisable() { Stop(); }

}  // namespace Platform::Video
