#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The UI kit: raycasters, the shipped fonts, the system popups, the
// overlay presenter, the kit's boot hooks and the session guard's popup clear.
class UiService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    bool _clearPopupsBound = false;
};

}  // namespace Hobnook::App
