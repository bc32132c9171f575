#include "platform/eos/LobbyRules.h"

namespace Platform::Eos {

bool LobbyRules::IsValidMaxMembers(int maxMembers) {
    return maxMembers >= MinMembers && maxMembers <= MaxMembers;
}

bool LobbyRules::IsValidBucketId(std::string_view bucketId) {
    return !bucketId.empty() && bucketId.size() <= MaxBucketLength;
}

bool LobbyRules::IsValidAttributeKey(std::string_view key) {
    return !key.empty() && key.size() <= MaxKeyLength;
}

bool LobbyRules::IsValidAttributeValue(std::string_view value) {
    return value.size() <= MaxValueLength;
}

bool LobbyRules::IsValidSearchResultCount(int maxResults) {
    return maxResults >= 1 && maxResults <= MaxSearchResults;
}

bool LobbyRules::CanSetMaxMembers(int newMaxMembers, int currentMemberCount) {
    return IsValidMaxMembers(newMaxMembers) && newMaxMembers >= currentMemberCount;
}

}  // namespace Platform::Eos
