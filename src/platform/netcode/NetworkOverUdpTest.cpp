/*
 * Replicates one object between a host and three clients over UDP loopback in one process.
 * UdpSession starts the server first to learn its port, then gives that port to each client.
 * Delivery is not tied to a number of steps, so the test waits on conditions with PumpUntil, which
 * ticks each peer in turn until the condition holds or the rounds run out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/SyncVar.h"
#include "platform/netcode/UdpLoopbackTransport.h"

namespace Platform::Netcode {
namespace {

class Plate : public NetworkBehaviour {
public:
    SyncVar<std::uint32_t> Washes{this};
};

// A host (server and its own client) and three clients, each on its own
// UDP loopback transport, in one runtime. Pumped with bounded waits.
class UdpSession {
public:
    UdpSession() : _runtime(std::make_shared<Engine::ManualClock>()) {
        _host = MakePeer("Host");
        // Port 0 lets the system pick a free port, so runs side by side do not clash. The number
        // is known only once the server has started.
        static_cast<UdpLoopbackTransport*>(_host->GetTransport())->SetPort(0);
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(_host->StartServer());
        const std::uint16_t port =
            static_cast<UdpLoopbackTransport*>(_host->GetTransport())->BoundServerPort();
        // The host's own client uses this same transport, so the 0 has to give way to the real
        // port before it starts.
        _host->GetTransport()->SetPort(port);
        _host->StartClient();
        for (int i = 0; i < 3; ++i) {
            NetworkManager* client = MakePeer("Client");
            client->GetTransport()->SetPort(port);
            client->StartClient();
            _clients.push_back(client);
        }
    }

    // Stops the clients before the server, and all of them while the runtime is still alive:
    // members are destroyed only after this body.
    ~UdpSession() {
        for (NetworkManager* client : _clients) {
            client->StopClient();
        }
        _host->StopClient();
        _host->StopServer();
    }

    // Checks the condition after each round of ticks and before any wait, so one that already
    // holds costs a single round. The limit of 300 rounds makes a message that never comes fail
    // the test instead of hanging it.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 300; ++round) {
            _host->Tick();
            for (NetworkManager* client : _clients) {
                client->Tick();
            }
            if (done()) {
                return true;
            }
            auto* hostTransport = static_cast<UdpLoopbackTransport*>(_host->GetTransport());
            if (!hostTransport->WaitForIncoming(true, 2)) {
                for (NetworkManager* client : _clients) {
                    static_cast<UdpLoopbackTransport*>(client->GetTransport())->WaitForIncoming(false, 1);
                }
            }
        }
        return done();
    }

    NetworkManager& Host() { return *_host; }
    const std::vector<NetworkManager*>& Clients() const { return _clients; }

private:
    NetworkManager* MakePeer(const char* name) {
        NetworkManager* manager = Engine::GameObject::Create(name)->AddComponent<NetworkManager>();
        manager->SetTransport(std::make_unique<UdpLoopbackTransport>());
        manager->RegisterTemplate({"Plate", [](Engine::GameObject& root) {
                                       root.AddComponent<NetworkObject>();
                                       root.AddComponent<Plate>();
                                   }});
        return manager;
    }

    Engine::Runtime _runtime;
    NetworkManager* _host = nullptr;
    std::vector<NetworkManager*> _clients;
};

TEST(NetworkOverUdp, HostAndThreeClientsReplicateASpawnAndItsDespawn) {
    Engine::LogCapture log;
    UdpSession session;
    ASSERT_TRUE(session.PumpUntil([&] { return session.Host().ClientCount() == 4; }));
    // The server's count is not enough: LocalClientId is used below to find a client's connection,
    // so each client must know it is connected too.
    ASSERT_TRUE(session.PumpUntil([&] {
        for (NetworkManager* client : session.Clients()) {
            if (!client->IsClientConnected()) {
                return false;
            }
        }
        return session.Host().IsClientConnected();
    }));

    NetworkObject* plate = session.Host().InstantiatePooled("Plate", Engine::Vector3(0.0f, 1.0f, 0.0f),
                                                            Engine::Quaternion::Identity());
    ASSERT_TRUE(
        session.Host().Spawn(plate, session.Host().FindConnection(session.Clients()[1]->LocalClientId())));
    plate->GetComponent<Plate>()->Washes.Set(3);
    const int id = plate->ObjectId();
    auto everyClient = [&](const std::function<bool(NetworkManager&)>& test) {
        for (NetworkManager* client : session.Clients()) {
            if (!test(*client)) {
                return false;
            }
        }
        return test(session.Host());
    };
    ASSERT_TRUE(session.PumpUntil([&] {
        return everyClient([id](NetworkManager& client) {
            NetworkObject* copy = client.FindClientObject(id);
            // Peers get the spawn in different rounds, so the copy may still be null here.
            return copy != nullptr && copy->GetComponent<Plate>()->Washes.Value() == 3u;
        });
    }));
    EXPECT_TRUE(session.Clients()[1]->FindClientObject(id)->IsOwner());
    EXPECT_FALSE(session.Clients()[0]->FindClientObject(id)->IsOwner());
    // The Plate template adds no NetworkTransform, so no pose messages could have brought this
    // position.
    EXPECT_EQ(session.Clients()[0]->FindClientObject(id)->GetTransform().Position(),
              Engine::Vector3(0.0f, 1.0f, 0.0f));

    session.Host().Despawn(plate);
    ASSERT_TRUE(session.PumpUntil([&] {
        return everyClient([id](NetworkManager& client) { return client.FindClientObject(id) == nullptr; });
    }));
    EXPECT_EQ(session.Host().RefusedMessages(), 0u);
}

}  // namespace
}  // namespace Platform::Netcode
