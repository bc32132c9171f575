/*
 * Turns a JSON document into checked settings and answers questions about prices, ads, bundles and
 * milestones from them. Load reads and parses the file and hands it to FromJson, which stops at
 * the first member of the wrong kind and returns no configuration at all. The contents of
 * "serverConfig" are not checked there: the getters look into it on each call and fall back to a
 * default or to none when a value is unusable. Lookups run mostly through Member, which makes a
 * missing key and a parent that is not an object look the same.
 */
#include "BackendConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;

// Upper bound for the counts and durations read here; it also fits a 32-bit int.
constexpr std::int64_t MaxSetting = 1000000000;

// Reads an optional whole number in [0, MaxSetting]; false when the member
// is there but is not one.
bool ReadCount(const json& document, const char* key, std::int64_t& out) {
    // An absent member leaves "out" untouched, so the caller's default stands. Callers that
    // require the member must test for it themselves.
    if (!document.contains(key)) {
        return true;
    }
    const json& value = document[key];
    // An unsigned value too big for int64 turns negative in the conversion, so
    // 18446744073709551615 reads as -1 and is refused. A number written as 5.0 is a float and is
    // refused too.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > MaxSetting) {
        return false;
    }
    out = value.get<std::int64_t>();
    return true;
}

bool Fail(std::string* error, const std::string& reason) {
    // Callers may pass null when they do not want the reason.
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

// The pointer leads into the given object and is valid as long as that object lives unchanged. A
// member holding JSON null is found and gives a non-null pointer, so callers still have to check
// the kind.
const json* Member(const json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

}  // namespace

std::optional<BackendConfig> BackendConfig::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(error, "cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The last argument turns parse exceptions off; bad syntax, including an empty file, gives a
    // discarded value instead.
    const json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        Fail(error, path + " is not JSON");
        return std::nullopt;
    }
    return FromJson(document, error);
}

std::optional<BackendConfig> BackendConfig::FromJson(const json& document, std::string* error) {
    BackendConfig config;
    if (!document.is_object()) {
        Fail(error, "the configuration is not an object");
        return std::nullopt;
    }
    if (document.contains("prices")) {
        config._prices = document["prices"];
        if (!config._prices.is_object()) {
            Fail(error, "\"prices\" is not an object");
            return std::nullopt;
        }
        // A table may be absent, but one that is present must be an object. The entries inside are
        // not checked here, so a bad price shows up later as no price for that item.
        for (const char* table : {"coin", "skin", "accessory"}) {
            const json* entries = Member(config._prices, table);
            if (entries != nullptr && !entries->is_object()) {
                Fail(error, std::string("\"prices\".\"") + table + "\" is not an object");
                return std::nullopt;
            }
        }
    }
    if (document.contains("serverConfig")) {
        config._serverConfig = document["serverConfig"];
        if (!config._serverConfig.is_object()) {
            Fail(error, "\"serverConfig\" is not an object");
            return std::nullopt;
        }
    }
    // The object test comes first because ReadCount takes a non-object for one without the key.
    // Either count may be left out: {"coin": 0} starts players with 0 coins and the default 50
    // gems.
    const json* wallet = Member(document, "startingWallet");
    if (wallet != nullptr && (!wallet->is_object() || !ReadCount(*wallet, "coin", config._startingCoins) ||
                              !ReadCount(*wallet, "gem", config._startingGems))) {
        Fail(error, "\"startingWallet\" needs whole \"coin\" and \"gem\" counts");
        return std::nullopt;
    }
    // A null value counts as present and is refused, unlike a missing member.
    if (const json* tutorial = Member(document, "newUsersPassTutorial")) {
        if (!tutorial->is_boolean()) {
            Fail(error, "\"newUsersPassTutorial\" is not true or false");
            return std::nullopt;
        }
        config._newUsersPassTutorial = tutorial->get<bool>();
    }
    if (!ReadCount(document, "adsDailyLimit", config._adsDailyLimit) ||
        !ReadCount(document, "adsClickRecoveryDailyLimit", config._adsClickRecoveryDailyLimit)) {
        Fail(error, "\"adsDailyLimit\" and \"adsClickRecoveryDailyLimit\" are whole counts");
        return std::nullopt;
    }
    if (!ReadCount(document, "coinsPerStar", config._coinsPerStar) ||
        !ReadCount(document, "referralSignupGems", config._referralSignupGems)) {
        Fail(error, "\"coinsPerStar\" and \"referralSignupGems\" are whole counts");
        return std::nullopt;
    }
    if (const json* milestones = Member(document, "referralMilestones")) {
        if (!milestones->is_array()) {
            Fail(error, "\"referralMilestones\" is not an array");
            return std::nullopt;
        }
        for (const json& entry : *milestones) {
            std::int64_t step = 0;
            std::int64_t gems = 0;
            // "step" needs its own presence test because ReadCount accepts a missing key; without
            // "gem" the milestone pays 0. The two upper limits keep both numbers well inside int
            // for the casts below.
            if (!entry.is_object() || !entry.contains("step") || !ReadCount(entry, "step", step) ||
                !ReadCount(entry, "gem", gems) || step > 1000 || gems > 1000000) {
                Fail(error, "a referral milestone needs whole \"step\" and \"gem\"");
                return std::nullopt;
            }
            config._milestones.push_back({static_cast<int>(step), static_cast<int>(gems)});
        }
    }
    return config;
}

// None covers four cases alike: no such table, no such id, an entry that is not a text, and a text
// that does not parse.
std::optional<BackendPrice> BackendConfig::PriceIn(const char* table, const std::string& id) const {
    const json* entries = Member(_prices, table);
    const json* price = entries != nullptr ? Member(*entries, id.c_str()) : nullptr;
    if (price == nullptr || !price->is_string()) {
        return std::nullopt;
    }
    return BackendPrice::Parse(price->get<std::string>());
}

std::optional<BackendPrice> BackendConfig::SkinPrice(const std::string& skinId) const {
    return PriceIn("skin", skinId);
}

std::optional<BackendPrice> BackendConfig::AccessoryPrice(const std::string& itemId) const {
    return PriceIn("accessory", itemId);
}

std::optional<BackendConfig::CoinPack> BackendConfig::Pack(const std::string& packId) const {
    const json* packs = Member(_prices, "coin");
    const json* pack = packs != nullptr ? Member(*packs, packId.c_str()) : nullptr;
    if (pack == nullptr || !pack->is_object()) {
        return std::nullopt;
    }
    // The -1 marks a count that was not found. ReadCount refuses negative input itself, so a value
    // still below 0 afterwards means the key is missing. {"amountBack": 1000, "price": 50} gives
    // 1000 coins for 50 gems, and without "price" there is no pack.
    std::int64_t coins = -1;
    std::int64_t gems = -1;
    if (!ReadCount(*pack, "amountBack", coins) || !ReadCount(*pack, "price", gems) || coins < 0 || gems < 0) {
        return std::nullopt;
    }
    return CoinPack{coins, gems};
}

bool BackendConfig::IsAdSkin(const std::string& skinId) const {
    // Asks AdSkins rather than the raw JSON, so both agree on which entries count; an empty id is
    // never an ad skin.
    const std::vector<std::string> skins = AdSkins();
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

namespace {

// A whole number member of an object within [min, max]; none otherwise.
std::optional<std::int64_t> NumberIn(const json* object, const char* key, std::int64_t min, std::int64_t max) {
    // A null object is accepted, so the result of one Member call can be passed straight in.
    const json* value = object != nullptr ? Member(*object, key) : nullptr;
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    // Must come before the signed conversion, which would turn a huge unsigned value negative. The
    // cast of "max" is right only for a "max" of 0 or more.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        return std::nullopt;
    }
    const std::int64_t number = value->get<std::int64_t>();
    return number >= min && number <= max ? std::optional<std::int64_t>(number) : std::nullopt;
}

// A boolean member; the fallback when absent or of another kind.
bool FlagIn(const json* object, const char* key, bool fallback) {
    const json* value = object != nullptr ? Member(*object, key) : nullptr;
    // Only a real boolean counts; 1 or "true" in quotes gives the fallback.
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace

std::int64_t BackendConfig::AdsCooldownSeconds() const {
    // 0 is in range and means no wait between ads, while -5 or a text gives 300.
    return NumberIn(&_serverConfig, "ads_rewarded_cooldown_seconds", 0, MaxSetting).value_or(300);
}

BackendPrice BackendConfig::AdReward() const {
    const json* reward = Member(_serverConfig, "ads_reward");
    const json* amount = reward != nullptr ? Member(*reward, "amount") : nullptr;
    if (amount == nullptr || !amount->is_string()) {
        return {};
    }
    return BackendPrice::Parse(amount->get<std::string>()).value_or(BackendPrice{});
}

std::vector<std::string> BackendConfig::AdSkins() const {
    std::vector<std::string> ids;
    const json* rewards = Member(_serverConfig, "ads_skin_rewards");
    const json* skins = rewards != nullptr ? Member(*rewards, "skins") : nullptr;
    if (skins == nullptr || !skins->is_array()) {
        return ids;
    }
    for (const json& skin : *skins) {
        // The kind test must come first, since get_ref throws on anything but a string. Unusable
        // entries are skipped, while order and duplicates are kept.
        if (skin.is_string() && !skin.get_ref<const std::string&>().empty()) {
            ids.push_back(skin.get<std::string>());
        }
    }
    return ids;
}

std::int64_t BackendConfig::AdSkinAdsRequired() const {
    // The range starts at 1, so a configured 0 gives 5 ads and not a free skin.
    return NumberIn(Member(_serverConfig, "ads_skin_rewards"), "ads_required", 1, 1000).value_or(5);
}

std::optional<std::int64_t> BackendConfig::MapPassSeconds() const {
    const json* pass = Member(_serverConfig, "ads_map_pass");
    // Only an explicit true turns passes on. Once on, a missing or unusable "seconds" means one
    // day, so a 0 there does not switch them off.
    if (!FlagIn(pass, "enabled", false)) {
        return std::nullopt;
    }
    return NumberIn(pass, "seconds", 1, MaxSetting).value_or(86400);
}

bool BackendConfig::MatchBonusCooldownExempt() const {
    return FlagIn(Member(_serverConfig, "ads_match_bonus"), "cooldown_exempt", true);
}

std::optional<BackendPrice> BackendConfig::LevelPrice(std::int64_t wireLevel) const {
    const json* levels = Member(_serverConfig, "levels");
    if (levels == nullptr || !levels->is_array()) {
        return std::nullopt;
    }
    for (const json& entry : *levels) {
        const json* level = Member(entry, "level");
        const json* price = Member(entry, "price");
        // Wire level 4 matches the entry whose "level" is 5. The first match decides: if its price
        // is missing or unreadable the answer is none, and later entries for that level are not
        // tried.
        if (level != nullptr && level->is_number_integer() && level->get<std::int64_t>() == wireLevel + 1) {
            return price != nullptr && price->is_string() ? BackendPrice::Parse(price->get<std::string>())
                                                          : std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// Accepts three places for the bundle, in this order: the two top-level spellings, then "beginner"
// inside "bundles". A value that is not an object is passed over and the next place is tried.
const json* BundleObject(const json& serverConfig) {
    for (const char* key : {"beginnerBundle", "beginner_bundle"}) {
        const json* bundle = Member(serverConfig, key);
        if (bundle != nullptr && bundle->is_object()) {
            return bundle;
        }
    }
    const json* bundles = Member(serverConfig, "bundles");
    const json* beginner = bundles != nullptr ? Member(*bundles, "beginner") : nullptr;
    return beginner != nullptr && beginner->is_object() ? beginner : nullptr;
}

}  // namespace

std::int64_t BackendConfig::BundleStartLevel() const {
    const json* bundle = BundleObject(_serverConfig);
    if (bundle == nullptr) {
        return -1;
    }
    // The first key with a whole number of 0 or more wins. With "start_level" -2 and "startLevel"
    // 4 the answer is 4; with no usable key it is -1, the same as without a bundle.
    for (const char* key : {"start_level", "startLevel", "lockedFromLevel", "lock_from_level"}) {
        const json* start = Member(*bundle, key);
        if (start != nullptr && start->is_number_integer() && start->get<std::int64_t>() >= 0) {
            return start->get<std::int64_t>();
        }
    }
    return -1;
}

std::optional<BackendPrice> BackendConfig::BundlePrice() const {
    const json* bundle = BundleObject(_serverConfig);
    const json* price = bundle != nullptr ? Member(*bundle, "price") : nullptr;
    // A text price in the bundle is final, even when it does not parse and gives none. The
    // fallbacks below serve a missing or non-text price, and also a configuration without a
    // bundle, which therefore still has a bundle price.
    if (price != nullptr && price->is_string()) {
        return BackendPrice::Parse(price->get<std::string>());
    }
    const json* fallback = Member(_serverConfig, "beginner_bundle_price");
    if (fallback != nullptr && fallback->is_string()) {
        return BackendPrice::Parse(fallback->get<std::string>());
    }
    return BackendPrice::Parse(DefaultBundlePrice);
}

std::vector<std::string> BackendConfig::DailyLoginRows() const {
    std::vector<std::string> rows;
    const json* days = Member(_serverConfig, "dailyLogin");
    if (days == nullptr || !days->is_array()) {
        return rows;
    }
    for (const json& day : *days) {
        const json* type = Member(day, "type");
        const json* amount = Member(day, "amount");
        const bool cash = type != nullptr && type->is_string() && type->get<std::string>() == "cash";
        // Each entry adds a row, even an unusable one, so the position in the result stays the
        // day's position in the calendar. A cash day, a day of another type and a cash day give
        // text, "", text.
        rows.push_back(cash && amount != nullptr && amount->is_string() ? amount->get<std::string>() : "");
    }
    return rows;
}

int BackendConfig::ReferralDailyBonusGems(std::int64_t invitedCount) const {
    int gems = 0;
    // Starts below 0 so that a milestone at step 0 can be reached.
    int reached = -1;
    for (const Milestone& milestone : _milestones) {
        // The milestones may come in any order, since the highest reached step is tracked; of two
        // with the same step the first one counts. With steps 10, 1 and 5 paying 30, 2 and 12
        // gems, an invited count of 7 skips 10, takes 1, then 5, and returns 12. With none reached
        // the result is 0.
        if (invitedCount >= milestone.Step && milestone.Step > reached) {
            reached = milestone.Step;
            gems = milestone.Gems;
        }
    }
    return gems;
}

}  // namespace Hobnook::DevServer
