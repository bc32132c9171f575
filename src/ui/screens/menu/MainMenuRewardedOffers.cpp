// The main menu's rewarded gem offer: when it shows, how it follows the ads
// service's cooldown, and the one guarded watch attempt behind its button.
// Showing the ad, claiming the reward and crediting the wallet are the ads
// flow's; the menu's wallet labels follow the wallet by themselves.

#include <exception>
#include <memory>
#include <string>

#include "ads/flow/ShopWatchAdOperation.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/RewardedAdResult.h"
#include "ads/rules/ServerAdsFlags.h"
#include "ads/rules/WatchAdResultPolicy.h"
#include "backend/BackendAccountTicket.h"
#include "backend/WalletReconciler.h"
#include "core/Utils.h"
#include "ui/screens/shop/OwnedLoadingOverlay.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "profile/UserData.h"
#include "ui/screens/menu/GemAdOfferRules.h"
#include "ui/screens/menu/MainMenuScreen.h"
#include "ui/toolkit/ToolkitPopupView.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Ads::AdsManager;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Config::ShopWatchAdOperation;
using Hobnook::Core::Utils;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

constexpr const char* GemAdPlacement = "main_menu_gems_reward";
constexpr const char* WatchFailedToast = "Failed to show ad. Please try again.";
constexpr float WatchFailedToastSeconds = 3.0f;
constexpr double OfferRefreshSeconds = 1.0;

// Accepts null, so callers can pass a label the layout lacks. Display::None takes the element out
// of the layout as well as out of sight.
void ShowElement(Doc::Element* element, bool shown) {
    if (element == nullptr) {
        return;
    }
    element->GetStyle().display = shown ? Doc::Display::Flex : Doc::Display::None;
    element->MarkStyleWritten("display");
}

// The loading overlay one attempt showed, released only by that attempt and
// only while it is still the one on show.
}  // namespace

// Asked by both the refresh and the press handler, so a press follows the flags as they are now,
// even if the button was drawn under older ones.
bool MainMenuScreen::IsGemAdOfferVisible() const {
    return GemAdOfferRules::IsVisible(AdsManager::AreAdsEnabledByServer(), ServerAdsFlags::GenericRewardIsGem(),
                                      ServerAdsFlags::RewardGemAmount());
}

// Rebuilds the offer from the current flags, the ads manager and _gemAdInFlight, so it can be
// called again at any time. Visibility comes first; a hidden offer leaves its labels and enabled
// state as they were until it shows again.
void MainMenuScreen::RefreshGemAdOffer() {
    auto* button = _rewardVideoContainer.As<Doc::Button>();
    if (button == nullptr) {
        return;
    }
    const bool visible = IsGemAdOfferVisible();
    SetRewardVideoVisible(visible);
    if (!visible) {
        return;
    }
    if (auto* amount = _gemAdAmountLabel.As<Doc::Label>()) {
        amount->SetText(GemAdOfferRules::AmountText(ServerAdsFlags::RewardGemAmount()));
    }
    // A missing manager counts as no cooldown.
    const AdsManager* ads = AdsManager::Existing();
    const bool onCooldown = ads != nullptr && ads->IsRewardedAdOnCooldown();
    if (auto* cooldown = _gemAdCooldownLabel.As<Doc::Label>()) {
        // ads is dereferenced only when onCooldown is true, which already implies that it is not
        // null.
        cooldown->SetText(onCooldown ? ads->GetRewardedCooldownRemainingText() : "");
        ShowElement(cooldown, onCooldown);
    }
    button->SetEnabled(GemAdOfferRules::IsPressable(_gemAdInFlight, onCooldown));
}

// The free-skin tile and the gem offer follow the same events.
void MainMenuScreen::RefreshRewardVideoState() {
    RefreshFreeSkinOffer();
    RefreshGemAdOffer();
}

// The seconds are ignored because the refresh reads the remaining time from the manager itself, as
// ready-made text.
void MainMenuScreen::OnRewardCooldownStarted(int remainingSeconds) {
    (void)remainingSeconds;
    RefreshRewardVideoState();
}

void MainMenuScreen::OnRewardCooldownFinished() { RefreshRewardVideoState(); }

void MainMenuScreen::OnAdsSkinSnapshotUpdated() { RefreshRewardVideoState(); }

// Works on a handle and not on a member's this, because the menu can be destroyed while the
// snapshot loads; the handle is resolved only after the await. Without a manager the offers are
// still refreshed.
Platform::Async::Task<void> MainMenuScreen::RefreshAdSkinSnapshotAsync(Handle<MainMenuScreen> self) {
    if (AdsManager* ads = AdsManager::Existing()) {
        co_await ads->RefreshAdsSkinSnapshot();
    }
    if (MainMenuScreen* screen = self.Get()) {
        screen->RefreshRewardVideoState();
    }
}

// Drops earlier subscriptions first, so a repeated call does not make each event arrive twice.
// With no manager yet, nothing is subscribed, and changes reach the gem offer through the
// once-per-second refresh.
void MainMenuScreen::SubscribeAdsEvents() {
    UnsubscribeAdsEvents();
    AdsManager* ads = AdsManager::Existing();
    if (ads == nullptr) {
        return;
    }
    // The callbacks hold a handle, so an event that fires after the menu has gone finds no screen
    // and does nothing.
    const Handle<MainMenuScreen> handle(this);
    // Remembered so that the tokens are later handed back to the manager that issued them.
    _adsEvents.manager = ads;
    _adsEvents.cooldownStarted = ads->RewardedAdCooldownStarted.Subscribe([handle](std::int32_t remaining) {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->OnRewardCooldownStarted(remaining);
        }
    });
    _adsEvents.cooldownFinished = ads->RewardedAdCooldownFinished.Subscribe([handle] {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->OnRewardCooldownFinished();
        }
    });
    _adsEvents.skinSnapshot = ads->AdsSkinSnapshotUpdated.Subscribe([handle] {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->OnAdsSkinSnapshotUpdated();
        }
    });
}

void MainMenuScreen::UnsubscribeAdsEvents() {
    // The manager may have gone before the menu (the app stops its services in order).
    AdsManager* ads = dynamic_cast<AdsManager*>(_adsEvents.manager.Get());
    if (ads != nullptr) {
        ads->RewardedAdCooldownStarted.Unsubscribe(_adsEvents.cooldownStarted);
        ads->RewardedAdCooldownFinished.Unsubscribe(_adsEvents.cooldownFinished);
        ads->AdsSkinSnapshotUpdated.Unsubscribe(_adsEvents.skinSnapshot);
    }
    // Cleared whether or not the manager was still there, so a second call finds nothing left to
    // undo.
    _adsEvents = {};
}

// Keeps the cooldown text counting down and picks up changed server flags between events. The next
// time is counted from now: a refresh at 10.0 s blocks calls until 11.0 s, and a long frame causes
// no burst of catch-up refreshes. Unscaled time keeps it running when game time is slowed or
// stopped.
void MainMenuScreen::RefreshGemAdOfferOncePerSecond() {
    const double now = Platform::Engine::Time::UnscaledTime();
    if (now < _nextGemAdRefresh) {
        return;
    }
    _nextGemAdRefresh = now + OfferRefreshSeconds;
    RefreshGemAdOffer();
}

// Checks everything itself and does not rely on the button being disabled, since it can also be
// called directly. The in-flight flag is set before the refresh, which reads it to decide whether
// the button takes presses.
void MainMenuScreen::OnGemAdPressed() {
    if (_gemAdInFlight || _covered || !IsGemAdOfferVisible()) {
        return;
    }
    _gemAdInFlight = true;
    // This number identifies the attempt; the coroutine checks it with IsCurrent before it touches
    // the menu's state.
    const std::int32_t generation = _gemAdOperation->Begin();
    RefreshGemAdOffer();
    // Gems this attempt earns fly from the button into the wallet read-out.
    if (Doc::Element* button = _rewardVideoContainer.Get()) {
        Effects::WalletRewardAnimator::Instance().NoteSourcePosition(ToolkitPopupView::ScreenCenter(button));
    }
    const Handle<MainMenuScreen> handle(this);
    // The operation is captured as a shared pointer, so it outlives the menu if need be. The
    // coroutine takes its arguments by value and keeps its own copies across its awaits.
    Platform::Async::DetachedTask::Start("MainMenuScreen.WatchGemAd", [handle, operation = _gemAdOperation,
                                                                      generation] {
        return RunGemAdAttemptAsync(handle, operation, generation);
    });
}

// Notes the account and wallet revision, waits for the ads flow, refreshes the wallet if the
// policy asks for it, then frees the button. Each step after an await first checks that the
// attempt is still current, because the menu or the sign-in may have changed meanwhile.
Platform::Async::Task<void> MainMenuScreen::RunGemAdAttemptAsync(Handle<MainMenuScreen> self,
                                                                 std::shared_ptr<ShopWatchAdOperation> operation,
                                                                 std::int32_t generation) {
    const Hobnook::Backend::BackendAccountTicket account = Hobnook::Backend::BackendAccountTicket::OfCurrent();
    const std::shared_ptr<Hobnook::Save::UserData> startUser = Hobnook::Save::UserData::CurrentUser();
    // Taken before the ad, so that a wallet change during the watch can be told from none
    // afterwards. It is 0 when nobody is signed in.
    const std::int64_t startRevision = startUser != nullptr ? startUser->WalletRevision() : 0;
    // Shared by both callbacks and this coroutine, so the overlay that is released is the same one
    // that was shown.
    auto loading = std::make_shared<OwnedLoadingOverlay>();

    Hobnook::Ads::WatchAdRequest request;
    // An attempt that is no longer current must not put an overlay over whatever the player is
    // doing now.
    request.onLoadingStart = [operation, generation, loading] {
        if (!operation->IsCurrent(generation)) {
            return;
        }
        loading->Show();
    };
    // Has no check for a current attempt: an overlay already shown must come down even if the
    // attempt went stale in between.
    request.onLoadingEnd = [loading] { loading->Release(); };
    request.cancel = operation->Token();
    request.placementId = GemAdPlacement;

    try {
        const Hobnook::Ads::RewardedAdResult result =
            co_await Hobnook::Ads::WatchAdFlow::TryWatchAdWithResult(std::move(request));
        // A result for an attempt the menu no longer runs, or for another sign-in, changes nothing.
        const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
        // The null check has to precede the policy call, whose arguments read the user's revision.
        if (operation->IsCurrent(generation) && account.IsStillCurrent() && user != nullptr &&
            Hobnook::Config::WatchAdResultPolicy::ShouldReconcileGenericReward(
                result.Shown, result.ClaimResolution == Hobnook::Ads::RewardClaimResolution::Indeterminate,
                startRevision, user->WalletRevision())) {
            // The local shared pointer keeps the user alive during this await, as only a raw
            // pointer is passed on.
            co_await Hobnook::Backend::WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync(
                "MainMenuWatchAd", user.get(), user->Coin(), user->Gem(), startRevision);
        }
    } catch (...) {
        // Whatever went wrong, the attempt still ends below and frees the button.
        Log::Warning(std::string("[MainMenuScreen] Watch Ad failed: ") +
                     Platform::Async::DetachedTask::Describe(std::current_exception()));
        // Reached by exceptions only; a refusal such as an ad that is not ready comes back as a
        // result, and the flow shows its own toast for it.
        if (operation->IsCurrent(generation)) {
            Utils::SpawnNotification(WatchFailedToast, WatchFailedToastSeconds);
        }
    }
    // The source hint and the in-flight flag may by now belong to a newer attempt, so a stale one
    // leaves both alone. Code that makes an attempt stale must therefore reset the flag itself.
    if (!operation->IsCurrent(generation)) {
        co_return;
    }
    // A source noted for gems that never came must not send a later, unrelated change flying.
    if (Effects::WalletRewardAnimator::HasInstance()) {
        Effects::WalletRewardAnimator::Instance().ClearSourceHint();
    }
    // The flag is cleared before the refresh, which would otherwise leave the button disabled.
    if (MainMenuScreen* screen = self.Get()) {
        screen->_gemAdInFlight = false;
        screen->RefreshGemAdOffer();
    }
}

}  // namespace HN::UI::Screens
