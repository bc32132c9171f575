#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IBackendAccount.h"
#include "backend/LambdaJson.h"
#include "platform/async/Task.h"
#include "profile/PurchaseOutcome.h"
#include "save/IWalletMoneySource.h"

namespace Hobnook::Backend {
class LambdaAPI;
class ServerResponse;
}  // namespace Hobnook::Backend

namespace Hobnook::Save {

// The device's copy of the signed-in player: identity, profile flags, the
// wallet, owned items and equipped accessories, achievements and cards, and
// owned levels. The backend stays authoritative: the inventory, achievements
// and levels are fetched from it, purchases are its decision, and the wallet
// is only ever set from what it reports, never decremented here.
//
// One instance is current at a time (CurrentUser). Make instances with
// std::make_shared: an operation in flight keeps its instance alive, and a
// reply that arrives after the instance stopped being current is dropped.
// Main thread only, except MoneyUpdated subscriptions.
class UserData : public IWalletMoneySource,
                 public Backend::IBackendAccount,
                 public std::enable_shared_from_this<UserData> {
public:
    static constexpr const char* DefaultCharacterId = "duck.default";
    static constexpr const char* SkinPrefsKey = "UserData.skin";
    static constexpr const char* InventoryCachePrefix = "UserData.inventory.v1.";
    static constexpr double InventoryRetrySeconds = 10.0;

    // A price text ("amount:currency") for an item id, none when it has none.
    using PriceLookup = std::function<std::optional<std::string>(const std::string& itemId)>;
    using ServerCall = std::function<Platform::Async::Task<Backend::ServerResponse>()>;
    using RealtimeClock = std::function<double()>;

    UserData();
    UserData(std::string uid, std::string username, std::string gender);
    ~UserData() override;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // ---- statics ----
    static std::shared_ptr<UserData> CurrentUser();
    // Also mirrors the equipped accessories into the accessory bridge (two
    // empty ids for none) and points the backend's current account here.
    static void SetCurrentUser(std::shared_ptr<UserData> user);
    static void SetSkinPriceLookup(PriceLookup lookup);
    static void SetShopItemPriceLookup(PriceLookup lookup);
    // The installed pack price lookup's answer; none without a lookup.
    static std::optional<std::string> LookUpShopItemPrice(const std::string& itemId);
    // Empty or none deletes "UserData.skin"; then the store is saved.
    static void WriteSkinBridge(const std::optional<std::string>& fullSkinId);
    // The current user's uid, else the saved one; empty when neither is set.
    static std::string GetCurrentUid();
    // The given account is still signed in with the same sign-in: a reply that
    // waited checks the uid and the current profile's SignInGeneration() it saw
    // at its press, so it never lands on a later sign-in, even one of the same
    // account.
    static bool IsStillSignedIn(const std::string& uid, std::uint64_t generation);
    // Real seconds since start-up, for the inventory retry; tests drive it.
    static void SetRealtimeClock(RealtimeClock clock);
    // No current user, no price hooks, the engine's clock.
    static void ResetStatics();

    // ---- plain properties ----
    std::string Uid() const override { return _uid; }
    // Given each time the profile is made the current one; 0 before.
    std::uint64_t SignInGeneration() const override { return _signInGeneration; }
    void SetUid(std::string uid) { _uid = std::move(uid); }
    const std::string& Username() const { return _username; }
    void SetUsername(std::string username) { _username = std::move(username); }
    const std::string& Gender() const { return _gender; }
    void SetGender(std::string gender) { _gender = std::move(gender); }
    bool HasPassword() const { return _hasPassword; }
    void SetHasPassword(bool value) { _hasPassword = value; }
    bool IsPassTutorial() const { return _isPassTutorial; }
    void SetIsPassTutorial(bool value) { _isPassTutorial = value; }
    int Coin() const override { return _coin; }
    // While a profile is built; no revision, no event.
    void SetCoin(int coin) { _coin = coin; }
    int Gem() const override { return _gem; }
    void SetGem(int gem) { _gem = gem; }
    std::int64_t WalletRevision() const override { return _walletRevision; }
    int InventoryRevision() const { return _inventoryRevision; }
    const std::string& Skin() const { return _skin; }
    void SetSkinId(std::string skin) { _skin = std::move(skin); }
    const std::string& EquippedHat() const { return _equippedHat; }
    void SetEquippedHat(std::string hat) { _equippedHat = std::move(hat); }
    const std::string& EquippedGlasses() const { return _equippedGlasses; }
    void SetEquippedGlasses(std::string glasses) { _equippedGlasses = std::move(glasses); }
    // The inventory as the login reply gave it, before any snapshot.
    void SetInventory(std::vector<std::string> inventory) { _inventory = std::move(inventory); }
    const std::vector<std::string>& Inventory() const { return _inventory; }
    const std::vector<std::string>& UnlockedAchievements() const { return _unlockedAchievements; }
    const std::vector<std::string>& UnlockedKelvoCards() const { return _unlockedKelvoCards; }
    const std::map<std::string, float>& AchievementStats() const { return _achievementStats; }
    const std::set<int>& OwnedLevels() const { return _ownedLevels; }
    bool IsInventoryRefreshPending() const { return _inventoryNeedsRefresh; }
    // When set, the inventory fetch awaits it instead of sending getInventory.
    void SetInventoryRequest(ServerCall request) { _inventoryRequest = std::move(request); }

    // Whether this profile's sign-in (uid and generation) is the current one.
    bool IsCurrent() const;
    std::string InventoryCacheKey() const { return InventoryCachePrefix + _uid; }
    bool IsHavingThisItem(const std::string& itemId) const;

    // ---- wallet ----
    void ApplyWalletGrant(std::optional<int> coin, std::optional<int> gem) override;
    // Only "amount:currency" with a positive 32-bit amount and "c" or "g".
    bool AddRewardFromString(const std::string& reward);
    int SubscribeMoneyUpdated(MoneyUpdatedHandler handler) override;
    void UnsubscribeMoneyUpdated(int subscriptionId) override;

    // ---- inventory ----
    void ApplyAdSkinGrant(const std::string& fullSkinId);
    void RestoreInventorySnapshot();
    void SaveInventorySnapshot();
    // A wrong-typed element rejects the whole snapshot; false and nothing changed.
    bool ApplyInventorySnapshot(const Backend::Json* data);
    // One fetch in flight at a time; later callers share its result.
    Platform::Async::Task<bool> FetchInventory();
    // Every frame: fetches while a refresh is pending and its time has come.
    void RetryInventoryIfNeeded();

    // ---- achievements ----
    Platform::Async::Task<bool> FetchAchievements();
    void ApplyAchievementsPayload(const Backend::Json* data);
    bool HasUnlockedAchievement(const std::string& id) const;
    bool HasUnlockedCard(const std::string& id) const;
    float GetAchievementStat(const std::string& key) const;
    int GetUnlockedAchievementCount() const { return static_cast<int>(_unlockedAchievements.size()); }

    // ---- levels ----
    // False (and nothing changed) without a readable "levels" array; false
    // after applying the readable elements when some were skipped.
    Platform::Async::Task<bool> FetchUserLevels();
    bool IsLevelOwned(int level) const { return _ownedLevels.count(level) != 0; }
    void EnsureLevelOwnedLocally(int level, int stars) override;
    void RecordLevelStars(int level, int stars);
    int GetStarsForLevel(int level) const;

    // ---- purchases and equipment ----
    Platform::Async::Task<PurchaseOutcome> BuySkin(std::string fullSkinId);
    // Accessories and currency packs; true only for Success.
    Platform::Async::Task<bool> BuyOtherItem(std::string itemId);
    Platform::Async::Task<bool> BuyLevel(int level);
    // None stands for a missing level list.
    Platform::Async::Task<bool> BuyBeginnerBundle(std::optional<std::vector<int>> levels);
    Platform::Async::Task<bool> SetSkin(std::string fullSkinId);
    Platform::Async::Task<bool> EquipPurchasedSkin(std::string fullSkinId);
    // An empty id takes the category's accessory off.
    Platform::Async::Task<bool> EquipAccessory(std::string category, std::string accessoryId);
    // "Gold..." or "Gem...": only the wallet changes, never the inventory.
    static bool IsCurrencyPackItemId(std::string_view itemId);
    std::string EquippedAccessory(std::string_view category) const;

    // The installed skin price lookup's answer; none without a lookup.
    static std::optional<std::string> LookUpSkinPrice(const std::string& fullSkinId);

private:

    // Whether the sign-in a request was made under is still the current one.
    bool IsStillSignedIn(std::uint64_t signInGeneration) const;
    Platform::Async::Task<bool> FetchInventoryCore();
    Platform::Async::Task<PurchaseOutcome> BuyWithFundsCheck(std::string context, std::string price,
                                                             ServerCall serverCall, bool addToInventory,
                                                             std::string inventoryId);
    // A purchase's reply applies only while the sign-in it was sent under lasts; logs when not.
    bool AppliesToTheSignInThatAsked(const std::string& context, std::uint64_t askedIn) const;
    void ApplyRemainingWallet(const Backend::ServerResponse& reply);
    void AddToInventory(const std::string& itemId);
    void RaiseMoneyUpdated() const;
    void MirrorAccessories() const;

    Platform::Async::Task<bool> _inventoryFetch;
    bool _inventoryNeedsRefresh = false;
    double _nextInventoryRetry = 0.0;
    int _inventoryRevision = 0;
    ServerCall _inventoryRequest;
    std::string _uid;
    std::uint64_t _signInGeneration = 0;
    std::string _username;
    std::string _gender;
    bool _hasPassword = false;
    bool _isPassTutorial = false;
    int _coin = 0;
    int _gem = 0;
    std::int64_t _walletRevision = 0;
    std::vector<std::string> _inventory;
    std::string _skin = DefaultCharacterId;
    std::vector<std::string> _unlockedAchievements;
    std::vector<std::string> _unlockedKelvoCards;
    std::map<std::string, float> _achievementStats;
    std::set<int> _ownedLevels;
    std::string _equippedHat;
    std::string _equippedGlasses;

    mutable std::mutex _moneyHandlersGate;
    std::vector<std::pair<int, MoneyUpdatedHandler>> _moneyHandlers;
    int _lastMoneyHandlerId = 0;
};

}  // namespace Hobnook::Save
