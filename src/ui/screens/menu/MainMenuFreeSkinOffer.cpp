// The main menu's free-skin tile: built into the "ad-offer" element and bound
// to the ads service's skin snapshot, its rewarded cooldown and the story
// levels the player has cleared. The tile and its offer are the shop's.

#include <optional>
#include <string>

#include "ads/manager/AdsManager.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Label.h"
#include "save/SaveData.h"
#include "ui/screens/menu/MainMenuScreen.h"
#include "ui/screens/shop/AdSkinOfferWidget.h"

namespace HN::UI::Screens {

using Hobnook::Ads::AdsManager;
using Platform::Engine::Handle;

void MainMenuScreen::BuildFreeSkinOffer(Platform::UI::Document::Element* host) {
    if (host == nullptr) {
        return;
    }
    AdSkinOfferWidget* widget =
        AdSkinOfferWidget::Build(Platform::UI::Canvas::RectTransform::Of(GetGameObject()), host);
    _adSkinOffer = widget;
    _adOfferHost.Set(host);
    // The menu re-translates its own texts on a language change; the tile's label is one of them.
    BindText(widget->OuterLabel(), AdSkinOfferWidget::OuterLabelKey);
    RefreshFreeSkinOffer();
}

AdSkinOfferWidget* MainMenuScreen::FreeSkinOffer() const { return _adSkinOffer.Get(); }

void MainMenuScreen::RefreshFreeSkinOffer() {
    AdSkinOfferWidget* widget = _adSkinOffer.Get();
    if (widget == nullptr) {
        return;
    }
    const AdsManager* ads = AdsManager::Existing();
    std::optional<std::vector<Hobnook::Config::AdsSkinRow>> rows;
    std::optional<std::string> cooldown;
    if (ads != nullptr) {
        rows = ads->LastAdsSkinSnapshot();
        if (ads->IsRewardedAdOnCooldown()) {
            cooldown = ads->GetRewardedCooldownRemainingText();
        }
    }
    widget->Bind(std::move(rows), std::move(cooldown), Hobnook::Save::SaveData::GetClearedStoryLevelCount());
    // The host holds only the tile: no empty gap where the offer is hidden.
    if (Platform::UI::Document::Element* host = _adOfferHost.Get()) {
        host->GetStyle().display = widget->IsShown() ? Platform::UI::Document::Display::Flex
                                                     : Platform::UI::Document::Display::None;
        host->MarkStyleWritten("display");
    }
}

void MainMenuScreen::StartFreeSkinSnapshotRefresh() {
    if (AdsManager::Existing() == nullptr || _adSkinOffer.Get() == nullptr) {
        return;
    }
    const Handle<MainMenuScreen> handle(this);
    Platform::Async::DetachedTask::Start("MainMenuScreen.RefreshAdSkinSnapshot",
                                         [handle] { return RefreshAdSkinSnapshotAsync(handle); });
}

}  // namespace HN::UI::Screens
