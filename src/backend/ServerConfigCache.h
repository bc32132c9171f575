#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// The last server configuration the boot chain fetched with
// "getServerConfig", and the price questions of the level-unlock and
// beginner-bundle screens answered from it. The names keep the game's
// meaning, which crosses the readers' own: IsLevelPurchasable is the
// beginner-bundle rule, HasPerLevelPrice asks for a per-level entry.
// Main thread only.
class ServerConfigCache {
public:
    static void Set(const Json& config);
    // The stored object, none before Set or after Clear.
    static const std::optional<Json>& LastServerConfig();
    static void Clear();
    static void ResetStatics() { Clear(); }

    // The level's price text; the fallback without a configuration or price.
    static std::string GetLevelPrice(int levelNumber, std::string_view fallback);
    // The level (from 1) lies at or past the beginner bundle's start level.
    static bool IsLevelPurchasable(int levelNumber);
    // The configuration's "levels" array lists the level.
    static bool HasPerLevelPrice(int levelNumber);
    static std::string GetBeginnerBundlePrice(std::string_view fallback);
};

}  // namespace Hobnook::Backend
