#pragma once

namespace HN::UI::Screens {

// Start-up and registration of the social screens as one call each.
class SocialScreens {
public:
    // The process-wide busy sets (requests, answers, removals) emptied and
    // the invite prompt's statics back to their start.
    static void ResetStatics();
    // FriendPopup, FriendRequestPopup, FindFriendPopup, InviteConfirmPopup by name.
    static void RegisterBuilders();
};

}  // namespace HN::UI::Screens
