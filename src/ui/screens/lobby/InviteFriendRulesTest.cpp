/*
 * Pins the popup rules at their edges: the toast for each block reason, the rounding of the
 * cooldown, the length at which an id is cut, and the batch that runs out of friends. The calls
 * are static and need no set-up, so each test is a plain list of inputs and answers.
 */
#include "ui/screens/lobby/InviteFriendRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Voice::InviteSendBlockReason;

// The last two rows cover the default branch: None, and 42, which matches none of the cases.
// Changing a toast means changing this table too.
TEST(InviteFriendRules, EachBlockReasonHasItsToast) {
    const std::pair<InviteSendBlockReason, std::string> table[] = {
        {InviteSendBlockReason::EmptyRoomId, "You are not in a room"},
        {InviteSendBlockReason::NoSeats, "Room is full"},
        {InviteSendBlockReason::SelfTarget, "Cannot invite yourself"},
        {InviteSendBlockReason::EmptyTarget, "Invalid friend"},
        {InviteSendBlockReason::ConnectInFlight, "Room still connecting"},
        {InviteSendBlockReason::PhaseNotLobby, "Cannot invite during match"},
        {InviteSendBlockReason::Cooldown, "Invite cooldown"},
        {InviteSendBlockReason::None, "Cannot send invite"},
        {static_cast<InviteSendBlockReason>(42), "Cannot send invite"},
    };
    for (const auto& [reason, text] : table) {
        // The number printed on failure tells which row broke, since two rows expect the same
        // text.
        EXPECT_EQ(InviteFriendRules::MapSendBlock(reason), text) << static_cast<int>(reason);
    }
}

TEST(InviteFriendRules, CooldownSecondsRoundUp) {
    EXPECT_EQ(InviteFriendRules::CooldownSecondsShown(2.2), 3);
    EXPECT_EQ(InviteFriendRules::CooldownSecondsShown(3.0), 3);
    // A hundredth of a second still shows 1, so 0 appears only once nothing is left.
    EXPECT_EQ(InviteFriendRules::CooldownSecondsShown(0.01), 1);
    EXPECT_EQ(InviteFriendRules::CooldownSecondsShown(0.0), 0);
}

TEST(InviteFriendRules, ANamelessFriendShowsItsIdCutToTenCharacters) {
    EXPECT_EQ(InviteFriendRules::DisplayName("Cook", "abcdefghijklm"), "Cook");
    EXPECT_EQ(InviteFriendRules::DisplayName("", "abcdefghijklm"), "abcdefghij\u2026");
    // Exactly ten characters stay whole; the eleventh brings the ellipsis.
    EXPECT_EQ(InviteFriendRules::DisplayName("", "abcdefghij"), "abcdefghij");
    EXPECT_EQ(InviteFriendRules::DisplayName("", "abcdefghijk"), "abcdefghij\u2026");
}

TEST(InviteFriendRules, ThirteenFriendsAreAskedInBatchesOfSixSixAndOne) {
    EXPECT_EQ(InviteFriendRules::BatchLength(13, 0), 6);
    EXPECT_EQ(InviteFriendRules::BatchLength(13, 1), 6);
    EXPECT_EQ(InviteFriendRules::BatchLength(13, 2), 1);
    EXPECT_EQ(InviteFriendRules::BatchLength(13, 3), 0);
}

}  // namespace
}  // namespace HN::UI::Screens
