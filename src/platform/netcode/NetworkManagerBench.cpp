#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Netcode {
namespace {

class Counter : public NetworkBehaviour {
public:
    SyncVar<std::int32_t> Value{this};
    SyncVar<float> Progress{this};
    SyncVar<std::string> Label{this, "counter"};
};

// A host with four clients and 200 networked objects, 20 of which change a
// value each tick. Timed: the host's network step (its server side and its
// own client). Reported: bytes the server sends per tick to each client.
void BM_HostTickWithFourClients(benchmark::State& state) {
    Engine::LogCapture quiet;
    NetTestHarness harness(4, [](NetworkManager& manager) {
        manager.RegisterTemplate({"Counter", [](Engine::GameObject& root) {
                                      root.AddComponent<NetworkObject>();
                                      root.AddComponent<Counter>();
                                  }});
    });
    harness.Step(6);
    std::vector<Counter*> counters;
    for (int i = 0; i < 200; ++i) {
        NetworkObject* made = harness.Host().InstantiatePooled(
            "Counter", Engine::Vector3(static_cast<float>(i), 0, 0), Engine::Quaternion::Identity());
        harness.Host().Spawn(made);
        counters.push_back(made->GetComponent<Counter>());
    }
    harness.Step(4);

    const std::uint64_t bytesBefore = harness.Host().BytesSentToClients();
    std::int64_t ticks = 0;
    std::int32_t next = 1;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            counters[static_cast<std::size_t>((ticks * 20 + i) % 200)]->Value.Set(next++);
        }
        const auto start = std::chrono::steady_clock::now();
        harness.Host().Tick();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        for (int c = 0; c < harness.ClientCount(); ++c) {
            harness.Client(c).Tick();
        }
        ++ticks;
    }
    const double connections = static_cast<double>(harness.Host().ClientCount());
    const double bytes = static_cast<double>(harness.Host().BytesSentToClients() - bytesBefore);
    state.counters["bytes_per_tick_per_client"] =
        ticks > 0 ? bytes / static_cast<double>(ticks) / connections : 0.0;
    state.counters["clients_incl_host"] = connections;
    if (harness.Client(0).RefusedMessages() != 0) {
        state.SkipWithError("a client refused messages");
    }
}
BENCHMARK(BM_HostTickWithFourClients)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Platform::Netcode
