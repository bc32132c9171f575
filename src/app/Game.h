#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/PortChecklist.h"

namespace Platform::Async {
class Dispatcher;
class SteadyClock;
}  // namespace Platform::Async
namespace Platform::Ads {
class IConsentService;
}
namespace Platform::Analytics {
class IAnalyticsSdk;
}
namespace Platform::Device {
class IAudioDevices;
class IMicrophonePermission;
}  // namespace Platform::Device
namespace Platform::Engine {
class IPreferenceStore;
class Runtime;
}  // namespace Platform::Engine
namespace Platform::Http {
class IHttpClient;
}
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
namespace Hobnook::Gameplay::Presentation {
class KitchenFeelLink;
class MatchPresentationLink;
class PlayerFeelLink;
}  // namespace Hobnook::Gameplay::Presentation
namespace Hobnook::Gameplay::HUD {
class HudPresentationLink;
}
namespace Hobnook::Save {
class ISaveFileSystem;
}

namespace Hobnook::App {

class AppFlowBinding;
class ScreenWiring;
class DeviceRecordingPermission;
class LambdaSessionProvider;
class GamePeer;
class ResourceTextAssets;
class SessionMatchHooks;

// What a Game is started with. Left empty, every service uses what a
// running game uses: the disk, the network, the logging analytics service.
struct GameSettings {
    LaunchOptions options;
    // The whole command line as given (the session layer reads its own switches from it).
    std::vector<std::string> arguments;
    // Where preferences and the save live; empty: the engine's persistent data path.
    std::string persistentDataPath;
    // Null: a file store ("preferences.json") under the persistent data path.
    std::shared_ptr<Platform::Engine::IPreferenceStore> preferences;
    // Null: the disk.
    std::shared_ptr<Save::ISaveFileSystem> saveFiles;
    // Null: a curl client the game owns.
    Platform::Http::IHttpClient* http = nullptr;
    // Null: the service that writes each event to the log.
    Platform::Analytics::IAnalyticsSdk* analytics = nullptr;
    // Null: a main-thread queue the game owns, pumped at the start of every frame.
    Platform::Async::Dispatcher* dispatcher = nullptr;
    // Null: the headless device layer (no headphones, the microphone granted).
    Platform::Device::IAudioDevices* audioDevices = nullptr;
    // Null: the platform's fake consent service, as every headless run uses.
    std::shared_ptr<Platform::Ads::IConsentService> consentService;
    // Required ports to leave at their do-nothing default, by name. Only
    // tests ask for this: a running game binds every port.
    std::set<std::string> unboundPortsForTesting;
};

// The composition root: owns the game's long-lived services, starts them in
// one fixed order (each logged as it starts), binds every hook the areas
// expose, checks that no required port was left unbound, and tears
// everything down in reverse. Main thread only; a process may start and
// stop a Game more than once.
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
    GamePeer& MainPeer() { return *_peers.front(); }
    // Another network peer in this process (tests run a host and clients).
    GamePeer& AddPeer(const std::string& name);
    std::vector<GamePeer*> Peers() const;
    Gameplay::Match::KitchenData& Kitchen() { return *_kitchen; }
    Platform::Physics::PhysicsWorld& Physics() { return *_physics; }
    Platform::Async::Dispatcher& MainDispatcher() { return *_dispatcher; }

private:
    struct Teardown {
        std::string service;
        std::function<void()> stop;
    };

    bool StartService(const std::string& name, const std::function<bool(std::string& error)>& start);
    void OnStop(const std::string& service, std::function<void()> stop);
    bool LeaveUnbound(const std::string& port) const;
    void RegisterStartupHook(int phase, const std::string& name, std::function<void()> hook);

    bool StartPreferences(std::string& error);
    bool StartSave(std::string& error);
    bool StartLocalization(std::string& error);
    bool StartLevelCatalog(std::string& error);
    bool StartStartupResets(std::string& error);
    bool StartTelemetry(std::string& error);
    bool StartBackend(std::string& error);
    bool StartProfile(std::string& error);
    bool StartOnlineServices(std::string& error);
    bool StartVoice(std::string& error);
    bool StartPhysics(std::string& error);
    bool StartNetwork(std::string& error);
    bool StartMatchSession(std::string& error);
    bool StartUi(std::string& error);
    bool StartMatchPresentation(std::string& error);
    bool StartCosmetics(std::string& error);
    bool StartAdsConsent(std::string& error);
    bool StartScreens(std::string& error);
    bool StartAppFlow(std::string& error);
    void SubscribeHudEvents();
    void DeclarePorts(PortChecklist& ports);

    Platform::Engine::Runtime& _runtime;
    GameSettings _settings;
    bool _started = false;
    std::string _error;
    std::vector<std::string> _startedServices;
    std::vector<Teardown> _teardown;
    PortVerdict _ports;

    std::unique_ptr<Platform::Async::SteadyClock> _clock;
    std::unique_ptr<Platform::Async::Dispatcher> _ownDispatcher;
    Platform::Async::Dispatcher* _dispatcher = nullptr;
    std::shared_ptr<Platform::Engine::IPreferenceStore> _preferences;
    std::unique_ptr<ResourceTextAssets> _text;
    std::unique_ptr<Platform::Analytics::IAnalyticsSdk> _ownAnalytics;
    std::unique_ptr<Platform::Http::IHttpClient> _ownHttp;
    std::unique_ptr<Backend::LambdaAPI> _lambda;
    std::unique_ptr<Platform::Device::IAudioDevices> _ownAudioDevices;
    Platform::Device::IAudioDevices* _audioDevices = nullptr;
    std::unique_ptr<Platform::Device::IMicrophonePermission> _microphone;
    std::unique_ptr<DeviceRecordingPermission> _recordingPermission;
    std::shared_ptr<Gameplay::Match::KitchenData> _kitchen;
    std::unique_ptr<Platform::Physics::PhysicsWorld> _physics;
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> _loopback;
    std::vector<std::unique_ptr<GamePeer>> _peers;
    std::unique_ptr<SessionMatchHooks> _sessionHooks;
    std::unique_ptr<Gameplay::Presentation::KitchenFeelLink> _feelLink;
    std::unique_ptr<Gameplay::Presentation::MatchPresentationLink> _matchLink;
    std::unique_ptr<Gameplay::HUD::HudPresentationLink> _hudLink;
    std::unique_ptr<Gameplay::Presentation::PlayerFeelLink> _playerFeelLink;
    bool _bodyLookupBound = false;
    bool _clickCueBound = false;
    bool _sessionGuardBound = false;
    bool _toastForwarded = false;
    bool _clearPopupsBound = false;
    bool _accountLookupBound = false;
    std::uint64_t _inventoryRetryHook = 0;
    std::uint64_t _pushStepHook = 0;
    std::unique_ptr<AppFlowBinding> _appFlow;
    std::unique_ptr<ScreenWiring> _screens;
    std::unique_ptr<LambdaSessionProvider> _sessionProvider;
    std::uint64_t _matchOverSubscription = 0;
    std::uint64_t _settingsSubscription = 0;
    std::uint64_t _notificationSubscription = 0;
    bool _logoutHandlerBound = false;
};

}  // namespace Hobnook::App
