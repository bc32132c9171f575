#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::Tween {
class Tween;
}
namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// A round friends button floating over a screen at its left or right edge,
// with a badge counting new messages. It can be dragged anywhere inside its
// parent and glides back to the nearer edge when let go; a tap raises
// `Clicked`. The friends popup hides every visible bubble (found by its
// object name) while it is open.
class FloatingBubbleChat : public Platform::Engine::Component, public Platform::UI::Canvas::IPointerHandler {
public:
    static constexpr const char* ObjectName = "FloatingBubbleChat";
    static constexpr const char* FriendsIconArt = "Textures/LayerLab/Icon_Friends";

    float SnapSpeed = 10.0f;
    float DragThresholdFraction = 0.2f;
    float ClickThreshold = 10.0f;
    float EdgeGap = 20.0f;

    Platform::Engine::Handle<Platform::UI::Canvas::Image> BubblePanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> FriendsIcon;
    Platform::Engine::Handle<Platform::Engine::GameObject> BadgeRoot;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> NewMessageCountLabel;
    Platform::Engine::EngineEvent<> Clicked{"[FloatingBubbleChat] Clicked: "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetNewMessageCount(int count);
    void SetInteractionEnabled(bool enabled);
    bool InteractionEnabled() const { return _interactionEnabled; }
    bool IsDockedLeft() const { return _isDockedLeft; }
    void SnapToEdge();
    void OnBubbleClicked() { Clicked.Raise(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool OnPointerDown(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnDrag(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnPointerUp(Platform::UI::Canvas::PointerEventData& data) override;

private:
    void BuildBadge(Platform::UI::Canvas::RectTransform& bubble);
    void KillSnap();
    float ParentWidth() const;
    float TravelFromPress(Platform::Engine::Vector2 screenPoint) const;

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _rt;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _parentRt;
    bool _isDragging = false;
    bool _isDockedLeft = true;
    Platform::Engine::Vector2 _pointerDownScreenPos;
    Platform::Engine::Vector2 _dragStartAnchoredPos;
    std::shared_ptr<Platform::Tween::Tween> _snapTween;
    bool _interactionEnabled = true;
};

}  // namespace HN::UI
