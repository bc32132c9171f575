/*
 * Checks which analytics context a copy carries after a match scene loads, as a guest, as an
 * owner, outside any room and with no session at all. Each test adds its players, hosts a room,
 * joins it by the returned lobby id and lets frames pass before it looks at the outcome. One test
 * also begins a match, so that the guest holds a pinned roster, while the other stops before that.
 * The outcome is read from the static state of AnalyticsEvents as one "type/count" string.
 */
#include "app/JoinedMatchContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/AuthenticatedLobbyRoster.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTestDevices.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::App {
namespace {

using Net::Session::LobbyConnectIntent;
using Net::Session::LobbySessionIntent;
using Net::Session::ProductLobbySession;
using Platform::Async::Task;
using Telemetry::AnalyticsEvents;

// An owner and its guests, each a device with its own room session over one
// in-process online world; time moves only through the test scheduler.
class JoinedMatchContextTest : public ::testing::Test {
protected:
    // The session is built on a reference to the registry. Members are destroyed in reverse order,
    // so the session goes first and the registry must stay declared above it.
    struct Player {
        std::unique_ptr<Net::Lobby::LobbyOperationRegistry> Registry;
        std::unique_ptr<ProductLobbySession> Session;
    };

    // The intent is static state shared by all tests, so it is cleared on both sides of each one.
    void SetUp() override { LobbySessionIntent::Clear(); }
    void TearDown() override {
        // The sessions go first, while the devices and the scheduler they run on still exist. The
        // run that follows drains work they leave behind.
        players.clear();
        scheduler.RunUntilIdle();
        LobbySessionIntent::Clear();
    }

    ProductLobbySession& AddPlayer(const std::string& name) {
        Platform::Eos::EosTestDevices::Device& device = devices.AddDevice(name);
        Player& player = players.emplace_back();
        player.Registry = std::make_unique<Net::Lobby::LobbyOperationRegistry>();
        Net::Session::ProductLobbySessionHooks hooks;
        // The name is captured by value because the session keeps using the hook after this call
        // returns.
        hooks.Profile = [name](const Net::Lobby::PlayerId&) {
            Net::Lobby::LocalMemberProfile profile;
            profile.Uid = "uid-" + name;
            profile.Name = name;
            profile.CharacterId = "duck.default";
            profile.Gender = "Male";
            return profile;
        };
        // All players draw from one counter, so runs repeat exactly and two sessions don't get the
        // same bits: the first draw is 12345 + 7919 = 20264, the next 28183.
        hooks.RandomBits = [this] { return nextBits += 7919; };
        player.Session = std::make_unique<ProductLobbySession>(*device.Platform, hooks, *player.Registry);
        return *player.Session;
    }

    void Frame() {
        devices.TickAll();
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    // Passes 110 frames of 10 ms, 1.1 seconds of test time, for work that has no task to wait on.
    void Settle() {
        for (int frame = 0; frame < 110; ++frame) {
            Frame();
        }
    }
    // Steps frames until the task completes, for at most 3000 frames or 30 seconds of test time. A
    // task that fails or never ends marks the test as failed and yields an empty T, so T must be
    // default constructible.
    template <typename T>
    T Run(const Task<T>& task) {
        for (int frame = 0; frame < 3000 && !task.IsCompleted(); ++frame) {
            Frame();
        }
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }

    std::string Host(ProductLobbySession& session, const std::string& mode) {
        // The intent has to be set first, since ResolveConnectIntent takes no arguments and reads
        // it back from the static state.
        LobbySessionIntent::SetHost(mode, false, true);
        const Net::Lobby::LobbyResult result =
            Run(session.ConnectFromIntentAsync(LobbySessionIntent::ResolveConnectIntent(), "", "",
                                               Net::Session::LobbyMatchPolicy::ResolveHostMaxMembers(mode)));
        // A fatal ASSERT can't be used in a function that returns a value, so a failed host is
        // recorded and the test goes on.
        EXPECT_TRUE(result.Ok) << result.Error;
        return result.LobbyId;
    }
    void Join(ProductLobbySession& session, const std::string& lobbyId) {
        LobbySessionIntent::SetJoinById(lobbyId, "", false);
        const Net::Lobby::LobbyResult result =
            Run(session.ConnectFromIntentAsync(LobbyConnectIntent::JoinById, lobbyId, "", 4));
        EXPECT_TRUE(result.Ok) << result.Error;
    }
    // A roster that can't be resolved becomes an empty list, which the caller's size check then
    // catches.
    static std::vector<std::string> Ids(const ProductLobbySession& session) {
        return Net::Session::AuthenticatedLobbyRoster::TryResolve(session.GetMembers(), false)
            .value_or(std::vector<std::string>{});
    }

    // The context a copy's events carry, as the events read it.
    static std::string Context() {
        return AnalyticsEvents::GameType() + "/" + std::to_string(AnalyticsEvents::PlayerCount());
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    Platform::Eos::EosTestDevices devices;
    // A deque keeps references to its elements valid when it grows at the end, which AddPlayer
    // relies on while it fills in the new player.
    std::deque<Player> players;
    std::uint64_t nextBits = 12345;
};

TEST_F(JoinedMatchContextTest, AGuestTakesThePinnedRosterAndTheOwnerAndASoloCopyAreLeftAlone) {
    ProductLobbySession& owner = AddPlayer("owner");
    ProductLobbySession& guest = AddPlayer("guest");
    ProductLobbySession& alone = AddPlayer("alone");
    const std::string lobbyId = Host(owner, "TwoPlayers");
    Join(guest, lobbyId);
    Settle();
    const std::vector<std::string> ids = Ids(owner);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(Run(owner.BeginMatchAsync(ids)));
    Settle();
    // The room also has two members, so the count alone could not show that a pin had arrived.
    // This check proves the guest holds one before the context is applied.
    ASSERT_EQ(guest.TryPinCommittedMatchRoster(), ids);

    struct Case {
        const char* label;
        ProductLobbySession* session;
        std::string context;
    };
    const Case cases[] = {
        {"no room service", nullptr, "unknown/1"},
        {"a copy outside any room", &alone, "unknown/1"},
        {"the room's owner: its round controller reports the match", &owner, "unknown/1"},
        {"the guest: the pinned pair of a co-op match", &guest, "story/2"},
    };
    for (const Case& c : cases) {
        // Without the reset, a context set by one case would still be there in the next, and
        // "unknown/1" would no longer show that nothing was applied.
        AnalyticsEvents::ResetStatics();
        analytics.Clear();
        JoinedMatchContext::ApplyAtMatchLoad(c.session);
        EXPECT_EQ(Context(), c.context) << c.label;
        EXPECT_TRUE(analytics.Events().empty()) << c.label << ": the match events are the host's";
    }
}

TEST_F(JoinedMatchContextTest, AGuestWithoutAPinCountsTheRoomsMembers) {
    ProductLobbySession& owner = AddPlayer("owner");
    ProductLobbySession& first = AddPlayer("first");
    ProductLobbySession& second = AddPlayer("second");
    // Three players in a four-player room tell the member count apart from the mode's size: the
    // result must be 3, not 4.
    const std::string lobbyId = Host(owner, "FourPlayers");
    Join(first, lobbyId);
    Join(second, lobbyId);
    Settle();
    ASSERT_EQ(first.TryPinCommittedMatchRoster(), std::nullopt) << "no match begun";

    JoinedMatchContext::ApplyAtMatchLoad(&first);
    EXPECT_EQ(Context(), "story/3");
}

}  // namespace
}  // namespace Hobnook::App
