/*
 * Checks the roster plan, the slot counts and the placeholder seats. Member builds session
 * snapshots, PlanProductRoster turns them into seats, and the tests compare single fields of the
 * result. Host cases reuse one member list and change only the local id, ownership and owner id,
 * so a difference in the marks comes from those arguments. Kick buttons and slot counts also
 * depend on the real LobbyMatchPolicy.
 */
#include "ui/screens/lobby/LobbyRosterRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Lobby::LobbyMemberSnapshot;
using Seat = LobbyRosterRules::Seat;

// An empty puid stands for a member whose product id has not arrived, which makes the plan use uid
// instead. Hat and glasses are not set.
LobbyMemberSnapshot Member(const std::string& puid, const std::string& uid, const std::string& name,
                           const std::string& character = "cat.default", bool ready = false) {
    LobbyMemberSnapshot member;
    member.Member.Value = puid;
    member.Uid = uid;
    member.Name = name;
    member.CharacterId = character;
    member.IsReady = ready;
    return member;
}

TEST(LobbyRosterRules, SlotsBindTheProductIdAndFallBackForMissingAttributes) {
    const std::vector<LobbyMemberSnapshot> members = {
        Member("puid-owner-1", "uid-a", "Ann", "dog.red", true),
        Member("", "uid-b", "", ""),             // no product id yet: the backend uid binds
        Member("puid-0123456789", "uid-c", ""),  // name not arrived: the first six characters
        Member("p4", "uid-d", ""),               // a short id: "Player"
    };
    // The local player is the owner here and sits in slot 0, so that seat gets the host mark and
    // the others can show a kick button.
    const std::vector<Seat> seats = LobbyRosterRules::PlanProductRoster(members, 4, "puid-owner-1", true, "puid-owner-1");
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].uid, "puid-owner-1");
    EXPECT_EQ(seats[0].socialUid, "uid-a");
    EXPECT_EQ(seats[0].name, "Ann");
    EXPECT_EQ(seats[0].characterId, "dog.red");
    EXPECT_TRUE(seats[0].ready);
    EXPECT_TRUE(seats[0].host);
    EXPECT_FALSE(seats[0].showKick);  // never on the host's own slot
    EXPECT_EQ(seats[1].uid, "uid-b");
    // The name is empty and the bound uid "uid-b" has five characters, too short to be cut to six,
    // so the fallback name is used.
    EXPECT_EQ(seats[1].name, "Player");
    EXPECT_EQ(seats[1].characterId, "Duck");
    EXPECT_FALSE(seats[1].host);
    EXPECT_TRUE(seats[1].showKick);
    // Cut from the product id that the seat binds, not from the backend uid "uid-c".
    EXPECT_EQ(seats[2].name, "puid-0");
    EXPECT_EQ(seats[3].name, "Player");
}

// The host mark never waits for the owner id: the local owner marks itself,
// and a guest takes slot 0 for the host while the owner is unknown.
TEST(LobbyRosterRules, HostMarkFallsBackToTheLocalOwnerOrToSlotZero) {
    const std::vector<LobbyMemberSnapshot> members = {Member("p-guest", "g", "Guest"), Member("p-me", "m", "Me")};
    std::vector<Seat> seats = LobbyRosterRules::PlanProductRoster(members, 4, "p-me", true, "");
    // Slot 0 must not be assumed to be the host when the local player is known to own the room,
    // even though the owner id is empty.
    EXPECT_FALSE(seats[0].host);
    EXPECT_TRUE(seats[1].host);

    seats = LobbyRosterRules::PlanProductRoster(members, 4, "p-me", false, "");
    EXPECT_TRUE(seats[0].host);  // join order 0 is taken for the host
    EXPECT_FALSE(seats[1].host);
    EXPECT_FALSE(seats[0].showKick);
    EXPECT_FALSE(seats[1].showKick);  // a guest kicks nobody

    // With the owner id known, the mark comes from comparing ids. It lands on slot 0 here because
    // that member is the owner, not because of the position.
    seats = LobbyRosterRules::PlanProductRoster(members, 4, "p-me", false, "p-guest");
    EXPECT_TRUE(seats[0].host);
    EXPECT_FALSE(seats[1].host);
    seats = LobbyRosterRules::PlanProductRoster(members, 4, "p-guest", false, "p-me");
    EXPECT_FALSE(seats[0].host);  // a known owner elsewhere: slot 0 is not assumed
    EXPECT_TRUE(seats[1].host);
}

TEST(LobbyRosterRules, SlotCountFollowsTheModeUntilTheRoomCapacityIsAuthoritative) {
    struct CountCase {
        bool solo;
        const char* mode;
        int configured;
        bool authoritative;
        int slots;
    };
    // The rows show which source wins. An authoritative capacity of 2 beats FourPlayers, while a
    // configured 4 that is not authoritative loses to TwoPlayers. Without a mode label the
    // configured 3 is used, and 0 gives 4. Solo gives 1 whatever the mode says, and a capacity of
    // 9 is capped at 4.
    const CountCase cases[] = {
        {false, "FourPlayers", 0, false, 4},  {false, "FourPlayers", 2, true, 2}, {false, "TwoPlayers", 4, false, 2},
        {false, "twovstwo", 0, false, 4},     {false, "", 3, false, 3},           {false, "", 0, false, 4},
        {true, "FourPlayers", 0, false, 1},   {false, "FourPlayers", 9, true, 4},
    };
    for (const CountCase& c : cases) {
        // The message prints only mode and capacity, so the solo and non-solo FourPlayers rows
        // with 0 read the same on failure; the expected count tells them apart.
        EXPECT_EQ(LobbyRosterRules::ResolveVisibleSlotCount(c.solo, c.mode, c.configured, c.authoritative), c.slots)
            << c.mode << " " << c.configured;
    }
    EXPECT_EQ(LobbyRosterRules::ClampVisibleSlotCount(0), 1);
    EXPECT_EQ(LobbyRosterRules::ClampVisibleSlotCount(1), 1);
    EXPECT_EQ(LobbyRosterRules::ClampVisibleSlotCount(3), 3);
    EXPECT_EQ(LobbyRosterRules::ClampVisibleSlotCount(7), 4);

    // More members than visible slots: the extra ones are not shown.
    const std::vector<LobbyMemberSnapshot> members = {Member("a", "1", "A"), Member("b", "2", "B"),
                                                      Member("c", "3", "C")};
    // Two seats for three members: the second keeps its place in session order and the third is
    // dropped.
    const std::vector<Seat> seats = LobbyRosterRules::PlanProductRoster(members, 2, "a", true, "a");
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[1].name, "B");
    // A visible count of 0 means four slots for the plan, whereas ClampVisibleSlotCount(0) above
    // gives 1.
    EXPECT_EQ(LobbyRosterRules::PlanProductRoster(members, 0, "a", true, "a").size(), 4u);
    // Three members in four slots leave the last seat present but unoccupied.
    EXPECT_FALSE(LobbyRosterRules::PlanProductRoster(members, 4, "a", true, "a")[3].occupied);
}

TEST(LobbyRosterRules, PlaceholderSeatsAndTheCopyButton) {
    const Seat solo = LobbyRosterRules::SoloSeat("Sam", "rabbit.default", true);
    EXPECT_TRUE(solo.occupied);
    EXPECT_EQ(solo.uid, "local-solo");
    EXPECT_EQ(solo.name, "Sam");
    EXPECT_EQ(solo.characterId, "rabbit.default");
    EXPECT_TRUE(solo.host);
    EXPECT_TRUE(solo.ready);
    const Seat offline = LobbyRosterRules::OfflineSeat();
    EXPECT_EQ(offline.uid, "local");
    EXPECT_EQ(offline.name, "You");
    EXPECT_EQ(offline.characterId, "Duck");
    // The offline seat takes no arguments, so its ready and host marks are fixed.
    EXPECT_TRUE(offline.ready && offline.host);
    const Seat pending = LobbyRosterRules::PendingSeat("Sam", "cat.default", false);
    EXPECT_EQ(pending.uid, "local-pending");
    // The host mark follows the isHost argument, so a player who is joining is not shown as the
    // host while connecting.
    EXPECT_FALSE(pending.host);
    EXPECT_FALSE(pending.ready);
    for (const char* uid : {"local", "local-solo", "local-pending"}) {
        EXPECT_TRUE(LobbyRosterRules::IsLocalPlaceholderUid(uid)) << uid;
    }
    // The placeholder test compares whole strings, so an id that merely starts with "local" is not
    // one.
    EXPECT_FALSE(LobbyRosterRules::IsLocalPlaceholderUid("localhost"));
    // Covers the empty id, both spellings of OFFLINE, the solo id and the single ellipsis
    // character.
    for (const char* hidden : {"", "OFFLINE", "offline", "SOLO", "\u2026"}) {
        EXPECT_FALSE(LobbyRosterRules::ShowsCopyButton(hidden)) << hidden;
    }
    EXPECT_TRUE(LobbyRosterRules::ShowsCopyButton("K7Q2PX"));
    EXPECT_TRUE(LobbyRosterRules::ShowsCopyButton("solo"));  // only the exact placeholder hides it
}

}  // namespace
}  // namespace HN::UI::Screens
