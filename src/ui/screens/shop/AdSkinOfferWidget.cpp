/*
 * Runs the menu's free-skin tile, which is a canvas component steering elements in a UI document.
 * Build creates both halves, and Bind then stores the rows and cooldown and resolves how the tile
 * presents itself. A tap reads that stored presentation to choose between the offer popup and the
 * locked notice. Both popups are held through handles that their Closed events clear, and the
 * elements are reached through accessors that check whether the document still lives.
 */
#include "ui/screens/shop/AdSkinOfferWidget.h"

#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsSkinOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "core/Loc.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/shop/AdSkinOfferPopup.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitPopupView.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Ads::AdsManager;
using Hobnook::Config::AdSkinOfferPresentation;
using Hobnook::Config::AdsSkinOfferPolicy;
using Hobnook::Config::ServerAdsFlags;
using Platform::Engine::Handle;

namespace {

// Accepts null because Root() gives null once the document is gone. The style is written directly,
// so the property has to be marked as written afterwards, as with opacity below.
void SetDisplayed(Doc::Element* element, bool shown) {
    if (element == nullptr) {
        return;
    }
    element->GetStyle().display = shown ? Doc::Display::Flex : Doc::Display::None;
    element->MarkStyleWritten("display");
}

}  // namespace

// The canvas object carries the component and its lifetime, while what the player sees and taps is
// the document element made by BuildTile.
AdSkinOfferWidget* AdSkinOfferWidget::Build(Canvas::RectTransform& parent, Doc::Element* host) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect("AdSkinOffer", &parent);
    rect->SetSizeDelta({OuterSize, OuterSize});
    auto* widget = rect->GetGameObject().AddComponent<AdSkinOfferWidget>();
    widget->BuildTile(host);
    return widget;
}

// Keeps raw pointers to the elements while ownership of the root moves on at the end. Moving the
// unique_ptr doesn't move the element, so the pointers stay good for as long as the root lives.
void AdSkinOfferWidget::BuildTile(Doc::Element* host) {
    auto root = std::make_unique<Doc::Element>();
    root->SetName(RootName);
    root->AddToClassList("ad-skin-offer");
    root->GetStyle().opacity = 1.0f;
    root->MarkStyleWritten("opacity");
    ToolkitPopupView::Skin(root.get(), FrameArt);
    _root = root.get();
    // Taken before the root is given away; the accessors test this token before they hand out a
    // raw pointer.
    _life = root->LifeToken();

    _offerButton = root->AddNew<Doc::Button>();
    _offerButton->SetName("ad-skin-offer-button");
    // The button can outlive this component when a host owns it, so the callback captures a handle
    // instead of this.
    Handle<AdSkinOfferWidget> self(this);
    _offerButton->Clicked.Subscribe([self] {
        if (AdSkinOfferWidget* widget = self.Get()) {
            widget->ActivateOffer();
        }
    });
    _skinsRow = _offerButton->AddNew<Doc::Element>();
    _skinsRow->SetName("skins");
    _skinsRow->SetStyleProperty("flex-direction", "row");
    // The icons and the label ignore picking so that a tap on them reaches the button around them.
    _skinsRow->SetPickingMode(Doc::PickingMode::Ignore);
    const Hobnook::Config::CharacterCatalog* catalog = Hobnook::Config::CharacterCatalog::Instance();
    const std::vector<std::string> ids = AdsSkinOfferPolicy::ResolveCatalog(ServerAdsFlags::AdSkinIds());
    // The tile has room for two icons: three ids show the first two, one id shows one.
    for (std::size_t i = 0; i < ids.size() && i < 2; ++i) {
        auto* icon = _skinsRow->AddNew<Doc::Image>();
        icon->SetName(ids[i]);
        icon->SetScaleMode(Doc::ScaleMode::ScaleToFit);
        icon->SetPickingMode(Doc::PickingMode::Ignore);
        icon->SetStyleProperty("width", "44px");
        icon->SetStyleProperty("height", "48px");
        // Without a catalog or an icon the image element is still added, so the number of children
        // depends on the ids alone.
        const std::shared_ptr<Platform::Render::Sprite> sprite =
            catalog != nullptr ? catalog->GetIconById(ids[i]) : nullptr;
        icon->SetSource(sprite != nullptr ? sprite->Name() : std::string());
    }
    _outerLabel = _offerButton->AddNew<Doc::Label>();
    _outerLabel->SetName("ad-skin-offer-label");
    _outerLabel->SetPickingMode(Doc::PickingMode::Ignore);
    // Has to come after _life and _outerLabel are set, because it finds the label through the
    // guarded accessor.
    RefreshLocale();

    // Without a host the component keeps the root itself; otherwise the element would be freed on
    // return.
    if (host != nullptr) {
        host->Add(std::move(root));
    } else {
        _ownedRoot = std::move(root);
    }
}

// These four give null once the root's life token has expired, so callers must check the result on
// each use and not store it.
Doc::Element* AdSkinOfferWidget::Root() const { return _life.expired() ? nullptr : _root; }
Doc::Button* AdSkinOfferWidget::OfferButton() const { return _life.expired() ? nullptr : _offerButton; }
Doc::Label* AdSkinOfferWidget::OuterLabel() const { return _life.expired() ? nullptr : _outerLabel; }
Doc::Element* AdSkinOfferWidget::SkinsRow() const { return _life.expired() ? nullptr : _skinsRow; }

float AdSkinOfferWidget::OuterAlpha() const {
    const Doc::Element* root = Root();
    return root != nullptr ? root->GetStyle().opacity : 1.0f;
}

// Bind switches both the element's display and the game object, and both must be on. ActiveSelf
// leaves the state of the parents out.
bool AdSkinOfferWidget::IsShown() const {
    const Doc::Element* root = Root();
    return root != nullptr && root->GetStyle().display != Doc::Display::None && GetGameObject().ActiveSelf();
}

void AdSkinOfferWidget::RefreshLocale() {
    if (Doc::Label* label = OuterLabel()) {
        label->SetText(Hobnook::Core::Loc::Tr(OuterLabelKey));
    }
}

// ---- binding ----

void AdSkinOfferWidget::Bind(std::optional<std::vector<Hobnook::Config::AdsSkinRow>> rows,
                             std::optional<std::string> cooldownText, int clearedDistinctLevels,
                             std::optional<bool> adsEnabled) {
    // Kept because a popup opened later by a tap is filled from these values.
    _boundRows = std::move(rows);
    _boundCooldown = std::move(cooldownText);
    const bool enabled = adsEnabled.value_or(AdsManager::UseAdsFeature && AdsManager::AreAdsEnabledByServer());
    // The policy gets an empty list when there are no rows, so it can't tell the two apart; the
    // popup still receives the optional as it came.
    const std::vector<Hobnook::Config::AdsSkinRow> none;
    _presentation = AdsSkinOfferPolicy::ResolveMainMenuPresentation(
        enabled, ServerAdsFlags::AdSkinIds(), _boundRows.has_value() ? *_boundRows : none, clearedDistinctLevels);
    // Read before the tile is switched off: a popup parented under this object would stop being
    // active in the hierarchy along with it.
    const bool popupOpen = IsPopupOpen();
    if (_presentation != AdSkinOfferPresentation::Hidden) {
        SetDisplayed(Root(), true);
        GetGameObject().SetActive(true);
        ApplyLockedVisual(_presentation);
        if (AdSkinOfferPopup* popup = _popup.Get()) {
            popup->Bind(_boundRows, _boundCooldown);
        }
        return;
    }
    // Resets the opacity before hiding, so a tile that goes from locked (0.55) to hidden reports
    // 1.0 and isn't left dimmed.
    ApplyLockedVisual(AdSkinOfferPresentation::Ready);
    if (AdsSkinOfferPolicy::ShouldCloseClaimModal(false, popupOpen)) {
        ClosePopupImmediate();
    } else if (AdSkinOfferPopup* popup = _popup.Get()) {
        // The open offer gets the final rows first, then moves out from under this object, whose
        // deactivation below would take its children with it.
        popup->Bind(_boundRows, _boundCooldown);
        DetachPopupFromWidget();
    }
    SetDisplayed(Root(), false);
    GetGameObject().SetActive(false);
}

// An inactive popup that is still held counts as closed.
bool AdSkinOfferWidget::IsPopupOpen() const {
    const AdSkinOfferPopup* popup = _popup.Get();
    return popup != nullptr && popup->GetGameObject().ActiveInHierarchy();
}

void AdSkinOfferWidget::ApplyLockedVisual(AdSkinOfferPresentation presentation) {
    if (Doc::Element* root = Root()) {
        root->GetStyle().opacity = AdsSkinOfferPolicy::ResolveOuterAlpha(presentation);
        root->MarkStyleWritten("opacity");
    }
}

// ---- the tile's press ----

void AdSkinOfferWidget::ActivateOffer() {
    // Only Locked leads to the notice. Before the first Bind the presentation is Ready, so a tap
    // then opens the offer with no rows.
    if (_presentation == AdSkinOfferPresentation::Locked) {
        OpenLockedNotice();
    } else {
        OpenOfferPopup();
    }
}

// Without a UI manager popups become children of this tile, which is the case
// DetachPopupFromWidget deals with.
Canvas::RectTransform* AdSkinOfferWidget::PopupParent() {
    if (UIManager* manager = UIManager::Existing()) {
        return &Canvas::RectTransform::Of(manager->GetGameObject());
    }
    return &Canvas::RectTransform::Of(GetGameObject());
}

void AdSkinOfferWidget::Present(AdSkinOfferPopup* popup) {
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(popup, 0);
    } else {
        popup->GetGameObject().SetActive(true);
    }
}

void AdSkinOfferWidget::OpenOfferPopup() {
    // A popup still held is shown again and refreshed, so a second tap doesn't build a second one.
    if (AdSkinOfferPopup* held = _popup.Get()) {
        Present(held);
        held->Bind(_boundRows, _boundCooldown);
        return;
    }
    auto* popup = AdSkinOfferPopup::Build(*PopupParent())->GetComponent<AdSkinOfferPopup>();
    // A new popup is bound before it is presented, so it appears with its tiles already filled in.
    popup->Bind(_boundRows, _boundCooldown);
    Handle<AdSkinOfferWidget> self(this);
    Handle<AdSkinOfferPopup> built(popup);
    popup->Closed.Subscribe([self, built] {
        AdSkinOfferWidget* widget = self.Get();
        // Clears the handle only if it still points at the popup that closed. If A closes late,
        // after B was opened, B stays held.
        if (widget != nullptr && widget->_popup.Get() == built.Get()) {
            widget->_popup = nullptr;
        }
    });
    _popup = popup;
    Present(popup);
}

void AdSkinOfferWidget::OpenLockedNotice() {
    if (ConfirmPopup* held = _lockedNotice.Get()) {
        if (UIManager* manager = UIManager::Existing()) {
            manager->PushPopup(held, 0);
        } else {
            // Naming the base class calls its Show directly, without virtual dispatch.
            held->BasePopupPanel::Show();
        }
        return;
    }
    auto* notice = ConfirmPopup::Build(*PopupParent())->GetComponent<ConfirmPopup>();
    notice->DestroyWhenHidden = true;
    notice->SetTitle(std::string(AdsSkinOfferPolicy::LockedNoticeTitleKey));
    notice->SetMessage(std::string(AdsSkinOfferPolicy::LockedNoticeMessageKey));
    if (Canvas::Button* cancel = notice->CancelButton.Get()) {
        // Hides the button's holder, not just the button, which leaves Confirm as the one choice.
        if (Platform::Engine::Transform* holder = cancel->GetTransform().Parent()) {
            holder->GetGameObject().SetActive(false);
        }
    }
    Handle<AdSkinOfferWidget> self(this);
    Handle<ConfirmPopup> built(notice);
    notice->Closed.Subscribe([self, built] {
        AdSkinOfferWidget* widget = self.Get();
        if (widget != nullptr && widget->_lockedNotice.Get() == built.Get()) {
            widget->_lockedNotice = nullptr;
        }
    });
    _lockedNotice = notice;
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(notice, 0);
    } else {
        notice->BasePopupPanel::Show();
    }
}

// Empties each handle before hiding its popup, so the Closed handler finds nothing left to clear
// whether it runs at once or later. The local copies keep the popups reachable for the hide.
void AdSkinOfferWidget::ClosePopupImmediate() {
    Handle<AdSkinOfferPopup> popup = _popup;
    _popup = nullptr;
    if (AdSkinOfferPopup* live = popup.Get()) {
        live->HideImmediately();
    }
    Handle<ConfirmPopup> notice = _lockedNotice;
    _lockedNotice = nullptr;
    if (ConfirmPopup* live = notice.Get()) {
        live->HideImmediately();
    }
}

void AdSkinOfferWidget::DetachPopupFromWidget() {
    AdSkinOfferPopup* popup = _popup.Get();
    // A popup under the UI manager isn't a child of this tile and needs no move.
    if (popup == nullptr || !popup->GetTransform().IsChildOf(&GetTransform())) {
        return;
    }
    Platform::Engine::Transform* parent = GetTransform().Parent();
    popup->GetTransform().SetParent(parent != nullptr ? parent : &GetTransform(), true);
}

void AdSkinOfferWidget::OnDestroy() {
    ClosePopupImmediate();
    // A hosted root is taken out of its parent here. A root without a parent is freed by the reset
    // below, which does nothing when a host took the element.
    if (Doc::Element* root = Root(); root != nullptr && root->Parent() != nullptr) {
        root->RemoveFromHierarchy();
    }
    _ownedRoot.reset();
}

}  // namespace HN::UI::Screens
