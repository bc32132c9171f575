// The Offers tab's card that trades one rewarded ad for gems. The ads flow
// shows the ad and claims the reward; the shop guards its own attempt, steps
// aside under the loading overlay and the ad, and re-reads the wallet when the
// claim's outcome stayed uncertain.

#include <exception>
#include <memory>
#include <string>

#include "ads/flow/ShopWatchAdOperation.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/RewardedAdResult.h"
#include "ads/rules/AdsSkinOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "ads/rules/WatchAdResultPolicy.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/shop/OwnedLoadingOverlay.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/screens/shop/ShopUiKit.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Ads::AdsManager;
using Hobnook::Ads::RewardedAdResult;
using Hobnook::Config::AdsSkinOfferPolicy;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Config::ShopWatchAdOperation;
using Hobnook::Config::ShopWatchAdPhase;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::UserData;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// Shared by the ad request and the offer-shown event, so both carry the same placement.
constexpr const char* GemsPlacement = "shop_gems_reward";
// Compared with a strict greater-than: a popup still fading at 0.5, or at exactly 0.95, does not
// yet count as seen.
constexpr float VisibleAlpha = 0.95f;

// The loading overlay an attempt showed; released only by that attempt and
// only while it is still the one on show.
}  // namespace

// Builds the card and the empty state together, and leaves the choice between them to
// RefreshWatchAdOffer. A change in the server flags then needs a refresh, not a rebuild.
void ShopPopup::BuildOffers() {
    // Shown in the card's place while the server offers none.
    ShowEmptyState(NoOffers);
    auto* cell = _grid->AddNew<Doc::Element>();
    cell->SetName("WatchAdOffer");
    cell->AddToClassList("product");
    cell->AddToClassList("service-card");
    _watchAdCell = cell;
    auto* art = cell->AddNew<Doc::Image>();
    art->SetSource(std::string("UI/") + AdIcon);
    art->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    art->AddToClassList("product-art");
    auto* text = cell->AddNew<Doc::Label>();
    text->AddToClassList("service-text");
    Bind(text, "Watch Ads");
    Doc::Image* icon = nullptr;
    _watchAdButton = PriceButton(cell, OnLive([](ShopPopup& shop) { shop.OnWatchAdPressed(); }),
                                 &_watchAdAmountLabel, &icon);
    _watchAdButton->SetName("WatchAdButton");
    _watchAdAmountLabel->SetName("WatchAdAmount");
    if (icon != nullptr) {
        icon->SetSource(std::string("UI/") + ShopUiKit::GemIcon);
    }
    _watchAdCooldownLabel = cell->AddNew<Doc::Label>();
    _watchAdCooldownLabel->SetName("WatchAdCooldown");
    ToolkitPopupView::Visible(_watchAdCooldownLabel, false);
    // Comes last because the refresh writes to the cell, button and amount label stored above.
    RefreshWatchAdOffer();
}

// Applies the current server flags to a card that is already built. Without a cell there is
// nothing to update, so calling it before BuildOffers does nothing.
void ShopPopup::RefreshWatchAdOffer() {
    if (_watchAdCell == nullptr) {
        return;
    }
    const bool available = AdsSkinOfferPolicy::IsGenericGemOfferVisible(
        AdsManager::AreAdsEnabledByServer(), ServerAdsFlags::GenericRewardIsGem(), ServerAdsFlags::RewardGemAmount());
    ToolkitPopupView::Visible(_watchAdCell, available);
    if (_grid != nullptr) {
        ToolkitPopupView::Visible(_grid->Q("EmptyState"), !available);
    }
    // Kept for IsWatchAdOfferExposed, which reads this result instead of asking the server flags
    // again.
    _gemOfferAvailable = available;
    // A reward of 5 reads "+5". The text is set even for an unavailable offer, where the hidden
    // cell keeps it out of sight.
    SetWatchAdRewardAmount("+" + std::to_string(ServerAdsFlags::RewardGemAmount()));
    if (_watchAdButton != nullptr) {
        // Derived from the in-flight flag on each refresh, so a refresh in the middle of an
        // attempt cannot re-enable the button.
        _watchAdButton->SetEnabled(!_watchAdInFlight);
    }
}

void ShopPopup::SetWatchAdRewardAmount(const std::string& amountText) {
    if (_watchAdAmountLabel != nullptr) {
        _watchAdAmountLabel->SetText(amountText);
    }
}

// Empty text hides the label and leaves its last binding in place; other text shows it and binds
// it again.
void ShopPopup::SetWatchAdCooldown(const std::string& cooldownText) {
    if (_watchAdCooldownLabel == nullptr) {
        return;
    }
    ToolkitPopupView::Visible(_watchAdCooldownLabel, !cooldownText.empty());
    if (cooldownText.empty()) {
        return;
    }
    // The closure keeps its own copy of the text, since the parameter is a reference that may be
    // gone when the binding is next evaluated. Translating inside the closure picks up the
    // language at that time.
    BindDynamic(_watchAdCooldownLabel, [cooldownText] { return Loc::Tr("Cooldown: ") + cooldownText; });
}

// True when the player can really see the card: right tab, offer available, cell attached and
// displayed, popup active and nearly opaque. The null test must stay ahead of the calls on the
// cell.
bool ShopPopup::IsWatchAdOfferExposed() const {
    return _currentTab == ShopPopupRules::OffersTab && _gemOfferAvailable && _watchAdCell != nullptr &&
           _watchAdCell->IsAttachedToPanel() && _watchAdCell->IsDisplayed() && IsActiveAndEnabled() &&
           Platform::UI::Canvas::CanvasGroup::EffectiveAlpha(GetGameObject()) > VisibleAlpha;
}

// Reports on the change from hidden to visible, so it has to be called repeatedly to notice both
// edges. Visible, visible, hidden, visible gives two reports.
void ShopPopup::AdvanceWatchAdExposure() {
    const bool visible = IsWatchAdOfferExposed();
    if (visible && !_offerReported) {
        Hobnook::Telemetry::AnalyticsEvents::TrackAdOfferShown(GemsPlacement, "");
    }
    // Stored on every call, including hidden ones; that is what re-arms the report for the next
    // visit.
    _offerReported = visible;
}

void ShopPopup::OnWatchAdPressed() {
    if (_watchAdInFlight) {
        return;
    }
    // Set before the task starts, so a second press returns early even if the first attempt has
    // not run yet.
    _watchAdInFlight = true;
    // The generation identifies this attempt. Later steps compare it with the operation's current
    // one to learn whether they still speak for the shop.
    const std::int32_t generation = _watchAdOperation->Begin();
    RefreshStoreState();
    // The attempt can outlast the popup, so it holds a handle that is resolved again at each use,
    // and shares ownership of the operation.
    Handle<ShopPopup> self(this);
    Platform::Async::DetachedTask::Start("ShopPopup.WatchAd", [self, operation = _watchAdOperation, generation] {
        return WatchAdAttemptAsync(self, operation, generation);
    });
}

// Runs one attempt from ad to wallet check. Its parameters are taken by value so that they live in
// the coroutine frame across each suspension.
Task<void> ShopPopup::WatchAdAttemptAsync(Handle<ShopPopup> self, std::shared_ptr<ShopWatchAdOperation> operation,
                                          std::int32_t generation) {
    // Snapshot of the player and wallet before the first suspension. The account may change while
    // the ad plays, and the checks afterwards need to know who started watching.
    const std::shared_ptr<UserData> watchUser = UserData::CurrentUser();
    const int gemBefore = watchUser != nullptr ? watchUser->Gem() : 0;
    const std::int64_t revisionAtStart = watchUser != nullptr ? watchUser->WalletRevision() : 0;
    const std::string uid = watchUser != nullptr ? watchUser->Uid() : std::string();
    const std::uint64_t signIn = watchUser != nullptr ? watchUser->SignInGeneration() : 0;
    auto loading = std::make_shared<OwnedLoadingOverlay>();

    Hobnook::Ads::WatchAdRequest request;
    request.onLoadingStart = [self, operation, generation, loading] {
        // An attempt that has been superseded must neither raise an overlay nor hide the shop.
        if (!operation->IsCurrent(generation)) {
            return;
        }
        loading->Show();
        if (ShopPopup* shop = self.Get()) {
            shop->HideTemporarily();
        }
    };
    request.onLoadingEnd = [self, operation, generation, loading] {
        // Released even when the attempt is no longer current, or its overlay would stay up;
        // bringing the shop back is left to the current attempt.
        loading->Release();
        if (ShopPopup* shop = self.Get(); shop != nullptr && operation->IsCurrent(generation)) {
            shop->Show();
        }
    };
    request.cancel = operation->Token();
    request.onPresentationStart = [operation, generation] {
        operation->TryEnter(generation, ShopWatchAdPhase::Presentation);
    };
    request.placementId = GemsPlacement;

    try {
        const RewardedAdResult result = co_await Hobnook::Ads::WatchAdFlow::TryWatchAdWithResult(std::move(request));
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        // The wallet is touched only if an ad was shown, the attempt is current and the same
        // sign-in is still active. Comparing the user object as well as the uid and sign-in
        // generation rules out a switch to another player during the ad.
        if (result.Shown && operation->IsCurrent(generation) && watchUser != nullptr && user == watchUser &&
            UserData::IsStillSignedIn(uid, signIn)) {
            // Balances as they stand after the ad flow and before the next suspension, so they
            // include whatever the claim already applied.
            const int expectedCoins = user->Coin();
            const int gemsAfterClaim = user->Gem();
            const bool reconcile = Hobnook::Config::WatchAdResultPolicy::ShouldReconcileGenericReward(
                result.Shown, result.ClaimResolution == Hobnook::Ads::RewardClaimResolution::Indeterminate,
                revisionAtStart, user->WalletRevision());
            // Stays true when no re-read is needed. If one is needed but the operation refuses the
            // phase, the log shows it as attempted and not reconciled.
            bool reconciled = true;
            if (reconcile) {
                reconciled = false;
                if (operation->TryEnter(generation, ShopWatchAdPhase::Reconciliation)) {
                    reconciled = co_await Hobnook::Backend::WalletReconciler::
                        RefreshCurrentUserIfWalletUnchangedBestEffortAsync("ShopWatchAd", user.get(), expectedCoins,
                                                                           gemsAfterClaim, revisionAtStart);
                }
            }
            // Checked again because the re-read may have suspended, and a newer attempt could have
            // begun meanwhile.
            if (operation->IsCurrent(generation)) {
                // The player may have signed out during the re-read; the log then falls back to
                // the gem count taken after the claim.
                const std::shared_ptr<UserData> now = UserData::CurrentUser();
                Log::Info("[ShopPopup] Watch Ad wallet result: beforeGem=" + std::to_string(gemBefore) + " " +
                          "claim=" + std::to_string(static_cast<int>(result.ClaimResolution)) +
                          " appliedGem=" + std::to_string(result.GemsApplied) + " " +
                          "afterClaimGem=" + std::to_string(gemsAfterClaim) +
                          " reconcileAttempted=" + (reconcile ? "true" : "false") + " " +
                          "afterReconcileGem=" + std::to_string(now != nullptr ? now->Gem() : gemsAfterClaim) +
                          " reconciled=" + (reconciled ? "true" : "false"));
            }
        }
        operation->TryEnter(generation, ShopWatchAdPhase::Complete);
    } catch (const std::exception& error) {
        // Logged and not rethrown, so that control still reaches the code below that unlocks the
        // button.
        Log::Warning(std::string("[ShopPopup] Watch Ad failed: ") + error.what());
    }
    // A newer generation owns the in-flight flag now; clearing it here would allow a second press
    // during that attempt.
    if (!operation->IsCurrent(generation)) {
        co_return;
    }
    if (ShopPopup* shop = self.Get()) {
        shop->_watchAdInFlight = false;
        shop->RefreshStoreState();
    }
}

}  // namespace HN::UI::Screens
