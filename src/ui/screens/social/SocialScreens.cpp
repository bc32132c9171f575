/*
 * Passes two calls on to the social popups and their action classes: one resets shared static
 * state, the other registers popup builders. SocialTestScene resets before and after a test, so
 * statics left out here could leak between tests.
 */
#include "ui/screens/social/SocialScreens.h"

#include "ui/screens/social/FindFriendPopup.h"
#include "ui/screens/social/FriendPopup.h"
#include "ui/screens/social/FriendRequestActions.h"
#include "ui/screens/social/FriendRequestPopup.h"
#include "ui/screens/social/FriendSearchActions.h"
#include "ui/screens/social/InviteConfirmPopup.h"

namespace HN::UI::Screens {

void SocialScreens::ResetStatics() {
    FriendRequestActions::ResetStatics();
    FriendSearchActions::ResetStatics();
    FriendPopup::ResetStatics();
    FriendPopup::SetBubbleFinder(nullptr);
    InviteConfirmPopup::ResetStatics();
}

void SocialScreens::RegisterBuilders() {
    FriendPopup::RegisterBuilder();
    FriendRequestPopup::RegisterBuilder();
    FindFriendPopup::RegisterBuilder();
    InviteConfirmPopup::RegisterBuilder();
}

}  // namespace HN::UI::Screens
