/*
 * Checks the room map rules: filling a grant, matching it against the room's current values,
 * accepting a download and waiting for the room to advertise. The failing snapshot cases change
 * one value at a time from a matching grant, so a failure points to the rule that broke.
 */
#include "gameplay/maps/UgcRoomMapPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcRoomMapPolicy, GrantIsFilledEvenOutsideALobby) {
    UgcRoomMapGrant grant;
    // False comes from not being in a lobby alone; the grant is complete, as the checks below
    // show.
    EXPECT_FALSE(UgcRoomMapPolicy::TryCreateGrant(false, " lobby-A ", " map1", "ABCD ", &grant));
    EXPECT_EQ(grant.LobbyId, "lobby-A");
    EXPECT_EQ(grant.MapId, "map1");
    EXPECT_EQ(grant.ContentHash, "ABCD");
    EXPECT_TRUE(grant.IsComplete());

    EXPECT_TRUE(UgcRoomMapPolicy::TryCreateGrant(true, "lobby-A", "map1", "abcd", &grant));
    EXPECT_FALSE(UgcRoomMapPolicy::TryCreateGrant(true, "lobby-A", "map1", "  ", &grant));
    EXPECT_FALSE(grant.IsComplete());
    // A null grant only drops the output; the verdict is still worked out.
    EXPECT_TRUE(UgcRoomMapPolicy::TryCreateGrant(true, "lobby-A", "map1", "abcd", nullptr));
}

TEST(UgcRoomMapPolicy, SnapshotKeepsLobbyCaseAndFoldsMapCase) {
    const UgcRoomMapGrant grant("Lobby-A", "Map1", "abcd");
    struct Case {
        const char* name;
        bool inLobby;
        const char* lobby;
        const char* map;
        const char* hash;
        bool matches;
    };
    const Case cases[] = {
        {"same", true, "Lobby-A", "Map1", "abcd", true},
        {"map and hash in other case, blanks around", true, " Lobby-A", "map1 ", "ABCD", true},
        {"lobby in other case", true, "lobby-a", "Map1", "abcd", false},
        {"not in a lobby", false, "Lobby-A", "Map1", "abcd", false},
        {"another map", true, "Lobby-A", "Map2", "abcd", false},
        {"another revision", true, "Lobby-A", "Map1", "abce", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcRoomMapPolicy::SnapshotMatches(grant, c.inLobby, c.lobby, c.map, c.hash), c.matches) << c.name;
        // With both host flags true, the begin check must give the same answer as the snapshot
        // check.
        EXPECT_EQ(UgcRoomMapPolicy::CanBeginCustomMatch(true, true, grant, c.inLobby, c.lobby, c.map, c.hash),
                  c.matches)
            << c.name;
    }
    // Both hashes are empty and would compare equal, so only the completeness check refuses this.
    EXPECT_FALSE(UgcRoomMapPolicy::SnapshotMatches(UgcRoomMapGrant("Lobby-A", "Map1", ""), true, "Lobby-A",
                                                   "Map1", ""));
    EXPECT_FALSE(UgcRoomMapPolicy::CanBeginCustomMatch(false, true, grant, true, "Lobby-A", "Map1", "abcd"));
    EXPECT_FALSE(UgcRoomMapPolicy::CanBeginCustomMatch(true, false, grant, true, "Lobby-A", "Map1", "abcd"));
}

TEST(UgcRoomMapPolicy, ConsumeNeedsTheAgreedMapAndContent) {
    const UgcRoomMapGrant grant("Lobby-A", "Map1", "abcd");
    EXPECT_TRUE(UgcRoomMapPolicy::CanConsume(grant, "MAP1", " ABCD"));
    EXPECT_FALSE(UgcRoomMapPolicy::CanConsume(grant, "Map2", "abcd"));
    EXPECT_FALSE(UgcRoomMapPolicy::CanConsume(grant, "Map1", "abce"));
    // Map and hash fit; the empty lobby id alone makes the grant incomplete.
    EXPECT_FALSE(UgcRoomMapPolicy::CanConsume(UgcRoomMapGrant("", "Map1", "abcd"), "Map1", "abcd"));
}

TEST(UgcRoomMapPolicy, AgreementPendingWhileTheRoomHasNotAdvertised) {
    EXPECT_FALSE(UgcRoomMapPolicy::IsMultiplayerAgreementPending(false, "m1", "", ""));
    // A blank local id counts as no map, so nothing is pending.
    EXPECT_FALSE(UgcRoomMapPolicy::IsMultiplayerAgreementPending(true, " ", "", ""));
    EXPECT_TRUE(UgcRoomMapPolicy::IsMultiplayerAgreementPending(true, "m1", "m1", " "));
    EXPECT_TRUE(UgcRoomMapPolicy::IsMultiplayerAgreementPending(true, "m1", "", "abcd"));
    // Another map id is a mismatch, not a wait: both room values are present, so nothing is
    // pending.
    EXPECT_FALSE(UgcRoomMapPolicy::IsMultiplayerAgreementPending(true, "m1", "m2", "abcd"));
    EXPECT_TRUE(UgcRoomMapPolicy::Equal(" a", "a ", false));
    EXPECT_FALSE(UgcRoomMapPolicy::Equal("A", "a", false));
    EXPECT_TRUE(UgcRoomMapPolicy::Equal("A", "a", true));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
