#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/rules/AdSkinOfferPresentation.h"
#include "ads/rules/AdsSkinRow.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

class AdSkinOfferPopup;
class ConfirmPopup;

// The main menu's "Free Skin" tile: an element of the menu's document
// ("ad-skin-offer") driven by this component. It is hidden while ads are
// off or every ad skin is owned, dimmed until the player has cleared two
// levels (a tap then explains why), and otherwise opens the free-skin offer.
// An open offer stays on screen when the tile hides, to show its final
// state. Main thread only.
//
//   AdSkinOfferWidget* tile = AdSkinOfferWidget::Build(menuRect, view->Q("ad-offer"));
//   tile->Bind(ads->LastAdsSkinSnapshot(), std::nullopt, clearedLevels);
class AdSkinOfferWidget : public Platform::Engine::Component {
public:
    static constexpr const char* OuterLabelKey = "Free Skin";
    static constexpr float OuterSize = 128.0f;
    static constexpr const char* RootName = "ad-skin-offer";
    static constexpr const char* FrameArt = "Textures/LayerLab/ItemFrame01_Single_Yellow";

    // The tile under parent; its element joins host when one is given.
    static AdSkinOfferWidget* Build(Platform::UI::Canvas::RectTransform& parent,
                                    Platform::UI::Document::Element* host);

    void RefreshLocale();
    // Rows none or empty count as "nothing known yet"; adsEnabled none reads the ads manager.
    void Bind(std::optional<std::vector<Hobnook::Config::AdsSkinRow>> rows, std::optional<std::string> cooldownText,
              int clearedDistinctLevels, std::optional<bool> adsEnabled = std::nullopt);
    void ActivateOffer();
    void OpenOfferPopup();
    void OpenLockedNotice();
    void ClosePopupImmediate();
    void DetachPopupFromWidget();
    void ApplyLockedVisual(Hobnook::Config::AdSkinOfferPresentation presentation);

    AdSkinOfferPopup* OfferPopup() const { return _popup.Get(); }
    ConfirmPopup* LockedNoticePopup() const { return _lockedNotice.Get(); }
    Hobnook::Config::AdSkinOfferPresentation Presentation() const { return _presentation; }
    float OuterAlpha() const;
    Platform::UI::Document::Element* Root() const;
    Platform::UI::Document::Button* OfferButton() const;
    Platform::UI::Document::Label* OuterLabel() const;
    Platform::UI::Document::Element* SkinsRow() const;
    bool IsShown() const;

    void OnDestroy() override;

private:
    void BuildTile(Platform::UI::Document::Element* host);
    Platform::UI::Canvas::RectTransform* PopupParent();
    void Present(AdSkinOfferPopup* popup);
    bool IsPopupOpen() const;

    std::optional<std::vector<Hobnook::Config::AdsSkinRow>> _boundRows;
    std::optional<std::string> _boundCooldown;
    Platform::Engine::Handle<AdSkinOfferPopup> _popup;
    Platform::Engine::Handle<ConfirmPopup> _lockedNotice;
    Hobnook::Config::AdSkinOfferPresentation _presentation = Hobnook::Config::AdSkinOfferPresentation::Ready;
    // The tile's elements live as long as the document holding them, which _life tells.
    std::unique_ptr<Platform::UI::Document::Element> _ownedRoot;
    Platform::UI::Document::Element* _root = nullptr;
    std::weak_ptr<const bool> _life;
    Platform::UI::Document::Button* _offerButton = nullptr;
    Platform::UI::Document::Label* _outerLabel = nullptr;
    Platform::UI::Document::Element* _skinsRow = nullptr;
};

}  // namespace HN::UI::Screens
