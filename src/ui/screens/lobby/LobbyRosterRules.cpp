/*
 * Builds the seats a lobby screen shows, either from the session's member list or as single
 * placeholder seats for a local player. PlanProductRoster fixes the seat count, copies members in
 * order, settles each seat's uid, then its name and host mark, and last the kick button. The other
 * functions decide how many slots are visible and recognise placeholder ids. Nothing is stored
 * between calls.
 */
#include "ui/screens/lobby/LobbyRosterRules.h"

#include <algorithm>

#include "net/session/LobbyMatchPolicy.h"
#include "net/session/intent/SessionText.h"

namespace HN::UI::Screens {

using Hobnook::Net::Lobby::LobbyMemberSnapshot;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::SessionText;

std::vector<LobbyRosterRules::Seat> LobbyRosterRules::PlanProductRoster(const std::vector<LobbyMemberSnapshot>& members,
                                                                        int visibleSlots, const std::string& localId,
                                                                        bool localIsOwner, const std::string& ownerId) {
    // A count below 1 means the full four slots here, and larger counts are capped: 0 gives 4, 2
    // gives 2 and 9 gives 4.
    const int count = visibleSlots < 1 ? MaxSlots : std::min(visibleSlots, MaxSlots);
    std::vector<Seat> seats(static_cast<std::size_t>(count));
    // Members beyond the visible slots are left out, and seats beyond the members keep their
    // unoccupied defaults.
    const int filled = std::min(count, static_cast<int>(members.size()));
    for (int i = 0; i < filled; ++i) {
        const LobbyMemberSnapshot& member = members[static_cast<std::size_t>(i)];
        Seat& seat = seats[static_cast<std::size_t>(i)];
        seat.occupied = true;
        // Set before the name and host mark, because both are worked out from seat.uid.
        seat.uid = member.Member.IsValid() ? member.Member.ToString() : member.Uid;
        seat.socialUid = member.Uid;
        seat.name = DisplayName(member.Name, seat.uid);
        seat.characterId = member.CharacterId.empty() ? std::string(FallbackCharacter) : member.CharacterId;
        seat.hatId = member.HatId;
        seat.glassesId = member.GlassesId;
        seat.ready = member.IsReady;
        // The empty check keeps a member with an empty uid from matching an owner who is not known
        // yet.
        seat.host = !ownerId.empty() && seat.uid == ownerId;
        // A local owner can mark their own seat before ownerId arrives.
        if (!seat.host && localIsOwner && !localId.empty()) {
            seat.host = seat.uid == localId;
        }
        if (!seat.host && i == 0 && !localIsOwner) {
            // With no known owner the first slot is taken for the host.
            seat.host = ownerId.empty();
        }
        // Needs the final host mark, so it must stay after the three host steps.
        seat.showKick = LobbyMatchPolicy::ShouldShowKickChrome(localIsOwner, seat.host);
    }
    return seats;
}

std::string LobbyRosterRules::DisplayName(const std::string& name, const std::string& uid) {
    if (!name.empty()) {
        return name;
    }
    return uid.size() <= 6 ? std::string(FallbackName) : uid.substr(0, 6);
}

int LobbyRosterRules::ClampVisibleSlotCount(int count) {
    // Unlike PlanProductRoster, which turns 0 into four slots, this turns 0 and negative counts
    // into one.
    if (count < 2) {
        return 1;
    }
    return std::min(count, MaxSlots);
}

int LobbyRosterRules::ResolveVisibleSlotCount(bool solo, std::string_view modeLabel, int configured,
                                              bool authoritative) {
    // Solo play is passed on as a mode label that replaces the caller's; the policy then works out
    // the count, with MaxSlots as its limit.
    return LobbyMatchPolicy::ResolveVisibleSlotCount(solo ? std::string_view("Singleplay") : modeLabel, configured,
                                                     MaxSlots, authoritative);
}

bool LobbyRosterRules::IsLocalPlaceholderUid(std::string_view uid) {
    return uid == SoloUid || uid == OfflineUid || uid == PendingUid;
}

bool LobbyRosterRules::ShowsCopyButton(std::string_view roomId) {
    // OFFLINE is matched in any letter case but SOLO only exactly, so "offline" hides the button
    // and "solo" does not.
    return !roomId.empty() && !SessionText::EqualsIgnoringCase(roomId, "OFFLINE") && roomId != "SOLO" &&
           roomId != "\u2026";
}

LobbyRosterRules::Seat LobbyRosterRules::SoloSeat(const std::string& name, const std::string& characterId,
                                                  bool ready) {
    Seat seat;
    seat.occupied = true;
    // This uid is one that IsLocalPlaceholderUid recognises. The social uid, hat and glasses stay
    // empty.
    seat.uid = SoloUid;
    seat.name = name;
    seat.characterId = characterId;
    seat.ready = ready;
    seat.host = true;
    return seat;
}

LobbyRosterRules::Seat LobbyRosterRules::OfflineSeat() {
    Seat seat;
    seat.occupied = true;
    seat.uid = OfflineUid;
    seat.name = "You";
    seat.characterId = FallbackCharacter;
    seat.ready = true;
    seat.host = true;
    return seat;
}

LobbyRosterRules::Seat LobbyRosterRules::PendingSeat(const std::string& name, const std::string& characterId,
                                                     bool isHost) {
    // The ready flag is left at its false default while connecting, unlike in the offline seat.
    Seat seat;
    seat.occupied = true;
    seat.uid = PendingUid;
    seat.name = name;
    seat.characterId = characterId;
    seat.host = isHost;
    return seat;
}

}  // namespace HN::UI::Screens
