// The store's cosmetic actions: what each card's button offers, buying,
// equipping and taking off, the purchase help for a short wallet with its
// detour to the currency tabs, the success glow, and the skin review for
// skins earned by ads.

#include <exception>
#include <utility>

#include "ads/rules/AdsSkinOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "core/Loc.h"
#include "gameplay/player/appearance/CurrencyPrice.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "profile/PurchaseOutcome.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/shop/CharReviewPopup.h"
#include "ui/screens/shop/ShopCosmeticRules.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Config::AdsSkinOfferPolicy;
using Hobnook::Config::CurrencyPrice;
using Hobnook::Config::GeneratedAccessoryCatalog;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Core::Loc;
using Hobnook::Save::PurchaseOutcome;
using Hobnook::Save::UserData;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Time;
using Rules = ShopCosmeticRules;

namespace {

constexpr const char* PendingClass = "store-pending";
constexpr const char* SuccessClass = "store-success";
constexpr const char* GoldClass = "gold";
constexpr const char* Ellipsis = "\xE2\x80\xA6";
// FactsOf counts this id as owned for any signed-in user, and WornSkin uses it when the profile
// names no skin.
constexpr const char* DefaultOutfit = "duck.default";

// These messages double as localization keys: they are stored and passed around untranslated, and
// go through Loc::Tr when shown.
constexpr const char* EquipmentSaved = "Equipment saved.";
constexpr const char* Purchased = "Purchased!";
constexpr const char* CouldNotComplete = "Could not complete. Please try again.";
constexpr const char* ConnectionFailed = "Connection failed. Please try again.";
constexpr const char* NotEnoughCurrency = "Not enough currency to purchase this skin.";
constexpr const char* PurchaseFailed = "Purchase failed. Please try again.";
constexpr const char* PurchasedNotEquipped = "Purchased. Could not equip right now. Use Equip to try again.";

std::string WornSkin(const UserData& user) { return user.Skin().empty() ? std::string(DefaultOutfit) : user.Skin(); }

void SetShown(Doc::Element* element, bool shown) { ToolkitPopupView::Visible(element, shown); }

}  // namespace

// Pairs the card the rules work on with the price text it came from. The text is kept even when it
// does not parse into card.price.
struct ShopPopup::CardFacts {
    Rules::Card card;
    std::optional<std::string> rawPrice;
};

// ---- facts and painting ----

ShopPopup::CardFacts ShopPopup::FactsOf(const Product& product) const {
    // Worked out afresh on every call from the current user, so painting, pressing and the
    // purchase help all judge by the same rules. When signed out, owned and equipped keep their
    // defaults.
    CardFacts facts;
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    facts.card.signedIn = user != nullptr;
    facts.card.accessory = product.Accessory.has_value();
    facts.card.owned = user != nullptr && (product.Id == DefaultOutfit || user->IsHavingThisItem(product.Id));
    if (facts.card.owned) {
        // An accessory is compared with what is worn in its own category, so a hat and a pair of
        // glasses can both show as equipped. A skin is compared with the single worn skin.
        facts.card.equipped = facts.card.accessory ? user->EquippedAccessory(product.Accessory->category) == product.Id
                                                   : WornSkin(*user) == product.Id;
    }
    // Ownership wins: once a skin is owned, it is no longer treated as an ad skin, and its button
    // goes back to equipping.
    facts.card.adSkin = !facts.card.owned && IsAdSkin(product);
    facts.rawPrice = RawPrice(product);
    // Without price text the parsed price stays empty, and Act then refuses to buy.
    if (facts.rawPrice.has_value()) {
        facts.card.price = CurrencyPrice::TryParse(*facts.rawPrice);
    }
    return facts;
}

// Products without a Skin value, which is how accessories are told apart here, are never ad skins.
// For the others the id is checked against the server's list.
bool ShopPopup::IsAdSkin(const Product& product) const {
    if (product.Skin.empty()) {
        return false;
    }
    return AdsSkinOfferPolicy::ShouldWatchAdsInsteadOfBuy(
        AdsSkinOfferPolicy::IsAdSkin(product.Id, ServerAdsFlags::AdSkinIds()), false);
}

std::optional<std::string> ShopPopup::RawPrice(const Product& product) const {
    if (product.Accessory.has_value()) {
        return GeneratedAccessoryCatalog::Price(product.Id);
    }
    return UserData::LookUpSkinPrice(product.Id);
}

// Paints one button for both the grid cards and the preview. The rules choose the look from the
// facts and the busy flag, and then a running action on this very product overrides the text and
// icon.
void ShopPopup::UpdateProduct(Product& product, Doc::Button* button, Doc::Label* label, Doc::Image* icon,
                              bool previewButton) {
    if (button == nullptr) {
        return;
    }
    const CardFacts facts = FactsOf(product);
    const Rules::Button paint = Rules::Paint(facts.card, _cosmeticBusy);
    std::string text;
    if (paint.action == Rules::Action::Buy) {
        // For a purchase, labelKey is text to show as it stands, not a key to translate. With a
        // labelKey of 250, the card reads "250" and the preview puts the translated BUY in front
        // of it.
        text = previewButton ? Loc::Tr("BUY") + " " + paint.labelKey : paint.labelKey;
    } else {
        text = Loc::Tr(paint.labelKey);
    }
    // A sprite that does not load hides the icon instead of leaving an empty image.
    bool iconShown = !paint.icon.empty() && HNUIAssets::LoadSprite(paint.icon) != nullptr;
    // The busy flag is shared by the whole store, so the product id is needed to mark just the
    // pressed item as pending.
    const bool pending = _cosmeticBusy && _busyProductId == product.Id;
    if (pending) {
        text = Loc::Tr(_busyLabel) + Ellipsis;
        iconShown = false;
    }
    if (label != nullptr) {
        label->SetText(text);
    }
    if (icon != nullptr) {
        icon->SetSource(iconShown ? "UI/" + paint.icon : std::string());
        SetShown(icon, iconShown);
    }
    button->EnableInClassList(GoldClass, paint.gold);
    button->EnableInClassList(PendingClass, pending);
    button->SetEnabled(paint.enabled);
    // Only a grid card gets the glow. The deadline is tested here too, so a repaint after it has
    // passed removes the class even if the success id has not been cleared yet.
    if (!previewButton && product.Card != nullptr) {
        product.Card->EnableInClassList(SuccessClass,
                                        !_successProductId.empty() && _successProductId == product.Id &&
                                            Time::UnscaledTime() < _successUntil);
    }
}

// With nothing selected the preview button is disabled and its price emptied, so the last
// product's offer does not linger.
void ShopPopup::ShowSelectionControls(const Product* product) {
    if (product == nullptr) {
        if (_previewAction != nullptr) {
            _previewAction->SetEnabled(false);
            _previewAction->RemoveFromClassList(PendingClass);
        }
        if (_previewPrice != nullptr) {
            _previewPrice->SetText("");
        }
        SetShown(_previewPriceIcon, false);
        return;
    }
    // UpdateProduct takes a mutable product because it may restyle the card. With previewButton
    // true it leaves the card alone, so the cast changes nothing in the product here.
    UpdateProduct(*const_cast<Product*>(product), _previewAction, _previewPrice, _previewPriceIcon, true);
}

// The whole grid and the preview are repainted together, because the busy flag feeds into every
// button.
void ShopPopup::PaintCosmeticButtons() {
    for (Product* product : _products) {
        UpdateProduct(*product, product->Action, product->Price, product->PriceIcon, false);
    }
    ShowSelectionControls(_selected);
}

// ---- acting ----

void ShopPopup::Act(Product* product) {
    // One action runs at a time: presses are dropped while another is busy, when signed out, or
    // when nothing is selected.
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (product == nullptr || _cosmeticBusy || user == nullptr) {
        return;
    }
    // The facts are taken again at the press, since the wallet, the ownership or the worn item may
    // have changed after the button was painted.
    const CardFacts facts = FactsOf(*product);
    if (!facts.card.owned) {
        if (facts.card.adSkin) {
            // An ad skin leaves for the review before the busy flag is set, so there is nothing to
            // undo when it closes.
            OpenCharacterReview(product->Animal, product->Id);
            return;
        }
        // A missing or negative price stops the purchase, while a price of zero goes through.
        if (!facts.card.price.has_value() || facts.card.price->amount < 0) {
            return;
        }
        std::string currency;
        int tab = 0;
        if (MissingCurrency(product, currency, tab) >= 1) {
            RefreshPurchaseHelp();  // shows what is missing; nothing is sent
            return;
        }
    }
    // A new attempt drops the old failure, so the help row cannot show it again once this action
    // ends.
    _failedProductId.clear();
    _failureMessage.clear();
    _busyProductId = product->Id;
    // The second argument is true only for an owned accessory that is being worn, the case where a
    // press takes it off. Skins are replaced by another skin, never taken off.
    _busyLabel = Rules::BusyVerb(facts.card.owned, facts.card.owned && facts.card.accessory && facts.card.equipped);
    // Set before the task starts, so a second press is refused at once. ActAsync clears it on its
    // way out.
    _cosmeticBusy = true;
    RefreshStoreState();
    // The task gets a handle and a copied id in place of pointers, because the popup may be
    // destroyed while the task waits.
    Handle<ShopPopup> self(this);
    const std::string id = product->Id;
    Platform::Async::DetachedTask::Start("ShopPopup.Act", [self, id] { return ActAsync(self, id); });
}

// Runs the pressed action in one of four ways: equip an owned skin, buy and equip a skin, toggle
// an owned accessory, or buy and equip an accessory. After each wait the popup is looked up again
// through the handle, since the raw pointer from before may be stale.
Task<void> ShopPopup::ActAsync(Handle<ShopPopup> self, std::string productId) {
    ShopPopup* shop = self.Get();
    if (shop == nullptr) {
        co_return;
    }
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    const auto cached = shop->_productCache.find(productId);
    if (user == nullptr || cached == shop->_productCache.end()) {
        // Nothing has been awaited yet, so shop is still valid. The busy flag has to be released
        // here too, or the store would accept no further presses.
        shop->_cosmeticBusy = false;
        shop->_busyProductId.clear();
        shop->RefreshStoreState();
        co_return;
    }
    // What the press was for, whatever the grid shows when the answers come.
    const bool isSkin = !cached->second->Skin.empty();
    const std::optional<AccessoryItem> accessory = cached->second->Accessory;
    const CardFacts facts = shop->FactsOf(*cached->second);
    // The uid and sign-in generation are noted before the first wait. An answer that arrives after
    // the account has changed is then kept off the new user's screen.
    const std::string uid = user->Uid();
    const std::uint64_t generation = user->SignInGeneration();
    const auto stillHere = [&self, &uid, generation] {
        return self.Get() != nullptr && UserData::IsStillSignedIn(uid, generation);
    };

    try {
        // finished means that failure already holds the exact message to show. Otherwise success
        // and bought choose the wording at the end.
        bool success = false;
        bool bought = false;
        bool finished = false;
        std::string failure;
        if (isSkin && facts.card.owned) {
            // Read before SetSkin, because afterwards the profile may already name the new skin.
            const std::string previous = WornSkin(*user);
            success = co_await user->SetSkin(productId);
            if (success) {
                AnalyticsEvents::TrackSkinEquipped(productId, previous);
            }
        } else if (isSkin) {
            bought = true;
            const PurchaseOutcome outcome = co_await user->BuySkin(productId);
            if (outcome != PurchaseOutcome::Success) {
                const bool funds = outcome == PurchaseOutcome::InsufficientFunds;
                AnalyticsEvents::TrackSkinPurchaseFailed(productId, funds ? "insufficient_currency" : "purchase_failed");
                failure = funds ? NotEnoughCurrency : PurchaseFailed;
                finished = true;
            } else {
                // The spend event goes out only once the purchase has succeeded, and it carries
                // the balance the profile holds at that point. Without a parsed price there is no
                // amount to report, so no event is sent.
                if (facts.card.price.has_value()) {
                    const bool gems = facts.card.price->currency == CurrencyPrice::Gems;
                    AnalyticsEvents::TrackSpendCurrency(gems ? "gem" : "coin", facts.card.price->amount, "skin",
                                                        productId, gems ? user->Gem() : user->Coin());
                }
                // The purchase is done but the store stays busy: only the label changes while the
                // second request equips the skin.
                if (ShopPopup* live = self.Get(); live != nullptr && stillHere()) {
                    live->_busyLabel = Rules::Equipping;
                    live->RefreshStoreState();
                }
                success = co_await user->EquipPurchasedSkin(productId);
                // The skin is already paid for, so this gets its own message, which points to
                // Equip rather than to buying again.
                if (!success) {
                    failure = PurchasedNotEquipped;
                    finished = true;
                }
            }
        } else if (accessory.has_value() && facts.card.owned) {
            // An empty target takes the accessory off. Pressing a worn hat sends an empty id for
            // its category, and pressing an owned one that is not worn sends its own id.
            const std::string target = facts.card.equipped ? std::string() : productId;
            success = co_await user->EquipAccessory(accessory->category, target);
        } else if (accessory.has_value()) {
            bought = true;
            success = co_await user->BuyOtherItem(productId);
            if (success) {
                if (ShopPopup* live = self.Get(); live != nullptr && stillHere()) {
                    live->_busyLabel = Rules::Equipping;
                    live->RefreshStoreState();
                }
                bool equipped = false;
                // An exception here must not reach the outer handler, which would report a failed
                // connection although the accessory has been bought. It is logged, equipped stays
                // false, and the message says the purchase went through.
                try {
                    equipped = co_await user->EquipAccessory(accessory->category, productId);
                } catch (const std::exception& error) {
                    Log::Warning(std::string("[ShopPopup] Equip after buy failed: ") + error.what());
                }
                if (!equipped) {
                    failure = PurchasedNotEquipped;
                    finished = true;
                }
            }
        }
        ShopPopup* live = self.Get();
        if (live != nullptr && stillHere()) {
            // Looked up again because the cache may have changed during the waits. If the product
            // is gone, the failure is recorded without an id.
            const auto product = live->_productCache.find(productId);
            const Product* card = product != live->_productCache.end() ? product->second.get() : nullptr;
            if (finished) {
                live->SetCosmeticFailure(card, failure);
            } else {
                // For example, a bought and equipped accessory has success and bought set and
                // shows "Purchased!", while taking one off has only success set and shows
                // "Equipment saved."
                live->SetStatus(Loc::Tr(success ? (bought ? Purchased : EquipmentSaved) : CouldNotComplete));
                if (success) {
                    // The preview follows the change only if the player still has this product
                    // selected; otherwise it would alter the try-on of another item.
                    if (!bought && accessory.has_value() && live->_selected != nullptr &&
                        live->_selected->Id == productId) {
                        live->ApplyEquippedAccessoryTryOn(accessory->category);
                    }
                    live->ShowCosmeticSuccess(productId);
                } else {
                    live->SetCosmeticFailure(card, CouldNotComplete);
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[ShopPopup] Cosmetic action failed: ") + error.what());
        if (ShopPopup* live = self.Get(); live != nullptr && stillHere()) {
            const auto product = live->_productCache.find(productId);
            live->SetCosmeticFailure(product != live->_productCache.end() ? product->second.get() : nullptr,
                                     ConnectionFailed);
        }
    }
    // The account is deliberately not checked here: even if the user has changed, the popup must
    // leave its busy state, or Act would ignore every later press.
    if (ShopPopup* live = self.Get()) {
        live->_cosmeticBusy = false;
        live->_busyProductId.clear();
        live->RefreshStoreState();
    }
}

// Copies what the profile now has equipped in this category into the preview. After taking an item
// off, the lookup finds nothing and the empty variant clears the slot. Any category other than
// hats is written to the glasses.
void ShopPopup::ApplyEquippedAccessoryTryOn(const std::string& category) {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    const GeneratedAccessoryCatalog::Item* item =
        user != nullptr ? GeneratedAccessoryCatalog::Find(user->EquippedAccessory(category)) : nullptr;
    const std::string variant = item != nullptr ? item->Variant() : std::string();
    if (category == GeneratedAccessoryCatalog::HatsCategory) {
        _tryHat = variant;
    } else {
        _tryGlasses = variant;
    }
    RenderTryOn();
}

// ---- purchase help ----

int ShopPopup::MissingCurrency(const Product* product, std::string& currency, int& tab) const {
    // The outputs are reset first, so a caller always gets an empty currency and the gems tab
    // along with a return of 0 for no product or no user.
    currency.clear();
    tab = ShopPopupRules::GemsTab;
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (product == nullptr || user == nullptr) {
        return 0;
    }
    const Rules::Shortfall shortfall = Rules::Missing(FactsOf(*product).card, user->Coin(), user->Gem());
    currency = shortfall.currency;
    tab = shortfall.tab;
    return shortfall.missing;
}

// Ties the failure to a product and to the current sign-in, so the help row shows it for that item
// and that user alone. The key is stored untranslated and translated again on each refresh.
void ShopPopup::SetCosmeticFailure(const Product* product, const std::string& messageKey) {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    _failedProductId = product != nullptr ? product->Id : std::string();
    _failureUid = user != nullptr ? user->Uid() : std::string();
    _failureGeneration = user != nullptr ? user->SignInGeneration() : 0;
    _failureMessage = messageKey;
    SetStatus(Loc::Tr(messageKey));
    RefreshPurchaseHelp();
}

void ShopPopup::RefreshPurchaseHelp() {
    if (_purchaseHelp == nullptr) {
        return;
    }
    // The spinner sits on the preview button, so it runs only when the busy product is the one
    // being previewed.
    const bool selectedBusy = _cosmeticBusy && _selected != nullptr && _busyProductId == _selected->Id;
    SetShown(_progressSpinner, selectedBusy);
    // The way back is offered only after a detour has begun, and only while one of the two
    // currency tabs is open.
    SetShown(_returnToItem, _fundingCategory.has_value() &&
                                (_currentTab == ShopPopupRules::GoldTab || _currentTab == ShopPopupRules::GemsTab));
    if (_restoreOutfit != nullptr) {
        _restoreOutfit->SetEnabled(UserData::CurrentUser() != nullptr);
    }
    std::string currency;
    int tab = 0;
    const int missing = MissingCurrency(_selected, currency, tab);
    // Selecting another item or signing in again hides the failure without erasing it.
    const bool failedHere = _selected != nullptr && !_failureMessage.empty() && _failedProductId == _selected->Id &&
                            UserData::IsStillSignedIn(_failureUid, _failureGeneration);
    const bool visible = _selected != nullptr && !_cosmeticBusy && (missing > 0 || failedHere);
    SetShown(_purchaseHelpRow, visible);
    if (!visible) {
        return;
    }
    Rules::Shortfall shortfall;
    shortfall.missing = missing;
    shortfall.currency = currency;
    // A shortfall takes precedence over an earlier failure: with 50 missing the row states the
    // need for 50, and the failure text appears only when missing is 0.
    _purchaseHelp->SetText(missing >= 1 ? Loc::Tr(Rules::NeedKey(currency), {missing}) : Loc::Tr(_failureMessage));
    if (_helpAction != nullptr) {
        _helpAction->SetText(Loc::Tr(Rules::HelpActionKey(shortfall)));
    }
}

// The help button has two jobs: with currency missing it starts the detour to the matching tab,
// and otherwise it retries the failed action.
void ShopPopup::HandlePurchaseHelp() {
    if (_cosmeticBusy || _selected == nullptr) {
        return;
    }
    std::string currency;
    int tab = 0;
    if (MissingCurrency(_selected, currency, tab) >= 1) {
        // The category and tab must be saved before SelectTab, since they describe the place the
        // player is about to leave.
        _fundingCategory = CategoryKey();
        _fundingTab = _currentTab;
        SelectTab(tab);
        return;
    }
    if (!_failureMessage.empty() && _failedProductId == _selected->Id &&
        UserData::IsStillSignedIn(_failureUid, _failureGeneration)) {
        // The retry goes through Act, so ownership, price and wallet are checked again before
        // anything is sent.
        Act(_selected);
    }
}

void ShopPopup::ReturnToItem() {
    if (!_fundingCategory.has_value()) {
        return;
    }
    // The saved filter is put back before SelectTab runs, so the tab opens on the category the
    // player came from.
    const std::string filter = Rules::FilterOf(*_fundingCategory);
    if (_fundingTab == ShopPopupRules::SkinsTab) {
        _animalFilter = filter;
    } else if (_fundingTab == ShopPopupRules::AccessoriesTab) {
        _accessoryFilter = filter;
    }
    // Copied out because the detour is cleared before switching. Anything refreshed during
    // SelectTab then already sees it as over.
    const int tab = _fundingTab;
    _fundingCategory.reset();
    _fundingTab = -1;
    SelectTab(tab);
}

void ShopPopup::BuildProgressSpinner() {
    if (_previewAction == nullptr) {
        return;
    }
    _progressSpinner = _previewAction->AddNew<Doc::Image>();
    _progressSpinner->SetName("ProgressSpinner");
    _progressSpinner->AddToClassList("store-spinner");
    // The spinner is a child of the button, and ignoring the pointer keeps it from catching
    // presses meant for the button.
    _progressSpinner->SetPickingMode(Doc::PickingMode::Ignore);
    SetShown(_progressSpinner, false);
}

// Expects _root and _previewAction to be set already. Without the preview button neither its click
// handler nor the spinner is made, and the other parts are checked for null because a template may
// lack them.
void ShopPopup::WirePurchaseHelp() {
    _purchaseHelpRow = _root->Q("PurchaseHelpRow");
    _purchaseHelp = _root->Q<Doc::Label>("PurchaseHelp");
    _helpAction = _root->Q<Doc::Button>("HelpAction");
    _returnToItem = _root->Q<Doc::Button>("ReturnToItem");
    Bind(_returnToItem, "Back to item");
    SetShown(_purchaseHelpRow, false);
    SetShown(_returnToItem, false);
    if (_helpAction != nullptr) {
        _helpAction->Clicked.Subscribe(OnLive([](ShopPopup& shop) { shop.HandlePurchaseHelp(); }));
    }
    if (_returnToItem != nullptr) {
        _returnToItem->Clicked.Subscribe(OnLive([](ShopPopup& shop) { shop.ReturnToItem(); }));
    }
    if (_previewAction != nullptr) {
        // The selection is read at the moment of the click, so this one subscription serves
        // whichever product is previewed then.
        _previewAction->Clicked.Subscribe(OnLive([](ShopPopup& shop) { shop.Act(shop._selected); }));
    }
    BuildProgressSpinner();
}

// ---- success ----

void ShopPopup::ShowCosmeticSuccess(const std::string& productId) {
    // The id and deadline are set before the refresh at the end, so that repaint already shows the
    // glow. Unscaled time keeps the deadline independent of the game's time scale.
    _successProductId = productId;
    _successUntil = Time::UnscaledTime() + Rules::SuccessSeconds;
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::ShopBuySuccess);
    }
    RefreshStoreState();
}

// Expects now on the same clock as Time::UnscaledTime. With a deadline of 12.5 and now at 12.0,
// 0.5 s remain and set the preview's scale.
void ShopPopup::AdvanceCosmeticSuccess(float now) {
    if (_successProductId.empty()) {
        return;
    }
    const float remaining = _successUntil - now;
    const bool onSelected = _selected != nullptr && _selected->Id == _successProductId;
    float scale = 1.0f;
    if (remaining <= 0.0f) {
        // Cleared before the refresh so the repaint drops the glow. Scale is still 1 on this pass,
        // which returns the preview to its normal size, and later calls leave at the top.
        _successProductId.clear();
        RefreshStoreState();
    } else if (onSelected) {
        // If the player has moved on to another item, the scale stays at 1 and that item's picture
        // does not pulse.
        scale = Rules::SuccessScale(remaining);
    }
    if (_previewImage != nullptr) {
        _previewImage->GetStyle().scale = {scale, scale};
        _previewImage->MarkStyleWritten("scale");
    }
}

// ---- skin review ----

void ShopPopup::OpenCharacterReview(const std::string& animalName, const std::string& skinId) {
    // The review is placed beside the store under the same parent. The store's own object serves
    // as host only if it has no parent.
    Platform::Engine::Transform* parent = GetTransform().Parent();
    Platform::UI::Canvas::RectTransform& host = Platform::UI::Canvas::RectTransform::Of(
        parent != nullptr ? parent->GetGameObject() : GetGameObject());
    Platform::Engine::GameObject* built = CharReviewPopup::Build(host);
    auto* review = built->GetComponent<CharReviewPopup>();
    review->DestroyWhenHidden = true;
    review->SetData(animalName);
    // The skin is chosen after SetData has named the animal. An empty id leaves the choice as
    // SetData made it.
    if (!skinId.empty()) {
        review->SetSkinSelection(skinId);
    }
    _characterReview = built;
    Handle<ShopPopup> self(this);
    // The handler holds a handle instead of this, because the store may be destroyed while the
    // review is still open.
    review->Closed.Subscribe([self] {
        if (ShopPopup* shop = self.Get()) {
            shop->OnCharReviewClosed();
        }
    });
    // The store is only hidden, not closed, so it keeps its selection and tab until
    // OnCharReviewClosed shows it again.
    HideTemporarily();
    UIManager::Instance().PushPopup(review, 0);
}

void ShopPopup::OnCharReviewClosed() {
    _characterReview = nullptr;
    Show();
    // The skin may have been earned during the review, so the cards are brought up to date as the
    // store returns.
    RefreshStoreState();
}

Platform::Engine::GameObject* ShopPopup::CharacterReview() const { return _characterReview.Get(); }

}  // namespace HN::UI::Screens
