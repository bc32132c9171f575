/*
 * Plays out whole room and match stories between several sessions, and checks two pieces of plain
 * static logic on their own. Each player gets a session over its own in-process backend, and the
 * backends share one online world. A test stores a wish in the static lobby intent, starts a
 * connect, then runs 10 ms frames until the returned task ends. What one player writes reaches the
 * others only as frames pass, so tests wait between an action and a check on another session. The
 * begin of a match is a numbered epoch kept in the room, and the tests follow how members pin its
 * ids, load, finish, drop out and return.
 */
#include "net/session/ProductLobbySession.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/LobbyAttributeSchema.h"
#include "net/session/AuthenticatedLobbyRoster.h"
#include "net/session/FakeSessionVoice.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTestDevices.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Net::Session {
namespace {

using Lobby::LobbyResult;
using Lobby::PlayerId;
using Lobby::RosterMember;
using Platform::Async::Task;
using Schema = Lobby::LobbyAttributeSchema;

// Owners and guests, each a device with its own room session, over one
// in-process online world; time moves only through the test scheduler.
class ProductLobbySessionTest : public ::testing::Test {
protected:
    // The session's hooks and event handlers hold a reference to this struct, so it must stay at
    // one address while the session lives. Registry stands above Session because members are
    // destroyed in reverse order and the session was given a reference to the registry.
    struct Player {
        std::string Name;
        // Borrowed from the device that `devices` owns; scripting results, holding answers and
        // cutting the link for this one player go through it.
        Platform::Eos::InProcessBackend* Backend = nullptr;
        Platform::Eos::PlatformInterface* Platform = nullptr;
        std::unique_ptr<Lobby::LobbyOperationRegistry> Registry;
        std::unique_ptr<ProductLobbySession> Session;
        // Ids handed to the save hook, oldest first. Tests read the last one to see what a rejoin
        // would use; the text "null" stands there once the room is given up.
        std::vector<std::string> SavedRoomIds;
        std::vector<std::string> ForcedOut;
        // Pairs of previous and current member count. A guest leaving a room of three is {3, 2},
        // while a room that ends under a member drops straight to zero, as in {2, 0}.
        std::vector<std::pair<int, int>> Decreases;
        int MembersChanged = 0;
    };

    // The intent and the level seed are static, so what an earlier test left would otherwise steer
    // this one. Level 2 differs from the default of 1, which lets a test tell a seeded level from
    // an unseeded one.
    void SetUp() override {
        LobbySessionIntent::Clear();
        ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(2);
    }
    void TearDown() override {
        // The sessions' polls end at the pump after the sessions go.
        players.clear();
        scheduler.RunUntilIdle();
        LobbySessionIntent::Clear();
        // The level seed test expects level 1 before any choice, so a level picked here must not
        // stay behind in the process.
        ProductLobbyLevelSeed::ResetStatics();
    }

    // Builds a device, a registry and a session, and wires the session's events to the new entry.
    // No room is entered and no frame runs here. The returned reference stays valid when more
    // players are added. A voice is passed as a plain pointer and remains the caller's; null means
    // the player has none.
    Player& AddPlayer(const std::string& name, std::function<bool()> orchestratorOwnsLobby = {},
                      ISessionVoice* voice = nullptr) {
        Platform::Eos::EosTestDevices::Device& device = devices.AddDevice(name);
        Player& player = players.emplace_back();
        player.Name = name;
        player.Backend = device.Backend;
        player.Platform = device.Platform.get();
        player.Registry = std::make_unique<Lobby::LobbyOperationRegistry>();
        ProductLobbySessionHooks hooks;
        // Takes the name by value, since the hook is called long after this function has returned
        // and its parameter is gone.
        hooks.Profile = [name](const PlayerId&) {
            Lobby::LocalMemberProfile profile;
            profile.Uid = "uid-" + name;
            profile.Name = name;
            profile.CharacterId = "duck.default";
            profile.Gender = "Male";
            return profile;
        };
        hooks.SaveLastRoomId = [&player](const std::string& id) { player.SavedRoomIds.push_back(id); };
        hooks.OrchestratorOwnsLobby = std::move(orchestratorOwnsLobby);
        // A plain counter instead of real randomness, so runs repeat exactly. The first call gives
        // 12345 + 7919 = 20264 and the second 28183. The counter belongs to the fixture, so two
        // players do not draw the same sequence.
        hooks.RandomBits = [this] { return nextBits += 7919; };
        hooks.Voice = voice;
        player.Session = std::make_unique<ProductLobbySession>(*device.Platform, hooks, *player.Registry);
        ProductLobbySession& session = *player.Session;
        session.ForcedOutOfLobby.Subscribe([&player](const std::string& text) { player.ForcedOut.push_back(text); });
        session.MemberCountDecreased.Subscribe(
            [&player](int previous, int current) { player.Decreases.emplace_back(previous, current); });
        session.MembersChanged.Subscribe([&player] { ++player.MembersChanged; });
        return player;
    }

    // One 10 ms frame: the online services tick, then the main thread runs.
    void Frame() {
        devices.TickAll();
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    // Runs whole frames with no early stop: 1100 ms is 110 frames, and 15 ms would round up to 2.
    // The tests use 1100 ms as the time in which a change by one member becomes visible to the
    // others.
    void Wait(std::chrono::milliseconds span) {
        for (std::chrono::milliseconds passed{0}; passed < span; passed += std::chrono::milliseconds(10)) {
            Frame();
        }
    }
    // Runs frames until the task ends or the limit is spent; the default of 30000 ms is 3000
    // frames. A task that is already complete costs no frame, so time does not move for it.
    template <typename T>
    T Run(const Task<T>& task, std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
        for (std::chrono::milliseconds passed{0}; passed < limit && !task.IsCompleted();
             passed += std::chrono::milliseconds(10)) {
            Frame();
        }
        // This check keeps refusal tests honest. A task that hangs or fails yields T{}, which is
        // false for a bool and would satisfy an EXPECT_FALSE around the call, but the test still
        // fails here.
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }
    // The overload for tasks without a value; it gives up after the same 3000 frames, which is 30
    // seconds of test time.
    void Run(const Task<void>& task) {
        for (int frame = 0; frame < 3000 && !task.IsCompleted(); ++frame) {
            Frame();
        }
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
    }

    // Hosts a room the way a menu would: store the intent, resolve it, connect, then settle the
    // intent with the outcome. The intent is shared by the players, so the connect is run to its
    // end before the function returns. The last SetHost argument makes the room public, and the
    // member limit comes from the mode, 4 for "FourPlayers".
    LobbyResult Host(Player& player, const std::string& mode) {
        LobbySessionIntent::SetHost(mode, false, true);
        const LobbyResult result = Run(player.Session->ConnectFromIntentAsync(
            LobbySessionIntent::ResolveConnectIntent(), "", "", LobbyMatchPolicy::ResolveHostMaxMembers(mode)));
        LobbySessionIntent::ConsumeConnectIntentOnResult(result.Ok);
        return result;
    }
    // Takes either a lobby id or a typed room code; the session tells them apart. The limit of 4
    // is passed whatever the room's mode, also when the room is for two.
    LobbyResult JoinById(Player& player, const std::string& idOrCode) {
        LobbySessionIntent::SetJoinById(idOrCode, "", false);
        const LobbyResult result = Run(player.Session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById,
                                                                              idOrCode, "", 4));
        LobbySessionIntent::ConsumeConnectIntentOnResult(result.Ok);
        return result;
    }

    // The member ids in the form BeginMatchAsync expects. A roster that cannot be resolved gives
    // an empty list, which is why tests check the size before they rely on the ids.
    static std::vector<std::string> Ids(const ProductLobbySession& session) {
        return AuthenticatedLobbyRoster::TryResolve(session.GetMembers(), false).value_or(std::vector<std::string>{});
    }

    // Members are destroyed from the bottom up: players, voices, devices, scheduler, then the two
    // recorders. A session therefore goes before the backend, the voice and the scheduler it works
    // with.
    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    Platform::Eos::EosTestDevices devices;
    // Voices live longer than the sessions that use them.
    std::deque<FakeSessionVoice> voices;
    // A deque, because growing at the back leaves references to earlier entries valid. Tests keep
    // several Player references at once, and the handlers made in AddPlayer capture them; a vector
    // could move the entries when it grows.
    std::deque<Player> players;
    std::uint64_t nextBits = 12345;
};

// Checks two static steps with no session or room: a member status becomes a reason, and the
// reason decides whether the player is told. Disconnected and Left share the reason Removed. The
// tests with real rooms show the effect: ForcedOut gets a text after a kick and stays empty when
// the room closes.
TEST(ProductLobbySessionRemoval, EveryEndOfAStayButAClosedRoomIsToldToThePlayer) {
    using Platform::Eos::LobbyMemberStatus;
    using Reason = ProductLobbySession::RemovalReason;
    struct Case {
        LobbyMemberStatus status;
        Reason reason;
        bool told;
    };
    const Case cases[] = {
        {LobbyMemberStatus::Kicked, Reason::Kicked, true},
        {LobbyMemberStatus::Disconnected, Reason::Removed, true},
        {LobbyMemberStatus::Left, Reason::Removed, true},
        {LobbyMemberStatus::Closed, Reason::Closed, false},
    };
    for (const Case& c : cases) {
        const Reason reason = ProductLobbySession::RemovalReasonFor(c.status);
        // The status number printed with a failure tells which row of the table went wrong.
        EXPECT_EQ(reason, c.reason) << static_cast<int>(c.status);
        EXPECT_EQ(ProductLobbySession::TellsThePlayer(reason), c.told) << static_cast<int>(c.status);
    }
}

// Levels count from 1, so lower values are raised to 1: both 0 and -3 give 1, while 1 and 7 pass
// unchanged.
TEST(ProductLobbyLevelSeed, KeepsTheSelectedLevelAtLeastOne) {
    EXPECT_EQ(ProductLobbyLevelSeed::SelectedCoopIndex1Based(), 1) << "level 1 before any choice";
    struct Case {
        int selected;
        int seeded;
    };
    const Case cases[] = {{7, 7}, {1, 1}, {0, 1}, {-3, 1}};
    for (const Case& c : cases) {
        ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(c.selected);
        EXPECT_EQ(ProductLobbyLevelSeed::SelectedCoopIndex1Based(), c.seeded) << c.selected;
    }
    // Also puts back the default for tests that run later in the same process, since this test has
    // no fixture to do it.
    ProductLobbyLevelSeed::ResetStatics();
    EXPECT_EQ(ProductLobbyLevelSeed::SelectedCoopIndex1Based(), 1);
}

TEST_F(ProductLobbySessionTest, AHostSeedsTheNewRoomWithTheSelectedLevel) {
    Player& owner = AddPlayer("owner");
    // Must come before the connect, because the level is written when the room is created. The
    // value 5 differs from the 2 of SetUp and from the default 1, so neither could pass by
    // accident. In the room it is kept as text.
    ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(5);
    ASSERT_TRUE(Host(owner, "FourPlayers").Ok);
    EXPECT_EQ(owner.Session->Lobby().TryGetRoomAttribute(Schema::Level), std::optional<std::string>("5"));
}

// The full round with three players: host, join by code and by id, get ready, begin, load, return,
// and begin again. The order matters, as each stage checks state left by the one before, up to
// epoch 2.
TEST_F(ProductLobbySessionTest, AnOwnerAndTwoGuestsStartAMatchAndReturnToTheRoom) {
    Player& owner = AddPlayer("owner");
    Player& byCode = AddPlayer("by-code");
    Player& byId = AddPlayer("by-id");

    const LobbyResult hosted = Host(owner, "FourPlayers");
    ASSERT_TRUE(hosted.Ok) << hosted.Error;
    ProductLobbySession& host = *owner.Session;
    EXPECT_TRUE(host.ResolveIsOwner());
    EXPECT_EQ(host.ConfiguredMaxMembers(), 4);
    EXPECT_EQ(host.TryGetRoomMode(), "FourPlayers");
    EXPECT_EQ(host.TryGetSelectedLevel(), 2) << "the seeded level";
    // Zero means that no match has begun in this room; begins count up from there.
    EXPECT_EQ(host.CurrentMatchEpoch(), 0);
    EXPECT_FALSE(host.IsMatchStartedAuthoritative());
    const std::string code = host.CurrentRoomCode();
    ASSERT_TRUE(Schema::IsRoomCode(code)) << code;

    std::string lowerCode = code;
    for (char& c : lowerCode) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // and plain char may be signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ASSERT_TRUE(JoinById(byCode, " " + lowerCode + " ").Ok) << "a typed code is trimmed and upper-cased";
    ASSERT_TRUE(JoinById(byId, hosted.LobbyId).Ok);
    EXPECT_FALSE(byId.Session->ResolveIsOwner());
    // One entry, so the id was saved once for the join.
    EXPECT_EQ(byId.SavedRoomIds, (std::vector<std::string>{hosted.LobbyId}));
    // The owner has to see both guests before the ids are read, or the list for the begin would be
    // short.
    Wait(std::chrono::milliseconds(1100));

    // Everyone readies; the owner's gate opens only once all are ready.
    const std::vector<std::string> ids = Ids(host);
    ASSERT_EQ(ids.size(), 3u);
    // The third player is left out on purpose, so that the gate can be seen closed with two of
    // three ready.
    for (Player* player : {&owner, &byCode}) {
        ASSERT_TRUE(Run(player->Session->ToggleReadyAsync()));
    }
    Wait(std::chrono::milliseconds(1100));
    std::vector<RosterMember> roster = host.BuildCommittedRoster();
    // Everything but the last ready flag is in place here: the caller is the owner and three ids
    // are listed. The closed gate is therefore down to the one member who is not ready.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldHostBeginCoLoad(host.ResolveIsOwner(), &roster, 3, ids, false));
    ASSERT_TRUE(Run(byId.Session->SetReadyAsync(true)));
    Wait(std::chrono::milliseconds(1100));
    // The roster is a copy made at the time of the call, so it has to be built again to show the
    // third member's ready flag.
    roster = host.BuildCommittedRoster();
    ASSERT_TRUE(LobbyMatchPolicy::ShouldHostBeginCoLoad(host.ResolveIsOwner(), &roster, 3, ids, false));
    EXPECT_GT(byCode.MembersChanged, 0);
    // Join orders are dealt out by a begin; until then -1 marks a row without one, as 0 is a real
    // place.
    for (const RosterMember& row : roster) {
        EXPECT_EQ(row.JoinOrder, -1) << "no join order before a begin";
    }

    ASSERT_TRUE(Run(host.SetSelectedLevelAsync(3)));
    EXPECT_FALSE(Run(byId.Session->SetSelectedLevelAsync(5))) << "only the owner picks the level";
    // The task is kept without running a frame, so the first begin is still in flight when the
    // second one is asked for. The refused call must not disturb the first, which is then run to
    // success.
    const Task<bool> begin = host.BeginMatchAsync(ids);
    EXPECT_FALSE(Run(host.BeginMatchAsync(ids))) << "one begin at a time";
    ASSERT_TRUE(Run(begin));
    EXPECT_EQ(host.CurrentMatchEpoch(), 1);
    // Needs no wait, unlike the guests below, who learn of the begin only after frames have
    // passed.
    EXPECT_EQ(host.TryPinCommittedMatchRoster(), ids) << "the host reads its own hand-off";
    Wait(std::chrono::milliseconds(1100));

    // Each guest sees the open epoch, pins the same ids and the level, and loads.
    const std::vector<std::string> joinOrder = {owner.Session->LocalUser().Value, byCode.Session->LocalUser().Value,
                                                byId.Session->LocalUser().Value};
    for (Player* guest : {&byCode, &byId}) {
        ProductLobbySession& session = *guest->Session;
        // A guest loads when the epoch is open and it has not already finished that epoch itself.
        // The second condition is what stops a player who is back in the room from loading the
        // same match again.
        EXPECT_TRUE(LobbyMatchPolicy::ShouldCoLoadScene(session.IsMatchStartedAuthoritative(), false,
                                                        session.IsCurrentEpochFinishedLocally()))
            << guest->Name;
        EXPECT_EQ(session.TryPinCommittedMatchRoster(), ids) << guest->Name;
        EXPECT_EQ(session.TryGetSelectedLevel(), 3) << guest->Name;
        for (const RosterMember& row : session.BuildCommittedRoster()) {
            // Roster rows carry the online user id, which is what LocalUser().Value holds, and not
            // the "uid-" text the profile hook supplies.
            const auto at = std::find(joinOrder.begin(), joinOrder.end(), row.Uid);
            // Stops here if a row is unknown; otherwise the end iterator would count as place 3 in
            // the check below.
            ASSERT_NE(at, joinOrder.end());
            EXPECT_EQ(row.JoinOrder, at - joinOrder.begin()) << "owner 0, then lobby order";
        }
    }
    // The mark names the epoch it is for, so a mark for match 1 says nothing about match 2.
    for (Player* player : {&owner, &byCode, &byId}) {
        ASSERT_TRUE(Run(player->Session->MarkLocalMatchLoaded(1))) << player->Name;
    }
    Wait(std::chrono::milliseconds(1100));
    for (Player* player : {&byCode, &byId}) {
        EXPECT_TRUE(host.IsMemberLoaded(player->Session->LocalUser())) << player->Name;
        EXPECT_TRUE(host.IsRoomMember(player->Session->LocalUser().Value));
    }
    EXPECT_FALSE(host.IsRoomMember("stranger"));

    // Back to the room: guests cannot close the epoch; the owner's close keeps it.
    EXPECT_FALSE(Run(byId.Session->ReturnToLobbyAsync()));
    // Closing leaves the epoch number at 1 and only ends the started state. Keeping the number is
    // what lets the next begin be told apart as 2.
    ASSERT_TRUE(Run(host.ReturnToLobbyAsync()));
    for (Player* player : {&owner, &byCode, &byId}) {
        // This mark is each session's own, so it is set on all three players rather than once by
        // the owner.
        player->Session->MarkLocalMatchFinished();
    }
    Wait(std::chrono::milliseconds(1100));
    for (Player* player : {&owner, &byCode, &byId}) {
        EXPECT_FALSE(player->Session->IsMatchStartedAuthoritative()) << player->Name;
        EXPECT_EQ(player->Session->CurrentMatchEpoch(), 1) << player->Name;
        EXPECT_TRUE(player->Session->IsCurrentEpochFinishedLocally()) << player->Name;
    }

    // The next begin opens epoch 2; a guest's old pin does not carry over.
    ASSERT_TRUE(Run(host.BeginMatchAsync(ids)));
    Wait(std::chrono::milliseconds(1100));
    EXPECT_EQ(byId.Session->CurrentMatchEpoch(), 2);
    // Nobody reset the finished mark. It was made for epoch 1 and simply does not match the open
    // epoch 2, so the guest may load again.
    EXPECT_FALSE(byId.Session->IsCurrentEpochFinishedLocally());
    EXPECT_FALSE(host.IsMemberLoaded(PlayerId("stranger")));
    EXPECT_EQ(byId.Session->TryPinCommittedMatchRoster(), ids);
}

// A begin works with the ids its caller last saw. Here that list goes out of date, and the test
// shows that the refusal comes before any write and that a begin with fresh ids then succeeds.
TEST_F(ProductLobbySessionTest, AMemberLeavingBeforeTheBeginLeavesTheRoomClosed) {
    Player& owner = AddPlayer("owner");
    Player& stayer = AddPlayer("stayer");
    Player& leaver = AddPlayer("leaver");
    const LobbyResult hosted = Host(owner, "FourPlayers");
    ASSERT_TRUE(hosted.Ok);
    ASSERT_TRUE(JoinById(stayer, hosted.LobbyId).Ok);
    ASSERT_TRUE(JoinById(leaver, hosted.LobbyId).Ok);
    Wait(std::chrono::milliseconds(1100));
    // Taken before the leave and kept, to play the part of a screen that has not refreshed.
    const std::vector<std::string> seen = Ids(*owner.Session);
    ASSERT_EQ(seen.size(), 3u);

    Run(leaver.Session->LeaveAsync(true));
    EXPECT_FALSE(leaver.Session->IsInLobby());
    // Giving up a room saves the text "null" as the last room.
    EXPECT_EQ(leaver.SavedRoomIds.back(), "null");
    Wait(std::chrono::milliseconds(1100));
    // Exactly one entry: the two joins before it raised the count and are not reported as
    // decreases.
    EXPECT_EQ(owner.Decreases, (std::vector<std::pair<int, int>>{{3, 2}}));

    // The screen still holds the three ids it saw: the begin is refused and writes nothing.
    EXPECT_FALSE(Run(owner.Session->BeginMatchAsync(seen)));
    EXPECT_EQ(owner.Session->CurrentMatchEpoch(), 0);
    EXPECT_FALSE(owner.Session->IsMatchStartedAuthoritative());
    // The ledger attribute is what a begin writes first, so its absence shows that the refused
    // begin got no further than its checks.
    EXPECT_FALSE(owner.Session->Lobby().TryGetRoomAttribute(Schema::FormerMembers).has_value());
    // A refusal before any write is not terminal. If it were, the next begin would be refused
    // whatever ids it was given.
    EXPECT_FALSE(owner.Session->HasTerminalMatchStartFailure());
    EXPECT_TRUE(Run(owner.Session->BeginMatchAsync(Ids(*owner.Session))));
}

// The link to the online services dropping ends the stay at once, as a closed room: the
// member count falls to zero (what the screens tell the player from), nothing is reported as
// a removal, and the loss is logged, all within a frame rather than at some later time-out.
TEST_F(ProductLobbySessionTest, ALostLinkToTheOnlineServicesEndsTheStayAtOnceAsAClosedRoom) {
    Player& owner = AddPlayer("owner");
    Player& guest = AddPlayer("guest");
    const LobbyResult hosted = Host(owner, "TwoPlayers");
    ASSERT_TRUE(hosted.Ok);
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    Wait(std::chrono::milliseconds(1100));
    // The drop to zero checked below starts from two, so the owner must have seen its guest first.
    ASSERT_EQ(Ids(*owner.Session).size(), 2u);

    owner.Backend->Disconnect();
    // Five frames, far below the 1100 ms other tests wait, so a loss noticed only by a later
    // time-out would fail here.
    Wait(std::chrono::milliseconds(50));
    EXPECT_FALSE(owner.Session->IsInLobby());
    // One step from 2 to 0, not 2 to 1: the stay is over, rather than one member having left.
    EXPECT_EQ(owner.Decreases, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_TRUE(owner.ForcedOut.empty()) << "a closed room is not a removal";
    EXPECT_EQ(owner.SavedRoomIds.back(), "null") << "no rejoin is offered into a room that is gone";
    EXPECT_TRUE(log.Contains("the online services connection was lost"));
    EXPECT_TRUE(owner.Session->PendingDisconnectToast().empty()) << "the screen that hears it says it";

    // Gives the guest the usual time to notice a change, so that its still being in the room means
    // something.
    Wait(std::chrono::milliseconds(1100));
    EXPECT_TRUE(guest.Session->IsInLobby()) << "the other member's link is its own";
}

// Sets two ways of losing a room side by side. The kicked player is told, through its own event,
// the global event and a pending toast; the guest whose owner leaves just sees the member count
// fall to zero.
TEST_F(ProductLobbySessionTest, AKickRemovesTheMemberAndTheOwnersLeaveClosesTheRoom) {
    Player& owner = AddPlayer("owner");
    Player& kicked = AddPlayer("kicked");
    Player& guest = AddPlayer("guest");
    const LobbyResult hosted = Host(owner, "FourPlayers");
    ASSERT_TRUE(hosted.Ok);
    ASSERT_TRUE(JoinById(kicked, hosted.LobbyId).Ok);
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    Wait(std::chrono::milliseconds(1100));

    std::vector<std::string> global;
    // This event is static and outlives the test, and the handler writes into a local list. It is
    // unsubscribed once the kick has been delivered, before that list goes away.
    const auto subscription =
        ProductLobbySession::GlobalForcedOutOfLobby().Subscribe([&](const std::string& text) { global.push_back(text); });
    EXPECT_FALSE(Run(guest.Session->KickMemberAsync(kicked.Session->LocalUser()))) << "guests cannot kick";
    // The owner is refused as a target too, so leaving is its way out of the room.
    EXPECT_FALSE(Run(owner.Session->KickMemberAsync(owner.Session->LocalUser())));
    ASSERT_TRUE(Run(owner.Session->KickMemberAsync(kicked.Session->LocalUser())));
    Wait(std::chrono::milliseconds(1100));
    ProductLobbySession::GlobalForcedOutOfLobby().Unsubscribe(subscription);

    EXPECT_FALSE(kicked.Session->IsInLobby());
    EXPECT_EQ(kicked.ForcedOut, (std::vector<std::string>{"You were removed from the lobby"}));
    // The session's own event and the global one carry the same text, once each.
    EXPECT_EQ(global, kicked.ForcedOut);
    EXPECT_EQ(kicked.SavedRoomIds.back(), "null");
    std::vector<std::string> toasts;
    kicked.Session->ConsumePendingDisconnectToast([&](const std::string& text) { toasts.push_back(text); });
    // The second call finds nothing, because the first one took the toast. That is how one removal
    // shows one message even when two screens ask.
    kicked.Session->ConsumePendingDisconnectToast([&](const std::string& text) { toasts.push_back(text); });
    EXPECT_EQ(toasts, (std::vector<std::string>{"You were removed from the lobby"}));
    EXPECT_EQ(Ids(*guest.Session).size(), 2u);

    Run(owner.Session->LeaveAsync(true));
    Wait(std::chrono::milliseconds(1100));
    EXPECT_FALSE(guest.Session->IsInLobby());
    EXPECT_TRUE(guest.ForcedOut.empty()) << "a closed room is not a removal";
    ASSERT_FALSE(guest.Decreases.empty());
    // The last entry is read because the kick had already shrunk the room from three to two; this
    // entry is the room closing.
    EXPECT_EQ(guest.Decreases.back(), (std::pair<int, int>{2, 0}));
    EXPECT_EQ(devices.World().LobbyCount(), 0u);
}

// Runs connects that must fail, one after another on the same session, and checks the error code
// of each. The session must come out of each failure idle, since the busy check and the random
// join after the loop use it again.
TEST_F(ProductLobbySessionTest, ConnectGatesAndFailuresCarryTheirCodes) {
    bool orchestratorOwns = false;
    Player& owner = AddPlayer("owner");
    Player& seeker = AddPlayer("seeker", [&] { return orchestratorOwns; });
    ASSERT_TRUE(Host(owner, "TwoPlayers").Ok);

    Platform::Async::CancellationSource cancelled;
    // Cancelled before the connect starts, so the token is already set when the session first
    // looks at it.
    cancelled.Cancel();
    ProductLobbySession& session = *seeker.Session;
    struct Case {
        const char* what;
        // A function rather than a task, so that a connect starts when the loop reaches its row.
        // Tasks built in the table would all start together, and later ones would answer "busy".
        std::function<Task<LobbyResult>()> start;
        std::string error;
    };
    const Case cases[] = {
        {"cancelled", [&] { return session.ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2,
                                                                   cancelled.Token()); }, "cancelled"},
        {"orchestrator owns a lobby", [&] {
             // The flag is true only while the call itself runs. The expected error therefore
             // shows that ownership is asked at once, not on a later frame.
             orchestratorOwns = true;
             Task<LobbyResult> task = session.ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2);
             orchestratorOwns = false;
             return task;
         }, "so-owns-lobby"},
        {"blank id", [&] { return session.ConnectFromIntentAsync(LobbyConnectIntent::JoinById, "  ", "", 4); },
         "missing-lobby-id"},
        {"unknown code", [&] { return session.ConnectFromIntentAsync(LobbyConnectIntent::JoinById, "ZZZZZZ", "", 4); },
         "not-found"},
        {"unknown lobby", [&] {
             // A 32-character text is taken as a lobby id, while "ZZZZZZ" above is taken as a room
             // code. The two lookups fail with different spellings, "NotFound" and "not-found",
             // and callers may see either.
             return session.ConnectFromIntentAsync(LobbyConnectIntent::JoinById, std::string(32, 'f'), "", 4);
         }, "NotFound"},
        {"no room of the mode", [&] {
             // The one open room is for two players, so a search for four finds nothing and ends
             // in its own time-out, within the 30 seconds Run allows.
             LobbySessionIntent::SetJoinRandom("FourPlayers", false);
             return session.ConnectFromIntentAsync(LobbyConnectIntent::JoinRandom, "", "", 4);
         }, "timeout"},
    };
    for (const Case& c : cases) {
        const LobbyResult result = Run(c.start());
        EXPECT_FALSE(result.Ok) << c.what;
        EXPECT_EQ(result.Error, c.error) << c.what;
        EXPECT_FALSE(session.IsInLobby()) << c.what;
        // A connect left in flight would turn the next row's error into "busy".
        EXPECT_FALSE(session.IsConnectInFlight()) << c.what;
    }

    // While one connect runs, another is busy; a random join finds the open room of its mode.
    LobbySessionIntent::SetJoinRandom("TwoPlayers", false);
    // Kept without running a frame, so that the host attempt on the next line meets a connect in
    // progress. The refused attempt must leave this one able to finish.
    const Task<LobbyResult> random = session.ConnectFromIntentAsync(LobbyConnectIntent::JoinRandom, "", "", 2);
    EXPECT_EQ(Run(session.ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2)).Error, "busy");
    const LobbyResult joined = Run(random);
    ASSERT_TRUE(joined.Ok) << joined.Error;
    EXPECT_EQ(joined.LobbyId, owner.Session->LobbyId());

    // Intent None inside a room stays there and resets ready.
    ASSERT_TRUE(Run(session.SetReadyAsync(true)));
    const LobbyResult stayed = Run(session.ConnectFromIntentAsync(LobbyConnectIntent::None, "", "", 2));
    EXPECT_TRUE(stayed.Ok);
    EXPECT_EQ(stayed.LobbyId, joined.LobbyId);
    EXPECT_FALSE(session.LocalReady());
}

// Two agreements come before a custom map can be played. The owner publishes a map id and hash,
// then each member answers whether it may download that map, and the quorum lets the match begin
// once both have allowed it.
TEST_F(ProductLobbySessionTest, CustomMapAgreementAndCapabilityQuorum) {
    Player& owner = AddPlayer("owner");
    Player& guest = AddPlayer("guest");
    const LobbyResult hosted = Host(owner, "TwoPlayers");
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    ProductLobbySession& host = *owner.Session;
    const std::string hash = "0123456789abcdef";

    EXPECT_FALSE(Run(guest.Session->PublishAndConfirmCustomMapAgreementAsync("gym-1", hash, {})));
    // An id of nothing but spaces is refused, as it is blank once trimmed.
    EXPECT_FALSE(Run(host.PublishAndConfirmCustomMapAgreementAsync(" ", hash, {})));
    // The last argument is a callback, and one that returns true makes the publish fail. The calls
    // with {} pass no callback.
    EXPECT_FALSE(Run(host.PublishAndConfirmCustomMapAgreementAsync("gym-1", hash, [] { return true; })));
    ASSERT_TRUE(Run(host.PublishAndConfirmCustomMapAgreementAsync(" gym-1 ", hash, {})));
    Wait(std::chrono::milliseconds(1100));
    // The id is compared without regard to case, while the stored form stays as published apart
    // from the trimmed spaces, "gym-1".
    EXPECT_TRUE(guest.Session->IsCurrentCustomMapAgreement("GYM-1", hash));
    EXPECT_EQ(guest.Session->TryGetCustomMapId(), "gym-1");

    Lobby::RoomMapCapabilityQuorum quorum = host.EvaluateMapDownloadCapabilityQuorum("gym-1", hash);
    EXPECT_EQ(quorum.Total, 2);
    // A member who has not answered counts as pending, the owner included, so both are pending at
    // first. The names come from the members' profiles.
    EXPECT_EQ(quorum.Pending, 2);
    EXPECT_EQ(quorum.FirstPendingName, "owner");
    EXPECT_FALSE(quorum.CanBegin());

    using Status = Lobby::RoomMapDownloadCapabilityStatus;
    // Unknown is the state of not having answered, so it cannot be published as an answer.
    EXPECT_FALSE(Run(guest.Session->SetLocalMapDownloadCapabilityAsync("gym-1", hash, Status::Unknown)));
    ASSERT_TRUE(Run(host.SetLocalMapDownloadCapabilityAsync("gym-1", hash, Status::Allowed)));
    ASSERT_TRUE(Run(guest.Session->SetLocalMapDownloadCapabilityAsync("gym-1", hash, Status::Denied)));
    Wait(std::chrono::milliseconds(1100));
    // The quorum is a result worked out at the time of the call, so it is asked for again after
    // the answers arrive. Now 1 allowed and 1 denied make up the total of 2, and the one denial is
    // enough to block the begin.
    quorum = host.EvaluateMapDownloadCapabilityQuorum("gym-1", hash);
    EXPECT_EQ(quorum.Allowed, 1);
    EXPECT_EQ(quorum.Denied, 1);
    EXPECT_EQ(quorum.FirstDeniedName, "guest");
    EXPECT_FALSE(quorum.CanBegin());
    // A later answer replaces the member's earlier one, so a denial can be taken back.
    ASSERT_TRUE(Run(guest.Session->SetLocalMapDownloadCapabilityAsync("gym-1", hash, Status::Allowed)));
    Wait(std::chrono::milliseconds(1100));
    EXPECT_TRUE(host.EvaluateMapDownloadCapabilityQuorum("gym-1", hash).CanBegin());
    EXPECT_FALSE(host.EvaluateMapDownloadCapabilityQuorum("gym-2", hash).CanBegin()) << "another map is pending";
}

// A text of up to eight characters stays as it is, such as "abc"; the ten digits lose their last
// two. The analytics events use the same short form for lobby and user ids.
TEST(ProductLobbySessionShortId, ShortensToEightCharacters) {
    EXPECT_EQ(ProductLobbySession::ShortId(""), "?");
    EXPECT_EQ(ProductLobbySession::ShortId("abc"), "abc");
    EXPECT_EQ(ProductLobbySession::ShortId("0123456789"), "01234567");
}

}  // namespace
}  // namespace Hobnook::Net::Session

namespace Hobnook::Net::Session {
namespace {

// A player who leaves during an open match and returns must get the same team place. The new stay
// has no memory of its own to use, so it reads the ids from the ledger kept in the room, which
// counts only for the epoch it was written for.
TEST_F(ProductLobbySessionTest, ARejoinerPinsTheOpenEpochsLedgerAndKeepsItsJoinOrder) {
    Player& owner = AddPlayer("owner");
    Player& stayer = AddPlayer("stayer");
    Player& rejoiner = AddPlayer("rejoiner");
    const LobbyResult hosted = Host(owner, "FourPlayers");
    ASSERT_TRUE(JoinById(stayer, hosted.LobbyId).Ok);
    ASSERT_TRUE(JoinById(rejoiner, hosted.LobbyId).Ok);
    Wait(std::chrono::milliseconds(1100));
    const std::vector<std::string> ids = Ids(*owner.Session);
    ASSERT_TRUE(Run(owner.Session->BeginMatchAsync(ids)));
    Wait(std::chrono::milliseconds(1100));
    const PlayerId rejoinerId = rejoiner.Session->LocalUser();
    // Looks up the rejoiner's place as a given session sees it. The fallback of -99 means no such
    // row, and differs both from -1, a row without a place, and from real places.
    const auto orderOf = [&](const ProductLobbySession& session) {
        for (const RosterMember& row : session.BuildCommittedRoster()) {
            if (row.Uid == rejoinerId.Value) {
                return row.JoinOrder;
            }
        }
        return -99;
    };
    const int orderBefore = orderOf(*owner.Session);
    // Owner 0, stayer 1, rejoiner 2. The assert also keeps the later comparisons from passing with
    // -99 on both sides.
    ASSERT_EQ(orderBefore, 2);
    // Marked loaded before the leave, so the zero after it shows a reset and not a mark that was
    // never set.
    ASSERT_TRUE(Run(rejoiner.Session->MarkLocalMatchLoaded(1)));

    // The player drops out of the room mid-match and comes back by the remembered id.
    Run(rejoiner.Session->LeaveAsync(false));
    EXPECT_EQ(rejoiner.Session->LoadedEpoch(), 0) << "a new stay starts unloaded";
    // The owner has to see the member gone before it returns, otherwise the check would not cover
    // a real absence.
    Wait(std::chrono::milliseconds(1100));
    EXPECT_FALSE(owner.Session->IsRoomMember(rejoinerId.Value));
    ASSERT_TRUE(JoinById(rejoiner, hosted.LobbyId).Ok);
    Wait(std::chrono::milliseconds(1100));

    ProductLobbySession& back = *rejoiner.Session;
    EXPECT_TRUE(back.IsMatchStartedAuthoritative());
    EXPECT_FALSE(back.IsCurrentEpochFinishedLocally());
    EXPECT_EQ(back.TryPinCommittedMatchRoster(), ids) << "the room's ledger of the open epoch";
    EXPECT_EQ(orderOf(back), orderBefore);
    EXPECT_EQ(orderOf(*owner.Session), orderBefore) << "the unchanged mapping keeps its team";
    // The loaded mark of the earlier stay does not come back with the member. It has to load the
    // match and mark it again, as the next line does.
    EXPECT_FALSE(owner.Session->HasMemberLoadedEpoch(rejoinerId, 1));
    ASSERT_TRUE(Run(back.MarkLocalMatchLoaded(1)));
    Wait(std::chrono::milliseconds(1100));
    EXPECT_TRUE(owner.Session->HasMemberLoadedEpoch(rejoinerId, 1));
    EXPECT_FALSE(owner.Session->HasMemberLoadedEpoch(rejoinerId, 2));

    // A ledger written for another epoch is never pinned.
    ASSERT_EQ(stayer.Session->TryPinCommittedMatchRoster(), ids);
    // A ledger for epoch 7 while the open epoch is 1. The ids in it are right, so the epoch number
    // alone makes it unusable.
    const std::vector<Lobby::LobbyAttributeEntry> stale = {
        {std::string(Schema::FormerMembers), Schema::FormatFormerMembers(7, ids)}};
    // Written straight to the room's attributes, because a begin would write the ledger for its
    // own epoch.
    ASSERT_TRUE(Run(owner.Session->Lobby().UpdateRoomAttributesAsync(stale)).Ok);
    Wait(std::chrono::milliseconds(1100));
    EXPECT_EQ(stayer.Session->TryPinCommittedMatchRoster(), ids) << "pinned before: the hand-off holds";
    // This player has no earlier pin to fall back on, unlike the stayer, and the only ledger in
    // the room is for another epoch. It gets no roster at all rather than one from the wrong
    // match.
    Player& late = AddPlayer("late");
    ASSERT_TRUE(JoinById(late, hosted.LobbyId).Ok);
    EXPECT_EQ(late.Session->TryPinCommittedMatchRoster(), std::nullopt);
}

}  // namespace
}  // namespace Hobnook::Net::Session

namespace Hobnook::Net::Session {
namespace {

// A begin makes two writes, the hand-off with the ids and then the opening of the epoch, and the
// point of failure decides what follows. A refused hand-off has changed nothing and can be tried
// again. An open without an answer may or may not have landed, so the room is torn down instead.
TEST_F(ProductLobbySessionTest, AFailedHandOffLeavesTheRoomClosedAndAnUnconfirmedOpenIsTerminal) {
    Player& owner = AddPlayer("owner");
    Player& guest = AddPlayer("guest");
    const LobbyResult hosted = Host(owner, "TwoPlayers");
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    Wait(std::chrono::milliseconds(1100));
    ProductLobbySession& host = *owner.Session;
    const std::vector<std::string> ids = Ids(host);

    // The first write is refused: nothing changes and the next begin may run.
    owner.Backend->ScriptResult("lobby.update", Platform::Eos::Result::UnexpectedError);
    // The scripted refusal is used up by this one call, so the begin further down gets real
    // answers.
    EXPECT_FALSE(Run(host.BeginMatchAsync(ids)));
    EXPECT_FALSE(host.HasTerminalMatchStartFailure());
    EXPECT_FALSE(host.Lobby().TryGetRoomAttribute(Schema::FormerMembers).has_value());
    EXPECT_EQ(host.CurrentMatchEpoch(), 0);

    // The hand-off lands, but the open never answers: the room is torn down.
    owner.Backend->HoldNextAnswer("lobby.update");
    const Task<bool> begin = host.BeginMatchAsync(ids);
    // Ten frames, enough for the begin to send its hand-off and stand waiting for the held answer.
    Wait(std::chrono::milliseconds(100));
    // The second hold must be set before the first answer is released. The begin sends its open as
    // soon as the hand-off is confirmed, and that write would otherwise be answered normally.
    owner.Backend->HoldNextAnswer("lobby.update");
    owner.Backend->ReleaseHeldAnswers();
    // At most 400 frames, or 4 seconds. The begin has to give up on the silent open by itself,
    // well inside the 30 seconds Run would allow.
    for (int frame = 0; frame < 400 && !begin.IsCompleted(); ++frame) {
        Frame();
    }
    ASSERT_TRUE(begin.IsCompleted());
    EXPECT_FALSE(begin.Result());
    // Checked before any long wait, because the failure flag is cleared once the teardown has
    // ended. While it stands, new begins and new connects are both refused.
    ASSERT_TRUE(host.HasTerminalMatchStartFailure());
    EXPECT_EQ(host.TerminalMatchStartFailureReason(), "epoch-open-unconfirmed");
    EXPECT_FALSE(Run(host.BeginMatchAsync(ids)));
    EXPECT_EQ(Run(host.ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2)).Error,
              "fatal-match-start-recovery");
    // Time for the teardown to finish and for the guest to see the room close.
    Wait(std::chrono::milliseconds(1500));
    EXPECT_FALSE(host.HasTerminalMatchStartFailure()) << "cleared once the teardown ended";
    EXPECT_FALSE(host.IsInLobby());
    std::vector<std::string> recovery;
    host.ConsumePendingDisconnectToast([&](const std::string& text) { recovery.push_back(text); });
    EXPECT_EQ(recovery, (std::vector<std::string>{"Match recovery in progress \u2014 returning to menu"}));
    EXPECT_FALSE(guest.Session->IsInLobby()) << "the owner's leave closed the room";
    EXPECT_EQ(devices.World().LobbyCount(), 0u);

    // The open's answer, arriving long after, changes nothing.
    owner.Backend->ReleaseHeldAnswers();
    // The open's answer now reaches a session whose stay is over. It must neither bring the room
    // back nor set the failure flag again.
    Wait(std::chrono::milliseconds(200));
    EXPECT_FALSE(host.IsInLobby());
    EXPECT_FALSE(host.HasTerminalMatchStartFailure());
}

// Runs one host, one good join and two failed joins, then compares the recorded lobby events with
// a fixed list, in order. Adding, dropping or moving an event in the connect path will show up
// here.
TEST_F(ProductLobbySessionTest, ConnectsReportTheirStartAndOutcome) {
    Player& owner = AddPlayer("owner");
    Player& guest = AddPlayer("guest");
    Player& lost = AddPlayer("lost");

    // Done by hand and not through Host, which makes public rooms: the false at the end is what
    // gives is_public 0 in the events.
    LobbySessionIntent::SetHost("FourPlayers", false, false);
    const LobbyResult hosted = Run(owner.Session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 4));
    ASSERT_TRUE(hosted.Ok) << hosted.Error;
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    // The event reports the code trimmed but in the case it was typed, "zzzzzz", although the
    // lookup itself upper-cases it.
    EXPECT_FALSE(JoinById(lost, "  zzzzzz ").Ok);
    EXPECT_FALSE(JoinById(lost, "").Ok);

    const std::string shortLobby = ProductLobbySession::ShortId(hosted.LobbyId);
    // Lists just the keys to compare, so an event may carry further keys without failing the test.
    struct Expected {
        const char* event;
        std::vector<std::pair<const char*, std::string>> texts;
        std::vector<std::pair<const char*, std::int64_t>> integers;
    };
    // The level "2" is the one SetUp selects, and member_count 2 is the owner plus the guest who
    // has just joined.
    const Expected expected[] = {
        {"lobby_create_started", {{"mode", "FourPlayers"}, {"level_id", "2"}}, {{"is_public", 0}, {"max_member", 4}}},
        {"lobby_created",
         {{"lobby_id", shortLobby}, {"mode", "FourPlayers"}, {"level_id", "2"}},
         {{"is_public", 0}, {"max_member", 4}}},
        {"lobby_join_attempt", {{"lobby_id", shortLobby}, {"source", "join_by_id"}}, {}},
        {"lobby_join_success", {{"lobby_id", shortLobby}}, {{"member_count", 2}}},
        {"lobby_join_attempt", {{"lobby_id", "zzzzzz"}, {"source", "join_by_code"}}, {}},
        {"lobby_join_failed", {{"lobby_id", "zzzzzz"}, {"reason", "not-found"}}, {}},
        {"lobby_join_attempt", {{"lobby_id", ""}, {"source", "join_by_id"}}, {}},
        {"lobby_join_failed", {{"lobby_id", ""}, {"reason", "missing-lobby-id"}}, {}},
    };
    std::vector<Telemetry::AnalyticsRecorder::Event> events;
    for (const auto& event : analytics.Events()) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The second prefix lets an unexpected failure event through, where it breaks the
        // count below.
        if (event.name.rfind("lobby_", 0) == 0 || event.name.rfind("eos_lobby_", 0) == 0) {
            events.push_back(event);
        }
    }
    // An assert, because the loop uses one index for both lists and would run past the shorter
    // one.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].event) << "event " << i;
        for (const auto& [key, value] : expected[i].texts) {
            EXPECT_EQ(events[i].TextOf(key), value) << expected[i].event << " " << key;
        }
        for (const auto& [key, value] : expected[i].integers) {
            EXPECT_EQ(events[i].IntegerOf(key), value) << expected[i].event << " " << key;
        }
    }
    EXPECT_EQ(shortLobby.size(), std::min<std::size_t>(8, hosted.LobbyId.size()));

    // Staying in the room after a match is no new connect; a kick reports its target.
    analytics.Clear();
    ASSERT_TRUE(Run(owner.Session->ConnectFromIntentAsync(LobbyConnectIntent::None, "", "", 4)).Ok);
    // The None connect succeeds without a create event, so counts of created rooms are not raised
    // by players returning from a match.
    EXPECT_EQ(analytics.Count("lobby_create_started"), 0);
    ASSERT_TRUE(Run(owner.Session->KickMemberAsync(guest.Session->LocalUser())));
    const auto kicked = analytics.Last("lobby_player_kicked");
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->TextOf("target_uid"), ProductLobbySession::ShortId(guest.Session->LocalUser().Value));
    EXPECT_EQ(kicked->TextOf("lobby_id"), shortLobby);
    EXPECT_EQ(kicked->IntegerOf("success"), 1);
}

// The login happens on the first connect and not in AddPlayer, so holding its answer beforehand
// stalls the host attempt. The failure must name the login as its stage, and the late answer must
// not open a room.
TEST_F(ProductLobbySessionTest, AHostWhoseLoginNeverAnswersReportsTheLoginStage) {
    Player& owner = AddPlayer("owner");
    // The answer comes only after the login's watchdog.
    owner.Backend->HoldNextAnswer("connect.login");
    LobbySessionIntent::SetHost("TwoPlayers", false, true);
    // The limit is raised to 50 seconds, or 5000 frames, so that the login's watchdog ends the
    // attempt before Run gives up on it.
    const LobbyResult hosted =
        Run(owner.Session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2), std::chrono::milliseconds(50000));
    EXPECT_EQ(hosted.Error, "eos-connect-failed");
    const auto failed = analytics.Last("eos_lobby_create_failed");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->TextOf("failure_stage"), "login");
    EXPECT_EQ(failed->TextOf("mode"), "TwoPlayers");
    EXPECT_EQ(failed->IntegerOf("is_public"), 1);
    EXPECT_EQ(analytics.Count("lobby_created"), 0);

    // The held answer arrives after the connect has already failed, and the counts are checked
    // again to show that it had no effect.
    owner.Backend->ReleaseHeldAnswers();
    Wait(std::chrono::milliseconds(200));
    EXPECT_FALSE(owner.Session->IsInLobby()) << "a late login answer opens no room";
    EXPECT_EQ(analytics.Count("lobby_created"), 0);
}

// Voice follows the stay: bound on entry, unbound once at its end, whether by kick, leave or the
// session's destruction. App events are passed on only in between, and the returned bool says
// whether they were.
TEST_F(ProductLobbySessionTest, VoiceIsBoundForTheStayAndHearsTheAppLifeCycleOnlyInARoom) {
    FakeSessionVoice ownerVoice;
    FakeSessionVoice guestVoice;
    FakeSessionVoice mutedVoice;
    mutedVoice.FeatureEnabled = false;
    Player& owner = AddPlayer("owner", {}, &ownerVoice);
    Player& guest = AddPlayer("guest", {}, &guestVoice);
    Player& quiet = AddPlayer("quiet", {}, &mutedVoice);

    // Outside a room nothing is forwarded.
    EXPECT_FALSE(owner.Session->OnApplicationBackground());
    // False means that the event was not passed on, which the empty call list on the next line
    // confirms.
    EXPECT_FALSE(owner.Session->OnAudioDeviceChanged());
    EXPECT_TRUE(ownerVoice.Calls().empty());

    const LobbyResult hosted = Host(owner, "FourPlayers");
    ASSERT_TRUE(hosted.Ok);
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    ASSERT_TRUE(JoinById(quiet, hosted.LobbyId).Ok);
    // The fake writes its calls down as text, so this names the exact user and lobby expected in
    // the bind.
    const std::string ownerBind = "BindAsync(" + owner.Session->LocalUser().Value + "," + hosted.LobbyId + ")";
    EXPECT_EQ(ownerVoice.Calls(), std::vector<std::string>{ownerBind});
    EXPECT_TRUE(mutedVoice.Calls().empty()) << "no bind with the feature off";

    // Background and return nest through voice; a device change is passed on.
    scheduler.RunUntilIdle();
    // Drops the bind from the list, so the next comparison holds nothing but the three app events.
    ownerVoice.ClearCalls();
    EXPECT_TRUE(owner.Session->OnApplicationBackground());
    EXPECT_TRUE(owner.Session->OnApplicationForeground());
    EXPECT_TRUE(owner.Session->OnAudioDeviceChanged());
    scheduler.RunUntilIdle();
    EXPECT_EQ(ownerVoice.Calls(), (std::vector<std::string>{"Suspend(app_background)", "Resume()", "DeviceChanged()"}));
    // One suspend and one resume cancel out; any other depth would mean that a pause is left
    // standing or was lifted twice.
    EXPECT_EQ(ownerVoice.Depth(), 0);
    EXPECT_FALSE(quiet.Session->OnApplicationBackground()) << "voice never became ready";

    // A kick ends the guest's stay and its voice; the owner's leave ends its own.
    guestVoice.ClearCalls();
    ASSERT_TRUE(Run(owner.Session->KickMemberAsync(guest.Session->LocalUser())));
    Wait(std::chrono::milliseconds(1100));
    EXPECT_FALSE(guest.Session->IsInLobby());
    // The whole list is compared, so a second unbind for the same kick would fail.
    EXPECT_EQ(guestVoice.Calls(), std::vector<std::string>{"Unbind()"});
    EXPECT_FALSE(guest.Session->OnApplicationBackground());

    ownerVoice.ClearCalls();
    Run(owner.Session->LeaveAsync(true));
    EXPECT_EQ(ownerVoice.Calls(), std::vector<std::string>{"Unbind()"});
    // The leave has already unbound the voice, so destroying the session must not do it again. The
    // last part of the test covers the other case, destruction while still in a room.
    owner.Session.reset();
    EXPECT_EQ(ownerVoice.Calls(), std::vector<std::string>{"Unbind()"}) << "nothing left to unbind";

    // A session that goes while in a room unbinds its voice.
    Wait(std::chrono::milliseconds(1100));
    guestVoice.ClearCalls();
    ASSERT_TRUE(Host(guest, "TwoPlayers").Ok);
    guest.Session.reset();
    // The last call is read because hosting has put its own calls, the bind among them, into the
    // list first.
    EXPECT_EQ(guestVoice.Calls().back(), "Unbind()");
}

// The voice object decides how a member enters the room's voice part, and these options must reach
// the online service for both creating and joining. The test reads them back from the service and
// compares them with what the fake recorded.
TEST_F(ProductLobbySessionTest, CreatesAndJoinsEnterTheVoiceRoomAsVoiceSaysAndRecordTheEntry) {
    // Kept in the fixture and not on the stack, so the voices are still there when TearDown
    // destroys the sessions. Adding the second leaves the reference to the first valid.
    FakeSessionVoice& ownerVoice = voices.emplace_back();
    FakeSessionVoice& guestVoice = voices.emplace_back();
    guestVoice.EntryOptions.UseManualAudioInput = true;  // no recording permission yet
    Player& owner = AddPlayer("owner", {}, &ownerVoice);
    Player& guest = AddPlayer("guest", {}, &guestVoice);
    // Has no voice object at all, which is a different case from a voice whose feature is switched
    // off.
    Player& silent = AddPlayer("silent");

    const LobbyResult hosted = Host(owner, "TwoPlayers");
    ASSERT_TRUE(hosted.Ok);
    ASSERT_TRUE(JoinById(guest, hosted.LobbyId).Ok);
    Platform::Eos::LobbyInterface& ownerLobby = owner.Platform->GetLobbyInterface();
    // A voice room name can be read only where the lobby has a voice room, so the result code
    // answers the question; the same call is expected to fail for the player without voice at the
    // end.
    EXPECT_EQ(ownerLobby.GetRTCRoomName(hosted.LobbyId,
                                        Platform::Eos::ProductUserId::FromString(owner.Session->LocalUser().Value))
                  .ResultCode,
              Platform::Eos::Result::Success)
        << "the room was created with a voice room";
    const auto ownerEntry = ownerLobby.RTCOptionsFor(
        hosted.LobbyId, Platform::Eos::ProductUserId::FromString(owner.Session->LocalUser().Value));
    ASSERT_TRUE(ownerEntry);
    // Both members enter muted, whatever their input kind, so nobody is heard before voice opens
    // the microphone.
    EXPECT_TRUE(ownerEntry->LocalAudioDeviceInputStartsMuted);
    EXPECT_FALSE(ownerEntry->UseManualAudioInput);
    const auto guestEntry = guest.Platform->GetLobbyInterface().RTCOptionsFor(
        hosted.LobbyId, Platform::Eos::ProductUserId::FromString(guest.Session->LocalUser().Value));
    ASSERT_TRUE(guestEntry);
    // The option set on the guest's fake shows up in its entry, while the owner's stays false. The
    // options are therefore asked per player and not taken from the room's creator.
    EXPECT_TRUE(guestEntry->UseManualAudioInput);
    EXPECT_TRUE(guestEntry->LocalAudioDeviceInputStartsMuted);

    // Each commit is recorded once, before the bind, with its input kind.
    EXPECT_EQ(ownerVoice.RoomEntries(),
              std::vector<std::string>{owner.Session->LocalUser().Value + "," + hosted.LobbyId + ",native"});
    // The third part of the entry follows UseManualAudioInput: "manual" for the guest, "native"
    // for the owner.
    EXPECT_EQ(guestVoice.RoomEntries(),
              std::vector<std::string>{guest.Session->LocalUser().Value + "," + hosted.LobbyId + ",manual"});
    // Staying in the room (intent None) is no new entry.
    ASSERT_TRUE(Run(owner.Session->ConnectFromIntentAsync(LobbyConnectIntent::None, "", "", 2)).Ok);
    // Still the single entry from the create, as the None connect keeps the stay that is already
    // running.
    EXPECT_EQ(ownerVoice.RoomEntries().size(), 1u);

    // Without voice a room gets no voice room.
    const LobbyResult quiet = Host(silent, "TwoPlayers");
    ASSERT_TRUE(quiet.Ok);
    // Any code but Success will do, since the point is just that no voice room exists here.
    EXPECT_NE(silent.Platform->GetLobbyInterface()
                  .GetRTCRoomName(quiet.LobbyId, Platform::Eos::ProductUserId::FromString(silent.Session->LocalUser().Value))
                  .ResultCode,
              Platform::Eos::Result::Success);
}

}  // namespace
}  // namespace Hobnook::Net::Session
