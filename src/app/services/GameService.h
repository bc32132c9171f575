#pragma once

#include <string>

namespace Hobnook::App {

struct GameContext;
class PortChecklist;

// One long-lived service of the game, in the shape the composition root
// starts every service in. Start makes what the service owns and binds it
// into the areas, and returns why it could not (empty when it started); a
// start that fails leaves nothing bound, since only started services are
// stopped. DeclarePorts names each port the service binds with how to tell
// that it is bound; the root checks them once every service has started.
// Stop undoes a start that succeeded. The root calls them in the order of
// its service table and stops in reverse.
class GameService {
public:
    virtual ~GameService() = default;

    virtual std::string Start(GameContext& context) = 0;
    virtual void DeclarePorts(PortChecklist& ports, const GameContext& context) const = 0;
    virtual void Stop(GameContext& context) = 0;
};

}  // namespace Hobnook::App
