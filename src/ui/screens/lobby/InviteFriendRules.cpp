/*
 * Turns raw invite data into what the popup shows or does next: a block reason into toast text,
 * remaining seconds into a whole number, a friend into a row name, and a friend count into the
 * size of one request batch. Each method works from its arguments and the header's constants
 * alone, so no call depends on an earlier one.
 */
#include "ui/screens/lobby/InviteFriendRules.h"

#include <algorithm>
#include <cmath>

namespace HN::UI::Screens {

using Hobnook::Net::Voice::InviteSendBlockReason;

// None and values outside the enum share the default text, so a caller gets a usable string for
// any input.
const char* InviteFriendRules::MapSendBlock(InviteSendBlockReason reason) {
    switch (reason) {
        case InviteSendBlockReason::EmptyRoomId: return "You are not in a room";
        case InviteSendBlockReason::NoSeats: return "Room is full";
        case InviteSendBlockReason::SelfTarget: return "Cannot invite yourself";
        case InviteSendBlockReason::EmptyTarget: return "Invalid friend";
        case InviteSendBlockReason::ConnectInFlight: return "Room still connecting";
        case InviteSendBlockReason::PhaseNotLobby: return "Cannot invite during match";
        case InviteSendBlockReason::Cooldown: return "Invite cooldown";
        default: return "Cannot send invite";
    }
}

const char* InviteFriendRules::ReasonName(InviteSendBlockReason reason) {
    switch (reason) {
        case InviteSendBlockReason::None: return "None";
        case InviteSendBlockReason::EmptyRoomId: return "EmptyRoomId";
        case InviteSendBlockReason::NoSeats: return "NoSeats";
        case InviteSendBlockReason::SelfTarget: return "SelfTarget";
        case InviteSendBlockReason::EmptyTarget: return "EmptyTarget";
        case InviteSendBlockReason::ConnectInFlight: return "ConnectInFlight";
        case InviteSendBlockReason::PhaseNotLobby: return "PhaseNotLobby";
        case InviteSendBlockReason::Cooldown: return "Cooldown";
    }
    return "Unknown";
}

int InviteFriendRules::CooldownSecondsShown(double remainingSeconds) {
    // The negated test also stops NaN, for which a plain "<= 0" would be false and the integer
    // cast below undefined.
    if (!(remainingSeconds > 0.0)) {
        return 0;
    }
    return static_cast<int>(std::ceil(remainingSeconds));
}

std::string InviteFriendRules::DisplayName(std::string_view userName, std::string_view userId) {
    if (!userName.empty()) {
        return std::string(userName);
    }
    // Ids are ASCII; a longer one is cut so the row stays readable.
    if (userId.size() > ShownIdLength) {
        return std::string(userId.substr(0, ShownIdLength)) + "\u2026";
    }
    return std::string(userId);
}

// For 13 friends, batch 2 starts at 12 and leaves 1; batch 3 starts at 18, and the clamp turns -5
// into 0.
int InviteFriendRules::BatchLength(int total, int batch) {
    const int start = batch * ProfileBatchSize;
    return std::clamp(total - start, 0, ProfileBatchSize);
}

}  // namespace HN::UI::Screens
