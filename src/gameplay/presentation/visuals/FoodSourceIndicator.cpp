/*
 * Builds one display model in Start and moves it in Update, while SetVisible switches it on and
 * off. All three share the _model handle, which stays empty when the object has no IFoodSourceView
 * or the source hands out nothing; Update and SetVisible then leave the scene alone. Visibility
 * asked for before Start is kept in _visible and applied once the model exists. The item type and
 * visualTemplateLookup are read only in Start, so both must be set before it runs.
 */
#include "gameplay/presentation/visuals/FoodSourceIndicator.h"

#include <cmath>

#include "gameplay/presentation/visuals/CounterViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitives.h"

namespace Hobnook::Gameplay::Counters {

using Platform::Engine::GameObject;
using Platform::Engine::Vector3;

void FoodSourceIndicator::SetVisible(bool visible) {
    _visible = visible;
    if (GameObject* model = _model.Get()) {
        model->SetActive(visible);
    }
}

void FoodSourceIndicator::Start() {
    const IFoodSourceView* source = FindCounterView<IFoodSourceView>(GetGameObject());
    if (source == nullptr) {
        return;
    }
    const std::string itemType = source->ItemType();
    if (itemType.empty()) {
        return;
    }
    const Platform::Engine::ObjectTemplate* visual = visualTemplateLookup ? visualTemplateLookup(itemType) : nullptr;
    GameObject* model = visual != nullptr ? GameObject::Instantiate(*visual)
                                          : Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Cube);
    model->SetName(ModelName);
    // The model is for show only, so its colliders, those of inactive children included, are gone
    // before Start returns.
    for (Platform::Physics::Collider* collider : model->GetComponentsInChildren<Platform::Physics::Collider>(true)) {
        Platform::Engine::Object::DestroyImmediate(collider);
    }
    model->GetTransform().SetParent(&GetTransform(), false);
    model->GetTransform().SetLocalScale(Vector3::One() * modelScale);
    model->SetActive(_visible);
    _model = Platform::Engine::Handle<GameObject>(model);
}

void FoodSourceIndicator::Update() {
    GameObject* model = _model.Get();
    if (model == nullptr) {
        return;
    }
    const Vector3 counter = GetTransform().Position();
    // The height is absolute and ignores the counter's own y: with the defaults it swings between
    // 1.85 and 2.15.
    const float y = worldY + bobAmplitude * std::sin(Platform::Engine::Time::TimeSeconds() * bobSpeed);
    Platform::Engine::Transform& transform = model->GetTransform();
    transform.SetPosition(Vector3(counter.x, y, counter.z));
    // The step is multiplied onto the current rotation, so the turns add up from frame to frame.
    transform.SetRotation(Platform::Engine::Quaternion::AngleAxis(spinSpeed * Platform::Engine::Time::DeltaTime(),
                                                                  Vector3::Up()) *
                          transform.Rotation());
}

}  // namespace Hobnook::Gameplay::Counters
