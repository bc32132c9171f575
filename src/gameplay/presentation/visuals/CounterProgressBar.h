#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Platform::Render {
class Material;
}

namespace Hobnook::Gameplay::Counters {

// The shape every counter bar shares: a hidden root under the counter with
// two unlit quads, "bg" behind and "fill" in front, which the bar fills from
// its left end, places over the counter and turns to the camera.
class CounterProgressBar : public Platform::Engine::Component {
public:
    using Color = Platform::Engine::Color;
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;

    Color backColor{0.08f, 0.08f, 0.08f, 0.85f};

    Platform::Engine::GameObject* Root() const;
    bool IsShown() const;
    // The fill's share of the bar's width, 0..1.
    float FillFraction() const;
    Color FillColor() const;

    void OnDisable() override;
    void OnDestroy() override;

protected:
    void BuildBar(const std::string& rootName, float width, float height, const Color& fillColor);
    void SetShown(bool shown);
    void SetFill(float progress01);
    void SetFillColor(const Color& color);
    // Over the counter, shaken along the camera's right and up axes and turned
    // to the camera; without a camera the shake goes on world x and y when
    // shakeWithoutCamera is set.
    void PlaceFacingCamera(const Vector3& position, const Vector2& shake, bool shakeWithoutCamera);

    float _barWidth = 0.0f;
    float _barHeight = 0.0f;

private:
    Platform::Engine::Handle<Platform::Engine::GameObject> _root;
    Platform::Engine::Handle<Platform::Engine::Transform> _fill;
    std::shared_ptr<Platform::Render::Material> _fillMat;
    std::shared_ptr<Platform::Render::Material> _backMat;
};

}  // namespace Hobnook::Gameplay::Counters
