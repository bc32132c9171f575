/*
 * Answers versus start questions from the arguments alone and keeps no state, so the calls need no
 * set order. Lookups give nullopt when the data is missing or ambiguous, and never a substitute
 * value. What counts as a versus level is left to LobbySessionIntent::IsPvpLevelId throughout,
 * which keeps resolving, starting and refusing a level in agreement.
 */
#include "net/session/PvpMatchStartPolicy.h"

#include "net/session/intent/LobbySessionIntent.h"

namespace Hobnook::Net::Session {

std::optional<int> PvpMatchStartPolicy::TryJoinOrderFromRoster(std::string_view puid,
                                                               const std::vector<Lobby::RosterMember>* roster) {
    if (puid.empty() || roster == nullptr) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < roster->size(); ++index) {
        const Lobby::RosterMember& row = (*roster)[index];
        if (row.Uid != puid) {
            continue;
        }
        // The first row with this id settles the answer: a bad order ends the search, and later
        // rows with the same id are not tried.
        if (row.JoinOrder < 0 || row.JoinOrder > 3) {
            return std::nullopt;
        }
        // An order held twice cannot place a player. With orders 0, 1, 1 both holders of 1 get
        // nullopt, while the holder of 0 still gets 0.
        for (std::size_t other = 0; other < roster->size(); ++other) {
            if (other != index && (*roster)[other].JoinOrder == row.JoinOrder) {
                return std::nullopt;
            }
        }
        return row.JoinOrder;
    }
    return std::nullopt;
}

std::optional<int> PvpMatchStartPolicy::TryJoinOrderFromRosters(std::string_view puid,
                                                                const std::vector<Lobby::RosterMember>* primary,
                                                                const std::vector<Lobby::RosterMember>* fallback) {
    // This tests whether a value is present, not the number, so order 0 counts as found and the
    // fallback is not read.
    if (const std::optional<int> order = TryJoinOrderFromRoster(puid, primary)) {
        return order;
    }
    return TryJoinOrderFromRoster(puid, fallback);
}

std::optional<std::string> PvpMatchStartPolicy::TryResolvePvpLevelId(int index,
                                                                     const std::vector<std::string>& versusIds) {
    // The index counts from 0 here, while MayPublishPvpLevel takes one that counts from 1.
    if (index < 0 || static_cast<std::size_t>(index) >= versusIds.size()) {
        return std::nullopt;
    }
    const std::string& id = versusIds[static_cast<std::size_t>(index)];
    if (!LobbySessionIntent::IsPvpLevelId(id)) {
        return std::nullopt;
    }
    return id;
}

bool PvpMatchStartPolicy::IsTwoVsTwoSession(bool pvpSelected, std::string_view label, std::string_view levelId,
                                            std::string_view roomMode) {
    if (pvpSelected || LobbySessionIntent::IsTwoVsTwoLabel(label) || LobbySessionIntent::IsTwoVsTwoLabel(roomMode)) {
        return true;
    }
    // The level decides only when there is no label; a label that names another mode outweighs a
    // versus level.
    return label.empty() && LobbySessionIntent::IsPvpLevelId(levelId);
}

bool PvpMatchStartPolicy::MayStartTwoVsTwo(std::string_view levelId) {
    return LobbySessionIntent::IsPvpLevelId(levelId);
}

// Within two-against-two this is the exact opposite of MayStartTwoVsTwo; outside it nothing is
// refused.
bool PvpMatchStartPolicy::ShouldRefuseCampaignSceneLoad(bool twoVsTwo, std::string_view levelId) {
    return twoVsTwo && !LobbySessionIntent::IsPvpLevelId(levelId);
}

}  // namespace Hobnook::Net::Session
