#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace Platform::Audio {

enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1 };

// One call made on a source, as tests read it back.
struct AudioPlayRecord {
    enum class Kind : int { Play, PlayOneShot, Stop };
    Kind kind = Kind::Play;
    AudioClipPtr clip;            // the clip played; the source's clip for Stop
    float volumeScale = 1.0f;     // the one-shot's scale; 1 for Play
    float volume = 1.0f;          // the source's volume at the call
    float pitch = 1.0f;           // the source's pitch at the call
    Platform::Engine::Vector3 position;  // where the source's object stood
};

// A sound emitter on a scene object. Headless: it keeps its settings, records
// each call and tracks which plays are still sounding on the unscaled frame
// clock (a play lasts its clip's length divided by the pitch; a looping clip
// sounds until stopped). One-shots overlap each other and the main clip and
// count as playing; Stop ends them all.
class AudioSource : public Platform::Engine::Component {
public:
    AudioClipPtr Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);    // clamped to -3..3
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    // 0 is flat two-dimensional sound, 1 fully positioned.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);  // clamped to 0..1
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);  // at least 0
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);  // at least the minimum distance
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level);  // clamped to 0..5
    float Spread() const { return _spread; }
    void SetSpread(float degrees);  // clamped to 0..360

    // Starts the clip from the beginning (a clip already sounding restarts);
    // nothing happens without a clip.
    void Play();
    // Plays a clip once over whatever sounds, at volume × scale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    bool IsPlaying() const;
    // Seconds into the current clip; 0 when it is not playing.
    float TimeSeconds() const;

    // How loud a listener at the given distance hears this source, 0..1, before
    // the source volume: full inside the minimum distance, then falling off by
    // the rolloff mode to the maximum distance.
    float Attenuation(float distance) const;

    // Test hooks.
    const std::vector<AudioPlayRecord>& Records() const { return _records; }
    void ClearRecords() { _records.clear(); }
    int OneShotsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        double startTime = 0.0;
        double endTime = 0.0;  // ignored for the looping main clip
    };

    static double Now();
    double EndTimeFor(const AudioClip& clip, double start) const;
    void Record(AudioPlayRecord::Kind kind, const AudioClipPtr& clip, float volumeScale);

    AudioClipPtr _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;
    float _spatialBlend = 0.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    float _dopplerLevel = 1.0f;
    float _spread = 0.0f;

    bool _mainPlaying = false;
    bool _mainLooping = false;
    Voice _main;
    std::vector<Voice> _oneShots;
    std::vector<AudioPlayRecord> _records;
};

}  // namespace Platform::Audio
