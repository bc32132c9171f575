#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gameplay/presentation/audio/AudioCueBinding.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Audio {
class AudioSource;
}

namespace Hobnook::Gameplay::Audio {

// The one process-wide player of sounds, asked for by cue: one-shots on a
// shared flat source, positioned one-shots on eight pooled voices, one music
// track at a time, and effect loops shared by reference count, so several
// stoves cooking at once sound as one sizzle. Volumes come from the player's
// settings once at start-up; the service never writes them back.
class AudioService : public Platform::Engine::Component, public Feel::IFeelCuePlayer {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr const char* ObjectName = "[AudioService]";
    static constexpr const char* SfxPrefKey = "UserSetting.audio.sfx_volume";
    static constexpr const char* MusicPrefKey = "UserSetting.audio.music_volume";
    static constexpr float DefaultSfxVolume = 1.0f;
    static constexpr float DefaultMusicVolume = 0.25f;
    static constexpr int SpatialPoolSize = 8;
    static constexpr float SpatialMinDistance = 2.0f;
    static constexpr float SpatialMaxDistance = 28.0f;

    // Authored bindings; merged with the packaged clips at start-up.
    std::vector<AudioCueBinding> cues;

    // The live service, created while the game runs; null otherwise.
    static AudioService* Instance();

    void PlayCue(AudioCueId cue) override;
    void PlayCueAt(AudioCueId cue, const Vector3& position) override;
    void PlayMusic(AudioCueId cue);
    void StopMusic();
    AudioCueId MusicCue() const { return _musicCueId; }

    // Takes one reference on the cue's loop; false, with none taken, when the cue has no clip.
    bool StartLoop(AudioCueId cue);
    void StopLoop(AudioCueId cue);
    void ForceStopLoop(AudioCueId cue);
    int GetLoopRefCount(AudioCueId cue) const;
    bool IsLoopPlaying(AudioCueId cue) const;

    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    float SfxVolume() const { return _sfxVolume; }
    float MusicVolume() const { return _musicVolume; }

    int SpatialPoolAllocatedCount() const { return static_cast<int>(_spatialPool.size()); }
    int LastSpatialSlotIndex() const { return _lastSpatialSlotIndex; }
    void SetLastSpatialSlotIndex(int index) { _lastSpatialSlotIndex = index; }

    // Test hooks: the sources the service plays on.
    Platform::Audio::AudioSource* SfxSource() const { return _sfx.Get(); }
    Platform::Audio::AudioSource* MusicSource() const { return _music.Get(); }
    Platform::Audio::AudioSource* SpatialVoice(int index) const;
    Platform::Audio::AudioSource* LoopSource(AudioCueId cue) const;
    // Rebuilds the cue table from cues and the packaged clips, as start-up does.
    void RebuildCueMap();

    void Awake() override;
    void OnDestroy() override;

private:
    struct ChosenClip {
        Platform::Audio::AudioClipPtr clip;
        float volume = 1.0f;
    };
    struct LoopState {
        Platform::Engine::Handle<Platform::Audio::AudioSource> source;
        float baseVolume = 1.0f;
    };

    std::optional<ChosenClip> ChooseClip(AudioCueId cue) const;
    void EnsureSpatialPool();
    int PickSpatialVoice();
    Platform::Audio::AudioSource* AddFlatSource();

    float _sfxVolume = DefaultSfxVolume;
    float _musicVolume = DefaultMusicVolume;
    std::unordered_map<AudioCueId, AudioCueBinding> _map;
    Platform::Engine::Handle<Platform::Audio::AudioSource> _sfx;
    Platform::Engine::Handle<Platform::Audio::AudioSource> _music;
    std::unordered_map<AudioCueId, LoopState> _loops;
    std::unordered_map<AudioCueId, int> _loopRefCounts;
    float _musicClipVolume = 1.0f;
    AudioCueId _musicCueId = AudioCueId::None;
    std::vector<Platform::Engine::Handle<Platform::Audio::AudioSource>> _spatialPool;
    int _spatialNext = 0;
    int _lastSpatialSlotIndex = -1;
    bool _isDuplicate = false;
};

}  // namespace Hobnook::Gameplay::Audio
