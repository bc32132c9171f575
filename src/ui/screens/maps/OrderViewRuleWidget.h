#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/kitchen/KitchenActionType.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Slider;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class OrderViewWidget;

// One order ticket of the match HUD with a spawn-rate slider and a remove
// button beside it. The widget's owner gives the remove button its action.
// Reached from the debug console's screen command with a sample recipe.
class OrderViewRuleWidget : public Platform::Engine::Component {
public:
    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;
    using ActionType = Hobnook::Gameplay::Kitchen::KitchenActionType;
    // (icon, count, action)
    using Ingredient = std::tuple<SpritePtr, int, ActionType>;

    static constexpr float Width = 686.0f;
    static constexpr float Height = 70.0f;
    static constexpr float SliderWidth = 200.0f;
    static constexpr float RemoveSize = 60.0f;
    static constexpr float SliderMax = 100.0f;
    static constexpr float DefaultRate = 0.5f;
    static constexpr const char* SliderTrackArt = "Textures/LayerLab/Slider_Basic02_Bg";
    static constexpr const char* SliderHandleArt = "Textures/LayerLab/Button_Circle128_White";

    Platform::Engine::Handle<OrderViewWidget> OrderView;
    Platform::Engine::Handle<Platform::UI::Canvas::Slider> SpawnRateSlider;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> RemoveButton;
    // The new rate, 0..1, on every slider change.
    Platform::Engine::EngineEvent<float> SpawnRateChanged{"[OrderViewRuleWidget] "};

    static OrderViewRuleWidget* Create(Platform::UI::Canvas::RectTransform& parent);
    // A sample widget at the parent's top-left corner; the screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // A 0..100 slider of width x height on a dark track with a round white
    // handle; the fill takes fillColor. Shared with the older rule popup.
    static Platform::UI::Canvas::Slider* CreateRateSlider(const std::string& name,
                                                          Platform::UI::Canvas::RectTransform* parent,
                                                          float width, float height);

    void SetRecipe(const SpritePtr& dishIcon, const std::vector<Ingredient>& ingredients, ActionType finalAction);
    float GetSpawnRate() const { return _spawnRate; }
    // Clamped to 0..1; the slider shows it without raising SpawnRateChanged.
    void SetSpawnRate(float rate);

private:
    void OnSliderChanged(float value);

    float _spawnRate = DefaultRate;
};

}  // namespace HN::UI::Screens
