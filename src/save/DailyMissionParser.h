#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Save {

// One daily mission as the popup shows it. Built only through
// DailyMissionParser, which applies the clamps.
struct DailyMissionSnapshot {
    std::string MissionId;
    std::string Title;
    int Progress = 0;
    int Target = 1;
    // "coin" or "gem".
    std::string RewardCurrency = "gem";
    int RewardAmount = 0;
    bool Completed = false;
    bool Claimed = false;
    // The backend's display order.
    int Order = 0;

    bool CanClaim() const { return Completed && !Claimed; }
    bool operator==(const DailyMissionSnapshot&) const = default;
};

struct DailyMissionsListSnapshot {
    std::string DailyKey;
    int CatalogVersion = 0;
    std::vector<DailyMissionSnapshot> Missions;
    bool HasValidPayload = false;

    bool operator==(const DailyMissionsListSnapshot&) const = default;
};

struct DailyMissionClaimResultSnapshot {
    bool Success = false;
    std::string MissionId;
    int RewardCoin = 0;
    int RewardGem = 0;

    bool operator==(const DailyMissionClaimResultSnapshot&) const = default;
};

// The rules behind the daily missions popup and the main menu's claim badge.
// A missing text is passed as "".
class DailyMissionParser {
public:
    struct RewardDeltas {
        int Coin = 0;
        int Gem = 0;
        bool operator==(const RewardDeltas&) const = default;
    };

    // Empty for a blank mission id.
    static std::optional<DailyMissionSnapshot> FromMissionFields(std::string_view missionId,
                                                                 std::string_view title, int progress,
                                                                 int target, std::string_view rewardCurrency,
                                                                 int rewardAmount, bool completed,
                                                                 bool claimed, int order);
    static DailyMissionsListSnapshot FromListFields(std::string_view dailyKey, int catalogVersion,
                                                    std::vector<DailyMissionSnapshot> missions,
                                                    bool hasMissionsArray);

    static bool CanClaimMission(bool completed, bool claimed) { return completed && !claimed; }
    static bool CanClaimMission(const DailyMissionSnapshot& mission) { return mission.CanClaim(); }
    static bool MayStartMissionClaim(std::string_view missionId, bool completed, bool claimed,
                                     std::string_view claimingMissionId, bool globalClaimInFlight);
    static bool HasAnyClaimable(const std::vector<DailyMissionSnapshot>& missions);

    static DailyMissionClaimResultSnapshot FromClaimFields(bool serverSuccess, std::string_view missionId,
                                                           int rewardCoin, int rewardGem);
    // The reply's reward when it names one, else the mission's own reward.
    static RewardDeltas ResolveRewardDeltas(int rewardCoin, int rewardGem, std::string_view currency,
                                            int amount);

    // By display order, then by id in code-unit order: <0, 0 or >0.
    static int CompareMissions(const DailyMissionSnapshot& a, const DailyMissionSnapshot& b);
};

}  // namespace Hobnook::Save
