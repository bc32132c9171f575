#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector4.h"

namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// A toast: slides in from the right on unscaled time, waits, slides out and
// destroys itself. Touches pass through it. The text is shown exactly, rich
// text off, since toasts carry server messages.
class NotificationPopup : public Platform::Engine::Component {
public:
    static constexpr float HiddenX = 1440.0f;
    static constexpr float ShownX = 785.0f;
    static constexpr float SlideDuration = 0.5f;
    static constexpr float DefaultHoldTime = 4.0f;
    static constexpr Platform::Engine::Color ToastBg{0.645386f, 0.359794f, 0.306963f, 1.0f};

    Platform::Engine::Handle<Platform::UI::Canvas::Text> Label;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> TweenObject;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static NotificationPopup* Notify(Platform::UI::Canvas::RectTransform& parent, const std::string& message,
                                     float time = DefaultHoldTime);
    // The caller translates the message.
    void ShowNotification(const std::string& message, float time = DefaultHoldTime);

private:
    std::shared_ptr<Platform::Tween::Sequence> _anim;
};

// The full-screen loading overlay: an opaque dim that swallows every touch,
// with the blob in the middle.
class LoadingPopup : public Platform::Engine::Component {
public:
    static constexpr Platform::Engine::Color BlobPink{0.914978f, 0.0f, 0.581868f, 1.0f};
    static constexpr Platform::Engine::Vector4 ControlSize{300.0f, 300.0f, 0.0f, 0.0f};
    static constexpr const char* BlobSprite = "Textures/General/White_1x1";
    static constexpr const char* BlobMaterial = "WaterLoading";

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    void Show();
    void Hide();
};

}  // namespace HN::UI::Screens
