#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/social/InvitePayload.h"

namespace Hobnook::Net::Voice {

enum class InviteSendBlockReason : std::int32_t {
    None = 0,
    EmptyRoomId = 1,
    NoSeats = 2,
    SelfTarget = 3,
    EmptyTarget = 4,
    ConnectInFlight = 5,
    PhaseNotLobby = 6,
    Cooldown = 7,
};

// Why a received text is not an invite. Everything a peer sends is outside
// input: a payload is refused unless it has exactly the invite's type, a
// room id, and fields of sane length without control characters.
enum class InviteRefusal : std::int32_t {
    None = 0,
    EmptyContent,
    ContentTooLong,
    NoJsonObject,
    WrongType,
    MissingRoomId,
    RoomIdTooLong,
    ModeTooLong,
    ControlCharacterInField,
    NotAChatFrame,
};

struct InviteParseResult {
    std::optional<InvitePayload> Payload;
    InviteRefusal Refusal = InviteRefusal::None;

    bool Accepted() const { return Payload.has_value(); }
};

struct InviteFromFrame {
    InvitePayload Payload;
    std::string SenderUid;  // empty when the frame names no sender
};

struct InviteFrameResult {
    std::optional<InviteFromFrame> Invite;
    InviteRefusal Refusal = InviteRefusal::None;
};

// The room-invite rules: the payload's wire form and its tolerant reader,
// the test that finds an invite in a chat push, and whether an invite may be
// sent now (with a 7 s cooldown per friend). Main thread only.
class InviteSession {
public:
    static constexpr double CooldownSeconds = 7.0;
    static constexpr const char* PayloadType = InvitePayload::TypeInviteJoinRoom;
    static constexpr std::size_t MaxContentLength = 4096;  // UTF-16 units looked at
    static constexpr std::size_t MaxFieldLength = 256;     // UTF-16 units of room id and mode

    static std::string BuildPayload(std::string_view roomId, std::string_view mode, std::int32_t version);

    static InviteParseResult ParsePayload(std::string_view content);
    static std::optional<InvitePayload> TryParsePayload(std::string_view content);
    static std::optional<InvitePayload> ParsePayloadOrNull(std::string_view content) {
        return TryParsePayload(content);
    }
    static InviteFrameResult TryExtractInviteFromWsFrame(std::string_view frame);
    // A short English reason for a log line.
    static const char* DescribeRefusal(InviteRefusal refusal);

    static InviteSendBlockReason CanSend(std::string_view roomId, int freeSeats, std::string_view roomPhase,
                                         std::string_view ownUid, std::string_view targetUid,
                                         bool connectInFlight, double now);

    static bool IsOnCooldown(std::string_view friendUid, double now);
    static double GetCooldownRemainingSeconds(std::string_view friendUid, double now);
    static void RecordSuccessfulSend(std::string_view friendUid, double now);
    static void ClearCooldowns();
    // Run once at start-up, before the first scene.
    static void ResetStatics() { ClearCooldowns(); }
    static const std::map<std::string, double, std::less<>>& CooldownsUnix() { return _cooldownsUnix; }

    static std::int32_t ComputeSeatsFree(std::int32_t maxMembers, std::int32_t liveMembers);
    // Uids of the online friends first, each group in input order; empty uids skipped.
    static std::vector<std::string> SortOnlineFirst(const std::vector<std::pair<std::string, bool>>& friends);
    static std::string DedupeKey(std::string_view roomId, std::string_view senderUid);
    static bool IsPvpInviteAllowed(std::string_view mode, int currentStoryLevel, int unlockStoryLevel);
    static bool ShouldShowInvitePopup(std::string_view activeSceneName, bool isGameScene,
                                      bool mainMenuPresent);
    // Current UTC time in unix seconds, with milliseconds as the fraction.
    static double NowUnix();

private:
    static inline std::map<std::string, double, std::less<>> _cooldownsUnix;
};

}  // namespace Hobnook::Net::Voice
