/*
 * Drives LobbyService through whole rooms: several players, each with a logged-in test device and
 * a service of their own, share one operation registry and meet through the same devices.
 * Operations return tasks that advance as the test ticks the devices and pumps the scheduler, so a
 * test starts one, runs it to its end, lets the notifications settle and then compares the caches
 * of the players involved. Starting two operations before any tick is how the overtaking cases are
 * built. A separate table test covers the error texts.
 */
#include "net/lobby/LobbyService.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/EpochPhaseCoordinator.h"
#include "net/lobby/LobbyErrorCode.h"
#include "net/lobby/MatchEpochTuple.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTestDevices.h"

namespace Hobnook::Net::Lobby {
namespace {

using Platform::Eos::EosTestDevices;
using Platform::Eos::LobbyMemberStatus;
using Schema = LobbyAttributeSchema;

// The fixture owns all the players, and its helpers are the one clock: nothing answers between two
// lines of a test unless Run, Step, Settle or the scheduler is called there.
class LobbyServiceTest : public ::testing::Test {
protected:
    // Device points at an entry owned by the fixture's devices. Ended collects, in order, the
    // statuses with which a membership was ended from outside, so an empty list means no forced
    // end was reported.
    struct Player {
        EosTestDevices::Device* Device = nullptr;
        std::unique_ptr<LobbyService> Lobby;
        PlayerId Id;
        std::vector<LobbyMemberStatus> Ended;
    };

    // The returned reference stays good while more players are added, because a deque does not
    // move its elements when it grows at the end. The subscription below holds the same reference,
    // so a vector would break both.
    Player& AddPlayer(const std::string& name) {
        EosTestDevices::Device& device = devices.AddLoggedInDevice(name);
        Player& player = players.emplace_back();
        player.Device = &device;
        player.Id = PlayerId(device.User.ToString());
        player.Lobby = std::make_unique<LobbyService>(*device.Platform, "session", registry);
        // Needed before any create: a service without a local user answers "no-local-user", as the
        // failure table below shows.
        player.Lobby->SetLocalUser(player.Id);
        player.Lobby->MembershipEnded().Subscribe(
            [&player](LobbyMemberStatus status) { player.Ended.push_back(status); });
        return player;
    }

    // Ticks the online services and pumps the main thread until the task ends.
    template <typename T>
    T Run(const Platform::Async::Task<T>& task) {
        // The limit turns an operation that never answers into a failed test instead of a hang. A
        // task that has already ended takes no step at all.
        for (int step = 0; step < 200 && !task.IsCompleted(); ++step) {
            Step();
        }
        // This is an EXPECT because gtest's fatal ASSERT cannot be used in a function that returns
        // a value. After a failure the caller gets a default result, whose Ok is false, so the
        // caller's own check fails too.
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }
    // The devices tick before the scheduler runs, so work that the tick queues for the main thread
    // is done within the same step.
    void Step() {
        devices.TickAll();
        scheduler.RunUntilIdle();
    }
    // Run stops as soon as one player's task ends, while the other players learn of the change by
    // notification. These ten extra steps let that news arrive, and give a late answer time to do
    // damage before a test claims that nothing changed.
    void Settle() {
        for (int step = 0; step < 10; ++step) {
            Step();
        }
    }

    // The bucket and the voice options keep their defaults. A failed create is recorded but does
    // not stop the test, since the helper has to return an id.
    std::string Create(Player& player, int maxMembers = 4, bool isPublic = true,
                       std::vector<LobbyAttributeEntry> attributes = {}) {
        CreateLobbyRequest request;
        request.MaxMembers = maxMembers;
        request.IsPublic = isPublic;
        request.RoomAttributes = std::move(attributes);
        const LobbyResult created = Run(player.Lobby->CreateAsync(request));
        EXPECT_TRUE(created.Ok) << created.Error;
        return created.LobbyId;
    }

    // Keeps the lobby's order, so comparing with a list checks who is in the room and also in
    // which order they stand.
    static std::vector<PlayerId> MemberIds(const LobbyService& lobby) {
        std::vector<PlayerId> ids;
        for (const LobbyMemberSnapshot& row : lobby.GetMembers()) {
            ids.push_back(row.Member);
        }
        return ids;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    EosTestDevices devices;
    LobbyOperationRegistry registry;
    // Declared last so that it is destroyed first: the services refer to the registry and to the
    // devices' platforms, which must still exist while the services go away.
    std::deque<Player> players;
};

TEST_F(LobbyServiceTest, ThreeUsersCreateSearchAndJoin) {
    Player& host = AddPlayer("host");
    Player& first = AddPlayer("first");
    Player& second = AddPlayer("second");

    const std::string lobbyId =
        Create(host, 4, true, {{std::string(Schema::Mode), "FourPlayers"}, {std::string(Schema::RoomCode), "AB12CD"}});
    // This private room has the same mode as the public one. If searches did not leave it out, the
    // search by mode would find two rooms and the size check of one would fail.
    const std::string hidden = Create(AddPlayer("hidden-host"), 4, false, {{std::string(Schema::Mode), "FourPlayers"}});
    EXPECT_EQ(host.Lobby->CurrentLobbyId(), lobbyId);
    EXPECT_TRUE(host.Lobby->IsLocalOwner());
    EXPECT_EQ(host.Lobby->MaxMembers(), 4);
    EXPECT_EQ(host.Lobby->TryGetRoomAttribute(Schema::RoomCode), "AB12CD");

    // A search sees the public room only, by mode and by code.
    for (const LobbyAttributeEntry& filter :
         {LobbyAttributeEntry{"mode", "FourPlayers"}, LobbyAttributeEntry{"room_code", "AB12CD"}}) {
        const LobbySearchResult found =
            Run(first.Lobby->SearchAsync(std::string(Schema::DefaultBucket), {filter}, 10));
        ASSERT_TRUE(found.Ok) << found.Error;
        ASSERT_EQ(found.Lobbies.size(), 1u) << filter.Key;
        EXPECT_EQ(found.Lobbies[0].LobbyId, lobbyId);
        EXPECT_EQ(found.Lobbies[0].Owner, host.Id);
        EXPECT_EQ(found.Lobbies[0].Attributes.at("room_code"), "AB12CD");
    }
    // No room was created with this mode. A search that matches nothing is still a success with an
    // empty list, not an error.
    const LobbySearchResult none = Run(first.Lobby->SearchAsync("hn-lobby", {{"mode", "TwoVsTwo"}}, 10));
    EXPECT_TRUE(none.Ok);
    EXPECT_TRUE(none.Lobbies.empty());

    const LobbyResult joined = Run(first.Lobby->JoinAsync(lobbyId));
    ASSERT_TRUE(joined.Ok) << joined.Error;
    EXPECT_EQ(joined.Owner, host.Id);
    EXPECT_FALSE(first.Lobby->IsLocalOwner());
    ASSERT_TRUE(Run(second.Lobby->JoinAsync(lobbyId)).Ok);
    // The private room is still joined by its id.
    EXPECT_TRUE(Run(AddPlayer("invited").Lobby->JoinAsync(hidden)).Ok);
    // The last joiner has its answer already, but the host and the first guest hear of that join
    // through notifications.
    Settle();

    const std::vector<PlayerId> order = {host.Id, first.Id, second.Id};
    // Each player has its own cache, so agreement here means that joiners received the rows of
    // those before them and earlier members received the rows of those after.
    for (Player* player : {&host, &first, &second}) {
        EXPECT_EQ(MemberIds(*player->Lobby), order);
        EXPECT_EQ(player->Lobby->OwnerId(), host.Id);
    }
    // Joining the lobby already held is a no-op success.
    EXPECT_TRUE(Run(first.Lobby->JoinAsync(lobbyId)).Ok);
    // The repeated join must not add a second row for the same member.
    EXPECT_EQ(MemberIds(*host.Lobby).size(), 3u);
}

TEST_F(LobbyServiceTest, AttributeWritesReachTheOtherMembers) {
    Player& host = AddPlayer("host");
    Player& guest = AddPlayer("guest");
    const std::string lobbyId = Create(host);
    ASSERT_TRUE(Run(guest.Lobby->JoinAsync(lobbyId)).Ok);

    const LobbyResult room = Run(host.Lobby->UpdateRoomAttributesAsync({
        {std::string(Schema::Level), Schema::FormatInvariantInt(3)},
        {std::string(Schema::MapId), "kitchen-7"},
        {std::string(Schema::MapHash), "0123456789abcdef"},
        {std::string(Schema::JoinOrderMapping), Schema::FormatIdList({host.Id.Value, guest.Id.Value})},
    }));
    ASSERT_TRUE(room.Ok) << room.Error;
    // These values come back field by field in the snapshot compared below: the final true is the
    // ready flag, and the load epoch written as the text "2" is read as the number 2.
    std::vector<LobbyAttributeEntry> profile =
        Schema::ProfileAttributes({"uid-9", "Guest", "duck.blue", "", "glasses-1", "Male", true});
    profile.push_back({std::string(Schema::LoadEpoch), "2"});
    profile.push_back({std::string(Schema::MapDownloadCapability), "v1|A|0123456789abcdef|kitchen-7"});
    ASSERT_TRUE(Run(guest.Lobby->UpdateMemberAttributesAsync(profile)).Ok);
    Settle();

    EXPECT_EQ(Schema::ReadLevel(guest.Lobby->TryGetRoomAttribute(Schema::Level)), 3);
    EXPECT_EQ(Schema::ReadTrimmed(guest.Lobby->TryGetRoomAttribute(Schema::MapHash)), "0123456789abcdef");
    // A missing attribute becomes an empty text here, so it shows up as a failed comparison.
    EXPECT_EQ(Schema::ParseIdList(guest.Lobby->TryGetRoomAttribute(Schema::JoinOrderMapping).value_or("")),
              (std::vector<std::string>{host.Id.Value, guest.Id.Value}));
    // FindMember gives an optional, and an empty one never equals a row, so this also fails when
    // the guest's row has not arrived.
    EXPECT_EQ(host.Lobby->FindMember(guest.Id),
              (LobbyMemberSnapshot{guest.Id, "uid-9", "Guest", "duck.blue", "", "glasses-1", "Male", true, 2,
                                   "v1|A|0123456789abcdef|kitchen-7"}));
    // The host has written nothing about itself yet: a blank, unready row.
    LobbyMemberSnapshot blankHost;
    blankHost.Member = host.Id;
    EXPECT_EQ(guest.Lobby->FindMember(host.Id), blankHost);

    // A guest's room write is refused whole; a member's nonsense reads as blank.
    const LobbyResult refused = Run(guest.Lobby->UpdateRoomAttributesAsync({{"level", "9"}}));
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error, "LobbyNotOwner");
    // The write itself succeeds, so odd values are dealt with on reading. The guest was ready with
    // epoch 2 before; "yes" now reads as not ready and "1e9" as 0, which also shows that the
    // earlier values are not kept.
    ASSERT_TRUE(Run(guest.Lobby->UpdateMemberAttributesAsync({{"ready_status", "yes"}, {"load_epoch", "1e9"}})).Ok);
    Settle();
    // The refused write of "9" left the host's level as it was.
    EXPECT_EQ(host.Lobby->TryGetRoomAttribute(Schema::Level), "3");
    const std::optional<LobbyMemberSnapshot> junk = host.Lobby->FindMember(guest.Id);
    ASSERT_TRUE(junk);
    EXPECT_FALSE(junk->IsReady);
    EXPECT_EQ(junk->LoadEpoch, 0);
}

TEST_F(LobbyServiceTest, EpochTupleIsWrittenTogetherAndTheEpochSurvivesClose) {
    Player& host = AddPlayer("host");
    Player& guest = AddPlayer("guest");
    const std::string lobbyId = Create(host, 4, true, MatchEpochTuple::InitialAttributes());
    ASSERT_TRUE(Run(guest.Lobby->JoinAsync(lobbyId)).Ok);
    EpochPhaseCoordinator hostEpoch(*host.Lobby);
    EpochPhaseCoordinator guestEpoch(*guest.Lobby);

    // The guest must never see the flag open beside an old epoch.
    std::vector<std::string> guestSaw;
    // Records what a listener reads from the cache at the moment of each signal, which a check
    // made after settling would miss.
    guest.Lobby->RoomUpdated().Subscribe([&] {
        guestSaw.push_back(std::to_string(guestEpoch.GetCurrentMatchEpoch()) + (guestEpoch.IsOpen() ? " open" : " closed"));
    });

    // Inside this test the name hides the fixture's Step method; Run and Settle still use that
    // method.
    struct Step {
        bool open;
        std::int32_t epochAfter;
    };
    // Opening counts the epoch up by one and closing keeps the number, so the second opening gives
    // 2 although the room was closed in between.
    const Step steps[] = {{true, 1}, {false, 1}, {true, 2}, {false, 2}};
    for (const Step& step : steps) {
        if (step.open) {
            const EpochOpenResult opened = Run(hostEpoch.OpenNextEpochAsync());
            ASSERT_TRUE(opened.Ok) << opened.Error;
            EXPECT_EQ(opened.Epoch, step.epochAfter);
        } else {
            ASSERT_TRUE(Run(hostEpoch.CloseEpochAsync()).Ok);
        }
        Settle();
        EXPECT_EQ(guestEpoch.IsOpen(), step.open);
        EXPECT_EQ(guestEpoch.GetCurrentMatchEpoch(), step.epochAfter);
        EXPECT_EQ(hostEpoch.GetCurrentMatchEpoch(), step.epochAfter);
    }
    // Exactly one entry per step. Were the flag and the epoch written apart, the second opening
    // would add an entry between "1 closed" and "2 open": "1 open" if the flag went first, "2
    // closed" if the epoch did.
    EXPECT_EQ(guestSaw, (std::vector<std::string>{"1 open", "1 closed", "2 open", "2 closed"}));

    const EpochOpenResult refused = Run(guestEpoch.OpenNextEpochAsync());
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error, "LobbyNotOwner");
}

TEST_F(LobbyServiceTest, LeaveKickAndTheOwnersLeaveClosingTheRoom) {
    Player& host = AddPlayer("host");
    Player& leaver = AddPlayer("leaver");
    Player& kicked = AddPlayer("kicked");
    Player& stayer = AddPlayer("stayer");
    const std::string lobbyId = Create(host);
    for (Player* guest : {&leaver, &kicked, &stayer}) {
        ASSERT_TRUE(Run(guest->Lobby->JoinAsync(lobbyId)).Ok);
    }

    ASSERT_TRUE(Run(leaver.Lobby->LeaveAsync()).Ok);
    EXPECT_FALSE(leaver.Lobby->HasLobby());
    EXPECT_TRUE(Run(leaver.Lobby->LeaveAsync()).Ok) << "leaving with no lobby is a no-op";

    const LobbyResult guestKick = Run(stayer.Lobby->KickAsync(kicked.Id));
    EXPECT_EQ(guestKick.Error, "LobbyNotOwner");
    // The owner cannot kick itself; leaving is the way out, and for the owner that closes the
    // room.
    EXPECT_EQ(Run(host.Lobby->KickAsync(host.Id)).Error, "invalid-argument");
    ASSERT_TRUE(Run(host.Lobby->KickAsync(kicked.Id)).Ok);
    // The kicked player asked for nothing, so it has no task to run and learns of its removal
    // during these steps.
    Settle();
    EXPECT_FALSE(kicked.Lobby->HasLobby());
    EXPECT_EQ(kicked.Ended, (std::vector<LobbyMemberStatus>{LobbyMemberStatus::Kicked}));
    // The leaver and the kicked player are gone and the remaining two keep their order. The
    // stayer's refused kick had no effect of its own.
    EXPECT_EQ(MemberIds(*host.Lobby), (std::vector<PlayerId>{host.Id, stayer.Id}));
    EXPECT_EQ(MemberIds(*stayer.Lobby), (std::vector<PlayerId>{host.Id, stayer.Id}));
    EXPECT_TRUE(leaver.Ended.empty()) << "a leave of our own is not a forced end";

    ASSERT_TRUE(Run(host.Lobby->LeaveAsync()).Ok);
    Settle();
    EXPECT_FALSE(host.Lobby->HasLobby());
    EXPECT_FALSE(stayer.Lobby->HasLobby());
    // The stayer is told Closed rather than Kicked, which lets a listener tell the end of the room
    // from a removal.
    EXPECT_EQ(stayer.Ended, (std::vector<LobbyMemberStatus>{LobbyMemberStatus::Closed}));
    EXPECT_EQ(devices.World().LobbyCount(), 0u);
}

TEST_F(LobbyServiceTest, FailuresCarryTheirErrorCodes) {
    Player& host = AddPlayer("host");
    Player& guest = AddPlayer("guest");
    Player& late = AddPlayer("late");
    // Two seats, taken by the host and the guest, so that the third player finds the room full.
    const std::string small = Create(host, 2);
    ASSERT_TRUE(Run(guest.Lobby->JoinAsync(small)).Ok);

    Platform::Async::CancellationSource cancelled;
    // Cancelled before any request is made, so the two rows using this token start with it already
    // fired.
    cancelled.Cancel();
    // Shares the late player's platform but is never given a local user, which is what its row in
    // the table needs.
    LobbyService nobody(*late.Device->Platform, "nobody", registry);

    // One at a time: a membership request begun while another waits
    // supersedes it.
    struct Case {
        const char* what;
        // A function rather than a task, so that the operation begins when the loop reaches its
        // row and not while the table is being built.
        std::function<Platform::Async::Task<LobbyResult>()> start;
        std::string error;
    };
    LobbyService& lobby = *late.Lobby;
    // The order matters for "write without a lobby": it relies on the late player's joins and
    // creates above it having failed. The last two rows differ in spelling on purpose of the
    // check: a refused destroy reports "not-owner", a refused kick reports the name of the service
    // result.
    const Case cases[] = {
        {"unknown lobby", [&] { return lobby.JoinAsync(std::string(32, 'f')); }, "NotFound"},
        {"full lobby", [&] { return lobby.JoinAsync(small); }, "LobbyTooManyPlayers"},
        {"no id", [&] { return lobby.JoinAsync(""); }, "missing-lobby-id"},
        {"cancelled join", [&] { return lobby.JoinAsync(small, {}, cancelled.Token()); }, "cancelled"},
        {"cancelled create", [&] { return lobby.CreateAsync({}, cancelled.Token()); }, "cancelled"},
        {"no local user", [&] { return nobody.CreateAsync({}); }, "no-local-user"},
        {"bad member count", [&] { return lobby.CreateAsync({"hn-lobby", 0, true, {}, {}}); }, "InvalidParameters"},
        {"write without a lobby", [&] { return lobby.UpdateMemberAttributesAsync({{"ready_status", "1"}}); },
         "not-in-lobby"},
        {"guest destroys", [&] { return guest.Lobby->DestroyAsync(); }, "not-owner"},
        {"guest kicks", [&] { return guest.Lobby->KickAsync(host.Id); }, "LobbyNotOwner"},
    };
    for (const Case& c : cases) {
        const LobbyResult result = Run(c.start());
        EXPECT_FALSE(result.Ok) << c.what;
        EXPECT_EQ(result.Error, c.error) << c.what;
    }
    EXPECT_FALSE(late.Lobby->HasLobby());
}

TEST(LobbyErrorCode, ServiceFailuresPassOnTheirNames) {
    using Platform::Eos::Result;
    struct Case {
        Result result;
        std::string text;
    };
    // Success gives an empty text, which matches the rule that a result's Error is empty when it
    // is Ok.
    const Case cases[] = {{Result::Success, ""},
                          {Result::NotFound, "NotFound"},
                          {Result::LobbyTooManyPlayers, "LobbyTooManyPlayers"},
                          {Result::InvalidAuth, "InvalidAuth"},
                          {Result::LobbyNotOwner, "LobbyNotOwner"},
                          {Result::TimedOut, "TimedOut"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyErrorCode::FromResult(c.result), c.text) << static_cast<int>(c.result);
    }
}

TEST_F(LobbyServiceTest, AJoinAnsweringAfterALaterLeaveChangesNothing) {
    Player& host = AddPlayer("host");
    Player& guest = AddPlayer("guest");
    const std::string lobbyId = Create(host);
    const std::uint64_t generation = guest.Lobby->MembershipGeneration();

    // Both are asked before the online services answer the join.
    const auto join = guest.Lobby->JoinAsync(lobbyId);
    // No step is taken between the two requests, so the join is still unanswered when the leave
    // overtakes it.
    const auto leave = guest.Lobby->LeaveAsync();
    const LobbyResult joined = Run(join);
    const LobbyResult left = Run(leave);
    Settle();

    EXPECT_FALSE(joined.Ok);
    EXPECT_EQ(joined.Error, "cancelled");
    EXPECT_TRUE(left.Ok) << left.Error;
    EXPECT_FALSE(guest.Lobby->HasLobby());
    // One for the join and one for the leave: from 5 it would go to 7. Giving the late join back
    // must not count as a further request.
    EXPECT_EQ(guest.Lobby->MembershipGeneration(), generation + 2);
    EXPECT_EQ(MemberIds(*host.Lobby), (std::vector<PlayerId>{host.Id})) << "the late join was given back";
    EXPECT_FALSE(guest.Lobby->IsMembershipOperationPending());
}

TEST_F(LobbyServiceTest, AnAbandonedJoinNeverUndoesTheNextOne) {
    Player& host = AddPlayer("host");
    Player& guest = AddPlayer("guest");
    const std::string lobbyId = Create(host);

    // The caller gives up while the join is with the online services, then
    // asks again for the same lobby.
    Platform::Async::CancellationSource giveUp;
    const auto abandoned = guest.Lobby->JoinAsync(lobbyId, {}, giveUp.Token());
    giveUp.Cancel();
    // Pumps the main thread without ticking the devices, so the answer checked next cannot have
    // come from the online services.
    scheduler.RunUntilIdle();
    ASSERT_TRUE(abandoned.IsCompleted()) << "a cancelled caller is answered at once";
    EXPECT_EQ(abandoned.Result().Error, "cancelled");

    // Both joins name the same lobby, so a cleanup of the first that ran after the second had
    // joined would take the guest out again. The second has to wait for its turn until that
    // cleanup is done.
    const LobbyResult again = Run(guest.Lobby->JoinAsync(lobbyId));
    Settle();
    ASSERT_TRUE(again.Ok) << again.Error;
    EXPECT_EQ(guest.Lobby->CurrentLobbyId(), lobbyId);
    EXPECT_EQ(MemberIds(*host.Lobby), (std::vector<PlayerId>{host.Id, guest.Id}));
    // The cleanup's own leave must not be reported as a forced end.
    EXPECT_TRUE(guest.Ended.empty());
}

TEST_F(LobbyServiceTest, ACreateOvertakenByALeaveDestroysWhatItMade) {
    Player& host = AddPlayer("host");
    const auto create = host.Lobby->CreateAsync({});
    // The host holds no lobby yet, but the request still overtakes the create that is under way.
    const auto leave = host.Lobby->LeaveAsync();
    EXPECT_EQ(Run(create).Error, "cancelled");
    EXPECT_TRUE(Run(leave).Ok);
    Settle();
    EXPECT_FALSE(host.Lobby->HasLobby());
    // Checking the host alone would miss a room left behind with nobody knowing its id, so the
    // world's count is checked as well.
    EXPECT_EQ(devices.World().LobbyCount(), 0u);
}

TEST_F(LobbyServiceTest, JoiningAnotherRoomLeavesTheOneHeld) {
    Player& firstHost = AddPlayer("first-host");
    Player& secondHost = AddPlayer("second-host");
    Player& guest = AddPlayer("guest");
    const std::string firstRoom = Create(firstHost);
    const std::string secondRoom = Create(secondHost);
    ASSERT_TRUE(Run(guest.Lobby->JoinAsync(firstRoom)).Ok);
    ASSERT_TRUE(Run(guest.Lobby->JoinAsync(secondRoom)).Ok);
    Settle();
    EXPECT_EQ(guest.Lobby->CurrentLobbyId(), secondRoom);
    // The first room stays open with its host in it, since the one who moved was a guest.
    EXPECT_EQ(MemberIds(*firstHost.Lobby), (std::vector<PlayerId>{firstHost.Id}));
    EXPECT_EQ(MemberIds(*secondHost.Lobby), (std::vector<PlayerId>{secondHost.Id, guest.Id}));
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
