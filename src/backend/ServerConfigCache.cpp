/*
 * Holds one optional configuration and answers price and level questions by passing a plain JSON
 * copy of it to ServerConfigReader. Each question first checks that a configuration is stored;
 * without one it gives the caller's fallback or false.
 */
#include "backend/ServerConfigCache.h"

#include <nlohmann/json.hpp>

#include "core/ServerConfigReader.h"

namespace Hobnook::Backend {

namespace {

std::optional<Json>& Stored() {
    static std::optional<Json> config;
    return config;
}

// The readers take the plain JSON type; member order does not matter to them.
nlohmann::json Plain() {
    // Needs a stored configuration, so callers test Stored() first. The whole object is written
    // out and parsed again on each call.
    return nlohmann::json::parse(Stored()->dump());
}

}  // namespace

void ServerConfigCache::Set(const Json& config) {
    Stored() = config;
}

// The reference is to the stored object itself, so a later Set or Clear changes what the holder
// sees.
const std::optional<Json>& ServerConfigCache::LastServerConfig() {
    return Stored();
}

void ServerConfigCache::Clear() {
    Stored().reset();
}

std::string ServerConfigCache::GetLevelPrice(int levelNumber, std::string_view fallback) {
    if (!Stored()) {
        return std::string(fallback);
    }
    const std::string price = Core::ServerConfigReader::GetLevelPriceFromConfig(levelNumber, Plain());
    // The reader signals a missing price with an empty text, which is replaced here; the bundle
    // price reader takes the fallback itself.
    return price.empty() ? std::string(fallback) : price;
}

bool ServerConfigCache::IsLevelPurchasable(int levelNumber) {
    // The reader's function of this same name serves HasPerLevelPrice instead; matching the names
    // up would swap the two answers.
    return Stored() && Core::ServerConfigReader::IsBeginnerBundleLevel(levelNumber, Plain());
}

bool ServerConfigCache::HasPerLevelPrice(int levelNumber) {
    return Stored() && Core::ServerConfigReader::IsLevelPurchasable(levelNumber, Plain());
}

std::string ServerConfigCache::GetBeginnerBundlePrice(std::string_view fallback) {
    if (!Stored()) {
        return std::string(fallback);
    }
    return Core::ServerConfigReader::GetBeginnerBundlePriceFromConfig(Plain(), fallback);
}

}  // namespace Hobnook::Backend
