#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendPrice.h"

namespace Hobnook::DevServer {

// What the backend sells and hands out, read once at start from
// tools/devserver/config/backend-config.json (or --config=PATH):
// - "prices": the getOtherItemPrices reply as it goes out ("coin" packs
//   {"amountBack", "price"}, "skin" and "accessory" id -> price text);
// - "serverConfig": the getServerConfig reply as it goes out;
// - "startingWallet" {"coin", "gem"}, "newUsersPassTutorial",
//   "coinsPerStar", "referralSignupGems", "referralMilestones"
//   [{"step", "gem"}], and the rewarded-ad caps "adsDailyLimit" (claims a
//   UTC day) and "adsClickRecoveryDailyLimit".
// The ad rewards themselves are the "ads_*" members of "serverConfig", the
// values the game is told.
class BackendConfig {
public:
    static constexpr const char* DefaultBundlePrice = "399:g";

    struct CoinPack {
        std::int64_t Coins = 0;
        std::int64_t Gems = 0;
    };
    struct Milestone {
        int Step = 0;
        int Gems = 0;
    };

    // None, with the reason, for a file that cannot be read or a member of
    // the wrong kind.
    static std::optional<BackendConfig> Load(const std::string& path, std::string* error);
    static std::optional<BackendConfig> FromJson(const nlohmann::json& document, std::string* error);

    const nlohmann::json& Prices() const { return _prices; }
    const nlohmann::json& ServerConfig() const { return _serverConfig; }
    std::int64_t StartingCoins() const { return _startingCoins; }
    std::int64_t StartingGems() const { return _startingGems; }
    bool NewUsersPassTutorial() const { return _newUsersPassTutorial; }
    std::int64_t CoinsPerStar() const { return _coinsPerStar; }
    std::int64_t ReferralSignupGems() const { return _referralSignupGems; }
    const std::vector<Milestone>& ReferralMilestones() const { return _milestones; }
    std::int64_t AdsDailyLimit() const { return _adsDailyLimit; }
    std::int64_t AdsClickRecoveryDailyLimit() const { return _adsClickRecoveryDailyLimit; }

    // "ads_rewarded_cooldown_seconds" (300 when absent or unreadable).
    std::int64_t AdsCooldownSeconds() const;
    // "ads_reward"."amount"; nothing when absent or unreadable.
    BackendPrice AdReward() const;
    // "ads_skin_rewards": the skins in order and the ads each needs (5 by default).
    std::vector<std::string> AdSkins() const;
    std::int64_t AdSkinAdsRequired() const;
    // "ads_map_pass": the seconds a pass lasts, none while it is off.
    std::optional<std::int64_t> MapPassSeconds() const;
    // "ads_match_bonus"."cooldown_exempt" (true by default).
    bool MatchBonusCooldownExempt() const;

    std::optional<BackendPrice> SkinPrice(const std::string& skinId) const;
    std::optional<BackendPrice> AccessoryPrice(const std::string& itemId) const;
    std::optional<CoinPack> Pack(const std::string& packId) const;
    // Skins handed out for watching ads, never sold.
    bool IsAdSkin(const std::string& skinId) const;
    // The price of the 0-based wire level from the "levels" entries (which
    // count from 1); none when the level is not sold alone.
    std::optional<BackendPrice> LevelPrice(std::int64_t wireLevel) const;
    // The beginner bundle's 0-based start level, -1 without a bundle.
    std::int64_t BundleStartLevel() const;
    std::optional<BackendPrice> BundlePrice() const;
    // The price texts of the daily calendar, in order ("" for a row that
    // pays nothing, such as a mystery item).
    std::vector<std::string> DailyLoginRows() const;
    // The gems of the highest milestone the invited count reached.
    int ReferralDailyBonusGems(std::int64_t invitedCount) const;

private:
    std::optional<BackendPrice> PriceIn(const char* table, const std::string& id) const;

    nlohmann::json _prices = nlohmann::json::object();
    nlohmann::json _serverConfig = nlohmann::json::object();
    std::int64_t _startingCoins = 500;
    std::int64_t _startingGems = 50;
    bool _newUsersPassTutorial = false;
    std::int64_t _coinsPerStar = 10;
    std::int64_t _referralSignupGems = 5;
    std::vector<Milestone> _milestones;
    std::int64_t _adsDailyLimit = 20;
    std::int64_t _adsClickRecoveryDailyLimit = 3;
};

}  // namespace Hobnook::DevServer
