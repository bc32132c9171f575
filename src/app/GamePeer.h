#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/match/MatchAssembly.h"

namespace Platform::Device {
class IAudioDevices;
}
namespace Platform::Engine {
class GameObject;
}
namespace Platform::Netcode {
class InMemoryNetwork;
class NetworkConnection;
class NetworkManager;
class TransportMultiplexer;
}  // namespace Platform::Netcode
namespace Hobnook::Gameplay::Kitchen {
class KitchenPlayer;
}
namespace Hobnook::Gameplay::Player {
class LocalCharacterControl;
}
namespace Hobnook::Net::Session {
class ProductLobbySession;
class SessionOrchestrator;
}  // namespace Hobnook::Net::Session
namespace Hobnook::Net::Transports {
class EosPlatformManager;
class Quillnet;
}  // namespace Hobnook::Net::Transports
namespace Hobnook::Net::Voice {
class EosLobbyVoiceService;
class SessionVoice;
}  // namespace Hobnook::Net::Voice

namespace Hobnook::App {

// One networking peer of the game: the online-services platform object,
// the network manager (the in-process loopback transport at index 0, the
// peer-to-peer transport at index 1), the room session, the session
// orchestrator, the peer's own registry of characters and its network
// templates. The room session and the orchestrator each have their own
// lobby voice service over this peer's online services; the orchestrator
// hears the device layer's audio device changes. The program runs one; tests
// run a host and clients in one process, each its own peer. Both objects are
// kept across scene loads.
class SessionPauseRelay;

class GamePeer {
public:
    // The audio devices must outlive the peer.
    GamePeer(std::string name, std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback,
             Gameplay::Match::KitchenData& kitchen, Platform::Device::IAudioDevices& audioDevices);
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    const std::string& Name() const { return _name; }
    Platform::Netcode::NetworkManager& Network() { return *_network; }
    const Platform::Netcode::NetworkManager& Network() const { return *_network; }
    Net::Transports::EosPlatformManager& OnlineServices() { return *_online; }
    // Null when the online-services platform could not be made.
    Net::Session::ProductLobbySession* Session() { return _session.get(); }
    const Net::Session::ProductLobbySession* Session() const { return _session.get(); }
    Net::Session::SessionOrchestrator& Orchestrator() { return *_orchestrator; }
    const Net::Session::SessionOrchestrator& Orchestrator() const { return *_orchestrator; }
    Gameplay::Player::LocalCharacterControl& Characters() { return *_characters; }
    // Whether the orchestrator is told of the device layer's audio device changes.
    bool HearsAudioDeviceChanges() const { return _deviceChangedHandler != 0; }

    // Solo play through the orchestrator: the loopback server and its client.
    bool StartLocalHost();
    // A client of a loopback host in this process.
    bool JoinLocalHost();
    // Builds a level's kitchen on this peer (the host also gets the spawner).
    Gameplay::Match::LevelKitchen BuildLevel(const Gameplay::Kitchen::LevelDefinition& level,
                                             Gameplay::Match::LevelKitchenOptions options);

    // The join order (0..3) of the player a connection of this peer's server
    // owns, from the session's rosters; none when unknown.
    std::optional<int> JoinOrderOf(const Platform::Netcode::NetworkConnection& owner) const;
    bool OwnsConnection(const Platform::Netcode::NetworkConnection& connection) const;

private:
    std::string _name;
    Gameplay::Match::KitchenData& _kitchen;
    Platform::Engine::GameObject* _onlineObject = nullptr;
    Net::Transports::EosPlatformManager* _online = nullptr;
    Platform::Engine::GameObject* _networkObject = nullptr;
    Platform::Netcode::NetworkManager* _network = nullptr;
    Platform::Netcode::TransportMultiplexer* _multiplexer = nullptr;
    std::unique_ptr<Gameplay::Player::LocalCharacterControl> _characters;
    Platform::Device::IAudioDevices& _audioDevices;
    std::uint64_t _deviceChangedHandler = 0;
    // The voice services and the session voices go after the session and the
    // orchestrator that use them, and before the online services they use.
    std::unique_ptr<Net::Voice::EosLobbyVoiceService> _roomVoiceService;
    std::unique_ptr<Net::Voice::EosLobbyVoiceService> _appVoiceService;
    std::unique_ptr<Net::Voice::SessionVoice> _roomVoice;
    std::unique_ptr<Net::Voice::SessionVoice> _appVoice;
    std::unique_ptr<Net::Session::ProductLobbySession> _session;
    std::unique_ptr<Net::Session::SessionOrchestrator> _orchestrator;
    SessionPauseRelay* _pauseRelay = nullptr;
};

}  // namespace Hobnook::App
