#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The preference store (a file under the persistent data path unless the
// settings bring one), the user settings read from it, and the local
// development server's port written into it for the online services.
class PreferencesService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
