#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/LobbyMemberSnapshot.h"

namespace HN::UI::Screens {

// Which member sits in which lobby slot, under which name, character and
// badges, and the placeholder rows the screen shows while it has no room.
// Pure: the screen passes what the room session reports and fills its slots
// from the plan.
class LobbyRosterRules {
public:
    static constexpr int MaxSlots = 4;
    // Placeholder uids of the local player.
    static constexpr const char* SoloUid = "local-solo";
    static constexpr const char* OfflineUid = "local";
    static constexpr const char* PendingUid = "local-pending";
    static constexpr const char* FallbackName = "Player";
    static constexpr const char* FallbackCharacter = "Duck";

    // One slot of a rendered roster.
    struct Seat {
        bool occupied = false;
        std::string uid;        // product user id when valid, else backend uid
        std::string socialUid;  // backend uid
        std::string name;
        std::string characterId;
        std::string hatId;
        std::string glassesId;
        bool ready = false;
        bool host = false;
        bool showKick = false;  // the local owner may remove this member
    };

    // The slots 0 .. visibleSlots-1 (4 when visibleSlots is below 1), filled
    // with the first members in the session's order; the rest empty. ownerId
    // is the room owner's product user id, empty while not known.
    static std::vector<Seat> PlanProductRoster(const std::vector<Hobnook::Net::Lobby::LobbyMemberSnapshot>& members,
                                               int visibleSlots, const std::string& localId, bool localIsOwner,
                                               const std::string& ownerId);
    // The name to show: the member's own, else "Player" for a uid of at most
    // six characters, else the uid's first six characters.
    static std::string DisplayName(const std::string& name, const std::string& uid);
    // 1 for anything below 2, at most 4.
    static int ClampVisibleSlotCount(int count);
    // How many slots the room shows: solo play shows one; in a room the
    // session's configured capacity wins once it is authoritative, else the
    // mode's maximum.
    static int ResolveVisibleSlotCount(bool solo, std::string_view modeLabel, int configured, bool authoritative);
    static bool IsLocalPlaceholderUid(std::string_view uid);
    // The copy button is hidden for no id and the placeholder ids.
    static bool ShowsCopyButton(std::string_view roomId);

    // The solo player's only slot: host, ready as pressed.
    static Seat SoloSeat(const std::string& name, const std::string& characterId, bool ready);
    // The offline placeholder after a connect that cannot be retried.
    static Seat OfflineSeat();
    // The local player while the connect runs.
    static Seat PendingSeat(const std::string& name, const std::string& characterId, bool isHost);
};

}  // namespace HN::UI::Screens
