#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The physics world with the kitchen's layers and their collision matrix.
class PhysicsService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
