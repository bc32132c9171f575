#pragma once

#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The screens: their builders, hooks and start-up resets, the account
// popup and start screen, the match HUD on every level scene, the shell
// scenes and the match exit route.
class ScreensService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    static void AddLevelSceneHud(GameContext& context);
};

}  // namespace Hobnook::App
