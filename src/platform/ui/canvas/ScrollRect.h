#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::UI::Canvas {

class RectTransform;

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// Moves a content rect inside a viewport. The normalized position is 0..1
// per axis: x 0 shows the left edge, y 1 the top edge. Headless there is no
// inertia or elastic bounce: positions are kept inside the range.
class ScrollRect : public Engine::Component, public IPointerHandler {
public:
    Engine::Handle<RectTransform> content;
    Engine::Handle<RectTransform> viewport;  // the own rect when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    float scrollSensitivity = 1.0f;
    Engine::EngineEvent<Engine::Vector2> onValueChanged;

    Engine::Vector2 NormalizedPosition();
    void SetNormalizedPosition(Engine::Vector2 position);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    // A wheel or trackpad step (positive y scrolls up).
    void Scroll(Engine::Vector2 delta);

    bool OnDrag(PointerEventData& data) override;

private:
    RectTransform* Viewport();
    // How far content may move beyond the viewport, per axis.
    Engine::Vector2 Range();
    void MoveContentBy(Engine::Vector2 delta);
};

}  // namespace Platform::UI::Canvas
