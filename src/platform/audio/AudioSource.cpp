/*
 * Simulates playback on a clock without producing sound. Starting a clip stores its start and end
 * times, and the queries compare those with the runtime's unscaled time, so no per-frame update is
 * needed. The main clip has one voice that a new Play overwrites, while one-shots collect in a
 * list. Play, PlayOneShot and Stop also log a snapshot of the settings, and enabling or disabling
 * the component goes through the same Play and Stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Platform::Audio {

namespace {

// NaN and both infinities return the fallback. The setters pass their current value as fallback,
// so such a call changes nothing.
float ClampFinite(float value, float low, float high, float fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::clamp(value, low, high);
}

}  // namespace

void AudioSource::SetVolume(float volume) { _volume = ClampFinite(volume, 0.0f, 1.0f, _volume); }
void AudioSource::SetPitch(float pitch) { _pitch = ClampFinite(pitch, -3.0f, 3.0f, _pitch); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = ClampFinite(blend, 0.0f, 1.0f, _spatialBlend); }
void AudioSource::SetDopplerLevel(float level) { _dopplerLevel = ClampFinite(level, 0.0f, 5.0f, _dopplerLevel); }
void AudioSource::SetSpread(float degrees) { _spread = ClampFinite(degrees, 0.0f, 360.0f, _spread); }

// Raises the maximum along with the minimum so that the maximum is never the smaller: with a
// maximum of 28, setting a minimum of 30 makes both 30.
void AudioSource::SetMinDistance(float distance) {
    _minDistance = ClampFinite(distance, 0.0f, std::numeric_limits<float>::max(), _minDistance);
    _maxDistance = std::max(_maxDistance, _minDistance);
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = ClampFinite(distance, _minDistance, std::numeric_limits<float>::max(), _maxDistance);
}

// Sound runs on real time: pausing the game by its time scale does not stretch clips.
double AudioSource::Now() {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->UnscaledTime() : 0.0;
}

// Only the size of the pitch counts, so a 2 s clip at pitch -2 or 2 ends 1 s after start. At pitch
// 0 the clip never advances, and the infinite end time also avoids a division by zero.
double AudioSource::EndTimeFor(const AudioClip& clip, double start) const {
    const double speed = std::fabs(static_cast<double>(_pitch));
    if (speed <= 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    return start + clip.LengthSeconds() / speed;
}

// Copies volume, pitch and position as they are now, so later changes to the source leave earlier
// records as they were.
void AudioSource::Record(AudioPlayRecord::Kind kind, const AudioClipPtr& clip, float volumeScale) {
    AudioPlayRecord record;
    record.kind = kind;
    record.clip = clip;
    record.volumeScale = volumeScale;
    record.volume = _volume;
    record.pitch = _pitch;
    record.position = GetTransform().Position();
    _records.push_back(std::move(record));
}

void AudioSource::Play() {
    if (_clip == nullptr) {
        return;
    }
    const double now = Now();
    _mainPlaying = true;
    // The loop flag is copied here, so SetLoop takes effect at the next Play and not on the clip
    // already sounding.
    _mainLooping = _loop;
    _main.startTime = now;
    _main.endTime = EndTimeFor(*_clip, now);
    Record(AudioPlayRecord::Kind::Play, _clip, 1.0f);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (clip == nullptr) {
        return;
    }
    const double now = Now();
    // Finished one-shots are forgotten so a source that plays all match keeps a short list.
    std::erase_if(_oneShots, [now](const Voice& voice) { return now >= voice.endTime; });
    _oneShots.push_back(Voice{now, EndTimeFor(*clip, now)});
    Record(AudioPlayRecord::Kind::PlayOneShot, clip, volumeScale);
}

void AudioSource::Stop() {
    _mainPlaying = false;
    _oneShots.clear();
    Record(AudioPlayRecord::Kind::Stop, _clip, 1.0f);
}

// _mainPlaying stays true after a clip runs out by itself, so it has to be checked together with
// the end time.
bool AudioSource::IsPlaying() const {
    const double now = Now();
    if (_mainPlaying && (_mainLooping || now < _main.endTime)) {
        return true;
    }
    return OneShotsPlaying() > 0;
}

float AudioSource::TimeSeconds() const {
    if (!_mainPlaying || _clip == nullptr) {
        return 0.0f;
    }
    const double now = Now();
    if (!_mainLooping && now >= _main.endTime) {
        return 0.0f;
    }
    const double played = (now - _main.startTime) * std::fabs(static_cast<double>(_pitch));
    const double length = _clip->LengthSeconds();
    // A zero length is kept away from fmod, which would give NaN. With a 2 s clip, 5.5 s played
    // reads as 1.5.
    if (_mainLooping && length > 0.0) {
        return static_cast<float>(std::fmod(played, length));
    }
    return static_cast<float>(played);
}

int AudioSource::OneShotsPlaying() const {
    const double now = Now();
    return static_cast<int>(
        std::count_if(_oneShots.begin(), _oneShots.end(), [now](const Voice& voice) { return now < voice.endTime; }));
}

// With distances 2 and 28, a listener at 15 hears (28 - 15) / 26 = 0.5 in linear mode. The other
// mode divides the minimum by the distance, 2 / 4 = 0.5 at 4, and stays at 2 / 28 from the maximum
// outwards instead of reaching 0.
float AudioSource::Attenuation(float distance) const {
    const float d = std::max(0.0f, distance);
    float heard = 1.0f;
    if (d > _minDistance) {
        if (_rolloffMode == AudioRolloffMode::Linear) {
            const float span = _maxDistance - _minDistance;
            heard = span > 0.0f ? std::clamp((_maxDistance - d) / span, 0.0f, 1.0f) : 0.0f;
        } else {
            heard = _minDistance / std::min(d, _maxDistance);
        }
    }
    // A two-dimensional share of the sound ignores distance.
    return (1.0f - _spatialBlend) + _spatialBlend * heard;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // An idle source gets no Stop record when it is disabled.
    if (_mainPlaying || !_oneShots.empty()) {
        Stop();
    }
}

}  // namespace Platform::Audio
