/*
 * Turns raw daily mission fields into clamped, trimmed snapshots and decides when a mission may be
 * claimed, what it pays and where it sorts. The functions keep no state, so the caller passes in
 * which claims are running. Currency is settled by one shared test, which makes anything that is
 * not coin count as gem.
 */
#include "save/DailyMissionParser.h"

#include <algorithm>

#include "save/TextRules.h"

namespace Hobnook::Save {
namespace {

bool IsCoin(std::string_view currency) {
    return TextRules::NormalizeForMatch(currency) == "coin";
}

}  // namespace

std::optional<DailyMissionSnapshot> DailyMissionParser::FromMissionFields(
    std::string_view missionId, std::string_view title, int progress, int target,
    std::string_view rewardCurrency, int rewardAmount, bool completed, bool claimed, int order) {
    const std::string_view id = TextRules::Trim(missionId);
    if (id.empty()) {
        return std::nullopt;
    }
    DailyMissionSnapshot mission;
    mission.MissionId = std::string(id);
    const std::string_view trimmedTitle = TextRules::Trim(title);
    // A blank title falls back to the trimmed id, so the mission still has a text to show.
    mission.Title = trimmedTitle.empty() ? mission.MissionId : std::string(trimmedTitle);
    // The target is raised to at least 1 before progress is clamped, because std::clamp requires
    // the upper bound not to be below the lower one. Progress 5 of target 3 becomes 3.
    mission.Target = target < 2 ? 1 : target;
    mission.Progress = std::clamp(progress, 0, mission.Target);
    mission.RewardCurrency = IsCoin(rewardCurrency) ? "coin" : "gem";
    mission.RewardAmount = std::max(rewardAmount, 0);
    mission.Completed = completed;
    mission.Claimed = claimed;
    mission.Order = order;
    return mission;
}

DailyMissionsListSnapshot DailyMissionParser::FromListFields(std::string_view dailyKey, int catalogVersion,
                                                             std::vector<DailyMissionSnapshot> missions,
                                                             bool hasMissionsArray) {
    DailyMissionsListSnapshot list;
    list.DailyKey = std::string(TextRules::Trim(dailyKey));
    list.CatalogVersion = std::max(catalogVersion, 0);
    list.Missions = std::move(missions);
    // An empty missions array still counts as a valid payload. Without the array a key is needed,
    // and since the key was trimmed first, one made of spaces does not count.
    list.HasValidPayload = hasMissionsArray || !list.DailyKey.empty();
    return list;
}

bool DailyMissionParser::MayStartMissionClaim(std::string_view missionId, bool completed, bool claimed,
                                              std::string_view claimingMissionId, bool globalClaimInFlight) {
    if (globalClaimInFlight) {
        return false;
    }
    if (claimed || !completed || TextRules::IsBlank(missionId)) {
        return false;
    }
    // The running id is not compared with this mission's id, so a claim on a different mission
    // blocks this one too.
    return claimingMissionId.empty();
}

bool DailyMissionParser::HasAnyClaimable(const std::vector<DailyMissionSnapshot>& missions) {
    return std::any_of(missions.begin(), missions.end(),
                       [](const DailyMissionSnapshot& mission) { return mission.CanClaim(); });
}

DailyMissionClaimResultSnapshot DailyMissionParser::FromClaimFields(bool serverSuccess,
                                                                    std::string_view missionId,
                                                                    int rewardCoin, int rewardGem) {
    DailyMissionClaimResultSnapshot result;
    result.Success = serverSuccess;
    result.MissionId = std::string(TextRules::Trim(missionId));
    // On failure the amounts stay at their default 0 whatever the reply carried; the id is kept.
    if (serverSuccess) {
        result.RewardCoin = std::max(rewardCoin, 0);
        result.RewardGem = std::max(rewardGem, 0);
    }
    return result;
}

DailyMissionParser::RewardDeltas DailyMissionParser::ResolveRewardDeltas(int rewardCoin, int rewardGem,
                                                                         std::string_view currency,
                                                                         int amount) {
    // One positive amount makes the reply win for both currencies: -1 coin and 4 gems give 0 and
    // 4, and the mission's own reward is not added.
    if (rewardCoin > 0 || rewardGem > 0) {
        return {std::max(rewardCoin, 0), std::max(rewardGem, 0)};
    }
    const int reward = std::max(amount, 0);
    return IsCoin(currency) ? RewardDeltas{reward, 0} : RewardDeltas{0, reward};
}

int DailyMissionParser::CompareMissions(const DailyMissionSnapshot& a, const DailyMissionSnapshot& b) {
    if (a.Order != b.Order) {
        // Comparing instead of subtracting avoids overflow when the orders lie far apart.
        return a.Order < b.Order ? -1 : 1;
    }
    const int byId = a.MissionId.compare(b.MissionId);
    return byId < 0 ? -1 : (byId > 0 ? 1 : 0);
}

}  // namespace Hobnook::Save
