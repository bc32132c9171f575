/*
 * Turns room and member attributes from text into typed values and back, with pure functions that
 * share no state. The readers build on a few small checks: numbers pass through Trim and
 * ParseInvariantInt, id lists through IsPlayerIdText, and the former-members ledger through both.
 * ReadMember assembles a whole member row from an attribute map, and ProfileAttributes goes the
 * other way for what the local member publishes. Writers do not check their input, so ids must be
 * valid before they are formatted.
 */
#include "net/lobby/LobbyAttributeSchema.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Net::Lobby {

namespace {

// These character tests use plain range comparisons, so the result does not depend on the locale
// and a negative char is simply no match.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUpperAlphanumeric(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z');
}

bool IsIdCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

std::optional<std::string> Lookup(const std::map<std::string, std::string>& attributes,
                                  std::string_view key) {
    // The map compares with std::string's default order, which cannot search by a string_view,
    // hence the temporary key.
    const auto found = attributes.find(std::string(key));
    if (found == attributes.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string TextOrEmpty(const std::map<std::string, std::string>& attributes, std::string_view key) {
    return Lookup(attributes, key).value_or(std::string());
}

}  // namespace

bool LobbyAttributeSchema::IsSearchable(std::string_view key) {
    return key == Mode || key == RoomCode || key == MatchStarted || key == MatchPhase;
}

// Only the view shrinks; the result still points into the caller's text and must not outlive it.
// Text made of blanks alone ends up empty.
std::string_view LobbyAttributeSchema::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int32_t> LobbyAttributeSchema::ParseInvariantInt(std::string_view text) {
    return Platform::Engine::AsciiText::ParseInt32(Trim(text));
}

std::string LobbyAttributeSchema::FormatInvariantInt(std::int32_t value) {
    return std::to_string(value);
}

std::int32_t LobbyAttributeSchema::ReadEpoch(const std::optional<std::string>& value) {
    if (!value) {
        return 0;
    }
    const std::optional<std::int32_t> parsed = ParseInvariantInt(*value);
    // A written zero, a negative number and unreadable text all come out as 0, so a caller cannot
    // tell them from a missing epoch.
    return parsed && *parsed > 0 ? *parsed : 0;
}

std::optional<std::int32_t> LobbyAttributeSchema::ReadLevel(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> parsed = ParseInvariantInt(*value);
    if (!parsed || *parsed < 1) {
        return std::nullopt;
    }
    return parsed;
}

// The comparison is exact and untrimmed, so " 1" and "true" both read as off.
bool LobbyAttributeSchema::ReadFlag(const std::optional<std::string>& value) {
    return value.has_value() && *value == FlagOn;
}

std::string LobbyAttributeSchema::FormatFlag(bool on) {
    return std::string(on ? FlagOn : FlagOff);
}

bool LobbyAttributeSchema::IsPlayerIdText(std::string_view text) {
    if (text.empty() || text.size() > MaxPlayerIdLength) {
        return false;
    }
    for (const char c : text) {
        if (!IsIdCharacter(c)) {
            return false;
        }
    }
    return true;
}

// Ids are joined as they are. One containing a comma would come back from ParseIdList as two, and
// an empty list gives "", which ParseIdList refuses.
std::string LobbyAttributeSchema::FormatIdList(const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += ids[i];
    }
    return text;
}

std::optional<std::vector<std::string>> LobbyAttributeSchema::ParseIdList(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma the position is npos and substr takes the whole rest, which is the last
        // id. For "a,b" the first pass takes "a" and leaves "b", and the second takes "b" and
        // stops.
        const std::string_view id = text.substr(0, comma);
        // The count is tested before adding, so a fifth id is refused while four pass. A leading,
        // doubled or trailing comma leaves an empty id, which IsPlayerIdText refuses.
        if (!IsPlayerIdText(id) || ids.size() == MaxRosterIds) {
            return std::nullopt;
        }
        for (const std::string& seen : ids) {
            if (seen == id) {
                return std::nullopt;
            }
        }
        ids.emplace_back(id);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return ids;
}

std::string LobbyAttributeSchema::FormatFormerMembers(std::int32_t epoch,
                                                      const std::vector<std::string>& ids) {
    return FormatInvariantInt(epoch) + "|" + FormatIdList(ids);
}

std::optional<FormerMembersLedger> LobbyAttributeSchema::ParseFormerMembers(std::string_view text) {
    // Only the first bar separates: "3|a,b" gives epoch 3 with ids "a" and "b". A second bar would
    // land in the id part and be refused, as it is not an id character.
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view epochText = text.substr(0, bar);
    // The epoch is written by FormatInvariantInt: bare digits, nothing around them.
    if (epochText.empty() || Trim(epochText).size() != epochText.size()) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> epoch = ParseInvariantInt(epochText);
    if (!epoch || *epoch < 0) {
        return std::nullopt;
    }
    FormerMembersLedger ledger;
    ledger.Epoch = *epoch;
    const std::string_view idText = text.substr(bar + 1);
    // Handled before ParseIdList, which refuses empty text: "3|" is a valid ledger with epoch 3
    // and no ids.
    if (idText.empty()) {
        return ledger;
    }
    std::optional<std::vector<std::string>> ids = ParseIdList(idText);
    if (!ids) {
        return std::nullopt;
    }
    ledger.Ids = std::move(*ids);
    return ledger;
}

bool LobbyAttributeSchema::IsRoomCode(std::string_view text) {
    if (text.size() != RoomCodeLength) {
        return false;
    }
    for (const char c : text) {
        if (!IsUpperAlphanumeric(c)) {
            return false;
        }
    }
    return true;
}

// Blanks are removed only at the ends: " ab12cd " becomes "AB12CD", while "ab 12cd" fails the
// length check.
std::optional<std::string> LobbyAttributeSchema::NormalizeRoomCode(std::string_view text) {
    std::string code(Trim(text));
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (!IsRoomCode(code)) {
        return std::nullopt;
    }
    return code;
}

std::string LobbyAttributeSchema::RoomCodeFromRandom(std::uint64_t randomBits) {
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string code;
    // Takes the number's base-36 digits, lowest first: 0 gives "AAAAAA", and 37 gives "BBAAAA",
    // because 37 % 36 and 37 / 36 are both 1. Equal bits give equal codes, so variety comes from
    // the caller's random source.
    for (std::size_t i = 0; i < RoomCodeLength; ++i) {
        code += Alphabet[randomBits % Alphabet.size()];
        randomBits /= Alphabet.size();
    }
    return code;
}

std::string LobbyAttributeSchema::ReadTrimmed(const std::optional<std::string>& value) {
    return value ? std::string(Trim(*value)) : std::string();
}

// Nothing is trimmed or lower-cased here, so surrounding blanks fail on length and "A" to "F" are
// refused.
bool LobbyAttributeSchema::IsMapHash(std::string_view text) {
    if (text.size() != MapHashLength) {
        return false;
    }
    for (const char c : text) {
        if (!IsDigit(c) && !(c >= 'a' && c <= 'f')) {
            return false;
        }
    }
    return true;
}

// Missing attributes do not fail the row: texts become "", the ready flag false and the load epoch
// 0.
LobbyMemberSnapshot LobbyAttributeSchema::ReadMember(const PlayerId& member,
                                                     const std::map<std::string, std::string>& attributes) {
    LobbyMemberSnapshot row;
    row.Member = member;
    row.Uid = TextOrEmpty(attributes, Uid);
    row.Name = TextOrEmpty(attributes, Name);
    row.CharacterId = TextOrEmpty(attributes, CharacterId);
    row.HatId = TextOrEmpty(attributes, HatId);
    row.GlassesId = TextOrEmpty(attributes, GlassesId);
    row.Gender = TextOrEmpty(attributes, Gender);
    row.IsReady = ReadFlag(Lookup(attributes, ReadyStatus));
    row.LoadEpoch = ReadEpoch(Lookup(attributes, LoadEpoch));
    row.MapDownloadCapability = TextOrEmpty(attributes, MapDownloadCapability);
    return row;
}

// The ready flag is always written, as "1" or "0", and empty texts are included too. LoadEpoch and
// MapDownloadCapability, which ReadMember also reads, are not part of this update.
std::vector<LobbyAttributeEntry> LobbyAttributeSchema::ProfileAttributes(const LocalMemberProfile& profile) {
    return {
        {std::string(Uid), profile.Uid},
        {std::string(Name), profile.Name},
        {std::string(CharacterId), profile.CharacterId},
        {std::string(HatId), profile.HatId},
        {std::string(GlassesId), profile.GlassesId},
        {std::string(Gender), profile.Gender},
        {std::string(ReadyStatus), FormatFlag(profile.IsReady)},
    };
}

}  // namespace Hobnook::Net::Lobby
