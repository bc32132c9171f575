/*
 * Shows a countdown video whose position is set from the match's seconds left, not from the
 * player's own clock. Play reuses or builds the overlay and calls Begin, which resets the flags
 * and prepares the clip. After that, Update calls Present while the match is active and Finish
 * when it is not. The picture appears only once FrameReady has reported a frame; an error keeps it
 * dark until the next countdown. Finish clears _active, which is what lets a later Begin start
 * again.
 */
#include "gameplay/presentation/hud/MatchCountdownOverlay.h"

#include <algorithm>
#include <cmath>

#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/hud/HudMatchSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoClipStore.h"
#include "platform/video/VideoPlayer.h"

namespace Hobnook::Gameplay::HUD {

using Platform::UI::Canvas::RawImage;
using Platform::UI::Canvas::RectTransform;
using Platform::Video::VideoPlayer;

namespace {

// A handle, so an overlay that went with its runtime reads as none.
Platform::Engine::Handle<MatchCountdownOverlay>& InstanceSlot() {
    static Platform::Engine::Handle<MatchCountdownOverlay> instance;
    return instance;
}

}  // namespace

MatchCountdownOverlay* MatchCountdownOverlay::Instance() {
    return InstanceSlot().Get();
}

bool MatchCountdownOverlay::RegisterCountdownClip() {
    Platform::Video::VideoClipStore& store = Platform::Video::VideoClipStore::Shared();
    if (store.Load(ClipResource) != nullptr) {
        return false;
    }
    Platform::Video::VideoClip::Facts facts;
    // Taken from TotalSeconds so that the positions Present computes, from 0 up to 3, span the
    // whole clip.
    facts.lengthSeconds = TotalSeconds;
    facts.frameRate = 30.0f;
    // The same square size as the CountdownClip rect in Build, so the video is not stretched.
    facts.width = 672;
    facts.height = 672;
    facts.audioTrackCount = 1;
    return store.Add(ClipResource, Platform::Video::VideoClip::Create("Countdown", facts));
}

void MatchCountdownOverlay::Play() {
    MatchCountdownOverlay* overlay = Instance();
    if (overlay == nullptr) {
        overlay = Build();
        // Only Play fills the slot. An overlay made by calling Build directly is not found through
        // Instance.
        InstanceSlot() = overlay;
    }
    overlay->Begin();
}

MatchCountdownOverlay* MatchCountdownOverlay::Build() {
    RectTransform& root = RectTransform::Create(ObjectName);
    Platform::Engine::GameObject& object = root.GetGameObject();
    // With no current runtime the overlay is still built, but nothing marks it to outlive a scene
    // load.
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        runtime->DontDestroyOnLoad(&object);
    }
    auto* canvas = object.AddComponent<Platform::UI::Canvas::Canvas>();
    canvas->SetRenderMode(Platform::UI::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = object.AddComponent<Platform::UI::Canvas::CanvasScaler>();
    scaler->SetUiScaleMode(Platform::UI::Canvas::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    // Halfway between scaling by width and scaling by height.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* audio = object.AddComponent<Platform::Audio::AudioSource>();
    audio->SetPlayOnAwake(false);
    audio->SetSpatialBlend(0.0f);
    auto* player = object.AddComponent<VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetLooping(false);
    player->SetRenderMode(Platform::Video::VideoRenderMode::ApiOnly);
    // Makes the player follow the time that Present feeds it; with skipping on, it may drop frames
    // to catch up.
    player->SetTimeReference(Platform::Video::VideoTimeReference::ExternalTime);
    player->SetWaitForFirstFrame(true);
    player->SetSkipOnDrop(true);
    // Routes the sound through the AudioSource, where Present sets the volume and Finish mutes it.
    player->SetAudioOutputMode(Platform::Video::VideoAudioOutputMode::AudioSource);
    player->SetControlledAudioTrackCount(1);
    player->EnableAudioTrack(0, true);
    player->SetTargetAudioSource(0, audio);
    // OnFrameReady depends on these events; without them _hasFrame stays false and the image is
    // never enabled.
    player->SetSendFrameReadyEvents(true);

    RectTransform& clip = RectTransform::Create("CountdownClip", &root);
    clip.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    clip.SetSizeDelta({672.0f, 672.0f});
    clip.SetAnchoredPosition({0.0f, 0.0f});
    auto* image = clip.GetGameObject().AddComponent<RawImage>();
    image->raycastTarget = false;
    image->SetEnabled(false);

    auto* overlay = object.AddComponent<MatchCountdownOverlay>();
    overlay->_image = image;
    overlay->_player = player;
    overlay->_audio = audio;
    // Both callbacks hold a raw overlay pointer, so the ids are kept for OnDestroy to unsubscribe
    // with.
    overlay->_frameSubscription = player->FrameReady.Subscribe(
        [overlay](VideoPlayer& source, std::int64_t frame) { overlay->OnFrameReady(source, frame); });
    overlay->_errorSubscription =
        player->ErrorReceived.Subscribe([overlay](VideoPlayer& source, const std::string& message) {
            overlay->OnVideoError(source, message);
        });
    return overlay;
}

void MatchCountdownOverlay::SetMatchSource(std::shared_ptr<HudMatchSource> source) {
    _source = std::move(source);
}

bool MatchCountdownOverlay::ImageVisible() const {
    const RawImage* image = _image.Get();
    return image != nullptr && image->Enabled();
}

void MatchCountdownOverlay::Begin() {
    // A second Play during a countdown changes nothing, so the video does not start over.
    if (_active) {
        return;
    }
    _active = true;
    if (Platform::Audio::AudioSource* audio = _audio.Get()) {
        // Undoes the mute and disable that Finish or OnVideoError left behind.
        audio->SetEnabled(true);
        audio->SetMute(false);
    }
    // Cleared only here: Finish leaves it alone, so HasFailed still answers after the countdown
    // has ended.
    _failed = false;
    _started = false;
    _hasFrame = false;
    if (RawImage* image = _image.Get()) {
        image->SetEnabled(false);
    }
    VideoPlayer* player = _player.Get();
    const Platform::Video::VideoClipPtr clip = Platform::Video::VideoClipStore::Shared().Load(ClipResource);
    // _active stays true on failure. Update goes on calling Present, which keeps the image hidden
    // until the countdown ends.
    if (player == nullptr || clip == nullptr) {
        if (player != nullptr) {
            OnVideoError(*player, MissingClipMessage);
        } else {
            _failed = true;
            Platform::Engine::Log::Warning(std::string("[MatchCountdown] ") + MissingClipMessage);
        }
        return;
    }
    player->SetClip(clip);
    // The player may not be ready at once; Present checks IsPrepared on each call before it starts
    // playback.
    player->Prepare();
}

float MatchCountdownOverlay::EffectsVolume() {
    if (Audio::AudioService* service = Audio::AudioService::Instance()) {
        return service->SfxVolume();
    }
    const float stored =
        Platform::Engine::Preferences::Store().GetFloat("UserSetting.audio.sfx_volume", 1.0f);
    // The finite check comes first because clamping would not remove a NaN. A stored 1.7 becomes
    // 1, -0.2 becomes 0 and NaN becomes 1.
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

void MatchCountdownOverlay::Present(float secondsLeft) {
    if (!_active) {
        return;
    }
    // NaN compares false with everything, so the test against 0 alone would let it through.
    if (!std::isfinite(secondsLeft) || secondsLeft <= 0.0f) {
        Finish();
        return;
    }
    if (Platform::Audio::AudioSource* audio = _audio.Get()) {
        // Read again on each call, so a volume change is heard during the countdown.
        audio->SetVolume(EffectsVolume());
    }
    VideoPlayer* player = _player.Get();
    RawImage* image = _image.Get();
    // Above three seconds the overlay only waits. The same branch covers a player that is still
    // preparing, so playback can begin later than t = 0.
    if (secondsLeft > TotalSeconds || _failed || player == nullptr || !player->IsPrepared()) {
        if (image != nullptr) {
            image->SetEnabled(false);
        }
        return;
    }
    // With 2.25 seconds left the clip stands at 0.75.
    const double t = static_cast<double>(TotalSeconds - secondsLeft);
    player->SetExternalReferenceTime(t);
    // Runs once per countdown. Seeking before Play lets a late start, say at 2.4 seconds left,
    // begin at 0.6 and not at the clip's start.
    if (!_started) {
        _started = true;
        player->SetTime(t);
        player->Play();
    }
    if (image != nullptr) {
        const auto& texture = player->Texture();
        // The image takes a texture by name; an unnamed one goes by the clip's path.
        image->texture = texture != nullptr
                             ? (texture->Name().empty() ? std::string(ClipResource) : texture->Name())
                             : std::string();
        // A texture may exist before a picture has been drawn into it, so both conditions are
        // needed.
        image->SetEnabled(_hasFrame && texture != nullptr);
    }
}

void MatchCountdownOverlay::OnFrameReady(VideoPlayer&, std::int64_t) {
    // Frames that arrive before the start, after Finish or after an error do not count.
    if (_active && _started && !_failed) {
        _hasFrame = true;
    }
}

// Leaves _active set, so another Play during the same countdown does not retry the clip.
void MatchCountdownOverlay::OnVideoError(VideoPlayer& player, const std::string& message) {
    _failed = true;
    if (RawImage* image = _image.Get()) {
        image->SetEnabled(false);
        image->texture.clear();
    }
    if (Platform::Audio::AudioSource* audio = _audio.Get()) {
        audio->SetMute(true);
        audio->Stop();
        audio->SetEnabled(false);
    }
    player.Stop();
    Platform::Engine::Log::Warning("[MatchCountdown] " + message);
}

// Works from any state, and each handle is checked because parts may already be gone during
// teardown.
void MatchCountdownOverlay::Finish() {
    _hasFrame = false;
    _active = false;
    _started = false;
    if (RawImage* image = _image.Get()) {
        image->SetEnabled(false);
        image->texture.clear();
    }
    if (Platform::Audio::AudioSource* audio = _audio.Get()) {
        audio->SetMute(true);
        audio->Stop();
        audio->SetEnabled(false);
    }
    if (VideoPlayer* player = _player.Get()) {
        player->Stop();
        player->SetClip(nullptr);
    }
}

void MatchCountdownOverlay::Update() {
    if (!_active) {
        return;
    }
    // The default source is made only when a running countdown has none, so SetMatchSource has to
    // come before that Update to avoid it.
    if (_source == nullptr) {
        _source = std::make_shared<KitchenHudMatchSource>();
    }
    if (_source->MatchActive()) {
        Present(_source->CountdownSecondsLeft());
    } else {
        Finish();
    }
}

// Ends the countdown for good: after being enabled again the overlay stays dark until the next
// Begin.
void MatchCountdownOverlay::OnDisable() {
    if (_image.Get() != nullptr) {
        Finish();
    }
}

void MatchCountdownOverlay::OnDestroy() {
    // The player sits on the same object and may have been destroyed first, in which case there is
    // nothing to unsubscribe from.
    if (VideoPlayer* player = _player.Get()) {
        player->FrameReady.Unsubscribe(_frameSubscription);
        player->ErrorReceived.Unsubscribe(_errorSubscription);
    }
    // An overlay that was never registered must not clear the slot of the one that is.
    if (InstanceSlot().Get() == this) {
        InstanceSlot() = Platform::Engine::Handle<MatchCountdownOverlay>();
    }
}

}  // namespace Hobnook::Gameplay::HUD
