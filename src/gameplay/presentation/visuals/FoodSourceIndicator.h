#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
struct ObjectTemplate;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Counters {

// What a food source hands out, as the indicator reads it.
class IFoodSourceView {
public:
    virtual ~IFoodSourceView() = default;
    // Empty when the source hands out nothing.
    virtual std::string ItemType() const = 0;
};

// A small spinning, bobbing model of what a food source hands out, floating
// over it while the counter is a player's target.
class FoodSourceIndicator : public Platform::Engine::Component {
public:
    static constexpr const char* ModelName = "SourceIndicator";

    // The kitchen catalog's visual template of an item type, or null.
    std::function<const Platform::Engine::ObjectTemplate*(std::string_view)> visualTemplateLookup;
    float worldY = 2.0f;
    float modelScale = 0.5f;
    float bobAmplitude = 0.15f;
    float bobSpeed = 2.0f;
    float spinSpeed = 40.0f;

    void SetVisible(bool visible);
    bool IsVisible() const { return _visible; }
    Platform::Engine::GameObject* Model() const { return _model.Get(); }

    void Start() override;
    void Update() override;

private:
    Platform::Engine::Handle<Platform::Engine::GameObject> _model;
    bool _visible = false;
};

}  // namespace Hobnook::Gameplay::Counters
