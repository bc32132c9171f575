#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The character and accessory catalogs the skin applier equips from.
class CosmeticsService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
