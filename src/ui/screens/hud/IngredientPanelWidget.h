#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class RectTransform;
}

namespace HN::UI::Screens {

// A 200 x 200 grid of ingredient pictures, three to a row and overlapping,
// each with "x<count>" when there are several. No screen places it yet.
// Main thread only.
class IngredientPanelWidget : public Platform::Engine::Component {
public:
    static constexpr float PanelSize = 200.0f;
    static constexpr float IconSize = 64.0f;
    static constexpr Platform::Engine::Vector2 ItemSpacing{-15.0f, -20.0f};
    static constexpr int Columns = 3;

    struct IngredientEntry {
        std::shared_ptr<Platform::Render::Sprite> Icon;
        int Count = 1;
    };

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> ItemContainer;

    static IngredientPanelWidget* Create(Platform::UI::Canvas::RectTransform& parent);
    // The screen-builder rule: a sample of cabbage x2, cheese and onion.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // Entries without an icon are skipped.
    void SetData(const std::vector<IngredientEntry>& entries);
    // Identical sprites counted, in order of first appearance; missing ones ignored.
    void SetData(const std::vector<std::shared_ptr<Platform::Render::Sprite>>& sprites);
    void Clear();
    int ItemCount() const { return static_cast<int>(_items.size()); }

private:
    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _items;
};

}  // namespace HN::UI::Screens
