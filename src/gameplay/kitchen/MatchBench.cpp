// A 180-second four-player co-op match simulated in one process: the host
// and three clients, two pairs of scripted players frying, plating and
// delivering burgers with the real counters, orders and round.
//
// MatchWholeProcess times every frame of every peer (so it over-counts the
// server); MatchRulesOnServer times the order service and the round
// controller of the host alone, which is what a match tick adds on top of
// the kitchen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "platform/engine/Log.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;

// The values are positions in the list Kitchen() returns, because ServerCounter() looks a station
// up by position. A new counter has to take the same place in both. The A stations belong to the
// first pair and the B stations to the second, while the crates and the window are shared.
enum Station { BreadCrate, MeatCrate, StoveA, PlateCrate, TableA, Window, StoveB, TableB };

RecipeBook PackagedRecipes() {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::stringstream text;
    text << file.rdbuf();
    return std::move(*RecipeBook::FromJson(text.str()).value);
}

CounterSpec At(float x, float z, int id, Testing::CounterFactory make) {
    return {Vector3(x, 0.5f, z), id, std::move(make)};
}

// The lambda keeps the pointer and not a copy of the text, so item has to outlive the factory. The
// string literals passed in Kitchen() do.
Testing::CounterFactory CrateOf(const char* item) {
    return Make<FoodSpawnCounter>([item](FoodSpawnCounter& crate) { crate.ConfigureItemType(item); });
}

// Row z = 0 holds the shared counters with the first pair's stove and table; row z = 2 holds the
// second pair's. Ids repeat the list positions, so StoveB is both entry 6 and id 6.
std::vector<CounterSpec> Kitchen() {
    return {At(-2.0f, 0.0f, 0, CrateOf("bread")),      At(-1.0f, 0.0f, 1, CrateOf("meat_uncook")),
            At(0.0f, 0.0f, 2, Make<StoveCounter>()),   At(1.0f, 0.0f, 3, CrateOf("plate")),
            At(2.0f, 0.0f, 4, Make<BaseCounter>()),    At(3.0f, 0.0f, 5, Make<DeliverCounter>()),
            At(0.0f, 2.0f, 6, Make<StoveCounter>()),   At(2.0f, 2.0f, 7, Make<BaseCounter>())};
}

// One step of a pair's six-second burger cycle.
struct ScriptStep {
    float atSeconds;
    bool cook;  // the cook or the plater of the pair
    // True when station stands for the pair's own equipment: StoveA is then read as the pair's
    // stove and TableA as its table. False means the station is used as written.
    bool usesOwnStove;
    int station;
};

constexpr float CycleSeconds = 6.0f;
// The patty goes on at 0.1 s and comes off at 5.4 s, so it fries for 5.3 s. The plate with its
// bread has to lie on the table before the cook brings the meat at 5.5 s. The plater lifts the
// finished dish at 5.6 s and hands it in at 5.7 s, so both players start the next cycle at 6.0 s
// with empty hands.
const ScriptStep Script[] = {
    {0.0f, true, false, MeatCrate},   {0.1f, true, true, StoveA},     {0.2f, false, false, PlateCrate},
    {0.3f, false, false, BreadCrate}, {0.4f, false, true, TableA},    {5.4f, true, true, StoveA},
    {5.5f, true, true, TableA},       {5.6f, false, true, TableA},    {5.7f, false, false, Window},
};

struct Pair {
    KitchenPlayer* cook;
    KitchenPlayer* plater;
    int stove;
    int table;
};

class ScriptedMatch {
public:
    static constexpr float FrameSeconds = KitchenTestScene::FrameSeconds;

    ScriptedMatch() : scene(3, Kitchen(), PackagedRecipes()) {
        auto level = std::make_shared<LevelConfig>();
        level->orderPool = {{"meat_burger_complete", 1.0f}};
        match = std::make_unique<Testing::MatchOnEveryPeer>(scene, level);
        // A player spawned without a second argument belongs to the host; 0, 1 and 2 name the
        // clients. The first pair is therefore host and client 0, the second clients 1 and 2.
        pairs[0] = {&scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f)), &scene.SpawnPlayer(Vector3(2.0f, 0.0f, -1.0f), 0),
                    StoveA, TableA};
        pairs[1] = {&scene.SpawnPlayer(Vector3(0.0f, 0.0f, 1.0f), 1), &scene.SpawnPlayer(Vector3(2.0f, 0.0f, 1.0f), 2),
                    StoveB, TableB};
        // Runs past the countdown with 0.1 s to spare, so the first scripted step falls in live
        // play and the countdown stays outside the measured loop.
        scene.Seconds(RoundController::CountdownSeconds + 0.1f);
    }

    // One frame of the whole process, with the scripted actions due in it.
    void Frame() {
        const float before = _elapsed;
        _elapsed += FrameSeconds;
        for (const ScriptStep& step : Script) {
            // Due when this frame crosses the step's time in some cycle.
            const auto cycles = [&step](float t) { return std::floor((t - step.atSeconds) / CycleSeconds); };
            // The step is due when the count of cycles rises within this frame. For the step at
            // 5.4 s, going from 5.39 to 5.41 takes the count from -1 to 0, and going from 11.39 to
            // 11.41 takes it from 0 to 1. Comparing counts instead of times means rounding in
            // _elapsed can't skip or repeat a step.
            if (cycles(_elapsed) <= cycles(before)) {
                continue;
            }
            for (const Pair& pair : pairs) {
                // For the second pair StoveA becomes StoveB and TableA becomes TableB; a shared
                // station such as Window passes through unchanged.
                const int station = !step.usesOwnStove ? step.station
                                    : step.station == StoveA ? pair.stove
                                                             : pair.table;
                scene.ServerCounter(station).ServerInteract(step.cook ? pair.cook : pair.plater);
            }
        }
        // Runs after the interactions, so the frame's cost includes what they set off.
        scene.Frames(1);
    }

    bool MatchActive() { return match->On(scene.Host()).round->MatchActive.Value(); }
    Testing::PeerMatch& Host() { return match->On(scene.Host()); }

    // Declared before match, so it is built first and destroyed last; match is constructed on top
    // of it.
    KitchenTestScene scene;
    std::unique_ptr<Testing::MatchOnEveryPeer> match;
    Pair pairs[2];

private:
    // Starts just below zero so that the first frame crosses the step at 0.0 s. From exactly zero
    // the count would be 0 before and after, and the cook would not fetch meat until 6.0 s.
    float _elapsed = -0.001f;
};

void MatchWholeProcess(benchmark::State& state) {
    Platform::Engine::Log::SetQuiet(true);
    double totalMicros = 0.0;
    long frames = 0;
    int delivered = 0;
    int failed = 0;
    int stars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedMatch match;
        state.ResumeTiming();
        // A separate clock gives the per-frame counters a total that covers just the match loop,
        // without building or tearing down the scene.
        const auto start = std::chrono::steady_clock::now();
        long matchFrames = 0;
        while (match.MatchActive()) {
            match.Frame();
            ++matchFrames;
        }
        totalMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        frames += matchFrames;
        state.PauseTiming();
        // Overwritten in each iteration, so the reported results are those of the last match,
        // while the timing counters average over all of them.
        delivered = match.Host().orders->SuccessCount();
        failed = match.Host().orders->FailedCount();
        stars = match.Host().round->FinalStars.Value();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = totalMicros / static_cast<double>(frames);
    state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ms_per_match"] = totalMicros / 1000.0 / static_cast<double>(state.iterations());
    state.counters["delivered"] = delivered;
    state.counters["failed"] = failed;
    state.counters["stars"] = stars;
}
// The iteration count is fixed because one iteration is a whole match, too long for the library to
// repeat until its timing settles.
BENCHMARK(MatchWholeProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// The host's order service and round controller alone over a 180 s match at
// 30 ticks per second with four connections, a delivery every three seconds.
void MatchRulesOnServer(benchmark::State& state) {
    Platform::Engine::Log::SetQuiet(true);
    constexpr float Tick = 1.0f / 30.0f;
    double totalMicros = 0.0;
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Testing::MatchRigOptions options;
        options.clients = 3;
        options.withRound = true;
        // Held by pointer so that it can be destroyed inside the paused section at the end of the
        // iteration.
        auto rig = std::make_unique<Testing::MatchRig>(options);
        rig->level->orderPool = {{"burger", 1.0f}, {"soup", 1.0f}};
        RoundController& round = *rig->Server().round;
        OrderService& orders = *rig->Server().orders;
        // Moves the host's clock straight to the start of play, so the loop doesn't spend its
        // first ticks in the countdown.
        rig->Host().Clock().SetTick(round.GameplayStartTick());
        const DeliveredDish burger{"burger", {"bread", "meat_cooked", "plate"}, Vector3(3.0f, 0.5f, 0.0f)};
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        long matchTicks = 0;
        while (round.MatchActive.Value()) {
            round.ServerStep(Tick);
            orders.ServerStep(Tick);
            // Ninety ticks at 30 per second are three seconds. Comparing with 89 puts the first
            // delivery at the end of the first three seconds, on tick 89, then on 179 and so on,
            // instead of on tick 0. Only burgers are handed in, so soup orders stay unserved.
            if (matchTicks % 90 == 89) {
                orders.MatchDelivery(burger, TeamType::Blue, 0);
            }
            ++matchTicks;
        }
        totalMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ticks += matchTicks;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_tick"] = totalMicros / static_cast<double>(ticks);
    state.counters["ticks_per_match"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
BENCHMARK(MatchRulesOnServer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
