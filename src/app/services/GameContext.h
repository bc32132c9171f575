#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameSettings.h"

namespace Platform::Async {
class Dispatcher;
}
namespace Platform::Device {
class IAudioDevices;
}
namespace Platform::Engine {
class IPreferenceStore;
class Runtime;
}  // namespace Platform::Engine
namespace Platform::Netcode {
class InMemoryNetwork;
}
namespace Platform::Physics {
class PhysicsWorld;
}
namespace Hobnook::Backend {
class LambdaAPI;
}
namespace Hobnook::Gameplay::Match {
struct KitchenData;
}

namespace Hobnook::App {

class GamePeer;
class ScreenWiring;

// What the game's services share while the game runs: the runtime and the
// settings the game was made with, and what one service makes that later
// services (or the game's own accessors) use. Each member below the
// settings is set by the service named beside it and cleared by its stop.
struct GameContext {
    // Every line the root and its services log starts with this.
    static constexpr const char* LogTag = "[Game] ";

    GameContext(Platform::Engine::Runtime& runtime, GameSettings settings);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // Whether a test asked to leave this required port at its do-nothing default.
    bool LeaveUnbound(const std::string& port) const;

    // A network peer over the loopback network, the kitchen and the audio devices.
    GamePeer& AddPeer(const std::string& name);
    std::vector<GamePeer*> Peers() const;
    // The peer the program plays on: the network's first.
    GamePeer& MainPeer() const { return *peers.front(); }

    Platform::Engine::Runtime& runtime;
    const GameSettings settings;

    std::shared_ptr<Platform::Engine::IPreferenceStore> preferences;  // preferences
    Platform::Async::Dispatcher* dispatcher = nullptr;                // telemetry
    std::unique_ptr<Backend::LambdaAPI> lambda;                       // backend
    Platform::Device::IAudioDevices* audioDevices = nullptr;          // voice
    std::shared_ptr<Gameplay::Match::KitchenData> kitchen;            // level catalog
    std::unique_ptr<Platform::Physics::PhysicsWorld> physics;         // physics
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback;     // network
    std::vector<std::unique_ptr<GamePeer>> peers;                     // network
    std::unique_ptr<ScreenWiring> screens;                            // screens
};

}  // namespace Hobnook::App
