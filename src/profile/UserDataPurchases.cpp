// Purchases and equipment with in-game currency. The device checks the price
// and the cached wallet only to refuse early; the backend decides, and its
// reported balance replaces the wallet.

#include <algorithm>
#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CurrencyPrice.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/engine/Log.h"
#include "profile/ProfileToast.h"
#include "profile/UserData.h"
#include "save/LevelWireIndex.h"

namespace Hobnook::Save {

using Backend::LambdaAPI;
using Backend::ServerResponse;
using Config::CurrencyPrice;
using Config::GeneratedAccessoryCatalog;
using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

constexpr float FundsToastSeconds = 3.0f;
constexpr const char* NotEnoughGems = "Not enough gems to buy this item.";
constexpr const char* NotEnoughCoins = "Not enough coins to buy this item.";

// A missing text and an empty one both count as blank, because all_of over an empty range is true;
// so does one made only of spaces. The unsigned char parameter keeps isspace defined for bytes
// above 127, which would be negative where char is signed.
bool IsBlank(const std::optional<std::string>& text) {
    return !text ||
           std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// substr clamps the length, so a text shorter than the prefix compares unequal instead of reading
// past its end: "Go" does not start with "Gold". Case matters.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// The prefix alone decides, and BuyOtherItem relies on it to skip the inventory, so an item that
// must be owned cannot have an id beginning with "Gold" or "Gem".
bool UserData::IsCurrencyPackItemId(std::string_view itemId) {
    return StartsWith(itemId, "Gold") || StartsWith(itemId, "Gem");
}

// Whatever is not the hats category answers with the glasses, an unknown category included. An
// empty result means nothing is worn there.
std::string UserData::EquippedAccessory(std::string_view category) const {
    return category == GeneratedAccessoryCatalog::HatsCategory ? _equippedHat : _equippedGlasses;
}

// A reply without data leaves the wallet as it was, and the purchase that called this still counts
// as a success.
void UserData::ApplyRemainingWallet(const ServerResponse& reply) {
    const Backend::Json* data = reply.GetData();
    if (data == nullptr) {
        return;
    }
    Backend::WalletReconciler::TryApplySnapshot(data, this, false);
}

// Callers read the generation before they send and pass it here once the reply is in, before they
// touch any field.
bool UserData::AppliesToTheSignInThatAsked(const std::string& context, std::uint64_t askedIn) const {
    if (IsStillSignedIn(askedIn)) {
        return true;
    }
    // The player who bought signed out (or another signed in) while the reply was on its way:
    // the server has the purchase, and the next sign-in reads it from there.
    Log::Info("[UserData] " + context + ": the reply came after its sign-in ended; nothing applied");
    return false;
}

// Shared path of BuySkin and BuyOtherItem. Every refusal before the server call leaves the profile
// unchanged, and the price is never subtracted here: it only serves the early check. With 49 gems
// and a gem price of 50 the result is InsufficientFunds and nothing is sent; with exactly 50 the
// request goes out.
Task<PurchaseOutcome> UserData::BuyWithFundsCheck(std::string context, std::string price,
                                                  ServerCall serverCall, bool addToInventory,
                                                  std::string inventoryId) {
    // The coroutine frame holds this pointer across the wait, so the members used after the reply
    // still exist. lock() gives null instead of throwing when no shared_ptr owns the instance, and
    // then nothing extends its life.
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    // The callables built by BuySkin and BuyOtherItem dereference the instance without a test of
    // their own, so this has to come before serverCall().
    if (LambdaAPI::Instance() == nullptr) {
        Log::Error("[UserData] " + context + ": LambdaAPI.Instance is null");
        co_return PurchaseOutcome::Failed;
    }
    // A blank price never reaches the parser. BuyOtherItem passes an empty text for an item
    // without a price, which ends in the refusal below.
    const std::optional<Config::ParsedPrice> parsed =
        IsBlank(price) ? std::nullopt : CurrencyPrice::TryParse(price);
    if (!parsed) {
        Log::Error("[UserData] " + context + ": fail-closed missing/unparseable price for " + inventoryId);
        co_return PurchaseOutcome::Failed;
    }
    // The price text reads negative amounts too; no wallet can be short of
    // one, so the funds check below would wave it through to the server.
    if (parsed->amount < 0) {
        Log::Error("[UserData] " + context + ": fail-closed negative price for " + inventoryId);
        co_return PurchaseOutcome::Failed;
    }
    if (parsed->currency == CurrencyPrice::Gems && _gem < parsed->amount) {
        ProfileToast::Show(NotEnoughGems, FundsToastSeconds);
        co_return PurchaseOutcome::InsufficientFunds;
    }
    if (parsed->currency == CurrencyPrice::Coins && _coin < parsed->amount) {
        ProfileToast::Show(NotEnoughCoins, FundsToastSeconds);
        co_return PurchaseOutcome::InsufficientFunds;
    }
    // Has to be read before the wait: if this profile is made current again meanwhile, the field
    // holds a newer number, and comparing that would let the old reply through.
    const std::uint64_t askedIn = _signInGeneration;
    const ServerResponse reply = co_await serverCall();
    if (reply.IsError()) {
        Log::Error("[UserData] Failed to buy (" + context + "): " + reply.ErrorMessage());
        co_return PurchaseOutcome::Failed;
    }
    // Failed here means that nothing was applied on this device, not that the server refused the
    // purchase.
    if (!AppliesToTheSignInThatAsked(context, askedIn)) {
        co_return PurchaseOutcome::Failed;
    }
    ApplyRemainingWallet(reply);
    // False for currency packs, whose effect is on the wallet alone. The item is added before the
    // save so that the snapshot can include it.
    if (addToInventory) {
        AddToInventory(inventoryId);
        SaveInventorySnapshot();
    }
    co_return PurchaseOutcome::Success;
}

// Passes the full outcome on, so a caller can tell a lack of funds from a failure, which
// BuyOtherItem's bool cannot show.
Task<PurchaseOutcome> UserData::BuySkin(std::string fullSkinId) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    if (fullSkinId.find('.') == std::string::npos) {
        Log::Error("[UserData] buy_skin - Invalid skin_id format (missing dot): " + fullSkinId);
        co_return PurchaseOutcome::Failed;
    }
    const std::optional<std::string> price = LookUpSkinPrice(fullSkinId);
    // Also guards the *price below, which needs a value to be present.
    if (IsBlank(price)) {
        Log::Error("[UserData] BuySkin fail-closed: missing price for " + fullSkinId);
        co_return PurchaseOutcome::Failed;
    }
    // The id is captured by copy, so the callable stays valid wherever BuyWithFundsCheck keeps it.
    const ServerCall call = [fullSkinId] { return LambdaAPI::Instance()->BuySkin(fullSkinId); };
    const PurchaseOutcome outcome = co_await BuyWithFundsCheck("BuySkin", *price, call, true, fullSkinId);
    co_return outcome;
}

Task<bool> UserData::BuyOtherItem(std::string itemId) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    if (itemId.empty()) {
        co_return false;
    }
    // The catalog decides where the price comes from: an id it knows is priced there, and any
    // other id goes to the installed shop lookup.
    const GeneratedAccessoryCatalog::Item* accessory = GeneratedAccessoryCatalog::Find(itemId);
    const std::optional<std::string> price =
        accessory != nullptr ? GeneratedAccessoryCatalog::Price(itemId) : LookUpShopItemPrice(itemId);
    // Other ids without a price, such as a "Gem" pack, pass this test but are refused in
    // BuyWithFundsCheck, because value_or turns the missing price into an empty text.
    if ((StartsWith(itemId, "Gold") || accessory != nullptr) && IsBlank(price)) {
        Log::Error("[UserData] BuyOtherItem fail-closed: missing price for " + itemId);
        co_return false;
    }
    const ServerCall call = [itemId] { return LambdaAPI::Instance()->BuyOtherItem(itemId); };
    const PurchaseOutcome outcome = co_await BuyWithFundsCheck("BuyOtherItem", price.value_or(""), call,
                                                               !IsCurrencyPackItemId(itemId), itemId);
    // A lack of funds gives false as well; the player has already seen the toast for it.
    co_return outcome == PurchaseOutcome::Success;
}

// No price or wallet is checked on the device here, so a lack of funds comes back only as an error
// reply.
Task<bool> UserData::BuyLevel(int level) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error("[UserData] BuyLevel: LambdaAPI.Instance is null");
        co_return false;
    }
    if (level < 1) {
        Log::Error("[UserData] BuyLevel: invalid level " + std::to_string(level));
        co_return false;
    }
    const std::uint64_t askedIn = _signInGeneration;
    // Only the request carries the wire form of the level. The local ownership update below uses
    // the number the caller gave.
    const ServerResponse reply = co_await api->BuyLevel(LevelWireIndex::ToWire(level));
    if (reply.IsError()) {
        Log::Error("[UserData] Failed to buy level: " + reply.ErrorMessage());
        co_return false;
    }
    if (!AppliesToTheSignInThatAsked("BuyLevel", askedIn)) {
        co_return false;
    }
    ApplyRemainingWallet(reply);
    EnsureLevelOwnedLocally(level, 0);
    Log::Info("[UserData] Successfully purchased level " + std::to_string(level));
    co_return true;
}

Task<bool> UserData::BuyBeginnerBundle(std::optional<std::vector<int>> levels) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error("[UserData] BuyBeginnerBundle: LambdaAPI.Instance is null");
        co_return false;
    }
    // An empty list is not a missing one: it passes, and the request is sent with no levels.
    if (!levels) {
        Log::Error("[UserData] BuyBeginnerBundle: levels null");
        co_return false;
    }
    const std::vector<int> bought = *levels;
    const std::uint64_t askedIn = _signInGeneration;
    const ServerResponse reply = co_await api->BuyBeginnerBundle(LevelWireIndex::ToWireMany(bought));
    if (reply.IsError()) {
        Log::Error("[UserData] Failed to buy beginner bundle: " + reply.ErrorMessage());
        co_return false;
    }
    if (!AppliesToTheSignInThatAsked("BuyBeginnerBundle", askedIn)) {
        co_return false;
    }
    ApplyRemainingWallet(reply);
    for (const int level : bought) {
        EnsureLevelOwnedLocally(level, 0);
    }
    co_return true;
}

// Ownership is not checked here; EquipPurchasedSkin does that first. The skin field and the bridge
// change only after the server accepts, so a failure keeps the previous skin in both.
Task<bool> UserData::SetSkin(std::string fullSkinId) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    if (!IsCurrent()) {
        co_return false;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error("[UserData] SetSkin: LambdaAPI.Instance is null");
        co_return false;
    }
    const std::uint64_t askedIn = _signInGeneration;
    const ServerResponse reply = co_await api->SetSkin(fullSkinId);
    if (reply.IsError()) {
        Log::Error("[UserData] Failed to set skin: " + reply.ErrorMessage());
        co_return false;
    }
    if (!AppliesToTheSignInThatAsked("SetSkin", askedIn)) {
        co_return false;
    }
    _skin = fullSkinId;
    WriteSkinBridge(fullSkinId);
    co_return true;
}

Task<bool> UserData::EquipPurchasedSkin(std::string fullSkinId) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    if (!IsCurrent() || !IsHavingThisItem(fullSkinId)) {
        co_return false;
    }
    bool equipped = false;
    // An exception from the awaited call is rethrown at co_await; caught here, it becomes a plain
    // false for the caller.
    try {
        equipped = co_await SetSkin(fullSkinId);
    } catch (...) {
        equipped = false;
    }
    co_return equipped;
}

Task<bool> UserData::EquipAccessory(std::string category, std::string accessoryId) {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    const bool isHats = category == GeneratedAccessoryCatalog::HatsCategory;
    // Only the two known categories get past this, which is why the else branch after the reply
    // can only mean glasses.
    if (!IsCurrent() || (!isHats && category != GeneratedAccessoryCatalog::GlassesCategory)) {
        co_return false;
    }
    // An empty id skips the catalog and ownership checks, since taking an accessory off needs
    // neither. Otherwise the item must belong to the category asked for: a hat's id sent with the
    // glasses category is refused.
    if (!accessoryId.empty()) {
        const GeneratedAccessoryCatalog::Item* item = GeneratedAccessoryCatalog::Find(accessoryId);
        if (item == nullptr || item->category != category || !IsHavingThisItem(accessoryId)) {
            co_return false;
        }
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        co_return false;
    }
    const std::uint64_t askedIn = _signInGeneration;
    const ServerResponse reply = co_await api->SetAccessory(category, accessoryId);
    // The error test comes first, so a failed reply is not also logged as one that came too late.
    if (reply.IsError() || !AppliesToTheSignInThatAsked("EquipAccessory", askedIn)) {
        co_return false;
    }
    if (isHats) {
        _equippedHat = accessoryId;
    } else {
        _equippedGlasses = accessoryId;
    }
    // Has to follow the assignment above: neither call is given the new id.
    MirrorAccessories();
    SaveInventorySnapshot();
    co_return true;
}

}  // namespace Hobnook::Save
