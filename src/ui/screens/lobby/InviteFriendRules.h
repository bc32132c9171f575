#pragma once

#include <string>
#include <string_view>

#include "net/social/InviteSession.h"

namespace HN::UI::Screens {

// The invite popup's small decisions. Pure.
class InviteFriendRules {
public:
    static constexpr int ProfileBatchSize = 6;
    static constexpr std::size_t ShownIdLength = 10;

    // The toast for a refused invite.
    static const char* MapSendBlock(Hobnook::Net::Voice::InviteSendBlockReason reason);
    static const char* ReasonName(Hobnook::Net::Voice::InviteSendBlockReason reason);
    // Whole seconds left, rounded up (2.2 s left shows 3).
    static int CooldownSecondsShown(double remainingSeconds);
    // The row's name: the user name, else the id cut to its first 10 characters and "…" when longer.
    static std::string DisplayName(std::string_view userName, std::string_view userId);
    // How many profile requests go out together in batch index `batch` of `total` friends.
    static int BatchLength(int total, int batch);
};

}  // namespace HN::UI::Screens
