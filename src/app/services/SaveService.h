#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The encrypted save, with the earlier edition's import before it loads, and
// the map drafts' temporary files an interrupted write left behind.
class SaveService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
