/*
 * Builds and drives a two-quad bar that derived counter bars update frame by frame. BuildBar has
 * to run first, since it creates the root, the fill and the materials that the other methods reach
 * through handles and shared pointers. Until then the setters do nothing and the readers report
 * hidden, zero or a clear colour. After that a derived bar shows the root, sets the fill and
 * places it in the world, and OnDestroy takes the root down with the component.
 */
#include "gameplay/presentation/visuals/CounterProgressBar.h"

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/visuals/MainCameraCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace Hobnook::Gameplay::Counters {

namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Object;
using Platform::Engine::Transform;
using Platform::Render::Material;

// Takes the first shader in the list that is registered. When none is found the result is null:
// MakeQuad then keeps the primitive's own material, and SetFillColor has nothing to change.
std::shared_ptr<Material> MakeUnlitMaterial(const Platform::Engine::Color& color) {
    for (const char* name : {"Universal Render Pipeline/Unlit", "Unlit/Color", "Sprites/Default"}) {
        if (std::shared_ptr<Platform::Render::Shader> shader = Platform::Render::Shader::Find(name)) {
            auto material = std::make_shared<Material>(shader);
            // The listed shaders do not agree on the name of their colour property, so both names
            // are written. FillColor reads back only _BaseColor.
            material->SetColor("_BaseColor", color);
            material->SetColor("_Color", color);
            return material;
        }
    }
    return nullptr;
}

GameObject* MakeQuad(const char* name, Transform& parent, const std::shared_ptr<Material>& material) {
    GameObject* quad = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Quad);
    quad->SetName(name);
    quad->GetTransform().SetParent(&parent, false);
    // The bar is only for show, so colliders go at once rather than lingering where physics
    // queries could hit them.
    for (Platform::Physics::Collider* collider : quad->GetComponents<Platform::Physics::Collider>()) {
        Object::DestroyImmediate(collider);
    }
    if (material) {
        quad->GetComponent<Platform::Render::MeshRenderer>()->SetSharedMaterial(material);
    }
    return quad;
}

}  // namespace

// Call it once per component. A second call would overwrite the handles, and OnDestroy would then
// reach only the newer root. The fill gets its size and place from the first SetFill, which can
// come later because the root starts inactive.
void CounterProgressBar::BuildBar(const std::string& rootName, float width, float height, const Color& fillColor) {
    _barWidth = width;
    _barHeight = height;
    GameObject* root = GameObject::Create(rootName);
    root->GetTransform().SetParent(&GetTransform(), false);
    _root = Platform::Engine::Handle<GameObject>(root);
    _backMat = MakeUnlitMaterial(backColor);
    _fillMat = MakeUnlitMaterial(fillColor);
    GameObject* back = MakeQuad("bg", root->GetTransform(), _backMat);
    back->GetTransform().SetLocalScale(Vector3(width, height, 1.0f));
    // The small z offset keeps the two quads out of the same plane, where they would flicker
    // against each other.
    back->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.001f));
    GameObject* fill = MakeQuad("fill", root->GetTransform(), _fillMat);
    _fill = Platform::Engine::Handle<Transform>(&fill->GetTransform());
    root->SetActive(false);
}

GameObject* CounterProgressBar::Root() const {
    return _root.Get();
}

bool CounterProgressBar::IsShown() const {
    return _root && _root->ActiveSelf();
}

// Works the fraction back from the fill's scale instead of storing it: a scale of 0.28 on a bar
// 0.7 wide gives 0.4. The width check also avoids dividing by zero before the bar is built.
float CounterProgressBar::FillFraction() const {
    if (!_fill || _barWidth <= 0.0f) {
        return 0.0f;
    }
    return _fill->LocalScale().x / _barWidth;
}

Platform::Engine::Color CounterProgressBar::FillColor() const {
    return _fillMat ? _fillMat->GetColor("_BaseColor") : Color::Clear();
}

// Comparing first makes this cheap to call every frame, as the active state is touched only when
// it changes.
void CounterProgressBar::SetShown(bool shown) {
    if (GameObject* root = _root.Get(); root != nullptr && root->ActiveSelf() != shown) {
        root->SetActive(shown);
    }
}

void CounterProgressBar::SetFill(float progress01) {
    Transform* fill = _fill.Get();
    if (fill == nullptr) {
        return;
    }
    const Feel::FeelMotionMath::BarFill placed = Feel::FeelMotionMath::LeftAnchoredFill(progress01, _barWidth, _barHeight);
    fill->SetLocalScale(placed.localScale);
    fill->SetLocalPosition(placed.localPosition);
}

void CounterProgressBar::SetFillColor(const Color& color) {
    if (_fillMat) {
        _fillMat->SetColor("_BaseColor", color);
        _fillMat->SetColor("_Color", color);
    }
}

// Sets a world position, so it has to be called again whenever the counter, the shake or the
// camera moves. Copying the camera's rotation keeps the bar parallel to the screen, even off to
// the side. Without a camera the rotation stays as it was.
void CounterProgressBar::PlaceFacingCamera(const Vector3& position, const Vector2& shake, bool shakeWithoutCamera) {
    GameObject* root = _root.Get();
    if (root == nullptr) {
        return;
    }
    Transform& transform = root->GetTransform();
    Platform::Render::Camera* camera = MainCameraCache::Get();
    if (camera == nullptr) {
        transform.SetPosition(shakeWithoutCamera ? position + Vector3(shake.x, shake.y, 0.0f) : position);
        return;
    }
    const Transform& view = camera->GetTransform();
    transform.SetPosition(position + view.Right() * shake.x + view.Up() * shake.y);
    transform.SetRotation(view.Rotation());
}

// The quads live on their own object, so disabling this component would not hide them by itself.
void CounterProgressBar::OnDisable() {
    SetShown(false);
}

void CounterProgressBar::OnDestroy() {
    if (GameObject* root = _root.Get()) {
        Object::Destroy(root);
    }
    _fillMat.reset();
    _backMat.reset();
}

}  // namespace Hobnook::Gameplay::Counters
