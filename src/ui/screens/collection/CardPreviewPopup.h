#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/collection/CardPreviewData.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// One card shown large beside a panel with its name, rarity, level and
// effect. The collection opens it for an owned card, the match for the card
// in play. Destroyed when hidden.
class CardPreviewPopup : public BasePopupPanel, public ICardPreviewTarget {
public:
    static constexpr const char* CardFrameSprite =
        "Textures/Skill Icon Set2_2/011_A_clean_trading_card_with_rounded_corners__designe";
    static constexpr const char* PanelArt = "Textures/LayerLab/Button_Square02_White";
    static constexpr const char* CursedSuffix = " (CURSED)";
    static constexpr Platform::Engine::Vector2 PanelSize{573.0f, 394.0f};
    static constexpr Platform::Engine::Vector2 CardImageSize{446.0f, 552.0f};
    static constexpr Platform::Engine::Vector2 PanelCenterOffset{124.5f, 0.0f};
    static constexpr Platform::Engine::Vector2 CardCenterOffset{-390.0f, 0.0f};

    Platform::Engine::Handle<Platform::UI::Canvas::Image> CardIconRect;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardNameLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardRareLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardLevelLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardDescLabel;

    // Builds, fills and shows a new preview under parent (none: see
    // CollectionUiKit::ResolvePopupParent), with the click cue.
    static CardPreviewPopup* ShowForCard(const CardPreviewData& card, Platform::UI::Canvas::RectTransform* parent);
    // A preview of the sample card, for the screen registry.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static CardPreviewPopup* CreatePopup(Platform::UI::Canvas::RectTransform& parent);
    static CardPreviewData SampleCard();
    static void ApplyComicOutline(Platform::UI::Canvas::Text* text);

    // Shows card on this popup (built by name) and presents it.
    void ShowForCard(const CardPreviewData& card) override;
    void SetCardData(const CardPreviewData& card);
    const std::optional<CardPreviewData>& CardData() const { return _cardData; }

private:
    void BuildContent();

    std::optional<CardPreviewData> _cardData;
};

}  // namespace HN::UI::Screens
