#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The ads consent gate over its consent service (the platform's fake one
// unless the settings bring one).
class AdsConsentService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
