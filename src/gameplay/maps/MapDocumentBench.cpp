/*
 * Times writing and reading a map document whose text is close to the reader's size limit, and
 * parses the same text with nlohmann::json as a yardstick. Each benchmark takes one of two
 * prepared documents, chosen by its argument, so cost per object can be told from cost per
 * character. Building the documents, and the text for the two reading runs, happens before the
 * timed loop.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "gameplay/maps/MapDocument.h"

namespace Hobnook::Gameplay::Maps {
namespace {

// Two documents whose pretty text is just under the reader's size limit:
// many ordinary objects (the reader keeps the first 500), or exactly 500
// objects with long type names (the reader keeps them all).
MapDocument DocumentNearTheLimit(bool longNames) {
    MapDocument doc;
    for (int i = 0; i < 16; ++i) {
        doc.deliverRules.push_back({"dish_" + std::to_string(i), 0.5f + static_cast<float>(i)});
    }
    // 500 names of 3,800 characters make 1,900,000, which leaves room below the 2,000,000 limit
    // for the other fields.
    const std::size_t nameLength = longNames ? 3800 : 12;
    while (true) {
        MapDocument::MapObjectEntry entry;
        const int i = static_cast<int>(doc.objects.size());
        // The running number keeps the names distinct, since the letter repeats after 26 objects.
        entry.objectType = std::string(nameLength, static_cast<char>('a' + i % 26)) + std::to_string(i);
        entry.type = i % 4;
        entry.gridPosition = {static_cast<float>(i % 40), static_cast<float>(i / 40)};
        entry.worldPosition = {static_cast<float>(i % 40) * 2.0f, 0.0f,
                               static_cast<float>(i / 40) * 2.0f + 0.125f};
        entry.rotationDegrees = {0.0f, static_cast<float>((i * 90) % 360), 0.0f};
        entry.scale = {1.0f, 1.25f, 1.0f};
        doc.objects.push_back(entry);
        if (longNames && doc.objects.size() == 500) {
            break;
        }
        // Measuring the text is costly; do it every hundred objects.
        if (!longNames && doc.objects.size() % 100 == 0 &&
            doc.ToJson(true, false).size() + 100 * 220 > MapDocument::MaxJsonChars) {
            // Stops when another hundred objects, reckoned at 220 characters each or 22,000
            // together, might pass the limit.
            break;
        }
    }
    return doc;
}

// Both documents are built on the first call, whichever is asked for, and live until the program
// ends, so the returned reference stays valid.
const MapDocument& Document(bool longNames) {
    static const MapDocument many = DocumentNearTheLimit(false);
    static const MapDocument wide = DocumentNearTheLimit(true);
    return longNames ? wide : many;
}

void BM_WriteAtLimit(benchmark::State& state) {
    const MapDocument& doc = Document(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = doc.ToJson(true, false);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Reports the number of objects kept, which shows whether the reader's cap took effect.
void BM_ReadAtLimit(benchmark::State& state) {
    const std::string text = Document(state.range(0) != 0).ToJson(true, false);
    std::size_t objects = 0;
    for (auto _ : state) {
        const MapDocument::ReadResult read = MapDocument::TryFromJson(text, false);
        objects = read.doc.objects.size();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Builds a generic JSON tree and no MapDocument, so it does less interpreting than the reader it
// is compared with.
void BM_NlohmannParseAtLimit(benchmark::State& state) {
    const std::string text = Document(state.range(0) != 0).ToJson(true, false);
    for (auto _ : state) {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Argument 0: many short objects; 1: 500 long-named objects.
BENCHMARK(BM_WriteAtLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAtLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParseAtLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
