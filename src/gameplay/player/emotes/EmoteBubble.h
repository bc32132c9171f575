#pragma once

#include <memory>

#include "gameplay/player/emotes/EmoteSheet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Gameplay::Player {
class PlayerController;
}

namespace Hobnook::Gameplay::Emotes {

// The speech bubble of one player's emote on the screen overlay: it plays
// the emote's frames at 12 per second above the player's head, popping in,
// bobbing and fading out by the emote envelope, and stops when its time is
// up or its player goes away. Runs on unscaled time.
class EmoteBubble : public Platform::Engine::Component {
public:
    static constexpr float Size = 150.0f;
    static constexpr float BobAmplitude = 4.0f;
    static constexpr float BobHz = 1.4f;

    // A new hidden bubble under the overlay's rect.
    static EmoteBubble* Create(Platform::UI::Canvas::RectTransform& canvasRt);

    // Plays only with frames and a target; a playing bubble shows frame 0 and
    // is placed at once.
    void Play(Player::PlayerController* target, SpriteFrames frames, float totalSeconds);
    void Stop();
    // Places the bubble over its target's emote anchor; hides the image when
    // the anchor is behind the camera or off the overlay.
    void Reproject();

    bool IsPlaying() const { return _playing; }
    Player::PlayerController* Target() const { return _target.Get(); }
    float Elapsed() const { return _elapsed; }
    int ShownFrame() const { return _shownFrame; }
    const std::shared_ptr<Platform::Render::Sprite>& ShownSprite() const { return _shownSprite; }
    Platform::UI::Canvas::Image* GetImage() const { return _image.Get(); }
    Platform::UI::Canvas::CanvasGroup* Group() const { return _group.Get(); }
    Platform::UI::Canvas::RectTransform* Rect() const { return _rt.Get(); }

    void LateUpdate() override;

private:
    void ShowFrame(int index);
    void HideImage();

    Platform::Engine::Handle<Platform::UI::Canvas::Image> _image;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _group;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _rt;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _canvasRt;
    SpriteFrames _frames;
    Platform::Engine::Handle<Player::PlayerController> _target;
    float _elapsed = 0.0f;
    float _total = 0.0f;
    bool _playing = false;
    int _shownFrame = -1;
    std::shared_ptr<Platform::Render::Sprite> _shownSprite;
};

}  // namespace Hobnook::Gameplay::Emotes
