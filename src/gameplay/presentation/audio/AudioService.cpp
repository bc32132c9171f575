/*
 * Turns a cue into sound in two steps: a map built at start-up yields a clip and its binding
 * volume, then that volume is multiplied by the effects or music setting for the source that plays
 * it. One-shots, positioned voices, music and new loops share that lookup, so a cue without a clip
 * starts nothing. Start-up makes the flat sources, reads the settings and fills the map, and must
 * come before the first cue. Loops live in two maps, one of sources and one of counts, which gain
 * and lose a cue together.
 */
#include "gameplay/presentation/audio/AudioService.h"

#include <algorithm>

#include "gameplay/presentation/audio/AudioResourceLoader.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Audio {

namespace {

using Platform::Audio::AudioRolloffMode;
using Platform::Audio::AudioSource;
using Platform::Engine::Application;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Mathf;
using Platform::Engine::Object;
using Platform::Engine::Random;
using Platform::Engine::Runtime;

// The one registration shared by Instance, Awake and OnDestroy; as a function-local static it is
// built on first use.
Handle<AudioService>& LiveService() {
    static Handle<AudioService> live;
    return live;
}

// While the game runs the removal is deferred, so callers must not count on the object being gone
// on return.
void DestroyNowOrLater(Object* object) {
    if (Application::IsPlaying()) {
        Object::Destroy(object);
    } else {
        Object::DestroyImmediate(object);
    }
}

}  // namespace

AudioService* AudioService::Instance() {
    // A live service is returned even when the game is not running; only creating one needs play
    // mode and a runtime.
    if (AudioService* live = LiveService().Get()) {
        return live;
    }
    Runtime* runtime = Runtime::Current();
    if (!Application::IsPlaying() || runtime == nullptr) {
        return nullptr;
    }
    GameObject* object = GameObject::Create(ObjectName);
    object->AddComponent<AudioService>();
    // Awake puts the new component into LiveService, so the handle is read again here.
    return LiveService().Get();
}

// ---- start-up ----

void AudioService::Awake() {
    // A second service flags itself and leaves before it touches sources, settings or the cue
    // player, so the first stays in charge.
    if (AudioService* other = LiveService().Get(); other != nullptr && other != this) {
        _isDuplicate = true;
        DestroyNowOrLater(&GetGameObject());
        return;
    }
    LiveService() = Handle<AudioService>(this);
    if (Application::IsPlaying()) {
        if (Runtime* runtime = Runtime::Current()) {
            runtime->DontDestroyOnLoad(&GetGameObject());
        }
    }
    if (!_sfx) {
        AudioSource* sfx = AddFlatSource();
        _sfx = Handle<AudioSource>(sfx);
    }
    if (!_music) {
        AudioSource* music = AddFlatSource();
        music->SetLoop(true);
        _music = Handle<AudioSource>(music);
    }
    const Platform::Engine::IPreferenceStore& prefs = Platform::Engine::Preferences::Store();
    _sfxVolume = Mathf::Clamp01(prefs.GetFloat(SfxPrefKey, DefaultSfxVolume));
    _musicVolume = Mathf::Clamp01(prefs.GetFloat(MusicPrefKey, DefaultMusicVolume));
    // The map is filled before the service is installed as cue player, so a cue sent through that
    // interface finds its clips.
    RebuildCueMap();
    Feel::IFeelCuePlayer::Install(this);
    Feel::GameFeelService::Ensure();
}

void AudioService::OnDestroy() {
    // A duplicate registered nothing, so it has nothing to withdraw.
    if (_isDuplicate) {
        return;
    }
    if (LiveService().Raw() == this) {
        LiveService() = {};
    }
    if (Feel::IFeelCuePlayer::Current() == this) {
        Feel::IFeelCuePlayer::Install(nullptr);
    }
}

void AudioService::RebuildCueMap() {
    // The merged list replaces the authored one, so a later rebuild treats clips found by name as
    // authored and keeps them.
    cues = AudioResourceLoader::MergeWithResources(&cues);
    _map.clear();
    for (const AudioCueBinding& binding : cues) {
        _map[binding.id] = binding;
    }
}

AudioSource* AudioService::AddFlatSource() {
    AudioSource* source = GetGameObject().AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0.0f);
    return source;
}

// ---- playing ----

std::optional<AudioService::ChosenClip> AudioService::ChooseClip(AudioCueId cue) const {
    // Gives nothing for a cue with no binding, an empty clip list or a null clip at the chosen
    // place, so callers need only one test for silence.
    auto found = _map.find(cue);
    if (found == _map.end() || found->second.clips.empty()) {
        return std::nullopt;
    }
    const std::vector<Platform::Audio::AudioClipPtr>& clips = found->second.clips;
    // A single clip skips the random draw; with three clips the index has to fall in 0 to 2.
    const int index = clips.size() == 1 ? 0 : Random::Range(0, static_cast<int>(clips.size()));
    const Platform::Audio::AudioClipPtr& clip = clips[static_cast<std::size_t>(index)];
    if (!clip) {
        return std::nullopt;
    }
    // A volume of zero or less counts as not set and plays at 1, so it cannot be used to mute a
    // cue.
    const float volume = found->second.volume > 0.0f ? found->second.volume : 1.0f;
    return ChosenClip{clip, volume};
}

void AudioService::PlayCue(AudioCueId cue) {
    AudioSource* sfx = _sfx.Get();
    if (sfx == nullptr) {
        return;
    }
    const std::optional<ChosenClip> chosen = ChooseClip(cue);
    if (!chosen) {
        return;
    }
    sfx->PlayOneShot(chosen->clip, chosen->volume * _sfxVolume);
}

void AudioService::EnsureSpatialPool() {
    if (!_spatialPool.empty()) {
        return;
    }
    for (int i = 0; i < SpatialPoolSize; ++i) {
        GameObject* voiceObject = GameObject::Create("SpatialSfx_" + std::to_string(i));
        voiceObject->GetTransform().SetParent(&GetTransform(), false);
        AudioSource* voice = voiceObject->AddComponent<AudioSource>();
        voice->SetPlayOnAwake(false);
        voice->SetLoop(false);
        voice->SetSpatialBlend(1.0f);
        voice->SetRolloffMode(AudioRolloffMode::Linear);
        voice->SetMinDistance(SpatialMinDistance);
        voice->SetMaxDistance(SpatialMaxDistance);
        voice->SetDopplerLevel(0.0f);
        voice->SetSpread(0.0f);
        _spatialPool.emplace_back(voice);
    }
}

int AudioService::PickSpatialVoice() {
    // Searches one full round from the cursor. With the cursor at 6 and voices 6 and 7 busy, i = 2
    // gives (6 + 2) % 8 = 0; if that voice is free it is taken and the cursor moves to 1. The pool
    // must be built first, since the index goes straight into it.
    for (int i = 0; i < SpatialPoolSize; ++i) {
        const int index = (_spatialNext + i) % SpatialPoolSize;
        AudioSource* voice = _spatialPool[static_cast<std::size_t>(index)].Get();
        if (voice != nullptr && !voice->IsPlaying()) {
            _spatialNext = (index + 1) % SpatialPoolSize;
            return index;
        }
    }
    // Every voice is busy: the one at the cursor is cut off rather than waiting or growing.
    const int index = _spatialNext;
    _spatialNext = (_spatialNext + 1) % SpatialPoolSize;
    return index;
}

void AudioService::PlayCueAt(AudioCueId cue, const Vector3& position) {
    const std::optional<ChosenClip> chosen = ChooseClip(cue);
    if (!chosen) {
        return;
    }
    // Comes after the clip check, so voices are first made for a cue that can really sound.
    EnsureSpatialPool();
    const int index = PickSpatialVoice();
    _lastSpatialSlotIndex = index;
    AudioSource* voice = _spatialPool[static_cast<std::size_t>(index)].Get();
    if (voice == nullptr) {
        return;
    }
    voice->GetTransform().SetPosition(position);
    voice->SetPitch(1.0f);
    // The whole volume sits on the voice and the shot is scaled by 1, so the setting is not
    // applied twice.
    voice->SetVolume(chosen->volume * _sfxVolume);
    voice->PlayOneShot(chosen->clip, 1.0f);
}

AudioSource* AudioService::SpatialVoice(int index) const {
    if (index < 0 || index >= static_cast<int>(_spatialPool.size())) {
        return nullptr;
    }
    return _spatialPool[static_cast<std::size_t>(index)].Get();
}

// ---- music ----

void AudioService::PlayMusic(AudioCueId cue) {
    AudioSource* music = _music.Get();
    if (cue == _musicCueId && music != nullptr && music->IsPlaying()) {
        return;
    }
    const std::optional<ChosenClip> chosen = ChooseClip(cue);
    // Tested before any state changes, so a cue without a clip leaves the current track and its
    // cue as they were.
    if (!chosen || music == nullptr) {
        return;
    }
    _musicCueId = cue;
    _musicClipVolume = chosen->volume;
    music->SetClip(chosen->clip);
    music->SetVolume(chosen->volume * _musicVolume);
    music->Play();
}

void AudioService::StopMusic() {
    _musicCueId = AudioCueId::None;
    if (AudioSource* music = _music.Get()) {
        music->Stop();
    }
}

// ---- loops ----

bool AudioService::StartLoop(AudioCueId cue) {
    auto count = _loopRefCounts.find(cue);
    if (count != _loopRefCounts.end() && count->second > 0) {
        ++count->second;
        return true;
    }
    auto loop = _loops.find(cue);
    if (loop != _loops.end()) {
        if (AudioSource* source = loop->second.source.Get(); source != nullptr && !source->IsPlaying()) {
            source->Play();
        }
    } else {
        const std::optional<ChosenClip> chosen = ChooseClip(cue);
        if (!chosen) {
            return false;
        }
        AudioSource* source = AddFlatSource();
        source->SetClip(chosen->clip);
        source->SetLoop(true);
        source->SetVolume(chosen->volume * _sfxVolume);
        source->Play();
        // The binding volume is stored without the setting, so that SetSfxVolume can work out the
        // product anew.
        _loops[cue] = LoopState{Handle<AudioSource>(source), chosen->volume};
    }
    _loopRefCounts[cue] = 1;
    return true;
}

void AudioService::StopLoop(AudioCueId cue) {
    auto count = _loopRefCounts.find(cue);
    if (count == _loopRefCounts.end() || count->second < 1) {
        return;
    }
    // Two starts need two stops: the first takes the count from 2 to 1 and the source plays on,
    // the second removes it.
    if (count->second == 1) {
        _loopRefCounts.erase(count);
        ForceStopLoop(cue);
        return;
    }
    --count->second;
}

void AudioService::ForceStopLoop(AudioCueId cue) {
    auto loop = _loops.find(cue);
    if (loop != _loops.end()) {
        if (AudioSource* source = loop->second.source.Get()) {
            // Stopped first because the destruction may be deferred, and the loop could otherwise
            // sound until then.
            source->Stop();
            DestroyNowOrLater(source);
        }
        _loops.erase(loop);
    }
    // Drops all references at once; a StopLoop from an earlier holder then finds no count and does
    // nothing.
    _loopRefCounts.erase(cue);
}

int AudioService::GetLoopRefCount(AudioCueId cue) const {
    auto count = _loopRefCounts.find(cue);
    return count != _loopRefCounts.end() ? std::max(count->second, 0) : 0;
}

bool AudioService::IsLoopPlaying(AudioCueId cue) const {
    return LoopSource(cue) != nullptr && LoopSource(cue)->IsPlaying();
}

AudioSource* AudioService::LoopSource(AudioCueId cue) const {
    auto loop = _loops.find(cue);
    return loop != _loops.end() ? loop->second.source.Get() : nullptr;
}

// ---- volumes ----

void AudioService::SetSfxVolume(float volume) {
    _sfxVolume = Mathf::Clamp01(volume);
    for (auto& [cue, loop] : _loops) {
        if (AudioSource* source = loop.source.Get()) {
            // Computed from the base volume, not the current one, so repeated changes do not pile
            // up: with a base of 0.7, a setting of 0.5 gives 0.35 and going back to 1 gives 0.7.
            source->SetVolume(loop.baseVolume * _sfxVolume);
        }
    }
}

void AudioService::SetMusicVolume(float volume) {
    _musicVolume = Mathf::Clamp01(volume);
    if (AudioSource* music = _music.Get()) {
        // The clip volume is that of the last track started, or 1 before there was one.
        music->SetVolume(_musicVolume * _musicClipVolume);
    }
}

}  // namespace Hobnook::Gameplay::Audio
