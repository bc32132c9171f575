#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/maps/editor/MapEditorToolkitPopup.h"
#include "ui/screens/maps/editor/OrderRuleEditorRules.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Label;
class Painter2D;
class ScrollView;
class Slider;
}  // namespace Platform::UI::Document
namespace Hobnook::Gameplay::Kitchen {
class RecipeBook;
}
namespace Hobnook::Gameplay::MapEditor {
class MapEditorController;
}

namespace HN::UI::Screens {

// The map editor's "Orders" popup: which dishes the map's kitchen orders and
// how often. A rail offers the recipe book's rule dishes; each rule row has a
// whole-percent spawn-rate slider and a remove button. The popup reads the
// edited document's deliver rules when it opens and writes them back once,
// when it closes, and only when the creator changed something (so a look at
// the rules leaves the map clean and its rates as stored). It never holds
// more rows than the map reader keeps. Main thread only.
class OrderRuleEditorPopup : public MapEditorToolkitPopup {
public:
    using Controller = Hobnook::Gameplay::MapEditor::MapEditorController;

    static constexpr const char* ObjectName = "OrderRuleEditorPopup";
    static constexpr const char* Title = "Orders";
    static constexpr const char* TileSkin = "Textures/LayerLab/Button_Square01_White";
    static constexpr const char* RemoveSkin = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* RemoveIcon = "Textures/LayerLab/Icon_PictoIcon_Delete";
    static constexpr const char* SavedToast = "Saved {0} order rule(s)";
    static constexpr const char* EmptyToast = "Add at least one recipe before applying order rules";
    static constexpr const char* SelectedClass = "selected";

    // The four-pointed star on every slider's thumb, centred on (17, 17).
    static constexpr std::array<Platform::Engine::Vector2, 8> StarOutline = {{
        {17.0f, 2.0f}, {22.0f, 12.0f}, {32.0f, 17.0f}, {22.0f, 22.0f},
        {17.0f, 32.0f}, {12.0f, 22.0f}, {2.0f, 17.0f}, {12.0f, 12.0f},
    }};

    struct RuleRow {
        std::string ItemId;
        Platform::UI::Document::Slider* RateSlider = nullptr;
        Platform::UI::Document::Element* Root = nullptr;
    };

    // Builds the popup under parent (the HUD's object) for the controller's
    // document (none: only the default row, nothing is written).
    static Platform::Engine::GameObject* Build(Platform::Engine::Transform& parent, Controller* controller);
    static OrderRuleEditorPopup* Create(Platform::Engine::Transform& parent, Controller* controller);

    void AddRow(const std::string& itemId, float rate);
    void RemoveRow(const std::string& itemId);
    void ApplyRules();
    void UpdateListHeight();

    // The icon of an item id, or none (also for ids that could leave the icon folder).
    static std::shared_ptr<Platform::Render::Sprite> LoadIcon(const std::string& itemId);
    static void DrawRateStar(Platform::UI::Document::Painter2D& painter);

    // ---- reads ----
    const std::vector<RuleRow>& Rows() const { return _rows; }
    Platform::UI::Document::Button* RailTile(const std::string& itemId) const;
    float ListHeight() const { return _listHeight; }
    bool Applied() const { return _applied; }

    void Hide() override;
    void HideImmediately() override;

private:
    void BuildContent(Controller* controller);
    void AddRailTile(const std::string& itemId);
    void BuildIngredients(Platform::UI::Document::Element& ticket, const std::string& itemId);
    std::vector<OrderRuleEditorRules::RowValue> RowValues() const;

    Platform::Engine::Handle<Controller> _controller;
    std::shared_ptr<const Hobnook::Gameplay::Kitchen::RecipeBook> _book;
    Platform::UI::Document::ScrollView* _scroll = nullptr;
    Platform::UI::Document::ScrollView* _rail = nullptr;
    Platform::UI::Document::Element* _listRoot = nullptr;
    std::vector<RuleRow> _rows;
    std::map<std::string, Platform::UI::Document::Button*> _railTiles;
    std::vector<OrderRuleEditorRules::RowValue> _openingRows;
    int _documentRuleCount = 0;
    float _listHeight = 0.0f;
    bool _applied = false;
};

}  // namespace HN::UI::Screens
