#pragma once

#include <memory>

#include "platform/engine/Vector2.h"
#include "platform/tween/ValueTween.h"

namespace Platform::UI::Document {

class Element;

// Ready-made tweens of an element's inline style. Each targets the element
// (for TweenManager::KillTarget) and is linked to its life, so a tween whose
// element was destroyed stops without writing to it. The values written
// count over style sheets. Not yet playing: hand them to a manager or a sequence.
class DocumentTweens {
public:
    using TweenPtr = std::shared_ptr<Tween::ValueTween>;

    static TweenPtr Opacity(Element& element, float to, float duration);
    static TweenPtr Scale(Element& element, Engine::Vector2 to, float duration);
    // Pixels.
    static TweenPtr Translate(Element& element, Engine::Vector2 to, float duration);
};

}  // namespace Platform::UI::Document
