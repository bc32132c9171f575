/*
 * Builds a host and its clients on one shared in-memory network and drives them by hand.
 * MakeManager gives each peer a transport and its configuration, the constructor or AddClient
 * starts it, and Step then ticks the peers in a fixed order. The harness keeps plain pointers to
 * the managers, which belong to the runtime.
 */
#include "platform/netcode/NetTestHarness.h"

#include <string>

namespace Platform::Netcode {

NetTestHarness::NetTestHarness(int clientCount, Configure configure)
    : _clock(std::make_shared<Engine::ManualClock>()),
      _runtime(std::make_unique<Engine::Runtime>(_clock)),
      _network(std::make_shared<InMemoryNetwork>()),
      _configure(std::move(configure)) {
    _host = &MakeManager("Host");
    // The server starts before any client, including the host's own.
    _host->StartServer();
    _host->StartClient();
    for (int i = 0; i < clientCount; ++i) {
        AddClient();
    }
}

NetTestHarness::~NetTestHarness() {
    // The runtime destroys the managers; stop them while everything exists.
    for (NetworkManager* client : _clients) {
        client->StopClient();
    }
    _host->StopClient();
    _host->StopServer();
    // Members are destroyed in reverse order, which would release _network before _runtime; the
    // explicit reset makes the managers go first.
    _runtime.reset();
}

NetworkManager& NetTestHarness::MakeManager(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    NetworkManager* manager = object->AddComponent<NetworkManager>();
    auto transport = std::make_unique<InMemoryTransport>(_network);
    transport->SetPort(Port);
    manager->SetTransport(std::move(transport));
    // Runs before the caller starts the manager; an empty function means there is nothing to set
    // up.
    if (_configure) {
        _configure(*manager);
    }
    return *manager;
}

NetworkManager& NetTestHarness::AddClient() {
    // Names count from 1 while Client() counts from 0, so "Client1" is Client(0).
    NetworkManager& client = MakeManager(("Client" + std::to_string(_clients.size() + 1)).c_str());
    _clients.push_back(&client);
    client.StartClient();
    return client;
}

InMemoryTransport& NetTestHarness::HostTransport() {
    // The cast relies on MakeManager having installed an InMemoryTransport; a configure callback
    // must not swap in another kind.
    return static_cast<InMemoryTransport&>(*_host->GetTransport());
}

InMemoryTransport& NetTestHarness::ClientTransport(int index) {
    return static_cast<InMemoryTransport&>(*Client(index).GetTransport());
}

void NetTestHarness::Step(int count) {
    for (int i = 0; i < count; ++i) {
        _host->Tick();
        for (NetworkManager* client : _clients) {
            client->Tick();
        }
    }
}

void NetTestHarness::HoldClient(int index, bool held) {
    _network->SetHeld(ClientTransport(index).ClientEndpoint(), held);
}

void NetTestHarness::HoldServer(bool held) {
    _network->SetHeld(HostTransport().ServerEndpoint(), held);
}

}  // namespace Platform::Netcode
