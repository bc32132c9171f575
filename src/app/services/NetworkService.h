#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The in-process loopback network and the peer the program plays on, whose
// room session and orchestrator are the instances the areas reach.
class NetworkService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
