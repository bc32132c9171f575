#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The older order-rule popup: a fixed strip of six dishes, one row per rule
// with a spawn-rate slider and a remove button, and the rules written to the
// shared RulesJson text when it closes. Nothing in the game reads that text;
// the popup is reached from the debug console's screen command with two
// sample rules. Main thread only.
class OrderRulePopup : public HN::UI::BasePopupPanel {
public:
    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

    struct OrderRuleEntry {
        std::string ItemId;
        float Rate = 0.5f;
        Platform::Engine::Handle<Platform::Engine::GameObject> Row;
        Platform::Engine::Handle<Platform::UI::Canvas::Slider> SpawnRateSlider;
    };

    static constexpr float PanelWidth = 808.0f;
    static constexpr float PanelHeight = 436.0f;
    static constexpr float TileSize = 70.0f;
    static constexpr const char* PanelArt = "Textures/LayerLab/PanelFrame04_TopbarDivided_Single_Navy";
    static constexpr const char* FrameLineArt = "Textures/LayerLab/PanelFrame01_Round_Line";
    static constexpr const char* TileArt = "Textures/LayerLab/Button_Square01_White";
    static constexpr const char* RemoveArt = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* RemoveIconArt = "Textures/LayerLab/Icon_PictoIcon_Delete";

    // (item id, icon path), in strip order.
    static constexpr std::array<std::pair<const char*, const char*>, 6> PreviewRecipes = {{
        {"cheese_slide", "Textures/BakedIcons/cheese_slide"},
        {"cheese_burger", "Textures/BakedIcons/cheese_burger"},
        {"meat_burger_complete", "Textures/BakedIcons/meat_burger_complete"},
        {"com_suon", "Textures/BakedIcons/com_suon"},
        {"dough_pan", "Textures/BakedIcons/dough_pan"},
        {"cabbage", "Textures/BakedIcons/cabbage"},
    }};

    // The rules as last written by UpdateJson; empty at start.
    static inline std::string RulesJson;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> OrdersLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> SpawnRateLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ChooseRecipeLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> ItemContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> RecipeContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;
    // (item id, rate 0..1) on every slider change.
    Platform::Engine::EngineEvent<const std::string&, float> SpawnRateChanged{"[OrderRulePopup] "};

    // The popup with its sample rules; the screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    static void ClearRulesJson(const std::string& reason = {});
    // At start-up, with every other class's statics.
    static void ResetStatics();

    void AddOrderRule(const std::string& itemId, float rate, const SpritePtr& icon = nullptr);
    void RemoveOrderRule(const std::string& itemId);
    void OnRecipeSelected(const std::string& itemId, const SpritePtr& icon);
    const std::string& UpdateJson();
    void OnClosePressed();

    const std::vector<OrderRuleEntry>& Rules() const { return _rules; }

private:
    void BuildContent();
    void AddRecipeTile(const std::string& itemId, const std::string& iconPath);
    void OnSpawnRateSliderChanged(const std::string& itemId, float value);
    static SpritePtr IconFor(const std::string& itemId);

    std::vector<OrderRuleEntry> _rules;
};

}  // namespace HN::UI::Screens
