#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The kitchen's packaged data (levels, recipes, templates) and the app
// shell's view of its level catalog.
class LevelCatalogService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
