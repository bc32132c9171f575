#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/KitchenActionType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Gameplay::HUD {
class OrderTicketMotion;
}

namespace HN::UI::Screens {

// One order ticket of the match HUD: the dish on a grey tile, a pale panel
// with the ingredient badges (count, station action), the final action at
// the end of the row and the patience bar along the bottom. Its motion
// (entrance, reflow, exit with the check mark or the shake, patience
// colours) belongs to the ticket's OrderTicketMotion.
class OrderViewWidget : public Platform::Engine::Component {
public:
    using Color = Platform::Engine::Color;
    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;
    using ActionType = Hobnook::Gameplay::Kitchen::KitchenActionType;

    static constexpr float TicketWidth = 386.0f;
    static constexpr float TicketHeight = 70.0f;
    static constexpr float TileWidth = 70.0f;
    static constexpr float PanelLeft = 74.0f;
    static constexpr float IngredientIconSize = 80.0f;
    static constexpr float IngredientSpacing = -30.0f;
    static constexpr float BarSideInset = 8.0f;
    static constexpr float BarBottom = 12.0f;
    static constexpr float BarTop = 18.0f;
    static constexpr float FramePpuMultiplier = 1.0f;
    static constexpr const char* FrameSprite = "Textures/LayerLab/Button_Square01_White";
    static constexpr const char* BadgeSprite = "Textures/LayerLab/Button_Circle128_White";
    static constexpr const char* BarSprite = "Textures/General/White_1x1";

    static constexpr Color TileGray{0.85f, 0.85f, 0.85f, 1.0f};
    static constexpr Color PanelPale{0.94f, 0.95f, 0.92f, 0.96f};
    static constexpr Color BarTeal{49.0f / 255.0f, 131.0f / 255.0f, 127.0f / 255.0f, 1.0f};

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> ShakeRoot;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> DishIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> IngredientRow;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> ProgressBarRoot;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> ProgressFill;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> FinalActionContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> FinalActionIcon;
    std::int32_t OrderId = -1;

    // A new ticket under the parent.
    static OrderViewWidget* Create(Platform::UI::Canvas::RectTransform& parent);
    // A sample ticket for previews; the screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetDishIcon(const SpritePtr& sprite);
    void SetDishFallback(const std::string& title);
    void ClearIngredients();
    void AddIngredient(const SpritePtr& sprite, int count = 1, ActionType action = ActionType::None);
    void SetFinalAction(ActionType action);
    void SetProgress(float progress);

    void AnimateEnter();
    void SnapPresentation();
    void AnimateRemove(bool wasCompleted);
    bool IsRemoving() const;

    Hobnook::Gameplay::HUD::OrderTicketMotion* Motion() const { return _motion.Get(); }
    Platform::UI::Canvas::Image* DishIconShadow() const { return _dishIconShadow.Get(); }
    Platform::UI::Canvas::Text* DishFallbackLabel() const { return _dishFallbackLabel.Get(); }
    // The badges still alive, in row order.
    std::vector<Platform::Engine::GameObject*> IngredientBadges() const;

private:
    void BuildHierarchy();
    void MoveFinalActionToEnd();
    Platform::Engine::GameObject* FinalActionSpacer() const;

    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _ingredientItems;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _dishIconShadow;
    Platform::Engine::Handle<Hobnook::Gameplay::HUD::OrderTicketMotion> _motion;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _dishFallbackLabel;
};

}  // namespace HN::UI::Screens
