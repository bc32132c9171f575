#include "net/lobby/RosterService.h"

#include <set>

namespace Hobnook::Net::Lobby {

namespace {

// The distinct non-empty texts; empty when one is empty or repeated.
bool CollectDistinct(const std::vector<std::string>& texts, std::set<std::string>& out) {
    for (const std::string& text : texts) {
        if (text.empty() || !out.insert(text).second) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool RosterService::CanStartMatch(const std::vector<RosterMember>* roster, int expectedMemberCount,
                                  const std::vector<std::string>& expectedMemberIds, bool singlePlay) {
    if (roster == nullptr) {
        return false;
    }
    const int count = static_cast<int>(roster->size());
    if (count == 0 || (!singlePlay && count < 2)) {
        return false;
    }
    if (count != expectedMemberCount || expectedMemberIds.size() != roster->size()) {
        return false;
    }
    std::vector<std::string> uids;
    for (const RosterMember& member : *roster) {
        if (!member.IsReady) {
            return false;
        }
        uids.push_back(member.Uid);
    }
    std::set<std::string> rosterIds;
    std::set<std::string> expectedIds;
    if (!CollectDistinct(uids, rosterIds) || !CollectDistinct(expectedMemberIds, expectedIds)) {
        return false;
    }
    return rosterIds == expectedIds;
}

}  // namespace Hobnook::Net::Lobby
