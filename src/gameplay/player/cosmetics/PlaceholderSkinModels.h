#pragma once

#include <string>

#include "platform/engine/ObjectTemplate.h"

namespace Platform::Engine {
class GameObject;
class ResourceStore;
}  // namespace Platform::Engine
namespace Hobnook::Config {
class CharacterCatalog;
}

namespace Hobnook::Gameplay::Player {

// Stand-in character models until the skins' art ships: a "mixamorig:Hips"
// bone with a "mixamorig:Head" bone under it and one skinned renderer
// ("Body") holding a head box and a body box, shaped from the skin's hat,
// glasses and head-cover rows so that sockets, masks and face fits have a
// head to work on.
class PlaceholderSkinModels {
public:
    static constexpr const char* HipsBoneName = "mixamorig:Hips";
    static constexpr const char* BodyName = "Body";
    static constexpr const char* ModelFolder = "/Model";  // appended to a skin's resources path

    // Builds the model under root, at the origin and unrotated.
    static void Build(Platform::Engine::GameObject& root, const std::string& skinId);
    static Platform::Engine::ObjectTemplate Template(const std::string& skinId);
    // Registers skin resources with a placeholder model for every catalog
    // skin with a resources path that nothing has registered yet; returns
    // how many were registered.
    static int RegisterForCatalog(const Config::CharacterCatalog& catalog,
                                  Platform::Engine::ResourceStore& store);
};

}  // namespace Hobnook::Gameplay::Player
