/*
 * Runs a host and two clients through one shared object's whole life, from joining to one client
 * leaving. The session object builds three managers on loopback, starts the server before any
 * client, and then moves time forward only when a test calls its pump. The test changes the host's
 * copy, sends one call up from a client and one down from the host, and after each step pumps
 * until every peer shows the result. Nothing is delivered between pumps, so each expectation has
 * to follow a wait that covers it.
 */
#include "net/transports/reliable_udp/Quorvel.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/ServerRpc.h"
#include "platform/netcode/SyncVar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuorvelSocket::Transport {
namespace {

using namespace Platform;
using Netcode::NetworkManager;
using Netcode::NetworkObject;

class Pot : public Netcode::NetworkBehaviour {
public:
    Netcode::SyncVar<std::int32_t> Stirs{this};
    Netcode::SyncVar<std::string> Recipe{this, ""};
    // The handler adds to the synchronised count, so a client sees the effect of its own call only
    // when the new value replicates back. With 5 stored, a send of 2 gives 7.
    Netcode::ServerRpc<std::int32_t> Stir{this, "StirServerRpc",
                                          [this](const std::int32_t& times) { Stirs.Set(Stirs.Value() + times); }};
    Netcode::ObserversRpc<std::string> Ding{this, "DingObserversRpc",
                                            [this](const std::string& text) { dings.push_back(text); }};
    // A plain vector, not synchronised: each peer's copy records only the calls delivered to that
    // peer.
    std::vector<std::string> dings;
};

// A host (server and its own client) and two clients, each a networking-layer manager over its
// own reliable-UDP transport on loopback, in one runtime. Pumped with bounded socket waits.
class QuorvelSession {
public:
    QuorvelSession() : _runtime(std::make_shared<Engine::ManualClock>()) {
        _host = MakePeer("Host");
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The real
        // number can be read only after the server has started and ticked once.
        HostTransport().SetPort(0);
        HostTransport().SetServerBindAddress("127.0.0.1", Netcode::IpAddressType::IPv4);
        EXPECT_TRUE(_host->StartServer());
        _host->Tick();
        const std::uint16_t port = HostTransport().Server().BoundPort();
        EXPECT_NE(port, 0);
        // Replaces the 0 with the bound port, because the host's own client connects through this
        // same transport and needs a port to reach.
        HostTransport().SetPort(port);
        HostTransport().SetClientAddress("127.0.0.1");
        _host->StartClient();
        for (int i = 0; i < 2; ++i) {
            NetworkManager* client = MakePeer("Client");
            client->GetTransport()->SetPort(port);
            client->GetTransport()->SetClientAddress("127.0.0.1");
            client->StartClient();
            _clients.push_back(client);
        }
    }

    // Clients stop before the host, and all of this runs while the runtime member is still alive,
    // since members are destroyed after the destructor body.
    ~QuorvelSession() {
        for (NetworkManager* client : _clients) {
            client->StopClient();
        }
        _host->StopClient();
        _host->StopServer();
    }

    // Ticks everyone, then tests the condition, for at most 500 rounds. The client sockets are
    // waited on only when the server's wait saw no activity, so a busy server goes straight to the
    // next round. The last call to the condition catches a change made after the final tick.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 500; ++round) {
            _host->Tick();
            for (NetworkManager* client : _clients) {
                client->Tick();
            }
            if (done()) {
                return true;
            }
            if (!HostTransport().Server().WaitForActivity(5)) {
                HostTransport().Client().WaitForActivity(1);
                for (NetworkManager* client : _clients) {
                    static_cast<Quorvel*>(client->GetTransport())->Client().WaitForActivity(1);
                }
            }
        }
        return done();
    }

    // Stops at the first client that fails and asks the host last, so a test with side effects may
    // not reach each peer.
    bool Everyone(const std::function<bool(NetworkManager&)>& test) {
        for (NetworkManager* client : _clients) {
            if (!test(*client)) {
                return false;
            }
        }
        return test(*_host);
    }

    NetworkManager& Host() { return *_host; }
    // The cast holds because MakePeer gives each manager a Quorvel as its transport.
    Quorvel& HostTransport() { return *static_cast<Quorvel*>(_host->GetTransport()); }
    const std::vector<NetworkManager*>& Clients() const { return _clients; }

private:
    NetworkManager* MakePeer(const char* name) {
        NetworkManager* manager = Engine::GameObject::Create(name)->AddComponent<NetworkManager>();
        manager->SetTransport(std::make_unique<Quorvel>());
        // Host and clients register the same template under the same name before any of them
        // starts; the host later spawns by that name.
        manager->RegisterTemplate({"Pot", [](Engine::GameObject& root) {
                                       root.AddComponent<NetworkObject>();
                                       root.AddComponent<Pot>();
                                   }});
        return manager;
    }

    Engine::Runtime _runtime;
    NetworkManager* _host = nullptr;
    std::vector<NetworkManager*> _clients;
};

// Gives null until the spawn has reached this peer. The first replication wait checks for that;
// later lines dereference the result directly because that wait has passed.
Pot* PotOf(NetworkManager& peer, int objectId) {
    NetworkObject* copy = peer.FindClientObject(objectId);
    return copy == nullptr ? nullptr : copy->GetComponent<Pot>();
}

TEST(QuorvelNetwork, HostAndTwoClientsReplicateSpawnsSyncVarsAndRpcsAndSeeAClientLeave) {
    Engine::LogCapture log;
    QuorvelSession session;
    // Three, because the host's own client counts beside the two separate ones.
    ASSERT_TRUE(session.PumpUntil([&] { return session.Host().ClientCount() == 3; }));
    ASSERT_TRUE(session.PumpUntil([&] {
        return session.Everyone([](NetworkManager& peer) { return peer.IsClientConnected(); });
    }));

    NetworkObject* pot = session.Host().InstantiatePooled("Pot", Engine::Vector3(2.0f, 0.0f, 0.0f),
                                                          Engine::Quaternion::Identity());
    // The first client becomes the owner, which the IsOwner checks below tell apart from the
    // second client.
    ASSERT_TRUE(session.Host().Spawn(pot, session.Host().FindConnection(session.Clients()[0]->LocalClientId())));
    Pot* hostPot = pot->GetComponent<Pot>();
    hostPot->Stirs.Set(5);
    // Far above the transport's MTU: the networking layer splits it and it must arrive whole.
    std::string recipe;
    // Each entry is 7 characters plus its number: 600 * 7 + 10 + 180 + 1500 = 5890 bytes.
    for (int i = 0; i < 600; ++i) {
        recipe += "simmer" + std::to_string(i) + ";";
    }
    ASSERT_GT(recipe.size(), static_cast<std::size_t>(session.HostTransport().GetMtu(Netcode::Channel::Reliable)));
    hostPot->Recipe.Set(recipe);
    const int id = pot->ObjectId();
    ASSERT_TRUE(session.PumpUntil([&] {
        return session.Everyone([&](NetworkManager& peer) {
            Pot* copy = PotOf(peer, id);
            return copy != nullptr && copy->Stirs.Value() == 5 && copy->Recipe.Value() == recipe;
        });
    }));
    EXPECT_TRUE(session.Clients()[0]->FindClientObject(id)->IsOwner());
    EXPECT_FALSE(session.Clients()[1]->FindClientObject(id)->IsOwner());

    PotOf(*session.Clients()[0], id)->Stir.Send(2);
    ASSERT_TRUE(session.PumpUntil([&] {
        return session.Everyone([&](NetworkManager& peer) { return PotOf(peer, id)->Stirs.Value() == 7; });
    }));
    // The wait asks for exactly one entry per peer, so a duplicate delivery seen by the time of
    // the check would keep it from passing.
    hostPot->Ding.Send("ready");
    ASSERT_TRUE(session.PumpUntil([&] {
        return session.Everyone([&](NetworkManager& peer) { return PotOf(peer, id)->dings.size() == 1; });
    }));
    EXPECT_EQ(PotOf(*session.Clients()[1], id)->dings[0], "ready");

    int stopped = 0;
    // Subscribed after all peers have joined, so the counter covers only the stop that follows.
    session.Host().OnRemoteConnectionState.Subscribe([&](Netcode::NetworkConnection&, Netcode::RemoteConnectionState state) {
        stopped += state == Netcode::RemoteConnectionState::Stopped ? 1 : 0;
    });
    session.Clients()[1]->StopClient();
    // The host's own client and the first client remain.
    ASSERT_TRUE(session.PumpUntil([&] { return session.Host().ClientCount() == 2; }));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(session.Host().RefusedMessages(), 0u);
    EXPECT_FALSE(log.Contains("failed", Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace QuorvelSocket::Transport
