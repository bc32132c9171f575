/*
 * Builds and tears down one networked participant: an engine object for the online services,
 * another for the network manager, and the room session, orchestrator and voice objects on top.
 * The constructor works bottom up because later parts hold raw pointers or references into earlier
 * ones. The destructor first cuts the callbacks that reach the orchestrator, then frees users
 * before the things they use. Afterwards a local host starts through the orchestrator, a local
 * client starts directly on the network manager, and a join order is found by turning a connection
 * into a user id and searching two rosters.
 */
#include "app/GamePeer.h"
#include "app/SessionPauseRelay.h"

#include <algorithm>

#include "gameplay/player/LocalCharacterControl.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/PvpMatchStartPolicy.h"
#include "net/session/SessionOrchestrator.h"
#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "net/transports/eos_p2p/Quillnet.h"
#include "net/voice/EosLobbyVoiceService.h"
#include "net/voice/SessionVoice.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/device/IAudioDevices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "save/SaveData.h"

namespace Hobnook::App {

using Platform::Engine::GameObject;
using Platform::Engine::Log;

GamePeer::GamePeer(std::string name, std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback,
                   Gameplay::Match::KitchenData& kitchen, Platform::Device::IAudioDevices& audioDevices)
    : _name(std::move(name)),
      _kitchen(kitchen),
      _characters(std::make_unique<Gameplay::Player::LocalCharacterControl>()),
      _audioDevices(audioDevices) {
    // May be null; the two engine objects are then still made, but not marked to survive scene
    // loads.
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();

    _onlineObject = GameObject::Create("[OnlineServices " + _name + "]");
    _online = _onlineObject->AddComponent<Net::Transports::EosPlatformManager>();

    auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
    multiplexer->AddTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(std::move(loopback)));
    auto online = std::make_unique<Net::Transports::Quillnet>();
    // The platform pointer can be null here, as the later check shows. The transport is added all
    // the same, so the indices stay 0 for loopback and 1 for peer-to-peer.
    online->UseServices({_online->Platform(), _online});
    multiplexer->AddTransport(std::move(online));
    // Taken before the move below hands ownership to the network manager; JoinLocalHost needs it
    // to pick a transport.
    _multiplexer = multiplexer.get();
    _networkObject = GameObject::Create("[Network " + _name + "]");
    _network = _networkObject->AddComponent<Platform::Netcode::NetworkManager>();
    _network->SetTransport(std::move(multiplexer));
    _network->SetFrameTicking(true);
    if (runtime != nullptr) {
        runtime->DontDestroyOnLoad(_onlineObject);
        runtime->DontDestroyOnLoad(_networkObject);
    }

    Gameplay::Match::PlayerTemplateOptions players;
    players.localControl = _characters.get();
    Gameplay::Match::MatchAssembly::RegisterNetworkTemplates(*_network, _kitchen, players);

    // Each voice service finds this peer's online services (several peers run in one process).
    Net::Transports::EosPlatformManager* services = _online;
    // Captures the services pointer rather than this, and asks for the platform at each call
    // instead of storing the answer.
    const auto peerPlatform = [services] { return services->Platform(); };
    if (_online->Platform() != nullptr) {
        _roomVoiceService = std::make_unique<Net::Voice::EosLobbyVoiceService>(
            Net::Voice::EosLobbyVoiceService::LogSink{}, peerPlatform);
        _roomVoice = std::make_unique<Net::Voice::SessionVoice>(*_roomVoiceService);
        Net::Session::ProductLobbySessionHooks hooks;
        hooks.Voice = _roomVoice.get();
        // The room is remembered in the save for the rejoin offer; "null" forgets it.
        hooks.SaveLastRoomId = [](const std::string& roomId) {
            if (roomId == Save::SaveData::DefaultNull) {
                Save::SaveData::ClearLastRoomId();
            } else {
                Save::SaveData::SetLastRoomId(roomId);
            }
        };
        _session = std::make_unique<Net::Session::ProductLobbySession>(*_online->Platform(), hooks);
    } else {
        Log::Warning("[Game] " + _name + ": no online-services platform; the room session is left out");
    }
    // The session is passed as a raw pointer, null when there is no platform, so the orchestrator
    // has to be destroyed before it.
    _orchestrator = std::make_unique<Net::Session::SessionOrchestrator>(*_network, _session.get());
    _orchestrator->UseEosServices({_online->Platform(), _online});
    // Unlike the room voice, this one is made even without a platform; its lookup then returns
    // null.
    _appVoiceService = std::make_unique<Net::Voice::EosLobbyVoiceService>(
        Net::Voice::EosLobbyVoiceService::LogSink{}, peerPlatform);
    _appVoice = std::make_unique<Net::Voice::SessionVoice>(*_appVoiceService);
    _orchestrator->UseVoice(_appVoice.get());
    Net::Session::SessionOrchestrator* orchestrator = _orchestrator.get();
    // The handler holds a raw orchestrator pointer, so it must be removed before the orchestrator
    // goes. HearsAudioDeviceChanges reads a nonzero id as registered.
    _deviceChangedHandler =
        _audioDevices.AddDeviceChangedHandler([orchestrator] { orchestrator->OnAudioDeviceChanged(); });
    _pauseRelay = _networkObject->AddComponent<SessionPauseRelay>();
    _pauseRelay->orchestrator = _orchestrator.get();
    // The online services show the saved player name; a fresh save has none.
    _orchestrator->SetLoginDisplayName([] {
        const std::string name = Save::SaveData::GetUserName();
        return name.empty() || name == Save::SaveData::DefaultNull ? std::string("Player") : name;
    });
}

GamePeer::~GamePeer() {
    _audioDevices.RemoveDeviceChangedHandler(_deviceChangedHandler);
    _deviceChangedHandler = 0;
    // The relay sits on the network object, which outlives the orchestrator here, so its pointer
    // is cleared first.
    _pauseRelay->orchestrator = nullptr;
    // Stopping comes while the session and voices still exist; the resets after it free each user
    // before what it uses.
    _orchestrator->StopAll();
    _orchestrator.reset();
    _session.reset();
    _roomVoice.reset();
    _appVoice.reset();
    _roomVoiceService.reset();
    _appVoiceService.reset();
    if (_network != nullptr) {
        _network->StopClient();
        _network->StopServer();
    }
    // The engine objects go last because the voice services' platform lookup reads a component on
    // the online one.
    Platform::Engine::Object::DestroyImmediate(_networkObject);
    Platform::Engine::Object::DestroyImmediate(_onlineObject);
}

bool GamePeer::StartLocalHost() {
    return _orchestrator->StartLocalHost();
}

bool GamePeer::JoinLocalHost() {
    // Index 0 is the loopback transport, the first one the constructor added.
    _multiplexer->SetClientTransport(0);
    return _network->StartClient();
}

Gameplay::Match::LevelKitchen GamePeer::BuildLevel(const Gameplay::Kitchen::LevelDefinition& level,
                                                   Gameplay::Match::LevelKitchenOptions options) {
    Gameplay::Match::LevelKitchen kitchen =
        Gameplay::Match::MatchAssembly::BuildLevelKitchen(*_network, _kitchen, level, options);
    if (kitchen.spawner != nullptr) {
        _orchestrator->ConfigureSpawning(*kitchen.spawner,
                                         Net::Session::PlayerSpawnService::DefaultSoloCharacterCount);
    }
    return kitchen;
}

bool GamePeer::OwnsConnection(const Platform::Netcode::NetworkConnection& connection) const {
    // Compares addresses, not just ids: two peers in one process can each have a client 1, and
    // only the connection object held by this peer's manager matches.
    return _network->FindConnection(connection.ClientId()) == &connection;
}

std::optional<int> GamePeer::JoinOrderOf(const Platform::Netcode::NetworkConnection& owner) const {
    const std::optional<std::string> puid = _orchestrator->TryGetClientPuid(owner.ClientId());
    if (!puid) {
        return std::nullopt;
    }
    // The room's committed roster first (none without a room session), then
    // the roster the match published when its server started.
    std::vector<Net::Lobby::RosterMember> committed;
    if (_session != nullptr) {
        committed = _session->BuildCommittedRoster();
    }
    const std::vector<Net::Lobby::RosterMember> published = _orchestrator->Roster();
    // A null first roster means there is no room session, which differs from a session whose
    // committed roster is empty.
    return Net::Session::PvpMatchStartPolicy::TryJoinOrderFromRosters(
        *puid, _session != nullptr ? &committed : nullptr, &published);
}

}  // namespace Hobnook::App
