#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/ValueTween.h"

namespace Platform::UI::Canvas {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Ready-made tweens of canvas values. Like the transform tweens, each targets
// and links to the component it changes, so killing by target works and a
// destroyed component is never written to. Not yet playing: hand them to a
// TweenManager or a Sequence.
class CanvasTweens {
public:
    using TweenPtr = std::shared_ptr<Tween::ValueTween>;

    static TweenPtr AnchorPos(RectTransform& rect, Engine::Vector2 to, float duration);
    static TweenPtr SizeDelta(RectTransform& rect, Engine::Vector2 to, float duration);
    static TweenPtr Fade(CanvasGroup& group, float to, float duration);
    // The graphic colour's alpha.
    static TweenPtr Fade(Graphic& graphic, float to, float duration);
    // Channels may go past 1.
    static TweenPtr ColorTo(Graphic& graphic, Engine::Color to, float duration);
    static TweenPtr FillAmount(Image& image, float to, float duration);
};

}  // namespace Platform::UI::Canvas
