#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "app/PortChecklist.h"

namespace Platform::Async {
class Dispatcher;
}
namespace Platform::Engine {
class Runtime;
}
namespace Platform::Physics {
class PhysicsWorld;
}
namespace Hobnook::Gameplay::Match {
struct KitchenData;
}

namespace Hobnook::App {

struct GameContext;
class GamePeer;
class GameService;

// The composition root: owns the game's long-lived services, starts them in
// one fixed order (each logged as it starts), checks that every port the
// services declare is bound and names each optional slot still unfilled, and
// stops everything in reverse. Each service lives in its own file under
// services/; the order table here names them. Main thread only; a process
// may start and stop a Game more than once.
class Game {
public:
    // The services in the order they start.
    static const std::vector<std::string>& ServiceOrder();

    Game(Platform::Engine::Runtime& runtime, GameSettings settings);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // False, with the reason in StartError (and logged), when a service
    // could not start or a required port was left unbound; whatever had
    // started is stopped again.
    bool Start();
    void Stop();
    bool IsStarted() const { return _started; }
    const std::string& StartError() const { return _error; }
    const std::vector<std::string>& StartedServices() const { return _startedServices; }
    const PortVerdict& Ports() const { return _ports; }
    // Checks the ports again now (the start-up phases of a boot run after Start).
    PortVerdict CheckPorts();

    // The peer the program plays on.
    GamePeer& MainPeer();
    // Another network peer in this process (tests run a host and clients).
    GamePeer& AddPeer(const std::string& name);
    std::vector<GamePeer*> Peers() const;
    Gameplay::Match::KitchenData& Kitchen();
    Platform::Physics::PhysicsWorld& Physics();
    Platform::Async::Dispatcher& MainDispatcher();

private:
    bool StartService(std::size_t index);
    void DeclarePorts(PortChecklist& ports) const;

    std::unique_ptr<GameContext> _context;
    // One per entry of the order table, for the game's whole life.
    std::vector<std::unique_ptr<GameService>> _services;
    bool _started = false;
    std::string _error;
    std::vector<std::string> _startedServices;
    PortVerdict _ports;
};

}  // namespace Hobnook::App
