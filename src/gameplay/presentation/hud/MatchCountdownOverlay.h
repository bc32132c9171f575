#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Audio {
class AudioSource;
}
namespace Platform::UI::Canvas {
class RawImage;
}
namespace Platform::Video {
class VideoPlayer;
}

namespace Hobnook::Gameplay::HUD {

class HudMatchSource;

// Plays the transparent three-second countdown video over everything in the
// last three seconds of the pre-match countdown, its position locked to the
// synced countdown (t = 3 - seconds left), and goes dark as soon as the
// countdown reaches 0 (or is no number), the match stops being active or
// the round controller is gone. Built once, kept across scene loads.
class MatchCountdownOverlay : public Platform::Engine::Component {
public:
    static constexpr float TotalSeconds = 3.0f;
    static constexpr int SortingOrder = 90;
    static constexpr const char* ClipResource = "UI/MatchCountdown/Countdown";
    static constexpr const char* ObjectName = "[MatchCountdown]";
    static constexpr const char* MissingClipMessage = "Missing transparent countdown video.";

    // The game's three-second countdown clip (with its audio track) in the
    // video store, once at start-up; false when one is there already.
    static bool RegisterCountdownClip();

    // Builds the overlay when there is none, then begins.
    static void Play();
    static MatchCountdownOverlay* Build();
    static MatchCountdownOverlay* Instance();

    // Where the countdown is read; the kitchen's first live round by default.
    void SetMatchSource(std::shared_ptr<HudMatchSource> source);

    void Begin();
    void Present(float secondsLeft);
    void Finish();
    void OnVideoError(Platform::Video::VideoPlayer& player, const std::string& message);
    void OnFrameReady(Platform::Video::VideoPlayer& player, std::int64_t frame);

    bool IsActive() const { return _active; }
    bool HasStarted() const { return _started; }
    bool HasFailed() const { return _failed; }
    // The clip image is shown.
    bool ImageVisible() const;
    Platform::Video::VideoPlayer* Player() const { return _player.Get(); }
    Platform::Audio::AudioSource* Audio() const { return _audio.Get(); }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static float EffectsVolume();

    Platform::Engine::Handle<Platform::UI::Canvas::RawImage> _image;
    Platform::Engine::Handle<Platform::Video::VideoPlayer> _player;
    Platform::Engine::Handle<Platform::Audio::AudioSource> _audio;
    std::shared_ptr<HudMatchSource> _source;
    std::uint64_t _frameSubscription = 0;
    std::uint64_t _errorSubscription = 0;
    bool _active = false;
    bool _started = false;
    bool _hasFrame = false;
    bool _failed = false;
};

}  // namespace Hobnook::Gameplay::HUD
