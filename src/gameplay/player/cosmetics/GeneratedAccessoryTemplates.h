#pragma once

#include <string>
#include <vector>

#include "platform/engine/ObjectTemplate.h"

namespace Platform::Engine {
class ResourceStore;
}

namespace Hobnook::Gameplay::Player {

// The accessory object templates "GeneratedAccessories/<hats|glasses>/<variant>"
// with code-built placeholder meshes: a hat is a box on the socket (a head
// cover a taller one), glasses a front bar with two temples.
class GeneratedAccessoryTemplates {
public:
    static constexpr const char* MeshObjectName = "Mesh";

    static Platform::Engine::ObjectTemplate Hat(const std::string& variant);
    static Platform::Engine::ObjectTemplate Glasses(const std::string& variant);
    // Registers a template for every hat and glasses item of the accessory
    // catalog whose path is not registered yet; returns how many.
    static int RegisterForCatalog(Platform::Engine::ResourceStore& store);
};

}  // namespace Hobnook::Gameplay::Player
