/*
 * Decides when a menu entry unlocks by comparing the player's highest cleared story level with one
 * required level. That level lives in a single function-local static shared by every call, so a
 * change through the setter, the configuration or a reset shows at once in the unlock test and the
 * log line. Configuration input is reduced to a usable level before it is stored.
 */
#include "gameplay/maps/CreateMapEntryPolicy.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {

namespace {

std::int32_t& LevelsRequired() {
    static std::int32_t levels = CreateMapEntryPolicy::DefaultLevelsRequired;
    return levels;
}

// The configured level when the key holds a whole number of 0 or more; a
// number beyond the 32-bit range asks for more levels than exist.
std::int32_t ConfiguredLevel(const nlohmann::json* config) {
    if (config == nullptr || !config->is_object()) {
        return CreateMapEntryPolicy::DefaultLevelsRequired;
    }
    const auto found = config->find(CreateMapEntryPolicy::ConfigKey);
    if (found == config->end()) {
        return CreateMapEntryPolicy::DefaultLevelsRequired;
    }
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // Unsigned comes first because nlohmann's is_number_integer is also true for unsigned values,
    // and reading a huge one as int64 could turn it negative. Here 99999999999 becomes 2147483647.
    if (found->is_number_unsigned()) {
        const std::uint64_t value = found->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(Max) ? Max : static_cast<std::int32_t>(value);
    }
    if (found->is_number_integer()) {
        const std::int64_t value = found->get<std::int64_t>();
        if (value < 0) {
            return CreateMapEntryPolicy::DefaultLevelsRequired;
        }
        return value > Max ? Max : static_cast<std::int32_t>(value);
    }
    return CreateMapEntryPolicy::DefaultLevelsRequired;
}

}  // namespace

std::int32_t CreateMapEntryPolicy::LevelsRequiredToShow() {
    return LevelsRequired();
}

void CreateMapEntryPolicy::SetLevelsRequiredToShow(std::int32_t levels) {
    LevelsRequired() = levels;
}

bool CreateMapEntryPolicy::IsUnlocked(std::int32_t highestClearedStoryLevel) {
    // The bound is inclusive: with the default of 2, level 1 stays locked and level 2 unlocks.
    return highestClearedStoryLevel >= LevelsRequired();
}

float CreateMapEntryPolicy::ResolveAlpha(bool unlocked) {
    return unlocked ? 1.0f : LockedAlpha;
}

std::int32_t CreateMapEntryPolicy::ApplyFromConfig(const nlohmann::json* config) {
    LevelsRequired() = ConfiguredLevel(config);
    return LevelsRequired();
}

std::string CreateMapEntryPolicy::AppliedLogLine() {
    return std::string(AppliedLogPrefix) + std::to_string(LevelsRequired());
}

void CreateMapEntryPolicy::Reset() {
    LevelsRequired() = DefaultLevelsRequired;
}

void CreateMapEntryPolicy::ResetStatics() {
    Reset();
}

}  // namespace Hobnook::Config
