#pragma once

#include <optional>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/screens/collection/CardPreviewData.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// A 70 x 70 card icon for the match screen that opens the card detail popup
// when pressed; a cursed card is tinted red. No screen places it yet.
// Main thread only.
class GameSceneCardItemWidget : public Platform::Engine::Component {
public:
    static constexpr float ItemSize = 70.0f;
    static constexpr Platform::Engine::Color CursedTint{1.0f, 0.6f, 0.6f, 1.0f};
    static constexpr const char* PopupKey = "CardPreviewPopup";
    static constexpr const char* SampleIcon =
        "Textures/Skill Icon Set2_2/011_A_clean_trading_card_with_rounded_corners__designe";

    Platform::Engine::Handle<Platform::UI::Canvas::Image> IconRect;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CardButton;

    static GameSceneCardItemWidget* Create(Platform::UI::Canvas::RectTransform& parent);
    // The screen-builder rule: a sample card at the parent's top-right corner.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetCardData(std::optional<CardPreviewData> card);
    const std::optional<CardPreviewData>& CardData() const { return _cardData; }
    // The press: the detail popup for the stored card, under the nearest canvas.
    void OnCardPressed();

private:
    std::optional<CardPreviewData> _cardData;
};

}  // namespace HN::UI::Screens
