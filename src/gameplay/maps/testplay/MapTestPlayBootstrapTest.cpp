/*
 * Checks that a pending custom map is applied once per session, that a failed apply stays failed,
 * and that each peer picks the right role. The first fixture builds a gym in the shared test
 * world, prepares a run and calls the static apply directly, then reads the result from the scene,
 * the match services, the session statics and the log. The second fixture leaves the harness out
 * and drives its own clock, runtime and in-memory network, so that networking alone, together with
 * the session's agreement requirement, decides the role.
 */
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/testplay/LevelConfigHolder.h"
#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "platform/engine/Clock.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Role = MapTestPlayBootstrap::ApplyRole;
using Testing::BurgerMap;
using Testing::MapFlowSession;

class MapTestPlayBootstrapTest : public Testing::MapTestPlayTestWorld {
protected:
    // Lists the direct children of the counters root in child order. Inactive children are
    // skipped, so an object that is switched off but not yet destroyed does not count as a
    // station. The root must exist, because the result of Find is used without a check.
    std::vector<std::string> CounterNames() const {
        std::vector<std::string> names;
        const Platform::Engine::Transform& root =
            Platform::Engine::GameObject::Find(Maps::MapBuilder::DefaultCountersRootName)->GetTransform();
        for (int i = 0; i < root.ChildCount(); ++i) {
            if (root.GetChild(i)->GetGameObject().ActiveSelf()) {
                names.push_back(root.GetChild(i)->GetGameObject().Name());
            }
        }
        return names;
    }
};

TEST_F(MapTestPlayBootstrapTest, TheHostBuildsTheMapGivesItsOrderRulesAndRestartsTheMatchOncePerSession) {
    Match::LevelKitchen gym = BuildGym();
    PrepareCatalogRun(BurgerMap());
    ASSERT_TRUE(MapFlowSession::RequiresUgcLayoutGate());

    // The apply is called without running a frame first, so everything checked up to the Frames
    // call below is the work of this one call.
    ASSERT_TRUE(MapTestPlayBootstrap::TryApplyPendingCustomMap());
    EXPECT_EQ(CounterNames().size(), 6u) << "the map's six stations replace the gym's table";
    EXPECT_FALSE(MapFlowSession::HasSourceJson()) << "the JSON is consumed by the build";
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
    ASSERT_NE(gym.match.orders->Level(), nullptr);
    ASSERT_EQ(gym.match.orders->Level()->OrderPoolCount(), 1) << "the map's deliver rules are the order pool";
    EXPECT_EQ(gym.match.orders->Level()->orderPool[0].itemId, "meat_burger_complete");
    EXPECT_EQ(gym.match.round->Level(), gym.match.orders->Level());
    // These compare pointers, not contents: the round, the order service and the bootstrap must
    // all hold the same config object, or the match would run on different rules from those the
    // orders come from.
    EXPECT_EQ(MapTestPlayBootstrap::RuntimeClone(), gym.match.orders->Level());
    // The map's pool has one entry and the gym's still has two, which shows that the rules went
    // into a separate object. Writing them into the gym's config would leak one map's orders into
    // later matches.
    EXPECT_EQ(gym.level->OrderPoolCount(), 2) << "the gym's own config is left as it was";
    const LevelConfigHolder* holder = harness.Runtime().FindFirstObjectOfType<LevelConfigHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject().Name(), "[UgcLevelConfig]");
    EXPECT_TRUE(gym.match.round->MatchActive.Value()) << "the server's match restarted for the map";
    // The log counts 8 placed objects while the counters root holds 6 active children, so the two
    // numbers are not meant to match.
    EXPECT_TRUE(log.Contains("[MapTestPlay] Built custom map session=" + std::to_string(MapFlowSession::SessionId()) +
                             " role=1 placed=8"));

    Frames(0.2f);
    // The JSON was consumed by the first call, so this success cannot come from a second build. It
    // comes from the record that the session is already applied, which the skip message confirms.
    ASSERT_TRUE(MapTestPlayBootstrap::TryApplyPendingCustomMap()) << "an applied session stays applied";
    EXPECT_TRUE(log.Contains("[MapTestPlay] Skip already-applied session="));
    EXPECT_EQ(CounterNames().size(), 6u) << "nothing was built twice";
}

TEST_F(MapTestPlayBootstrapTest, AMapThatCannotBeBuiltFailsItsSessionForGood) {
    struct Case {
        const char* what;
        std::string json;
        const char* error;
    };
    // The two inputs fail at different steps. The first never parses; the second is valid JSON
    // with no objects, so it gets past parsing and is refused by the count, with a non-empty
    // source and a total of 0.
    const Case cases[] = {
        {"not JSON", "this is not a map", "[MapTestPlay] Map JSON parse failed \u2014 terminal fail-closed: "},
        {"no object", "{\"objects\": [], \"deliver_rule\": {\"rules\": []}}",
         "[MapTestPlay] Empty/invalid map document \u2014 terminal fail-closed (sourceNonEmpty=True docTotal=0)"},
    };
    Match::LevelKitchen gym = BuildGym();
    for (const Case& c : cases) {
        // Each case needs a session of its own. The failure mark belongs to the session, so under
        // the first case's session the second input would be refused before its own error could be
        // logged.
        MapFlowSession::PrepareCustomMapRun("map-1", "", "Broken", "someone");
        MapFlowSession::SetCustomMapSourceJson(c.json);
        EXPECT_FALSE(MapTestPlayBootstrap::TryApplyPendingCustomMap()) << c.what;
        EXPECT_TRUE(log.Contains(c.error)) << c.what;
        EXPECT_TRUE(MapTestPlayBootstrap::IsTerminalApplyFailedForCurrentSession()) << c.what;
        EXPECT_FALSE(MapFlowSession::HasSourceJson()) << c.what << ": the JSON is not put back";
        EXPECT_FALSE(MapFlowSession::UgcLayoutReady()) << c.what;

        // The same session given a good map again is not retried.
        MapFlowSession::SetCustomMapSourceJson(BurgerMap().ToJson(false, false));
        // The map is good this time, so a false result shows that the refusal hangs on the session
        // id and not on the JSON. The gym's single counter must still be there, since a refused
        // apply may not touch the layout.
        EXPECT_FALSE(MapTestPlayBootstrap::TryApplyPendingCustomMap()) << c.what;
        EXPECT_EQ(CounterNames(), std::vector<std::string>{"Counter"}) << c.what << ": the gym was not rebuilt";
    }
    // A new session starts clean.
    PrepareCatalogRun(BurgerMap());
    EXPECT_TRUE(MapTestPlayBootstrap::TryApplyPendingCustomMap());
}

// Peers on their own network, without the harness: which role each applies the map in.
class MapTestPlayRoleTest : public ::testing::Test {
protected:
    // Reports its server side as starting when asked, as a listen host's
    // transport does before its server has started.
    class StartingServerTransport : public Platform::Netcode::InMemoryTransport {
    public:
        using InMemoryTransport::InMemoryTransport;
        bool reportServerStarting = false;
        // Only the question about the server side is overridden; the client side keeps its real
        // state, so a connected guest can look as if its own server were coming up.
        Platform::Netcode::LocalConnectionState GetConnectionState(bool server) const override {
            if (server && reportServerStarting) {
                return Platform::Netcode::LocalConnectionState::Starting;
            }
            return InMemoryTransport::GetConnectionState(server);
        }
    };

    // The map-flow state is static and outlives a test. It is reset at both ends so that neither
    // an earlier test nor this one leaves a session behind.
    void SetUp() override { MapFlowSession::ResetStatics(); }
    void TearDown() override { MapFlowSession::ResetStatics(); }

    Platform::Netcode::NetworkManager* AddManager(const char* name, std::unique_ptr<Platform::Netcode::Transport> transport) {
        auto* manager = Platform::Engine::GameObject::Create(name)->AddComponent<Platform::Netcode::NetworkManager>();
        manager->SetTransport(std::move(transport));
        return manager;
    }
    // Advances the clock before the frame so that the runtime sees the new time, then ticks each
    // manager by hand. Ten frames make a third of a second.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0 / 30.0);
            runtime.RunFrame();
            for (Platform::Netcode::NetworkManager* manager : Platform::Netcode::NetworkManager::All()) {
                manager->Tick();
            }
        }
    }

    Platform::Engine::LogCapture quiet;
    // Must be declared before the runtime, whose initialiser takes this clock; members are
    // constructed in declaration order.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> network = std::make_shared<Platform::Netcode::InMemoryNetwork>();
};

TEST_F(MapTestPlayRoleTest, EachPeerAppliesTheMapInTheRoleItsNetworkingGivesIt) {
    MapFlowSession::PrepareCustomMapRun("map-1", "", "Burgers", "host");
    EXPECT_EQ(MapTestPlayBootstrap::ResolveApplyRoleNow(), Role::OfflineOrSolo) << "no networking at all";

    // A guest's manager (found first) and the host's, on one network.
    auto guestSide = std::make_unique<StartingServerTransport>(network);
    // Ownership moves on to the multiplexer and then to the manager, so only this raw pointer can
    // still reach the transport. It may be used until the guest object is destroyed below.
    StartingServerTransport* guestTransport = guestSide.get();
    // Wrapping the guest's transport makes the later check harder: the starting server has to be
    // noticed on a transport inside the multiplexer, not on the manager's own one.
    auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
    multiplexer->AddTransport(std::move(guestSide));
    Platform::Netcode::NetworkManager* guest = AddManager("Guest", std::move(multiplexer));
    Platform::Netcode::NetworkManager* host =
        AddManager("Host", std::make_unique<Platform::Netcode::InMemoryTransport>(network));
    // A manager that exists but has not started is not the same as having no networking: the role
    // moves from OfflineOrSolo to DialIn, because a session may still come up.
    EXPECT_EQ(MapTestPlayBootstrap::ResolveApplyRoleNow(), Role::DialIn) << "nothing started yet";

    ASSERT_TRUE(host->StartServer());
    ASSERT_TRUE(guest->StartClient());
    Tick(10);
    ASSERT_TRUE(guest->IsClientStarted());
    EXPECT_EQ(MapTestPlayBootstrap::ResolveApplyRoleNow(), Role::DialIn)
        << "a solo, catalog or test run waits for its own server";

    // The networking does not change here. The agreement requirement alone turns the same
    // connected client from DialIn into MultipathClient.
    MapFlowSession::SetPeerAgreementRequirement("map-1", "0123456789abcdef");
    EXPECT_EQ(MapTestPlayBootstrap::ResolveApplyRoleNow(), Role::MultipathClient)
        << "a room guest that dialled in presents the map";

    // The guest's server is still not started, only reported as starting. That is enough to go
    // back to DialIn, so a peer about to host does not build the client's partial layout.
    guestTransport->reportServerStarting = true;
    EXPECT_EQ(MapTestPlayBootstrap::ResolveApplyRoleNow(), Role::DialIn) << "its own server is starting";
    guestTransport->reportServerStarting = false;

    // Destroyed immediately, not at the end of the frame, so that the next role lookup finds the
    // host's manager, whose server is already running.
    Platform::Engine::Object::DestroyImmediate(&guest->GetGameObject());
    EXPECT_EQ(MapTestPlayBootstrap::ResolveApplyRoleNow(), Role::HostServer) << "the host's server runs";
    host->StopServer();
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
