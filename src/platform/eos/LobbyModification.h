#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/eos/EosTypes.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

// The changes of one lobby update, gathered before UpdateLobby sends them
// in one request. Room changes need the owner; member attributes are the
// local member's own. Each Add/Set checks its input and answers
// InvalidParameters without keeping a bad value.
class LobbyModification {
public:
    LobbyModification(std::string lobbyId, ProductUserId localUserId);

    Result SetBucketId(const std::string& bucketId);
    Result SetPermissionLevel(LobbyPermissionLevel permission);
    Result SetMaxMembers(int maxMembers);
    Result AddAttribute(const std::string& key, const std::string& value);
    Result RemoveAttribute(const std::string& key);
    Result AddMemberAttribute(const std::string& key, const std::string& value);
    Result RemoveMemberAttribute(const std::string& key);

    const std::string& LobbyId() const { return _lobbyId; }
    const ProductUserId& LocalUserId() const { return _localUserId; }
    const std::optional<std::string>& BucketId() const { return _bucketId; }
    const std::optional<LobbyPermissionLevel>& Permission() const { return _permission; }
    const std::optional<int>& MaxMembers() const { return _maxMembers; }
    const std::map<std::string, std::string>& AttributeSets() const { return _sets; }
    const std::vector<std::string>& AttributeRemovals() const { return _removals; }
    const std::map<std::string, std::string>& MemberAttributeSets() const { return _memberSets; }
    const std::vector<std::string>& MemberAttributeRemovals() const { return _memberRemovals; }

private:
    std::string _lobbyId;
    ProductUserId _localUserId;
    std::optional<std::string> _bucketId;
    std::optional<LobbyPermissionLevel> _permission;
    std::optional<int> _maxMembers;
    std::map<std::string, std::string> _sets;
    std::vector<std::string> _removals;
    std::map<std::string, std::string> _memberSets;
    std::vector<std::string> _memberRemovals;
};

}  // namespace Platform::Eos
