/*
 * Keeps one map from resource path to skin parts for the whole process; Register fills it and Load
 * reads it, both behind the same path rules.
 */
#include "gameplay/player/appearance/CharacterSkinResources.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"

namespace Hobnook::Config {

namespace {

// Built on first use, so registering during static initialisation works too.
std::map<std::string, std::shared_ptr<const CharacterSkinResources>>& Registry() {
    static std::map<std::string, std::shared_ptr<const CharacterSkinResources>> registry;
    return registry;
}

}  // namespace

bool CharacterSkinResources::Register(const std::string& path, std::shared_ptr<const CharacterSkinResources> resources) {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path) || resources == nullptr) {
        Platform::Engine::Log::Warning("Skin resources path refused: " + path);
        return false;
    }
    // A second registration under the same path replaces the first; whoever loaded the old parts
    // keeps them alive through shared ownership.
    Registry()[path] = std::move(resources);
    return true;
}

std::shared_ptr<const CharacterSkinResources> CharacterSkinResources::Load(const std::string& path) {
    if (path.empty() || !Platform::Engine::ResourcePathRules::IsAllowed(path)) {
        return nullptr;
    }
    const auto found = Registry().find(path);
    return found != Registry().end() ? found->second : nullptr;
}

void CharacterSkinResources::ClearRegistry() { Registry().clear(); }

}  // namespace Hobnook::Config
