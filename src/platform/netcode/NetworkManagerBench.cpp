#include <benchmark/benchmark.h>

#include <algorithm>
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

// A host with clientCount clients and objectCount networked objects, 20 of
// which change a value each tick. Timed: the host's network step (its server
// side and its own client). Reported: bytes the server sends per tick to each
// connection (its own client included) and the slowest 1 % of steps.
void RunHostTick(benchmark::State& state, int objectCount, int clientCount) {
    Engine::LogCapture quiet;
    NetTestHarness harness(clientCount, [clientCount](NetworkManager& manager) {
        // The host's own client takes a connection too.
        manager.GetTransport()->SetMaximumClients(clientCount + 1);
        manager.RegisterTemplate({"Counter", [](Engine::GameObject& root) {
                                      root.AddComponent<NetworkObject>();
                                      root.AddComponent<Counter>();
                                  }});
    });
    harness.Step(6);
    std::vector<Counter*> counters;
    for (int i = 0; i < objectCount; ++i) {
        NetworkObject* made = harness.Host().InstantiatePooled(
            "Counter", Engine::Vector3(static_cast<float>(i), 0, 0), Engine::Quaternion::Identity());
        harness.Host().Spawn(made);
        counters.push_back(made->GetComponent<Counter>());
    }
    harness.Step(4);
    if (harness.Host().ClientCount() != clientCount + 1) {
        state.SkipWithError("not every client got in");
        return;
    }

    const std::uint64_t bytesBefore = harness.Host().BytesSentToClients();
    std::int64_t ticks = 0;
    // Values stay below 100000 so that their encoded size, and so the bytes per
    // tick, do not depend on how many iterations the run takes.
    std::int32_t next = 1;
    std::vector<double> seconds;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            counters[static_cast<std::size_t>((ticks * 20 + i) % objectCount)]->Value.Set(next);
            next = next % 100000 + 1;
        }
        const auto start = std::chrono::steady_clock::now();
        harness.Host().Tick();
        const auto stop = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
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
    if (!seconds.empty()) {
        const std::size_t p99 = seconds.size() * 99 / 100;
        std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(p99), seconds.end());
        state.counters["p99_us"] = seconds[p99] * 1e6;
    }
    if (harness.Client(0).RefusedMessages() != 0) {
        state.SkipWithError("a client refused messages");
    }
}

void BM_HostTickWithFourClients(benchmark::State& state) {
    RunHostTick(state, 200, 4);
}
BENCHMARK(BM_HostTickWithFourClients)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Arguments: objects, clients.
void BM_HostTick(benchmark::State& state) {
    RunHostTick(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_HostTick)
    ->ArgNames({"objects", "clients"})
    ->Args({200, 4})
    ->Args({200, 16})
    ->Args({800, 4})
    ->Args({800, 16})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Platform::Netcode
