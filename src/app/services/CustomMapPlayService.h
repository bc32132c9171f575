#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// User maps played as matches: the test-play and gym-scene statics reset at
// start-up, the main menu's return handlers and menu-loaded notice put
// behind the map editor's return bridge, and the match exit's end of a
// custom-map session.
class CustomMapPlayService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;
};

}  // namespace Hobnook::App
