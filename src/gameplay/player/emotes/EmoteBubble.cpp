/*
 * Runs a single bubble through its life: Play sets the target and frames and shows the first one,
 * LateUpdate advances the clock and then swaps the sprite and repositions, and Stop deactivates
 * the object. _playing gates the per-frame work, while _elapsed drives the sprite index, the pose
 * and the bob alike, so they stay in step. Create has to come first, since it fills in the handles
 * to the image, group and rects; these are looked up again before use, with null treated as gone.
 */
#include "gameplay/player/emotes/EmoteBubble.h"

#include <optional>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteMotion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"

namespace Hobnook::Gameplay::Emotes {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::Canvas::CanvasGroup;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::RectTransform;

EmoteBubble* EmoteBubble::Create(RectTransform& canvasRt) {
    RectTransform& rect = RectTransform::Create("EmoteBubble", &canvasRt);
    Platform::Engine::GameObject& object = rect.GetGameObject();
    object.SetActive(false);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot at bottom centre makes the bubble sit on the projected point and grow upwards from
    // it as the pose scales it.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({Size, Size});
    CanvasGroup* group = object.AddComponent<CanvasGroup>();
    Image* image = object.AddComponent<Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    EmoteBubble* bubble = object.AddComponent<EmoteBubble>();
    bubble->_image = image;
    bubble->_group = group;
    bubble->_rt = &rect;
    bubble->_canvasRt = &canvasRt;
    return bubble;
}

void EmoteBubble::Play(Player::PlayerController* target, SpriteFrames frames, float totalSeconds) {
    _target = target;
    _frames = std::move(frames);
    _elapsed = 0.0f;
    _total = totalSeconds;
    _playing = !_frames.empty() && target != nullptr;
    GetGameObject().SetActive(_playing);
    // Forgetting the last index keeps ShowFrame(0) from returning early when the previous play
    // ended on frame 0, which would leave the old sprite up.
    _shownFrame = -1;
    if (_playing) {
        ShowFrame(0);
        Reproject();
    }
}

void EmoteBubble::Stop() {
    _playing = false;
    _target = nullptr;
    GetGameObject().SetActive(false);
}

void EmoteBubble::LateUpdate() {
    if (!_playing) {
        return;
    }
    Player::PlayerController* target = _target.Get();
    if (target == nullptr || !target->IsActiveAndEnabled()) {
        Stop();
        return;
    }
    _elapsed += Platform::Engine::Time::UnscaledDeltaTime();
    if (_elapsed >= _total) {
        Stop();
        return;
    }
    ShowFrame(EmoteSheet::FrameAt(_elapsed, EmoteCatalog::FramesPerSecond, static_cast<int>(_frames.size())));
    Reproject();
}

void EmoteBubble::ShowFrame(int index) {
    if (index == _shownFrame || index < 0 || index >= static_cast<int>(_frames.size())) {
        return;
    }
    _shownFrame = index;
    _shownSprite = _frames[static_cast<std::size_t>(index)];
    if (Image* image = _image.Get()) {
        image->sprite = _shownSprite != nullptr ? _shownSprite->Name() : std::string();
    }
}

// Only the image is disabled; the object stays active and _playing stays set, so time keeps
// running and a later Reproject can show it again.
void EmoteBubble::HideImage() {
    if (Image* image = _image.Get()) {
        image->SetEnabled(false);
    }
}

void EmoteBubble::Reproject() {
    Platform::Render::Camera* camera = Platform::Render::Camera::Main();
    RectTransform* canvasRt = _canvasRt.Get();
    Player::PlayerController* target = _target.Get();
    if (camera == nullptr || canvasRt == nullptr || target == nullptr) {
        HideImage();
        return;
    }
    const Vector3 screen = camera->WorldToScreenPoint(target->EmoteAnchorWorld());
    // A point behind the camera still gets an x and y from the projection, so the sign of z has to
    // be tested before they are used.
    if (screen.z < 0.0f) {
        HideImage();
        return;
    }
    const std::optional<Vector2> local =
        Platform::UI::Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRt,
                                                                                       {screen.x, screen.y});
    if (!local) {
        HideImage();
        return;
    }
    const EmoteMotion::Pose pose = EmoteMotion::Envelope(_elapsed, _total);
    const float bob = EmoteMotion::IdleBob(_elapsed, BobAmplitude, BobHz);
    const Platform::Engine::Rect area = canvasRt->GetRect();
    // The bubble's anchors sit at the overlay's centre, whereas local is relative to the overlay's
    // pivot, so the rect's centre is subtracted. In a 1500 wide rect with XMin 0, a local x of 900
    // becomes 900 - 750 = 150; with XMin -750 the centre is 0 and x is unchanged.
    const Vector2 fromCentre(local->x - (area.XMin() + area.width * 0.5f),
                             local->y - (area.YMin() + area.height * 0.5f) + pose.rise + bob);
    if (RectTransform* rect = _rt.Get()) {
        rect->SetAnchoredPosition(fromCentre);
    }
    GetTransform().SetLocalScale({pose.scale, pose.scale, 1.0f});
    if (CanvasGroup* group = _group.Get()) {
        group->SetAlpha(pose.alpha);
    }
    if (Image* image = _image.Get()) {
        image->SetEnabled(true);
    }
}

}  // namespace Hobnook::Gameplay::Emotes
