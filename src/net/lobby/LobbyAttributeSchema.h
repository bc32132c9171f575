#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/LobbyMemberSnapshot.h"

namespace Hobnook::Net::Lobby {

// One attribute to write: a key and its text value.
struct LobbyAttributeEntry {
    std::string Key;
    std::string Value;

    bool operator==(const LobbyAttributeEntry&) const = default;
};

// The match's committed ids as the owner wrote them for one epoch.
struct FormerMembersLedger {
    std::int32_t Epoch = 0;
    std::vector<std::string> Ids;

    bool operator==(const FormerMembersLedger&) const = default;
};

// What the local member publishes about itself after a create or a join.
struct LocalMemberProfile {
    std::string Uid;
    std::string Name;
    std::string CharacterId;
    std::string HatId;
    std::string GlassesId;
    std::string Gender;
    bool IsReady = false;
};

// The keys of the room and member attributes and the formats of their
// values. Every attribute is outside input: other members write them, so
// every reader here refuses what does not have the expected shape instead
// of guessing, and a refused value reads as missing.
class LobbyAttributeSchema {
public:
    static constexpr std::string_view DefaultBucket = "hn-lobby";

    // Room attributes, written by the owner.
    static constexpr std::string_view MatchEpoch = "match_epoch";
    static constexpr std::string_view MatchStarted = "match_started";
    static constexpr std::string_view MatchPhase = "match_phase";
    static constexpr std::string_view JoinOrderMapping = "join_order_mapping";
    static constexpr std::string_view FormerMembers = "former_members";
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view Mode = "mode";
    static constexpr std::string_view RoomCode = "room_code";
    static constexpr std::string_view MapId = "map_id";
    static constexpr std::string_view MapHash = "map_hash";

    // Member attributes, each written by the member itself.
    static constexpr std::string_view ReadyStatus = "ready_status";
    static constexpr std::string_view MapDownloadCapability = "map_download_capability";
    static constexpr std::string_view LoadEpoch = "load_epoch";
    static constexpr std::string_view Uid = "uid";
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view CharacterId = "character_id";
    static constexpr std::string_view HatId = "hat_id";
    static constexpr std::string_view GlassesId = "glasses_id";
    static constexpr std::string_view Gender = "gender";

    // Values.
    static constexpr std::string_view FlagOn = "1";
    static constexpr std::string_view FlagOff = "0";
    static constexpr std::string_view PhaseInMatch = "IN_MATCH";
    static constexpr std::string_view PhaseLobby = "LOBBY";

    static constexpr std::size_t RoomCodeLength = 6;
    static constexpr std::size_t MapHashLength = 16;
    // A room never holds more players than this, so no id list may be longer.
    static constexpr std::size_t MaxRosterIds = 4;
    static constexpr std::size_t MaxPlayerIdLength = 64;

    // Keys a lobby search may filter on.
    static bool IsSearchable(std::string_view key);

    // An integer written without regard to locale: optional surrounding
    // blanks, an optional sign, decimal digits, inside int32. Empty otherwise.
    static std::optional<std::int32_t> ParseInvariantInt(std::string_view text);
    static std::string FormatInvariantInt(std::int32_t value);
    // "match_epoch" and "load_epoch": 0 when missing, not a number or negative.
    static std::int32_t ReadEpoch(const std::optional<std::string>& value);
    // "level": the 1-based level; empty when missing, not a number or below 1.
    static std::optional<std::int32_t> ReadLevel(const std::optional<std::string>& value);
    // "ready_status" and "match_started": only "1" is on.
    static bool ReadFlag(const std::optional<std::string>& value);
    static std::string FormatFlag(bool on);

    // A product user id as it may appear in an id list: 1..64 letters, digits,
    // '-' or '_'. Separators and blanks never are part of an id.
    static bool IsPlayerIdText(std::string_view text);
    // "join_order_mapping": ids joined by ","; the index is the join order.
    static std::string FormatIdList(const std::vector<std::string>& ids);
    // Empty when the text is empty, holds a bad or repeated id, or more ids
    // than a room can hold.
    static std::optional<std::vector<std::string>> ParseIdList(std::string_view text);
    // "former_members": epoch + "|" + ids joined by ",".
    static std::string FormatFormerMembers(std::int32_t epoch, const std::vector<std::string>& ids);
    // Empty unless the epoch is a non-negative integer and the ids parse; an
    // empty id part is an empty ledger.
    static std::optional<FormerMembersLedger> ParseFormerMembers(std::string_view text);

    // Six characters, A-Z and 0-9.
    static bool IsRoomCode(std::string_view text);
    // The code a player typed: trimmed and upper-cased; empty when it is not a code.
    static std::optional<std::string> NormalizeRoomCode(std::string_view text);
    // A code from random bits (each character takes its own part of them).
    static std::string RoomCodeFromRandom(std::uint64_t randomBits);

    // "map_id" and "map_hash" are compared trimmed; missing reads as "".
    static std::string ReadTrimmed(const std::optional<std::string>& value);
    // 16 lower-case hexadecimal digits.
    static bool IsMapHash(std::string_view text);

    static std::string_view Trim(std::string_view text);

    // The member row for one member's attributes.
    static LobbyMemberSnapshot ReadMember(const PlayerId& member,
                                          const std::map<std::string, std::string>& attributes);
    // The member attributes that publish the profile, in one update.
    static std::vector<LobbyAttributeEntry> ProfileAttributes(const LocalMemberProfile& profile);
};

}  // namespace Hobnook::Net::Lobby
