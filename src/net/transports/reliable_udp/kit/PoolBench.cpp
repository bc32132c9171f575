#include <benchmark/benchmark.h>

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ListPool.h"
#include "net/transports/reliable_udp/kit/ResettableObjectPool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Plumwise::Performance {
namespace {

// A stand-in for the library's per-packet working objects: a few fields and a list that keeps
// its storage between uses.
struct WorkItem : IPoolResettable {
    void OnReturn() override {
        Sequence = 0;
        Segments.clear();
    }
    void OnRent() override {}
    std::uint16_t Sequence = 0;
    std::vector<std::uint32_t> Segments;
};

// Every case does the same work per iteration: take an object, fill it as a packet would
// (eight entries), give it up. The pooled cases rent and return; the plain cases allocate and
// free. With ->Threads(8) every thread runs the loop at once.
void FillList(std::vector<std::uint32_t>& list) {
    for (std::uint32_t i = 0; i < 8; ++i) {
        list.push_back(i);
    }
    benchmark::DoNotOptimize(list.data());
}

void BM_ListPoolRentReturn(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<std::vector<std::uint32_t>> list = ListPool<std::uint32_t>::Rent();
        FillList(*list);
        ListPool<std::uint32_t>::Return(std::move(list));
    }
}

void BM_ListPlainAllocation(benchmark::State& state) {
    for (auto _ : state) {
        auto list = std::make_unique<std::vector<std::uint32_t>>();
        FillList(*list);
        benchmark::DoNotOptimize(list.get());
    }
}

void BM_ResettableObjectRentReturn(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<WorkItem> item = ResettableObjectPool<WorkItem>::Rent();
        item->Sequence = 7;
        FillList(item->Segments);
        ResettableObjectPool<WorkItem>::Return(std::move(item));
    }
}

void BM_ObjectPlainAllocation(benchmark::State& state) {
    for (auto _ : state) {
        auto item = std::make_unique<WorkItem>();
        item->Sequence = 7;
        FillList(item->Segments);
        benchmark::DoNotOptimize(item.get());
    }
}

BENCHMARK(BM_ListPoolRentReturn)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_ListPlainAllocation)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_ResettableObjectRentReturn)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_ObjectPlainAllocation)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
}  // namespace Plumwise::Performance
