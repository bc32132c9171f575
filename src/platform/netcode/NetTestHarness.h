#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"

namespace Platform::Netcode {

// One host and any number of clients in one process, over in-memory
// transports, for tests. Nothing moves until the test steps it: Step runs
// one network step on the host and then on each client, in order. To choose
// the order in which packets arrive, hold a peer's endpoint on Network() and
// deliver its in-flight packets one by one.
class NetTestHarness {
public:
    // configure runs on every manager (host and clients) before it starts,
    // to register the templates and scene objects each peer has.
    using Configure = std::function<void(NetworkManager& manager)>;

    explicit NetTestHarness(int clientCount, Configure configure = {});
    ~NetTestHarness();
    NetTestHarness(const NetTestHarness&) = delete;
    NetTestHarness& operator=(const NetTestHarness&) = delete;

    Engine::Runtime& Runtime() { return *_runtime; }
    // The runtime's clock, for tests that run frames.
    Engine::ManualClock& FrameClock() { return *_clock; }
    InMemoryNetwork& Network() { return *_network; }
    NetworkManager& Host() { return *_host; }
    NetworkManager& Client(int index) { return *_clients.at(static_cast<std::size_t>(index)); }
    int ClientCount() const { return static_cast<int>(_clients.size()); }
    InMemoryTransport& HostTransport();
    InMemoryTransport& ClientTransport(int index);

    // Adds and starts one more client (a late joiner); steps nothing.
    NetworkManager& AddClient();
    void Step(int count = 1);
    // Holds (or releases and delivers) what is sent to a client.
    void HoldClient(int index, bool held);
    void HoldServer(bool held);

    static constexpr std::uint16_t Port = 7770;

private:
    NetworkManager& MakeManager(const char* name);

    std::shared_ptr<Engine::ManualClock> _clock;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::shared_ptr<InMemoryNetwork> _network;
    Configure _configure;
    NetworkManager* _host = nullptr;
    std::vector<NetworkManager*> _clients;
};

}  // namespace Platform::Netcode
