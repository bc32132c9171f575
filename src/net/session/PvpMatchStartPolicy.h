#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/RosterMember.h"

namespace Hobnook::Net::Session {

// Versus rules: where a player stands in the join order, which levels are
// versus levels, and whether a room has what a two-against-two match needs.
class PvpMatchStartPolicy {
public:
    // The join order of the first row whose Uid is the id; empty for an
    // empty id, an order outside 0..3, or an order another row also holds.
    static std::optional<int> TryJoinOrderFromRoster(std::string_view puid,
                                                     const std::vector<Lobby::RosterMember>* roster);
    // The primary roster first, then the fallback.
    static std::optional<int> TryJoinOrderFromRosters(std::string_view puid,
                                                      const std::vector<Lobby::RosterMember>* primary,
                                                      const std::vector<Lobby::RosterMember>* fallback);
    static std::optional<std::string> TryResolvePvpLevelId(int index, const std::vector<std::string>& versusIds);
    static bool IsTwoVsTwoSession(bool pvpSelected, std::string_view label, std::string_view levelId,
                                  std::string_view roomMode);
    static bool HasRequiredPlayers(bool pvp, int count) { return !pvp || count == 4; }
    static bool MayPublishPvpLevel(bool owner, int index1Based) { return owner && index1Based > 0; }
    static bool MayStartTwoVsTwo(std::string_view levelId);
    static bool ShouldRefuseCampaignSceneLoad(bool twoVsTwo, std::string_view levelId);
};

}  // namespace Hobnook::Net::Session
