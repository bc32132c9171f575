/*
 * Keeps pending attribute changes as a map of values to set and a list of keys to remove, one such
 * pair for the room and one for the local member. Two shared helpers keep a key on one side only,
 * so the last accepted call for a key decides. A failed check returns before anything is touched,
 * so an earlier pending value survives.
 */
#include "platform/eos/LobbyModification.h"

#include <algorithm>

#include "platform/eos/LobbyRules.h"

namespace Platform::Eos {
namespace {

Result Set(std::map<std::string, std::string>& sets, std::vector<std::string>& removals,
           const std::string& key, const std::string& value) {
    if (!LobbyRules::IsValidAttributeKey(key) || !LobbyRules::IsValidAttributeValue(value)) {
        return Result::InvalidParameters;
    }
    // Setting a key cancels its pending removal: remove "level", then set it to "2", and only the
    // set remains.
    std::erase(removals, key);
    sets[key] = value;
    return Result::Success;
}

Result Remove(std::map<std::string, std::string>& sets, std::vector<std::string>& removals,
              const std::string& key) {
    if (!LobbyRules::IsValidAttributeKey(key)) {
        return Result::InvalidParameters;
    }
    sets.erase(key);
    // Repeated removals list a key once. A key with no pending set is listed too, since the lobby
    // itself may already hold it.
    if (std::find(removals.begin(), removals.end(), key) == removals.end()) {
        removals.push_back(key);
    }
    return Result::Success;
}

}  // namespace

LobbyModification::LobbyModification(std::string lobbyId, ProductUserId localUserId)
    : _lobbyId(std::move(lobbyId)), _localUserId(std::move(localUserId)) {}

Result LobbyModification::SetBucketId(const std::string& bucketId) {
    if (!LobbyRules::IsValidBucketId(bucketId)) {
        return Result::InvalidParameters;
    }
    _bucketId = bucketId;
    return Result::Success;
}

Result LobbyModification::SetPermissionLevel(LobbyPermissionLevel permission) {
    _permission = permission;
    return Result::Success;
}

Result LobbyModification::SetMaxMembers(int maxMembers) {
    if (!LobbyRules::IsValidMaxMembers(maxMembers)) {
        return Result::InvalidParameters;
    }
    _maxMembers = maxMembers;
    return Result::Success;
}

Result LobbyModification::AddAttribute(const std::string& key, const std::string& value) {
    return Set(_sets, _removals, key, value);
}

Result LobbyModification::RemoveAttribute(const std::string& key) {
    return Remove(_sets, _removals, key);
}

Result LobbyModification::AddMemberAttribute(const std::string& key, const std::string& value) {
    return Set(_memberSets, _memberRemovals, key, value);
}

Result LobbyModification::RemoveMemberAttribute(const std::string& key) {
    return Remove(_memberSets, _memberRemovals, key);
}

}  // namespace Platform::Eos
