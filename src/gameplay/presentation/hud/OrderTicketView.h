#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/kitchen/KitchenActionType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace Hobnook::Gameplay::Kitchen {
struct RecipeEntry;
class RecipeBook;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::HUD {

class OrderTicketMotion;

// One order ticket of the code-made HUD: a grey dish tile with the dish's
// icon, a pale panel with the ingredient icons, their counts and cooking
// badges (or the title when the dish has no icon), and a patience bar that
// the local clock runs down between resyncs with the order's own time.
class OrderTicketView : public Platform::Engine::Component {
public:
    using Color = Platform::Engine::Color;

    static constexpr Color TileGray{0.85f, 0.85f, 0.85f, 1.0f};
    static constexpr Color PanelPale{0.94f, 0.95f, 0.92f, 0.96f};
    static constexpr Color BarTeal{0.192157f, 0.513726f, 0.498039f, 1.0f};
    static constexpr float CardHeight = 70.0f;
    static constexpr float StackSpacing = 42.0f;
    static constexpr float TileWidth = 70.0f;
    static constexpr float PanelLeft = 74.0f;
    static constexpr float IconSize = 80.0f;
    static constexpr float IconStep = 50.0f;
    static constexpr float BarSideInset = 8.0f;
    static constexpr float BarBottom = 12.0f;
    static constexpr float BarTop = 18.0f;
    static constexpr float ResyncThresholdSeconds = 1.0f;

    static constexpr const char* BakedIconsFolder = "UI/Textures/BakedIcons/";
    static constexpr const char* ActionAtlas = "UI/Textures/IconSpriteSheet/action2";
    static constexpr const char* InputSprite = "UI/Textures/IconSpriteSheet/input";
    static constexpr const char* FrameSprite = "UI/Textures/LayerLab/Button_Square01_White";
    static constexpr const char* CircleSprite = "UI/Textures/LayerLab/Button_Circle128_White";
    static constexpr const char* BarSprite = "UI/Textures/General/White_1x1";

    void RefreshFromAuthoritativeState(int orderId, const std::string& title, float totalWaitingTime,
                                       float elapsed, const std::string& output,
                                       const Kitchen::RecipeEntry* recipe, const Kitchen::RecipeBook* book);
    void Init(int orderId, const std::string& title, float totalWaitingTime, float elapsed,
              const std::string& output, const Kitchen::RecipeEntry* recipe,
              const Kitchen::RecipeBook* book) {
        RefreshFromAuthoritativeState(orderId, title, totalWaitingTime, elapsed, output, recipe, book);
    }
    // Takes the order's elapsed time when it drifted more than 1 s from the local one.
    void ResyncElapsed(float elapsed);
    void Tick(float dt);
    void AnimateEnter();
    void AnimateRemove(bool completed);
    void SnapPresentation();

    int OrderId() const { return _orderId; }
    const std::string& RecipeOutput() const { return _recipeOutput; }
    float TotalWaitingTime() const { return _total; }
    float Elapsed() const { return _elapsed; }
    float CurrentProgress() const;
    bool LooksExpired() const { return _elapsed >= _total - 0.05f; }
    bool IsRemoving() const;
    OrderTicketMotion* Motion() const;
    // The node the motion moves; null before the first build.
    Platform::UI::Canvas::RectTransform* Content() const { return _content.Get(); }

    static std::optional<std::string> IconFor(const std::string& itemType);
    static std::optional<std::string> ActionSprite(Kitchen::KitchenActionType action);
    // Forgets the cached action sprites.
    static void ResetStatics();

private:
    void BuildIngredientRow(Platform::UI::Canvas::RectTransform& panel, const Kitchen::RecipeEntry* recipe,
                            const Kitchen::RecipeBook* book);
    static void BuildActionBadge(Platform::UI::Canvas::RectTransform& icon,
                                 Kitchen::KitchenActionType action);

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _content;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _barFill;
    Platform::Engine::Handle<OrderTicketMotion> _motion;
    float _total = 0.01f;
    float _elapsed = 0.0f;
    int _orderId = 0;
    std::string _recipeOutput;
};

}  // namespace Hobnook::Gameplay::HUD
