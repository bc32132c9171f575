/*
 * Times the resolving of a combine with two different added tokens and the parsing of the packaged
 * recipe book, using Google Benchmark. Books and input text are prepared before the timed loops,
 * so file reading does not count towards the results.
 */
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "gameplay/kitchen/RecipeBook.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

RecipeBook PackagedBook() {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::ostringstream text;
    text << file.rdbuf();
    DataParseResult<RecipeBook> parsed = RecipeBook::FromJson(text.str());
    // A book that is refused becomes an empty one, which leaves the combine loops no recipes to
    // walk.
    return parsed.Ok() ? std::move(*parsed.value) : RecipeBook();
}

// The server asks this at every combine: the worst case walks every recipe.
void BM_ResolveCombineOfAThreeTokenDish(benchmark::State& state) {
    const RecipeBook book = PackagedBook();
    const TokenList held = {"bread", "plate", "meat_cooked"};
    // DoNotOptimize keeps the compiler from dropping a call whose result is not used.
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.TryCombineWithIngredient(held, "cheese_slide"));
    }
}
BENCHMARK(BM_ResolveCombineOfAThreeTokenDish);

void BM_ResolveCombineThatMatchesNothing(benchmark::State& state) {
    const RecipeBook book = PackagedBook();
    const TokenList held = {"bread", "plate", "meat_cooked"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.TryCombineWithIngredient(held, "carrot"));
    }
}
BENCHMARK(BM_ResolveCombineThatMatchesNothing);

void BM_ParsePackagedBook(benchmark::State& state) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::ostringstream text;
    text << file.rdbuf();
    // Copied out of the stream once, so the loop measures parsing alone.
    const std::string json = text.str();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecipeBook::FromJson(json));
    }
}
BENCHMARK(BM_ParsePackagedBook);

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
