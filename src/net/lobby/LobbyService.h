#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/LobbyAttributeSchema.h"
#include "net/lobby/LobbyMemberSnapshot.h"
#include "net/lobby/LobbyOperationRegistry.h"
#include "net/lobby/LobbySignal.h"
#include "net/lobby/PlayerId.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/eos/EosTypes.h"

namespace Platform::Eos {
class PlatformInterface;
}

namespace Hobnook::Net::Lobby {

// The answer of a lobby operation. Error is a LobbyErrorCode text; empty on success.
struct LobbyResult {
    bool Ok = false;
    std::string LobbyId;
    PlayerId Owner;
    std::string Error;
};

// How the local member takes part in the lobby's voice room. The caller
// decides (from the voice feature and the microphone permission); the
// lobby only passes it on.
struct LobbyVoiceOptions {
    bool EnableRtcRoom = false;  // create only: the lobby gets a voice room
    bool LocalInputStartsMuted = true;
    bool UseManualAudioInput = false;
};

struct CreateLobbyRequest {
    std::string BucketId{LobbyAttributeSchema::DefaultBucket};
    int MaxMembers = 4;
    // A lobby that is not public is found by no search: only its id joins it.
    bool IsPublic = true;
    // Written in one update right after the create; the create fails (and the
    // lobby is destroyed again) when they cannot be written.
    std::vector<LobbyAttributeEntry> RoomAttributes;
    LobbyVoiceOptions Voice;
};

struct LobbySearchEntry {
    std::string LobbyId;
    PlayerId Owner;
    int MaxMembers = 0;
    int AvailableSlots = 0;
    std::map<std::string, std::string> Attributes;
};

struct LobbySearchResult {
    bool Ok = false;
    std::vector<LobbySearchEntry> Lobbies;  // empty when nothing matched
    std::string Error;
};

// The online-services lobby as one membership: create, search, join,
// leave, kick, room and member attributes, and a cache of the room's
// attributes and member rows that every notification refreshes.
//
// Each service names itself as an owner in the operation registry, so its
// creates, joins and leaves run one at a time in request order, and one
// that a later membership request overtook never becomes the membership:
// a create or join that answers late leaves (or destroys) the lobby it got
// and reports "cancelled", and a leave only ever clears the lobby it left.
// A cancelled caller is answered at once; the registry still holds its
// turn until the online services answered and the cleanup is done.
//
// Main thread only. The platform must outlive the service; operations
// still running when the service goes away end without touching it.
class LobbyService {
public:
    LobbyService(Platform::Eos::PlatformInterface& platform, std::string ownerName,
                 LobbyOperationRegistry& registry = LobbyOperationRegistry::Instance());
    ~LobbyService();
    LobbyService(const LobbyService&) = delete;
    LobbyService& operator=(const LobbyService&) = delete;

    void SetLocalUser(const PlayerId& user);
    const PlayerId& LocalUser() const;
    const std::string& OwnerName() const;

    // Empty when there is no membership.
    const std::string& CurrentLobbyId() const;
    bool HasLobby() const { return !CurrentLobbyId().empty(); }
    const PlayerId& OwnerId() const;
    bool IsLocalOwner() const;
    int MaxMembers() const;
    // Raised by every create, join, leave or destroy request of this service.
    std::uint64_t MembershipGeneration() const;
    bool IsMembershipOperationPending() const;
    bool IsLeaveInFlight() const;

    Platform::Async::Task<LobbyResult> CreateAsync(CreateLobbyRequest request,
                                                   Platform::Async::CancellationToken token = {});
    // Public lobbies of the bucket with a free seat whose attributes equal
    // every filter, oldest first.
    Platform::Async::Task<LobbySearchResult> SearchAsync(std::string bucketId,
                                                         std::vector<LobbyAttributeEntry> filters, int maxResults,
                                                         Platform::Async::CancellationToken token = {});
    // Joining the lobby already held succeeds at once; another one held is
    // left first ("leave-previous-failed" when that fails).
    Platform::Async::Task<LobbyResult> JoinAsync(std::string lobbyId, LobbyVoiceOptions voice = {},
                                                 Platform::Async::CancellationToken token = {});
    // The owner's leave closes the room for everyone; a guest just leaves.
    // Once sent, a leave is waited for even when the token fires, since the
    // membership must not be left half known.
    Platform::Async::Task<LobbyResult> LeaveAsync(Platform::Async::CancellationToken token = {});
    Platform::Async::Task<LobbyResult> DestroyAsync(Platform::Async::CancellationToken token = {});
    Platform::Async::Task<LobbyResult> KickAsync(PlayerId member, Platform::Async::CancellationToken token = {});
    // One update of room attributes; the online services refuse it unless
    // the local member owns the lobby.
    Platform::Async::Task<LobbyResult> UpdateRoomAttributesAsync(std::vector<LobbyAttributeEntry> sets,
                                                                 std::vector<std::string> removals = {},
                                                                 Platform::Async::CancellationToken token = {});
    // One update of the local member's own attributes.
    Platform::Async::Task<LobbyResult> UpdateMemberAttributesAsync(std::vector<LobbyAttributeEntry> sets,
                                                                   Platform::Async::CancellationToken token = {});

    // From the cache.
    std::optional<std::string> TryGetRoomAttribute(std::string_view key) const;
    const std::map<std::string, std::string>& RoomAttributes() const;
    // The member rows in lobby order.
    std::vector<LobbyMemberSnapshot> GetMembers() const;
    std::optional<LobbyMemberSnapshot> FindMember(const PlayerId& member) const;

    // Forgets the membership here without waiting for the online services
    // (a leave that never answered). A newer membership generation begins,
    // so the late answer of anything still running changes nothing.
    void AbandonMembership();

    // Copies the lobby again (the room session's poll). A lobby that the
    // online services no longer list for us ends the membership as closed.
    void RefreshCache();

    // The lobby, its owner or its capacity changed, or the membership began or ended.
    LobbySignal<>& LobbyChanged();
    // Room attributes changed.
    LobbySignal<>& RoomUpdated();
    // A member's attributes changed.
    LobbySignal<const PlayerId&>& MemberUpdated();
    // A member joined, left, disconnected, was kicked or promoted.
    LobbySignal<const PlayerId&, Platform::Eos::LobbyMemberStatus>& MemberStatusChanged();
    // The local member was kicked or the room was closed under it.
    LobbySignal<Platform::Eos::LobbyMemberStatus>& MembershipEnded();

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Hobnook::Net::Lobby
