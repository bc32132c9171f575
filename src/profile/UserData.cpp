/*
 * Keeps the signed-in player's wallet, inventory, achievements and levels, and decides which
 * server replies may still change them. SetCurrentUser stamps each new sign-in with a generation;
 * the fetches note it before they wait and drop a reply whose sign-in has ended. Inventory also
 * has a revision, so a local change made during a fetch wins over the older reply, and a cached
 * copy in the preferences serves until a fetch succeeds. Wallet changes are announced to
 * subscribers, while stars go to a store shared by the whole device.
 */
#include "profile/UserData.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/ServerResponse.h"
#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "save/CollectionDisplayPolicy.h"
#include "save/InvariantInteger.h"
#include "save/LevelProgressStore.h"
#include "save/LevelWireIndex.h"
#include "save/ProfileBridge.h"
#include "save/SaveData.h"

namespace Hobnook::Save {

using Backend::Json;
using Backend::LambdaAPI;
using Backend::ServerResponse;
using Platform::Async::Task;
using Platform::Engine::Log;
using Platform::Engine::Preferences;

namespace {

constexpr const char* InventoryKey = "inventory";
constexpr const char* EquippedHatsKey = "equipped_hats";
constexpr const char* EquippedGlassesKey = "equipped_glasses";

struct Statics {
    std::shared_ptr<UserData> current;
    UserData::PriceLookup skinPrice;
    UserData::PriceLookup shopItemPrice;
    UserData::RealtimeClock clock;
    // Never reset, so no two sign-ins of the process share a generation.
    std::uint64_t lastSignInGeneration = 0;
};

Statics& Static() {
    static Statics statics;
    return statics;
}

// An installed clock replaces the engine's time, so the retry delay can be driven without waiting.
double RealtimeNow() {
    const UserData::RealtimeClock& clock = Static().clock;
    return clock ? clock() : Platform::Engine::Time::RealtimeSinceStartup();
}

// Yields the implementation's name for the exception type and leaves out its message, so the
// warnings built from it carry no error text.
std::string TypeName(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return typeid(thrown).name();
    } catch (...) {
        return "unknown";
    }
}

// The save uses a sentinel text for an unset id, so a test for an empty string alone would accept
// a signed-out device.
bool IsUsableUid(const std::string& uid) {
    return !uid.empty() && uid != ProfileBridge::UnsetSentinel;
}

// Absent or JSON null give empty; another kind is refused.
std::optional<std::string> OptionalText(const Json& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end() || found->is_null()) {
        return std::string();
    }
    if (!found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// Elements that are not strings are kept as their JSON text, so the number 7 becomes "7". A value
// that is no array gives an empty list.
std::vector<std::string> ElementTexts(const Json& value) {
    std::vector<std::string> texts;
    if (!value.is_array()) {
        return texts;
    }
    for (const Json& element : value) {
        texts.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    }
    return texts;
}

// A number as itself, a boolean as 1 or 0, a decimal text (sign, point and
// exponent allowed) as its value; everything else 0.
float StatValue(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0f : 0.0f;
    }
    if (value.is_number()) {
        return value.get<float>();
    }
    if (!value.is_string()) {
        return 0.0f;
    }
    std::string_view text = InvariantInteger::Trim(value.get_ref<const std::string&>());
    // std::from_chars does not accept a leading plus, so it is removed first: "+1.5e2" is read as
    // "1.5e2" and gives 150.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up: "12abc" stops after 12 and therefore gives 0, not 12.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0.0f;
    }
    return static_cast<float>(parsed);
}

}  // namespace

std::optional<std::string> UserData::LookUpSkinPrice(const std::string& fullSkinId) {
    const UserData::PriceLookup& lookup = Static().skinPrice;
    return lookup ? lookup(fullSkinId) : std::nullopt;
}

std::optional<std::string> UserData::LookUpShopItemPrice(const std::string& itemId) {
    const UserData::PriceLookup& lookup = Static().shopItemPrice;
    return lookup ? lookup(itemId) : std::nullopt;
}

UserData::UserData() = default;

UserData::UserData(std::string uid, std::string username, std::string gender)
    : _uid(std::move(uid)), _username(std::move(username)), _gender(std::move(gender)) {}

UserData::~UserData() = default;

// ---- statics ----

std::shared_ptr<UserData> UserData::CurrentUser() {
    return Static().current;
}

void UserData::SetCurrentUser(std::shared_ptr<UserData> user) {
    // Setting the same object again keeps its generation, so its running fetches stay valid. A
    // different object, even one that was current earlier, gets a new number. Counting starts at
    // 1, since 0 stands for a user who was never signed in.
    if (user && user != Static().current) {
        user->_signInGeneration = ++Static().lastSignInGeneration;
    }
    Static().current = std::move(user);
    const std::shared_ptr<UserData>& current = Static().current;
    if (current) {
        // The bridge is rewritten on each change of user, so the previous player's hat and glasses
        // do not stay on.
        current->MirrorAccessories();
    } else {
        Config::AccessorySelectionBridge::Set("", "");
    }
    // The installed function looks up the current user each time it is called, so it follows later
    // sign-ins. It returns a bare pointer that owns nothing, and null after a sign-out.
    Backend::CurrentBackendAccount::Install(
        []() -> Backend::IBackendAccount* { return Static().current.get(); });
}

void UserData::SetSkinPriceLookup(PriceLookup lookup) {
    Static().skinPrice = std::move(lookup);
}

void UserData::SetShopItemPriceLookup(PriceLookup lookup) {
    Static().shopItemPrice = std::move(lookup);
}

void UserData::WriteSkinBridge(const std::optional<std::string>& fullSkinId) {
    Platform::Engine::IPreferenceStore& store = Preferences::Store();
    // No value and an empty value both remove the key, so a reader finds either a real skin id or
    // nothing.
    if (!fullSkinId || fullSkinId->empty()) {
        store.DeleteKey(SkinPrefsKey);
    } else {
        store.SetString(SkinPrefsKey, *fullSkinId);
    }
    store.Save();
}

std::string UserData::GetCurrentUid() {
    // The signed-in user's id goes first; the saved one stands in when there is no user or the id
    // is unusable. An empty result means neither is known.
    const std::shared_ptr<UserData> current = CurrentUser();
    if (current && IsUsableUid(current->_uid)) {
        return current->_uid;
    }
    const std::string saved = SaveData::GetUserId();
    return IsUsableUid(saved) ? saved : std::string();
}

bool UserData::IsStillSignedIn(const std::string& uid, std::uint64_t generation) {
    // The id alone is not enough: if u1 signs in as generation 1, signs out and returns as
    // generation 2, work begun under generation 1 must be refused although the id matches.
    const std::shared_ptr<UserData>& current = Static().current;
    return current != nullptr && !uid.empty() && current->_uid == uid && generation != 0 &&
           current->_signInGeneration == generation;
}

void UserData::SetRealtimeClock(RealtimeClock clock) {
    Static().clock = std::move(clock);
}

void UserData::ResetStatics() {
    // Goes through SetCurrentUser so that the accessory bridge is emptied too.
    SetCurrentUser(nullptr);
    Static().skinPrice = nullptr;
    Static().shopItemPrice = nullptr;
    Static().clock = nullptr;
}

bool UserData::IsCurrent() const {
    // Compares generation and id instead of addresses; a user who was never made current has
    // generation 0 and always fails here.
    const std::shared_ptr<UserData>& current = Static().current;
    return current && _signInGeneration != 0 && current->_signInGeneration == _signInGeneration &&
           current->_uid == _uid;
}

bool UserData::IsStillSignedIn(std::uint64_t signInGeneration) const {
    // The first test catches this same object having been signed out and in again since the caller
    // noted the generation.
    return _signInGeneration == signInGeneration && IsCurrent();
}

bool UserData::IsHavingThisItem(const std::string& itemId) const {
    // The default character counts as owned without being listed in the inventory.
    if (itemId == DefaultCharacterId) {
        return true;
    }
    return std::find(_inventory.begin(), _inventory.end(), itemId) != _inventory.end();
}

void UserData::MirrorAccessories() const {
    Config::AccessorySelectionBridge::Set(_equippedHat, _equippedGlasses);
}

// ---- wallet ----

void UserData::ApplyWalletGrant(std::optional<int> coin, std::optional<int> gem) {
    // The values are new balances that replace the old ones, not amounts to add. A missing one
    // leaves its balance alone.
    if (coin) {
        _coin = *coin;
    }
    if (gem) {
        _gem = *gem;
    }
    // Rises and notifies even when both values are missing or equal to the old ones.
    ++_walletRevision;
    RaiseMoneyUpdated();
}

bool UserData::AddRewardFromString(const std::string& reward) {
    if (reward.empty()) {
        Log::Error("[UserData] add_reward_from_string - Empty reward string");
        return false;
    }
    const std::size_t colon = reward.find(':');
    // Exactly one colon is allowed: "50:c" splits into "50" and "c", while "50" and "5:0:c" are
    // refused.
    if (colon == std::string::npos || reward.find(':', colon + 1) != std::string::npos) {
        Log::Error("[UserData] add_reward_from_string - Invalid format: " + reward +
                   ". Expected 'amount:currency'");
        return false;
    }
    const std::string amountText = reward.substr(0, colon);
    const std::string currency = reward.substr(colon + 1);
    const std::optional<int> amount = InvariantInteger::TryParse(amountText);
    // Zero and negative amounts are refused, so a reward cannot lower a balance.
    if (!amount || *amount <= 0) {
        Log::Error("[UserData] add_reward_from_string - Invalid amount: " + amountText);
        return false;
    }
    // Nothing has changed up to this point, and an unknown currency returns before the revision
    // rises. With "50:c" the coins grow by 50 and the gems stay.
    if (currency == "c") {
        _coin += *amount;
    } else if (currency == "g") {
        _gem += *amount;
    } else {
        Log::Error("[UserData] add_reward_from_string - Unknown currency type: " + currency +
                   ". Use 'c' or 'g'");
        return false;
    }
    ++_walletRevision;
    RaiseMoneyUpdated();
    return true;
}

int UserData::SubscribeMoneyUpdated(MoneyUpdatedHandler handler) {
    std::lock_guard lock(_moneyHandlersGate);
    // Numbers are handed out in rising order and not reused after an unsubscribe, so an old id
    // does not remove a later handler.
    const int id = ++_lastMoneyHandlerId;
    _moneyHandlers.emplace_back(id, std::move(handler));
    return id;
}

void UserData::UnsubscribeMoneyUpdated(int subscriptionId) {
    std::lock_guard lock(_moneyHandlersGate);
    std::erase_if(_moneyHandlers,
                  [subscriptionId](const auto& entry) { return entry.first == subscriptionId; });
}

void UserData::RaiseMoneyUpdated() const {
    std::vector<std::pair<int, MoneyUpdatedHandler>> handlers;
    {
        std::lock_guard lock(_moneyHandlersGate);
        // The handlers are called from a copy with the lock released, so they may subscribe or
        // unsubscribe themselves. One removed during the round is still called in that round.
        handlers = _moneyHandlers;
    }
    for (const auto& [id, handler] : handlers) {
        // Each handler has its own catch, so a failing one does not keep the rest from hearing of
        // the change.
        try {
            handler(_coin, _gem);
        } catch (const std::exception& error) {
            Log::Error(std::string("[UserData] MoneyUpdated handler failed: ") + error.what());
        } catch (...) {
            Log::Error("[UserData] MoneyUpdated handler failed");
        }
    }
}

// ---- inventory ----

void UserData::AddToInventory(const std::string& itemId) {
    // Keeps the list free of duplicates and in the order the items were gained.
    if (std::find(_inventory.begin(), _inventory.end(), itemId) == _inventory.end()) {
        _inventory.push_back(itemId);
    }
}

void UserData::ApplyAdSkinGrant(const std::string& fullSkinId) {
    if (fullSkinId.empty()) {
        return;
    }
    // The item is added before the snapshot is saved, so the cache contains it. Saving also raises
    // the revision, which makes an inventory reply still on its way too old to remove the new
    // skin.
    AddToInventory(fullSkinId);
    _skin = fullSkinId;
    WriteSkinBridge(fullSkinId);
    SaveInventorySnapshot();
}

void UserData::SaveInventorySnapshot() {
    // A user who is no longer signed in writes no cache and keeps its revision.
    if (!IsCurrent()) {
        return;
    }
    // Before the uid test: even an unsaved change makes a fetch in flight stale.
    ++_inventoryRevision;
    if (!IsUsableUid(_uid)) {
        return;
    }
    try {
        // Uses the same keys as the server's reply, so ApplyInventorySnapshot can read both the
        // cache and a reply.
        Json record = Json::object();
        record[InventoryKey] = _inventory;
        record[EquippedHatsKey] = _equippedHat;
        record[EquippedGlassesKey] = _equippedGlasses;
        Platform::Engine::IPreferenceStore& store = Preferences::Store();
        store.SetString(InventoryCacheKey(), Backend::LambdaJson::Write(record));
        store.Save();
    } catch (...) {
        // A failed write costs only the cached copy; the inventory in memory stays as it is.
        Log::Warning("[UserData] Inventory cache unavailable: " + TypeName(std::current_exception()));
    }
}

void UserData::RestoreInventorySnapshot() {
    // Set before the first return, because the cache is a stopgap: whether it is missing, broken
    // or good, the server is still to be asked.
    _inventoryNeedsRefresh = true;
    if (!IsUsableUid(_uid)) {
        return;
    }
    std::string text;
    try {
        text = Preferences::Store().GetString(InventoryCacheKey(), "");
    } catch (...) {
        Log::Warning("[UserData] Inventory cache unavailable: " + TypeName(std::current_exception()));
        return;
    }
    // An empty text is the default asked for above, so a missing entry ends here without a
    // warning.
    if (text.empty()) {
        return;
    }
    const std::optional<Json> parsed = Backend::LambdaJson::TryParseJson(text);
    if (!parsed || !parsed->is_object()) {
        Log::Warning("[UserData] Ignoring invalid inventory cache: " +
                     std::string(parsed ? "not an object" : "parse_error"));
        return;
    }
    if (ApplyInventorySnapshot(&*parsed)) {
        // Raised only when the cache was accepted, so a fetch started before the restore cannot
        // overwrite it.
        ++_inventoryRevision;
    }
}

// Takes over a snapshot whole or not at all. Everything is read into locals first, and the members
// change only after the last check, so a refused snapshot leaves the old state in place.
bool UserData::ApplyInventorySnapshot(const Json* data) {
    if (data == nullptr || !data->is_object()) {
        return false;
    }
    const auto items = data->find(InventoryKey);
    if (items == data->end() || !items->is_array()) {
        return false;
    }
    std::vector<std::string> collected;
    for (const Json& element : *items) {
        if (!element.is_string()) {
            // One element of the wrong kind refuses the whole list, whereas empty and repeated ids
            // are just skipped: ["a", "", "a", "b"] gives a and b.
            return false;
        }
        const std::string& id = element.get_ref<const std::string&>();
        if (id.empty() || std::find(collected.begin(), collected.end(), id) != collected.end()) {
            continue;
        }
        collected.push_back(id);
    }
    const std::optional<std::string> hat = OptionalText(*data, EquippedHatsKey);
    const std::optional<std::string> glasses = OptionalText(*data, EquippedGlassesKey);
    // A missing or null accessory has come back as an empty text and takes the item off; only a
    // value of another kind refuses the snapshot.
    if (!hat || !glasses) {
        return false;
    }
    _inventory = std::move(collected);
    _equippedHat = *hat;
    _equippedGlasses = *glasses;
    // A user restored before becoming current must not touch the bridge; SetCurrentUser mirrors
    // the accessories later.
    if (IsCurrent()) {
        MirrorAccessories();
    }
    return true;
}

Task<bool> UserData::FetchInventory() {
    // Callers that arrive during a fetch share its task, so one user has at most one inventory
    // request under way.
    if (_inventoryFetch.IsValid() && !_inventoryFetch.IsCompleted()) {
        return _inventoryFetch;
    }
    _inventoryFetch = FetchInventoryCore();
    return _inventoryFetch;
}

Task<bool> UserData::FetchInventoryCore() {
    // Keeps the user alive across the wait, since a sign-out may drop the last other owner. For an
    // object that no shared pointer owns, this is null and does not throw.
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    if (!IsCurrent()) {
        co_return false;
    }
    // Noted before the request goes out. If it is 4 here and a skin grant raises it to 5 during
    // the wait, the reply predates the grant and is dropped.
    const int startRevision = _inventoryRevision;
    const std::uint64_t signIn = _signInGeneration;
    _inventoryNeedsRefresh = true;
    bool accepted = false;
    try {
        LambdaAPI* api = LambdaAPI::Instance();
        if (_inventoryRequest || api != nullptr) {
            ServerResponse reply;
            // An injected request takes the place of the backend and works even without an API
            // instance.
            if (_inventoryRequest) {
                reply = co_await _inventoryRequest();
            } else {
                reply = co_await api->GetInventory();
            }
            // The order matters: applying the snapshot comes last, so it changes nothing unless
            // the sign-in, the reply and the revision have all passed.
            if (IsStillSignedIn(signIn) && !reply.IsError() && _inventoryRevision == startRevision &&
                ApplyInventorySnapshot(reply.GetData())) {
                // Stores the accepted reply as the new cache, which raises the revision once more.
                SaveInventorySnapshot();
                _inventoryNeedsRefresh = false;
                accepted = true;
            }
        }
    } catch (...) {
        Log::Warning("[UserData] Inventory refresh will retry: " + TypeName(std::current_exception()));
        accepted = false;
    }
    // Set after success and failure alike, counted from the end of the attempt. It has an effect
    // only while a refresh is still needed.
    _nextInventoryRetry = RealtimeNow() + InventoryRetrySeconds;
    co_return accepted;
}

void UserData::RetryInventoryIfNeeded() {
    // Meant to be called often: it does nothing unless a refresh is due, the delay has passed and
    // the user is current. While a fetch runs the delay is not yet renewed, but FetchInventory
    // then returns the running task.
    if (!_inventoryNeedsRefresh || RealtimeNow() < _nextInventoryRetry || !IsCurrent()) {
        return;
    }
    // Nobody awaits the per-frame fetch; FetchInventoryCore catches its own faults.
    (void)FetchInventory();
}

// ---- achievements ----

Task<bool> UserData::FetchAchievements() {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error("[UserData] FetchAchievements: LambdaAPI.Instance is null");
        co_return false;
    }
    // Noted before the wait; comparing it afterwards keeps one account's achievements out of
    // another sign-in.
    const std::uint64_t signIn = _signInGeneration;
    const ServerResponse reply = co_await api->GetUserAchievements();
    if (!IsStillSignedIn(signIn)) {
        Log::Warning("[UserData] getUserAchievements reply dropped: the account is no longer signed in");
        co_return false;
    }
    if (reply.IsError()) {
        Log::Warning("[UserData] Failed to fetch achievements: " + reply.ErrorMessage());
        co_return false;
    }
    // A reply without an error can still lack a JSON object, and that must not count as loaded.
    if (reply.GetData() == nullptr) {
        Log::Warning("[UserData] getUserAchievements response has no JSON object.");
        co_return false;
    }
    ApplyAchievementsPayload(reply.GetData());
    Log::Info("[UserData] Achievements loaded: " + std::to_string(_unlockedAchievements.size()) +
              " unlocked, " + std::to_string(_unlockedKelvoCards.size()) + " cards");
    co_return true;
}

void UserData::ApplyAchievementsPayload(const Json* data) {
    if (data == nullptr || !data->is_object()) {
        return;
    }
    const auto achievements = data->find("unlocked_achievements");
    const auto cards = data->find("unlocked_kelvo_cards");
    const auto stats = data->find("achievement_stats");
    const bool hasAchievements = achievements != data->end();
    const bool hasCards = cards != data->end();
    const bool hasStats = stats != data->end();
    if (!CollectionDisplayPolicy::ShouldApplyAchievementPayload(hasAchievements, hasCards, hasStats)) {
        Log::Warning(
            "[UserData] ApplyAchievementsPayload: no known keys \xE2\x80\x94 leave state unchanged.");
        return;
    }
    // Each of the three parts stands alone: a missing key keeps the old value, a present one
    // replaces it. A list key that holds something other than an array is read as an empty list.
    if (hasAchievements) {
        _unlockedAchievements = CollectionDisplayPolicy::NormalizeIdList(ElementTexts(*achievements));
    }
    if (hasCards) {
        _unlockedKelvoCards = CollectionDisplayPolicy::NormalizeIdList(ElementTexts(*cards));
    }
    if (hasStats) {
        std::vector<std::pair<std::string, float>> raw;
        // Statistics that are no object leave the raw list empty, so the old ones are replaced by
        // an empty set.
        if (stats->is_object()) {
            for (auto entry = stats->begin(); entry != stats->end(); ++entry) {
                raw.emplace_back(entry.key(), StatValue(entry.value()));
            }
        }
        _achievementStats = CollectionDisplayPolicy::NormalizeStats(raw);
    }
}

bool UserData::HasUnlockedAchievement(const std::string& id) const {
    return !id.empty() && std::find(_unlockedAchievements.begin(), _unlockedAchievements.end(), id) !=
                              _unlockedAchievements.end();
}

bool UserData::HasUnlockedCard(const std::string& id) const {
    return !id.empty() &&
           std::find(_unlockedKelvoCards.begin(), _unlockedKelvoCards.end(), id) != _unlockedKelvoCards.end();
}

float UserData::GetAchievementStat(const std::string& key) const {
    return CollectionDisplayPolicy::GetStat(_achievementStats, key);
}

// ---- levels ----

Task<bool> UserData::FetchUserLevels() {
    const std::shared_ptr<UserData> keepAlive = weak_from_this().lock();
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error("[UserData] FetchUserLevels: LambdaAPI.Instance is null");
        co_return false;
    }
    bool allRead = false;
    // Taken before the request, so the check after the wait can tell whether the same sign-in is
    // still active.
    const std::uint64_t signIn = _signInGeneration;
    try {
        const ServerResponse reply = co_await api->GetUserLevels();
        const Json* data = reply.GetData();
        if (!IsStillSignedIn(signIn)) {
            // The star store is the device's: another player's stars must
            // not land in it.
            Log::Warning("[UserData] getUserLevels reply dropped: the account is no longer signed in");
        } else if (reply.IsError()) {
            Log::Warning("[UserData] getUserLevels failed: " + reply.ErrorMessage());
        } else if (data == nullptr || !data->contains("levels") || !(*data)["levels"].is_array()) {
            Log::Warning("[UserData] getUserLevels missing levels array");
        } else {
            // Read into fresh containers first, so nothing is half-applied.
            const nlohmann::json levels = nlohmann::json::parse((*data)["levels"].dump());
            std::set<int> owned;
            LevelStarMap stars;
            // A false result means some entries could not be read. The readable ones are still
            // applied below, and the caller learns from the returned false that the list was
            // incomplete.
            allRead = LevelWireIndex::ParseOwnedLevels(levels, owned, stars);
            if (!allRead) {
                Log::Warning("[UserData] getUserLevels skipped unreadable level entries");
            }
            // Levels are added and not replaced, so one recorded by EnsureLevelOwnedLocally
            // survives a reply that does not list it yet.
            _ownedLevels.insert(owned.begin(), owned.end());
            LevelProgressStore::MergeFromServer(stars);
            Log::Info("[UserData] FetchUserLevels owned count=" + std::to_string(_ownedLevels.size()));
        }
    } catch (...) {
        Log::Warning("[UserData] getUserLevels failed: " + TypeName(std::current_exception()));
        // An exception may come after the entries were read, so an earlier true must be taken
        // back.
        allRead = false;
    }
    co_return allRead;
}

void UserData::EnsureLevelOwnedLocally(int level, int /*stars*/) {
    // Level numbers start at 1; zero and negative ones are ignored.
    if (level >= 1) {
        _ownedLevels.insert(level);
    }
}

void UserData::RecordLevelStars(int level, int stars) {
    // Stars go to the device's store and not into this object, so GetStarsForLevel gives the same
    // answer through whichever user it is asked.
    LevelProgressStore::RecordStars(level, stars);
}

int UserData::GetStarsForLevel(int level) const {
    return LevelProgressStore::GetStars(level);
}

}  // namespace Hobnook::Save
