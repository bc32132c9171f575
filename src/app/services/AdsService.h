#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The ads manager over its ad-mediation SDK (the platform's fake unless the settings bring
// one). The main menu starts the SDK once consent allows it.
class AdsService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
