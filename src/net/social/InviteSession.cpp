/*
 * Writes and reads room invites carried in chat messages, and decides when one may be sent or
 * shown. Incoming text passes a fixed series of checks, each with its own refusal, before a
 * payload is handed out; a chat frame is tried through its content field first and then as a
 * whole. On the sending side, CanSend reads the cooldown that RecordSuccessfulSend starts, so a
 * send holds back the next one only once it has been recorded. The cooldown times are the state
 * these functions share, one per friend.
 */
#include "net/social/InviteSession.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "net/social/InviteJsonScanner.h"
#include "net/social/SocialText.h"

namespace Hobnook::Net::Voice {
namespace {

bool IsOversizeInput(std::string_view text) {
    // A UTF-8 text never has more UTF-16 units than bytes.
    if (text.size() <= InviteSession::MaxContentLength) {
        return false;
    }
    // Only texts with more bytes than the limit need the full count: 6000 bytes of three-byte
    // characters are 2000 units, which is within 4096.
    return SocialText::Utf16Length(text) > InviteSession::MaxContentLength;
}

// Drops the fraction and saturates, because casting a double outside the target's range is
// undefined. 1.9 gives 1 and infinity gives the largest int32; NaN needs its own test since it
// fails both range comparisons and would reach the cast.
std::int32_t VersionFromNumber(double number) {
    if (std::isnan(number)) {
        return 0;
    }
    const double truncated = std::trunc(number);
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(truncated);
}

InviteParseResult Refuse(InviteRefusal refusal) {
    return InviteParseResult{std::nullopt, refusal};
}

}  // namespace

// Mode and room id are escaped, so quotes in them cannot end the string early. The values are not
// checked: an empty room id still builds a text, which ParsePayload then refuses.
std::string InviteSession::BuildPayload(std::string_view roomId, std::string_view mode,
                                        std::int32_t version) {
    std::string payload;
    payload.reserve(96);
    payload += "{\"type\":\"";
    payload += PayloadType;
    payload += "\",\"mode\":\"";
    InviteJsonScanner::AppendJsonEscaped(payload, mode);
    payload += "\",\"roomId\":\"";
    InviteJsonScanner::AppendJsonEscaped(payload, roomId);
    payload += "\",\"v\":";
    payload += std::to_string(version);
    payload += "}";
    return payload;
}

// The first check that fails decides the refusal, so the order of the checks is part of the
// result. Blank and oversize texts are turned away before any scanning.
InviteParseResult InviteSession::ParsePayload(std::string_view content) {
    if (SocialText::IsBlank(content)) {
        return Refuse(InviteRefusal::EmptyContent);
    }
    if (IsOversizeInput(content)) {
        return Refuse(InviteRefusal::ContentTooLong);
    }
    const std::optional<std::string_view> object = InviteJsonScanner::ExtractJsonObject(content);
    if (!object) {
        return Refuse(InviteRefusal::NoJsonObject);
    }
    const std::optional<std::string> type = InviteJsonScanner::TryGetJsonStringField(*object, "type");
    if (!type || *type != PayloadType) {
        return Refuse(InviteRefusal::WrongType);
    }
    const std::optional<std::string> roomId = InviteJsonScanner::TryGetJsonStringField(*object, "roomId");
    if (!roomId || roomId->empty()) {
        return Refuse(InviteRefusal::MissingRoomId);
    }
    if (SocialText::Utf16Length(*roomId) > MaxFieldLength) {
        return Refuse(InviteRefusal::RoomIdTooLong);
    }
    // The mode is optional: when it is missing or not a string it reads as empty, and that alone
    // refuses nothing.
    const std::string mode =
        InviteJsonScanner::TryGetJsonStringField(*object, "mode").value_or(std::string());
    if (SocialText::Utf16Length(mode) > MaxFieldLength) {
        return Refuse(InviteRefusal::ModeTooLong);
    }
    // No lobby id or mode label holds a control character; one that does
    // was written by hand to spoof a prompt or a log line.
    if (SocialText::HasControlCharacter(*roomId) || SocialText::HasControlCharacter(mode)) {
        return Refuse(InviteRefusal::ControlCharacterInField);
    }
    const std::optional<double> number = InviteJsonScanner::TryGetJsonNumberField(*object, "v");
    // An invite without a readable number counts as the current version. A number that is there is
    // kept whatever its value, so a newer version is not refused here.
    const std::int32_t version = number ? VersionFromNumber(*number) : InvitePayload::CurrentVersion;

    InvitePayload payload(*type, mode, *roomId, version);
    // Applies the payload's own rule as well. PayloadType must stay equal to
    // InvitePayload::TypeInviteJoinRoom, or every invite that got this far would be refused here
    // as lacking a room id.
    if (!payload.IsValid()) {
        return Refuse(InviteRefusal::MissingRoomId);
    }
    return InviteParseResult{std::move(payload), InviteRefusal::None};
}

std::optional<InvitePayload> InviteSession::TryParsePayload(std::string_view content) {
    return ParsePayload(content).Payload;
}

InviteFrameResult InviteSession::TryExtractInviteFromWsFrame(std::string_view frame) {
    if (SocialText::IsBlank(frame)) {
        return {std::nullopt, InviteRefusal::EmptyContent};
    }
    if (IsOversizeInput(frame)) {
        return {std::nullopt, InviteRefusal::ContentTooLong};
    }
    // The message type is settled first, so a frame of another kind is refused even when it holds
    // a complete invite.
    const std::string messageType = InviteJsonScanner::ExtractLooseStringField(frame, "messageType");
    if (!SocialText::EqualsIgnoringCase(messageType, "updateChatMessage") &&
        !SocialText::EqualsIgnoringCase(messageType, "createChatMessage")) {
        return {std::nullopt, InviteRefusal::NotAChatFrame};
    }

    InviteParseResult parsed;
    // The invite sits in the frame as an escaped string. Reading the field unescapes it, which
    // restores the plain quotes that ParsePayload needs to find its keys.
    const std::string content = InviteJsonScanner::ExtractLooseStringField(frame, "content");
    if (!content.empty()) {
        parsed = ParsePayload(content);
    }
    if (!parsed.Accepted()) {
        // Older senders put the invite's members into the frame itself.
        parsed = ParsePayload(frame);
    }
    if (!parsed.Accepted()) {
        // This is the refusal of the second try, on the whole frame; the one for the content field
        // has been overwritten.
        return {std::nullopt, parsed.Refusal};
    }

    // fromUid is read only when userId gives nothing. With neither, the invite is still accepted
    // and its sender is empty.
    std::string sender = InviteJsonScanner::ExtractLooseStringField(frame, "userId");
    if (sender.empty()) {
        sender = InviteJsonScanner::ExtractLooseStringField(frame, "fromUid");
    }
    return {InviteFromFrame{std::move(*parsed.Payload), std::move(sender)}, InviteRefusal::None};
}

// The texts spell out their limits, so they must be kept in step with MaxContentLength and
// MaxFieldLength. A value outside the enumeration gives "unknown".
const char* InviteSession::DescribeRefusal(InviteRefusal refusal) {
    switch (refusal) {
        case InviteRefusal::None:
            return "accepted";
        case InviteRefusal::EmptyContent:
            return "empty content";
        case InviteRefusal::ContentTooLong:
            return "content longer than 4096 characters";
        case InviteRefusal::NoJsonObject:
            return "no JSON object";
        case InviteRefusal::WrongType:
            return "not a room invite";
        case InviteRefusal::MissingRoomId:
            return "no room id";
        case InviteRefusal::RoomIdTooLong:
            return "room id longer than 256 characters";
        case InviteRefusal::ModeTooLong:
            return "mode longer than 256 characters";
        case InviteRefusal::ControlCharacterInField:
            return "control character in room id or mode";
        case InviteRefusal::NotAChatFrame:
            return "not a chat message frame";
    }
    return "unknown";
}

// Returns the first reason that applies, so with no room id and no free seats the caller hears
// only about the room id.
InviteSendBlockReason InviteSession::CanSend(std::string_view roomId, int freeSeats,
                                             std::string_view roomPhase, std::string_view ownUid,
                                             std::string_view targetUid, bool connectInFlight, double now) {
    if (roomId.empty()) {
        return InviteSendBlockReason::EmptyRoomId;
    }
    if (connectInFlight) {
        return InviteSendBlockReason::ConnectInFlight;
    }
    if (freeSeats < 1) {
        return InviteSendBlockReason::NoSeats;
    }
    if (targetUid.empty()) {
        return InviteSendBlockReason::EmptyTarget;
    }
    // An empty own id means this comparison is skipped, and likewise an empty phase below does not
    // block the send.
    if (!ownUid.empty() && ownUid == targetUid) {
        return InviteSendBlockReason::SelfTarget;
    }
    if (!roomPhase.empty() && !SocialText::EqualsIgnoringCase(roomPhase, "LOBBY")) {
        return InviteSendBlockReason::PhaseNotLobby;
    }
    if (!std::isnan(now) && IsOnCooldown(targetUid, now)) {
        return InviteSendBlockReason::Cooldown;
    }
    return InviteSendBlockReason::None;
}

bool InviteSession::IsOnCooldown(std::string_view friendUid, double now) {
    return GetCooldownRemainingSeconds(friendUid, now) > 0;
}

double InviteSession::GetCooldownRemainingSeconds(std::string_view friendUid, double now) {
    if (friendUid.empty()) {
        return 0;
    }
    const auto record = _cooldownsUnix.find(friendUid);
    if (record == _cooldownsUnix.end()) {
        return 0;
    }
    // With a cooldown of 30, a send recorded at 100 and asked about at 112 leaves 18; from 130 on
    // nothing is left.
    const double elapsed = now - record->second;
    if (elapsed >= CooldownSeconds) {
        return 0;
    }
    if (elapsed < 0) {
        // The clock went back: the whole cooldown applies again.
        return CooldownSeconds;
    }
    return CooldownSeconds - elapsed;
}

// A repeated send overwrites the earlier time and starts the full cooldown again. Call it only
// after the send went through, since recording a failed one would block the retry.
void InviteSession::RecordSuccessfulSend(std::string_view friendUid, double now) {
    if (friendUid.empty()) {
        return;
    }
    _cooldownsUnix.insert_or_assign(std::string(friendUid), now);
}

void InviteSession::ClearCooldowns() {
    _cooldownsUnix.clear();
}

// Negative counts are read as zero, and a room over its limit has no free seats: 4 and 6 give 0, 4
// and -1 give 4.
std::int32_t InviteSession::ComputeSeatsFree(std::int32_t maxMembers, std::int32_t liveMembers) {
    const std::int64_t maximum = maxMembers < 0 ? 0 : maxMembers;
    const std::int64_t live = liveMembers < 0 ? 0 : liveMembers;
    return maximum > live ? static_cast<std::int32_t>(maximum - live) : 0;
}

// Keeps the given order within each group, drops empty ids and leaves duplicates in: a offline, b
// online, c online gives b, c, a.
std::vector<std::string> InviteSession::SortOnlineFirst(
    const std::vector<std::pair<std::string, bool>>& friends) {
    std::vector<std::string> online;
    std::vector<std::string> others;
    for (const auto& [uid, isOnline] : friends) {
        if (uid.empty()) {
            continue;
        }
        (isOnline ? online : others).push_back(uid);
    }
    online.insert(online.end(), others.begin(), others.end());
    return online;
}

// The bar marks where the room id ends, so "ab" with "c" and "a" with "bc" give different keys.
std::string InviteSession::DedupeKey(std::string_view roomId, std::string_view senderUid) {
    std::string key(roomId);
    key += "|";
    key += senderUid;
    return key;
}

// Only the three versus spellings, in any case, are held to the story level. A negative unlock
// level counts as 0.
bool InviteSession::IsPvpInviteAllowed(std::string_view mode, int currentStoryLevel, int unlockStoryLevel) {
    const bool isVersusMode = SocialText::EqualsIgnoringCase(mode, "TwoVsTwo") ||
                              SocialText::EqualsIgnoringCase(mode, "2vs2") ||
                              SocialText::EqualsIgnoringCase(mode, "2v2");
    if (!isVersusMode) {
        return true;
    }
    return currentStoryLevel >= (unlockStoryLevel < 0 ? 0 : unlockStoryLevel);
}

bool InviteSession::ShouldShowInvitePopup(std::string_view activeSceneName, bool isGameScene,
                                          bool mainMenuPresent) {
    // A game scene blocks the popup even when the main menu is present. The scene name matters
    // only when neither flag is set.
    if (isGameScene || mainMenuPresent) {
        return !isGameScene;
    }
    return !activeSceneName.empty() && SocialText::ContainsIgnoringCase(activeSceneName, "MainMenu");
}

double InviteSession::NowUnix() {
    // One clock reading for both parts: two readings could straddle a second
    // and give a time almost a second in the past.
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Adds whole seconds and the remaining milliseconds, so 1500 ms gives 1.5.
    return static_cast<double>(now / 1000) + static_cast<double>(now % 1000) / 1000.0;
}

}  // namespace Hobnook::Net::Voice
