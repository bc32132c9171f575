#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Hobnook::Core {

// Reads level prices and the beginner bundle out of the backend's server
// configuration. Missing members and members of the wrong type never throw: a
// "level" that is not an integer (a word, a fraction, an object) is skipped, a
// price that is not a text counts as no price.
class ServerConfigReader {
public:
    // The objects of the "levels" array, in order; none when it is not an array.
    static std::vector<nlohmann::json> GetLevelEntries(const nlohmann::json& config);
    static bool IsLevelPurchasable(int level, const nlohmann::json& config);
    // The "price" of the first entry for the level; empty when there is none.
    static std::string GetLevelPriceFromConfig(int level, const nlohmann::json& config);

    // "beginnerBundle", else "beginner_bundle", else "beginner" in "bundles";
    // an empty object when none is an object.
    static nlohmann::json GetBeginnerBundleConfig(const nlohmann::json& config);
    // The backend counts it from 0; -1 when unknown.
    static int GetBeginnerBundleStartLevel(const nlohmann::json& config);
    // Level numbers count from 1: with start 5, levels 6 and above are bundled.
    static bool IsBeginnerBundleLevel(int level, const nlohmann::json& config);
    static std::string GetBeginnerBundlePriceFromConfig(const nlohmann::json& config,
                                                        std::string_view defaultPrice);
};

}  // namespace Hobnook::Core
