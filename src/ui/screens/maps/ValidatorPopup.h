#pragma once

#include <memory>
#include <string>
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
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The older validator popup: a grid of the objects a map still lacks before
// it can be published. Pressing a cell reports the item's id and closes the
// popup. Reached from the debug console's screen command with four sample
// items. Main thread only.
class ValidatorPopup : public HN::UI::BasePopupPanel {
public:
    struct MissingItem {
        std::string Id;
        std::shared_ptr<Platform::Render::Sprite> Icon;
        int Quantity = 1;
        std::string DisplayName;

        MissingItem() = default;
        // An empty name takes the id.
        MissingItem(std::string id, std::shared_ptr<Platform::Render::Sprite> icon, int quantity,
                    std::string displayName = {});
    };

    static constexpr float PanelWidth = 782.0f;
    static constexpr float PanelHeight = 540.0f;
    static constexpr float CellSize = 120.0f;
    static constexpr float CellSpacing = 20.0f;
    static constexpr int Columns = 4;
    static constexpr const char* PanelArt = "Textures/LayerLab/Popoup01~03_White_Bg";
    static constexpr const char* CellArt = "Textures/LayerLab/ItemFrame01_Single_Brown";
    static constexpr const char* OkArt = "Textures/LayerLab/Button01_Blue";
    static constexpr const char* TitleText =
        "You are missing these objects in your map. \nPlease add them before publishing.";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> GridContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> OkButton;
    Platform::Engine::EngineEvent<const std::string&> ItemSelected{"[ValidatorPopup] "};

    // The popup, active, with the sample items; the screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // Replaces every cell by one per item, in order; none only clears the grid.
    void ShowMissingItems(const std::vector<MissingItem>* items);
    void OnItemPressed(const std::string& itemId);

    int CellCount() const { return static_cast<int>(_cells.size()); }

private:
    void BuildContent();
    void BuildItemCell(const MissingItem& item);

    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _cells;
};

}  // namespace HN::UI::Screens
