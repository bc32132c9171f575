#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The online services' platform factory the peers' platform managers use.
class OnlineServicesService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
