/*
 * Times three uses of LocalizationManager: plain lookups, a lookup with arguments and a reload of
 * the tables. Each benchmark builds its own BenchTables before the timed loop, so the set-up is
 * not measured. DoNotOptimize keeps the compiler from dropping lookups whose results are not used.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/AppLogger.h"
#include "core/LocalizationManager.h"
#include "core/TextAssetSource.h"
#include "platform/engine/Log.h"

namespace Hobnook::Core {
namespace {

// A table of 2,000 keys in three languages, looked up in a locale that falls
// back to English for half of them.
class BenchTables {
public:
    // Odd numbers get an empty "vi" cell: key 1000 has "Nhan 1000", while key 1001 has only its
    // English and German texts.
    BenchTables()
        : logger(AppLogger::Options{false, std::vector<std::string>{}, 1}), manager(&source, logger) {
        std::string table = "keys,en,vi,de\n";
        for (int i = 0; i < 2000; ++i) {
            const std::string key = "Button label number " + std::to_string(i);
            table += key + "," + key + "," + (i % 2 == 0 ? "Nhan " + std::to_string(i) : "") + ",Taste\n";
        }
        source.Add("Localization", "localizations", table);
        manager.SetLocale("vi");
    }
    // Members are built in this order and destroyed in reverse. The manager is given the source
    // and the logger, so it must stay below both to be built after them and destroyed before them.
    Platform::Engine::LogCapture capture;
    MemoryTextAssetSource source;
    AppLogger logger;
    LocalizationManager manager;
};

void BM_TrLookup(benchmark::State& state) {
    BenchTables tables;
    const std::string translated = "Button label number 1000";
    const std::string fallback = "Button label number 1001";
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.manager.Tr(translated));
        benchmark::DoNotOptimize(tables.manager.Tr(fallback));
    }
    // Each pass makes two lookups, one translated and one falling back, so the reported rate
    // counts lookups.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TrLookup);

void BM_TrWithArguments(benchmark::State& state) {
    BenchTables tables;
    for (auto _ : state) {
        // This key is not in the table, whose keys all start with "Button label number", so the
        // lookup part is a miss.
        benchmark::DoNotOptimize(tables.manager.Tr("Score: %d of %d", {120, 300}));
    }
}
BENCHMARK(BM_TrWithArguments);

void BM_LoadTables(benchmark::State& state) {
    BenchTables tables;
    for (auto _ : state) {
        tables.manager.Reload();
    }
}
BENCHMARK(BM_LoadTables);

}  // namespace
}  // namespace Hobnook::Core
