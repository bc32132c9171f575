/*
 * Answers questions about one lobby from an immutable snapshot. The constructor moves the snapshot
 * into shared storage, so copies of a LobbyDetails share it instead of duplicating members and
 * attributes. Lobby and member lookups go through the same two attribute helpers, and the member
 * ones first find their member by id. Unknown keys, members and out-of-range indexes give an empty
 * result rather than an error.
 */
#include "platform/eos/LobbyDetails.h"

#include <algorithm>

namespace Platform::Eos {
namespace {

// A linear search that returns a copy of the first match, so a later attribute with the same key
// would not be seen.
std::optional<LobbyAttribute> FindAttribute(const std::vector<LobbyAttribute>& attributes,
                                            const std::string& key) {
    for (const LobbyAttribute& attribute : attributes) {
        if (attribute.Key == key) {
            return attribute;
        }
    }
    return std::nullopt;
}

std::optional<LobbyAttribute> AttributeAt(const std::vector<LobbyAttribute>& attributes, int index) {
    // The sign is tested before the cast to an unsigned size, where -1 would turn into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(attributes.size())) {
        return std::nullopt;
    }
    return attributes[static_cast<std::size_t>(index)];
}

}  // namespace

LobbyDetails::LobbyDetails(LobbySnapshot snapshot)
    : _snapshot(std::make_shared<const LobbySnapshot>(std::move(snapshot))) {}

LobbyDetailsInfo LobbyDetails::CopyInfo() const {
    LobbyDetailsInfo info;
    info.LobbyId = _snapshot->LobbyId;
    info.LobbyOwnerUserId = _snapshot->Owner;
    info.PermissionLevel = _snapshot->Permission;
    info.MaxMembers = _snapshot->MaxMembers;
    // Free places are worked out from the member list: 4 places with 1 member leave 3. The floor
    // of 0 keeps a lobby with more members than places, say 5 in 4, from reporting -1.
    info.AvailableSlots = std::max(0, _snapshot->MaxMembers - GetMemberCount());
    info.BucketId = _snapshot->BucketId;
    info.RTCRoomEnabled = _snapshot->RtcEnabled;
    return info;
}

ProductUserId LobbyDetails::GetMemberByIndex(int index) const {
    if (index < 0 || index >= GetMemberCount()) {
        return {};
    }
    return _snapshot->Members[static_cast<std::size_t>(index)].UserId;
}

std::optional<LobbyAttribute> LobbyDetails::CopyAttributeByIndex(int index) const {
    return AttributeAt(_snapshot->Attributes, index);
}

std::optional<LobbyAttribute> LobbyDetails::CopyAttributeByKey(const std::string& key) const {
    return FindAttribute(_snapshot->Attributes, key);
}

// Gives 0 both for a member without attributes and for a user who is not in the lobby; callers
// that must tell them apart need the member list.
int LobbyDetails::GetMemberAttributeCount(const ProductUserId& member) const {
    const LobbyMemberData* data = FindMember(member);
    return data != nullptr ? static_cast<int>(data->Attributes.size()) : 0;
}

std::optional<LobbyAttribute> LobbyDetails::CopyMemberAttributeByIndex(const ProductUserId& member,
                                                                       int index) const {
    const LobbyMemberData* data = FindMember(member);
    return data != nullptr ? AttributeAt(data->Attributes, index) : std::nullopt;
}

std::optional<LobbyAttribute> LobbyDetails::CopyMemberAttributeByKey(const ProductUserId& member,
                                                                     const std::string& key) const {
    const LobbyMemberData* data = FindMember(member);
    return data != nullptr ? FindAttribute(data->Attributes, key) : std::nullopt;
}

// The pointer leads into the shared snapshot, so it is good only while some LobbyDetails still
// holds that snapshot. The callers here copy what they need before returning.
const LobbyMemberData* LobbyDetails::FindMember(const ProductUserId& member) const {
    for (const LobbyMemberData& data : _snapshot->Members) {
        if (data.UserId == member) {
            return &data;
        }
    }
    return nullptr;
}

}  // namespace Platform::Eos
