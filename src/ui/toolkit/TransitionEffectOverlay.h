#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Platform::Render {
class Material;
}
namespace Platform::Tween {
class Tween;
}
namespace Platform::UI::Canvas {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// A full-screen cover drawn as a field of dots that grows until it hides the
// screen and shrinks away to reveal it again. A screen places it on top of
// itself; it plays on unscaled time and blocks touches while it covers.
class TransitionEffectOverlay : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "TransitionEffect";
    static constexpr const char* ShaderName = "HN/UI/BubbleTrans";
    static constexpr const char* MaterialName = "BubbleTrans";
    static constexpr float PlayInDuration = 1.5f;
    static constexpr float PlayOutDuration = 1.5f;
    static constexpr Platform::Engine::Color WipeColor{1.0f, 0.42f, 0.42f, 1.0f};

    // The properties the dot shader reads.
    static constexpr const char* HeightProperty = "_Height";
    static constexpr const char* DotColorProperty = "_DotColor";
    static constexpr const char* TransparentDotProperty = "_TransparentDot";
    static constexpr const char* AspectProperty = "_AspectRatio";
    static constexpr const char* DotsProperty = "_Dots";
    static constexpr const char* HorizontalProperty = "_HorizontalMovement";

    Platform::Engine::Handle<Platform::UI::Canvas::Image> Cover;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    bool IsPlaying() const;
    void PlayIn(std::function<void()> onComplete = nullptr);
    void PlayOut(std::function<void()> onComplete = nullptr);
    void HideScreen() { PlayIn(); }
    void ShowScreen() { PlayOut(); }
    void SetHeight(float height, bool flipped);
    void SetCoverage(float coverage01, bool fromLeft);
    void DestroyOverlay();

    float Height() const { return _height; }
    bool Flipped() const { return _flipped; }
    bool BlocksTouches() const;
    // This overlay's own copy of the dot material; none when the shader is missing.
    const std::shared_ptr<Platform::Render::Material>& Material() const { return _mat; }

    void OnDestroy() override;

private:
    void CreateMaterial();
    void ApplyMirroring();
    void Restart(float from, float to, bool flipped, float duration, std::function<void()> onComplete);
    void KillAnimation();

    std::shared_ptr<Platform::Tween::Tween> _anim;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _group;
    std::shared_ptr<Platform::Render::Material> _mat;
    float _height = -0.5f;
    bool _flipped = false;
};

}  // namespace HN::UI
