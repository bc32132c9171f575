#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/eos/LobbySnapshot.h"

namespace Platform::Eos {

struct LobbyDetailsInfo {
    std::string LobbyId;
    ProductUserId LobbyOwnerUserId;
    LobbyPermissionLevel PermissionLevel = LobbyPermissionLevel::PublicAdvertised;
    int AvailableSlots = 0;
    int MaxMembers = 0;
    std::string BucketId;
    bool RTCRoomEnabled = false;
};

// A read-only copy of one lobby, as a search found it or as the local
// cache held it when copied. Later changes do not reach an existing copy.
class LobbyDetails {
public:
    explicit LobbyDetails(LobbySnapshot snapshot);

    const LobbySnapshot& Snapshot() const { return *_snapshot; }
    LobbyDetailsInfo CopyInfo() const;
    ProductUserId GetLobbyOwner() const { return _snapshot->Owner; }

    int GetMemberCount() const { return static_cast<int>(_snapshot->Members.size()); }
    // An invalid id outside 0..count-1.
    ProductUserId GetMemberByIndex(int index) const;

    int GetAttributeCount() const { return static_cast<int>(_snapshot->Attributes.size()); }
    std::optional<LobbyAttribute> CopyAttributeByIndex(int index) const;
    std::optional<LobbyAttribute> CopyAttributeByKey(const std::string& key) const;

    int GetMemberAttributeCount(const ProductUserId& member) const;
    std::optional<LobbyAttribute> CopyMemberAttributeByIndex(const ProductUserId& member, int index) const;
    std::optional<LobbyAttribute> CopyMemberAttributeByKey(const ProductUserId& member,
                                                           const std::string& key) const;

private:
    const LobbyMemberData* FindMember(const ProductUserId& member) const;

    std::shared_ptr<const LobbySnapshot> _snapshot;
};

}  // namespace Platform::Eos
