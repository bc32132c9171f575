#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// What a user map is built from: the placed templates (counters, dispensers,
// decor, floors, the spawn flag) in the resource store, the map object
// catalog reading the store, the catalog's cache let go on scene unloads and
// low memory, and the map builder's statics reset at start-up.
class MapBuilderService : public GameService {
public:
    static constexpr const char* CatalogReleaseName = "MapObjectCatalog";

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
