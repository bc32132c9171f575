#include "app/Game.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/consent/AdsConsentGate.h"
#include "ads/rules/ServerAdsFlags.h"
#include "app/AppFlowBinding.h"
#include "app/BuildVersion.h"
#include "app/DeviceRecordingPermission.h"
#include "app/GamePeer.h"
#include "app/ScreenWiring.h"
#include "app/GameToast.h"
#include "app/ProjectRenderPipeline.h"
#include "app/LegacySaveImport.h"
#include "app/ResourceTextAssets.h"
#include "app/SessionMatchHooks.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaServerConnect.h"
#include "backend/LevelProgressionService.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/ServerConfigCache.h"
#include "backend/SocialData.h"
#include "backend/TelemetryLambdaAnalytics.h"
#include "core/AppLogger.h"
#include "core/shell/AppBootstrap.h"
#include "core/shell/AppConfig.h"
#include "core/shell/AuthSuccessHydrator.h"
#include "core/shell/CameraController.h"
#include "core/shell/DebugConsoleCommands.h"
#include "core/shell/DebugConsoleLoader.h"
#include "core/shell/LevelCatalog.h"
#include "core/shell/SceneRouter.h"
#include "core/shell/match/MatchResult.h"
#include "core/shell/LevelSession.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/LocalizationRefreshHub.h"
#include "core/Utils.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/FollowCamera.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/animation/PlayerAnimatorDriver.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/cosmetics/CosmeticsSetup.h"
#include "gameplay/player/cosmetics/WearablePairFit.h"
#include "gameplay/player/emotes/EmoteBubbleService.h"
#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/FeelParticlePool.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudMatchSource.h"
#include "gameplay/presentation/hud/HudPresentationLink.h"
#include "gameplay/presentation/hud/MatchCountdownOverlay.h"
#include "gameplay/presentation/kitchenlink/KitchenFeelLink.h"
#include "gameplay/presentation/kitchenlink/PlayerFeelLink.h"
#include "gameplay/presentation/visuals/GameShaders.h"
#include "gameplay/presentation/visuals/MeshOutline.h"
#include "gameplay/presentation/visuals/StoveVfxController.h"
#include "gameplay/presentation/visuals/VisualTemplates.h"
#include "core/scenes/LevelSceneBuilder.h"
#include "core/scenes/LiveMatchRosterSource.h"
#include "core/scenes/ShellScenes.h"
#include "core/shell/MatchExitService.h"
#include "core/shell/match/MatchResult.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/screens/dev/DevFastLoginScreen.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/InGamePauseMenu.h"
#include "ui/screens/hud/MatchLeaveNotifier.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/session/SessionOrchestrator.h"
#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/analytics/LogAnalyticsSdk.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/SteadyClock.h"
#include "platform/device/IAudioDevices.h"
#include "platform/device/IMicrophonePermission.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/FilePreferenceStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StartupPhases.h"
#include "platform/eos/EosBackendSetting.h"
#include "platform/eos/PlatformFactory.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/tween/TweenDriver.h"
#include "platform/ui/canvas/TextSettings.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "save/SaveData.h"
#include "save/UserSetting.h"
#include "save/profile/ProfileToast.h"
#include "save/profile/ISessionCleanup.h"
#include "save/profile/SessionGuard.h"
#include "save/profile/UserData.h"
#include "telemetry/AdsFunnelContext.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/AnalyticsSink.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/InputTextPopup.h"
#include "ui/toolkit/ShippedFonts.h"
#include "ui/toolkit/SystemScreens.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UtilsRuntime.h"

#if HOBNOOK_DEV_TOOLS
#include "app/AutoPilotSignUp.h"
#include "core/scenes/LevelSceneBuilder.h"
#include "core/scenes/LiveAutoPilotWorld.h"
#include "core/scenes/ShellScenes.h"
#include "core/shell/AutoPilotHarness.h"
#endif

namespace Hobnook::App {

namespace {

using Platform::Engine::Log;
using Platform::Engine::StartupPhase;
using Platform::Engine::StartupPhases;

constexpr const char* LogTag = "[Game] ";

// Preference keys of the backend's endpoints (the defaults never resolve).
constexpr const char* BackendServerUrlKey = "backend_server_url";
constexpr const char* BackendSocketUrlKey = "backend_socket_url";

// The UI kit's boot hooks, before the first scene.
constexpr const char* UiMemoryHookName = "HNUIMemory.Initialize";
constexpr const char* LocalizationRefreshHookName = "LocalizationRefreshHub.Hook";

// The core shell's view of the kitchen's level catalog.
Core::LevelCatalog ShellCatalogOf(const Gameplay::Kitchen::LevelCatalog& levels) {
    const auto convert = [](const std::vector<Gameplay::Kitchen::LevelCatalog::Definition>& list) {
        std::vector<Core::LevelDefinition> out;
        for (const Gameplay::Kitchen::LevelCatalog::Definition& level : list) {
            out.push_back(level ? Core::LevelDefinition{level->levelId, level->builtScenePath}
                                : Core::LevelDefinition{});
        }
        return out;
    };
    Core::LevelCatalog catalog;
    catalog.coopLevels = convert(levels.coopLevels);
    catalog.pvpLevels = convert(levels.pvpLevels);
    if (levels.tutorialLevel) {
        catalog.tutorialLevel =
            Core::LevelDefinition{levels.tutorialLevel->levelId, levels.tutorialLevel->builtScenePath};
    }
    return catalog;
}

// A forced sign-out closes the signed-in player's push socket.
class PushSessionCleanup : public Save::ISessionCleanup {
public:
    void DisconnectPushIfConnected() override { Backend::LambdaServerConnect::DisconnectIfConnected(); }
};

// The start-up resets of the voice and ads state that nothing binds to.
const std::vector<std::pair<std::string, std::function<void()>>>& VoiceAndAdsStartupResets() {
    static const std::vector<std::pair<std::string, std::function<void()>>> resets = {
        {"VoiceTeamMute.ResetStatics", [] { Net::Voice::VoiceTeamMute::ResetStatics(); }},
        {"VoiceChatFeature.ResetStatics", [] { Net::Voice::VoiceChatFeature::ResetStatics(); }},
        {"MicrophonePermission.ResetStatics", [] { Net::Voice::MicrophonePermission::ResetStatics(); }},
        {"ServerAdsFlags.Reset", [] { Config::ServerAdsFlags::Reset(); }},
        {"CreateMapEntryPolicy.ResetStatics", [] { Config::CreateMapEntryPolicy::ResetStatics(); }},
        {"ProductLobbyLevelSeed.ResetStatics", [] { Net::Session::ProductLobbyLevelSeed::ResetStatics(); }},
    };
    return resets;
}

// The start-up resets of the profile and the backend's caches: plain state,
// no hook the root binds, so the boot may run them again after the binding.
const std::vector<std::pair<std::string, std::function<void()>>>& ProfileStartupResets() {
    static const std::vector<std::pair<std::string, std::function<void()>>> resets = {
        {"LevelProgressionService.ResetStatics", [] { Backend::LevelProgressionService::ResetStatics(); }},
        {"UserData.ResetStatics", [] { Save::UserData::ResetStatics(); }},
        {"ServerConfigCache.ResetStatics", [] { Backend::ServerConfigCache::ResetStatics(); }},
    };
    return resets;
}

// The start-up resets of the social cache and the UI kit's art cache: plain
// state, nothing the root binds, so the boot runs them again safely.
const std::vector<std::pair<std::string, std::function<void()>>>& SocialAndUiStartupResets() {
    static const std::vector<std::pair<std::string, std::function<void()>>> resets = {
        {"SocialData.ResetStatics", [] { Backend::SocialData::ResetStatics(); }},
        {"RoomInvitePresenter.ResetStatics", [] { Backend::RoomInvitePresenter::ResetStatics(); }},
        {"HNNineSlice.ResetStatics", [] { HN::UI::HNNineSlice::ResetStatics(); }},
    };
    return resets;
}

bool RegisteredIn(StartupPhase phase, const std::string& name) {
    const std::vector<std::string> names = StartupPhases::Names(phase);
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool AllRegistered(const std::vector<std::pair<std::string, std::function<void()>>>& resets) {
    const std::vector<std::string> names = StartupPhases::Names(StartupPhase::SubsystemRegistration);
    return std::all_of(resets.begin(), resets.end(), [&names](const auto& reset) {
        return std::find(names.begin(), names.end(), reset.first) != names.end();
    });
}

// The player's body root for a network object id on any peer of this process.
Platform::Engine::Transform* FindPlayerBody(int objectId) {
    for (Platform::Netcode::NetworkManager* network : Platform::Netcode::NetworkManager::All()) {
        Platform::Netcode::NetworkObject* found = network->FindClientObject(objectId);
        if (found == nullptr) {
            found = network->FindServerObject(objectId);
        }
        if (found != nullptr && found->GetComponent<Gameplay::Player::PlayerController>() != nullptr) {
            return &found->GetGameObject().GetTransform();
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& Game::ServiceOrder() {
    static const std::vector<std::string> order = {
        "preferences",
        "save",
        "localization",
        "level catalog",
        "startup resets",
        "telemetry",
        "backend",
        "profile",
        "online services",
        "voice",
        "physics",
        "network",
        "match session",
        "ui",
        "match presentation",
        "cosmetics",
        "ads consent",
        "screens",
        "app flow",
    };
    return order;
}

Game::Game(Platform::Engine::Runtime& runtime, GameSettings settings)
    : _runtime(runtime), _settings(std::move(settings)) {}

Game::~Game() {
    Stop();
}

bool Game::LeaveUnbound(const std::string& port) const {
    return _settings.unboundPortsForTesting.count(port) != 0;
}

void Game::OnStop(const std::string& service, std::function<void()> stop) {
    _teardown.push_back({service, std::move(stop)});
}

void Game::RegisterStartupHook(int phase, const std::string& name, std::function<void()> hook) {
    const StartupPhase startupPhase = static_cast<StartupPhase>(phase);
    const std::vector<std::string> names = StartupPhases::Names(startupPhase);
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        StartupPhases::Register(startupPhase, name, std::move(hook));
    }
}

bool Game::StartService(const std::string& name, const std::function<bool(std::string& error)>& start) {
    std::string error;
    bool ok = false;
    try {
        ok = start(error);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!ok) {
        _error = "cannot start " + name + ": " + (error.empty() ? std::string("unknown error") : error);
        return false;
    }
    _startedServices.push_back(name);
    Log::Info(std::string(LogTag) + "started " + name);
    return true;
}

bool Game::Start() {
    if (_started) {
        return true;
    }
    _error.clear();
    _startedServices.clear();
    using Step = bool (Game::*)(std::string&);
    const Step steps[] = {&Game::StartPreferences,
                          &Game::StartSave,
                          &Game::StartLocalization,
                          &Game::StartLevelCatalog,
                          &Game::StartStartupResets,
                          &Game::StartTelemetry,
                          &Game::StartBackend,
                          &Game::StartProfile,
                          &Game::StartOnlineServices,
                          &Game::StartVoice,
                          &Game::StartPhysics,
                          &Game::StartNetwork,
                          &Game::StartMatchSession,
                          &Game::StartUi,
                          &Game::StartMatchPresentation,
                          &Game::StartCosmetics,
                          &Game::StartAdsConsent,
                          &Game::StartScreens,
                          &Game::StartAppFlow};
    const std::vector<std::string>& names = ServiceOrder();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!StartService(names[i],
                          [this, step = steps[i]](std::string& error) { return (this->*step)(error); })) {
            Log::Error(std::string(LogTag) + _error);
            _started = true;
            Stop();
            return false;
        }
    }

    _ports = CheckPorts();
    for (const std::string& slot : _ports.unfilledOptional) {
        Log::Info(std::string(LogTag) + "optional slot not filled yet: " + slot);
    }
    _started = true;
    if (!_ports.Ok()) {
        _error = _ports.FailureText();
        Log::Error(std::string(LogTag) + "cannot start: " + _error);
        Stop();
        return false;
    }
    Log::Info(std::string(LogTag) + "started, " + std::to_string(_startedServices.size()) + " services");
    return true;
}

void Game::Stop() {
    if (!_started) {
        return;
    }
    while (!_teardown.empty()) {
        Teardown last = std::move(_teardown.back());
        _teardown.pop_back();
        try {
            last.stop();
        } catch (const std::exception& thrown) {
            Log::Error(std::string(LogTag) + "stopping " + last.service + " failed: " + thrown.what());
        }
        Log::Info(std::string(LogTag) + "stopped " + last.service);
    }
    _startedServices.clear();
    _started = false;
}

PortVerdict Game::CheckPorts() {
    PortChecklist ports;
    DeclarePorts(ports);
    return ports.Check();
}

GamePeer& Game::AddPeer(const std::string& name) {
    _peers.push_back(std::make_unique<GamePeer>(name, _loopback, *_kitchen, *_audioDevices));
    return *_peers.back();
}

std::vector<GamePeer*> Game::Peers() const {
    std::vector<GamePeer*> peers;
    for (const std::unique_ptr<GamePeer>& peer : _peers) {
        peers.push_back(peer.get());
    }
    return peers;
}

// ---- the services, in start order ----

bool Game::StartPreferences(std::string&) {
    // The app's own log is on in development builds and quiet in release builds.
    Core::AppLogger::Shared().Configure(Core::AppLogger::BuildDefaults());
    if (!_settings.persistentDataPath.empty()) {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(_settings.persistentDataPath);
    }
    _preferences = _settings.preferences;
    if (!_preferences) {
        Platform::Engine::ApplicationPaths::EnsurePersistentDataPath();
        const std::filesystem::path path =
            std::filesystem::path(Platform::Engine::ApplicationPaths::PersistentDataPath()) /
            Platform::Engine::FilePreferenceStore::DefaultFileName;
        _preferences = std::make_shared<Platform::Engine::FilePreferenceStore>(path.string());
    }
    Platform::Engine::Preferences::SetStore(_preferences);
    if (_settings.options.devServerPort) {
        // The local development server answers the online services on this port.
        _preferences->SetString(Platform::Eos::EosBackendSetting::KindKey,
                                Platform::Eos::EosBackendSetting::LocalServerValue);
        _preferences->SetInt(Platform::Eos::EosBackendSetting::PortKey, *_settings.options.devServerPort);
    }
    if (!LeaveUnbound("UserSetting")) {
        Save::UserSetting::Install(
            {_preferences.get(), false, [](const std::string& locale) { Core::Loc::SetLocale(locale); }});
    }
    OnStop("preferences", [this] {
        Save::UserSetting::Install({});
        Save::UserSetting::ResetStatics();
        _preferences->Save();
        Platform::Engine::Preferences::SetStore(nullptr);
        _preferences.reset();
    });
    return true;
}

bool Game::StartSave(std::string&) {
    if (!LeaveUnbound("SaveData")) {
        Save::SaveDataEnvironment environment = Save::SaveDataEnvironment::FromPlatform();
        environment.Files = _settings.saveFiles;
        const Save::SaveKeySettings keys = environment.Keys;
        Save::SaveData::Configure(std::move(environment));
        // UserSetting was installed by the preferences; nothing has read a setting yet.
        LegacySaveImport::RunAfterUserSettingInstall(*_preferences, keys);
        Save::SaveData::Load();
    }
    // A draft write killed before its rename left its temporary file; nothing has saved a draft yet.
    const int leftovers = Gameplay::Maps::MapDraftStore::RemoveLeftoverTemporaryFiles();
    if (leftovers > 0) {
        Log::Info(std::string(LogTag) + "removed " + std::to_string(leftovers) +
                  " temporary map draft file(s) left by an interrupted write");
    }
    OnStop("save", [] { Save::SaveData::ResetStatics(); });
    return true;
}

bool Game::StartLocalization(std::string&) {
    _text = std::make_unique<ResourceTextAssets>();
    if (!LeaveUnbound("LocalizationManager")) {
        Core::LocalizationManager::Shared().SetSource(_text.get());
    }
    OnStop("localization", [this] {
        Core::LocalizationManager::Shared().SetSource(nullptr);
        _text.reset();
    });
    return true;
}

bool Game::StartLevelCatalog(std::string& error) {
    Gameplay::Match::KitchenData::LoadResult loaded = Gameplay::Match::KitchenData::LoadPackaged();
    if (!loaded.data) {
        error = loaded.error;
        return false;
    }
    _kitchen = std::move(loaded.data);
    if (!LeaveUnbound("LevelSession catalog loader")) {
        std::shared_ptr<const Gameplay::Kitchen::LevelCatalog> levels = _kitchen->levels;
        Core::LevelSession::SetCatalogLoader(
            [levels]() -> std::optional<Core::LevelCatalog> { return ShellCatalogOf(*levels); });
    }
    OnStop("level catalog", [this] {
        Core::LevelSession::SetCatalogLoader({});
        Core::LevelSession::ResetStatics();
        _kitchen.reset();
    });
    return true;
}

bool Game::StartStartupResets(std::string&) {
    const std::vector<std::string> registered = StartupPhases::Names(StartupPhase::SubsystemRegistration);
    const bool utilsRegistered =
        std::find(registered.begin(), registered.end(), "Utils.ResetPlatformStatics") != registered.end();
    if (!LeaveUnbound("Utils startup resets") && !utilsRegistered) {
        Core::Utils::RegisterStartupResets();
    }
    const int reset = static_cast<int>(StartupPhase::SubsystemRegistration);
    RegisterStartupHook(reset, "GameFeelService.ResetStatics",
                        [] { Gameplay::Feel::GameFeelService::ResetStatics(); });
    RegisterStartupHook(reset, "HudController.ResetStatics",
                        [] { Gameplay::HUD::HudController::ResetStatics(); });
    RegisterStartupHook(reset, "FeelParticlePool.ResetStaticsOnDomainReload",
                        [] { Gameplay::Feel::FeelParticlePool::ResetStaticsOnDomainReload(); });
    RegisterStartupHook(reset, "StoveVfxController.ResetStaticsOnDomainReload",
                        [] { Gameplay::Counters::StoveVfxController::ResetStaticsOnDomainReload(); });
    RegisterStartupHook(reset, "LocalCharacterControl.ResetStatics",
                        [] { Gameplay::Player::LocalCharacterControl::ResetStatics(); });
    // The bubble service unsubscribes before the emote event drops its handlers.
    RegisterStartupHook(reset, "EmoteBubbleService.ResetStatics",
                        [] { Gameplay::Emotes::EmoteBubbleService::ResetStatics(); });
    RegisterStartupHook(reset, "PlayerController.ResetEmoteStatics",
                        [] { Gameplay::Player::PlayerController::ResetEmoteStatics(); });
    // Emote bubbles over their senders in every scene after the first.
    RegisterStartupHook(static_cast<int>(StartupPhase::AfterFirstScene), "EmoteBubbleService.Hook",
                        [] { Gameplay::Emotes::EmoteBubbleService::Hook(); });
    for (const auto& [name, hook] : VoiceAndAdsStartupResets()) {
        RegisterStartupHook(reset, name, hook);
    }
    for (const auto& [name, hook] : ProfileStartupResets()) {
        RegisterStartupHook(reset, name, hook);
    }
    for (const auto& [name, hook] : SocialAndUiStartupResets()) {
        RegisterStartupHook(reset, name, hook);
    }
    // These also drop the hooks and services bound to them, so they run now,
    // before anything binds, and not again at the boot after the binding.
    // The profile's reset installs the backend's account lookup again: the
    // account's own reset comes after it.
    Net::Voice::VoiceChat::ResetStatics();
    Ads::AdsConsentGate::ResetStatics();
    Save::UserData::ResetStatics();
    Backend::CurrentBackendAccount::ResetStatics();
    Save::SessionGuard::ResetStatics();
    Save::ProfileToast::ResetStatics();
    // The boot task that fills the effect pools before the first match needs them.
    RegisterStartupHook(static_cast<int>(StartupPhase::AfterFirstScene), "Warm Up Particles", [] {
        if (Gameplay::Feel::GameFeelService* feel = Gameplay::Feel::GameFeelService::Ensure()) {
            feel->EnsureParticlePoolWarmed(feel->particleWarmPerKind);
        }
    });
    // The hooks stay registered: each resets what an earlier run left, so a
    // later start in this process finds them (once) and needs them again.
    OnStop("startup resets", [] {});
    return true;
}

bool Game::StartTelemetry(std::string&) {
    Platform::Analytics::IAnalyticsSdk* sdk = _settings.analytics;
    if (sdk == nullptr) {
        _ownAnalytics = std::make_unique<Platform::Analytics::LogAnalyticsSdk>();
        sdk = _ownAnalytics.get();
    }
    _dispatcher = _settings.dispatcher;
    if (_dispatcher == nullptr) {
        _clock = std::make_unique<Platform::Async::SteadyClock>();
        _ownDispatcher = std::make_unique<Platform::Async::Dispatcher>(*_clock);
        _dispatcher = _ownDispatcher.get();
    }
    Platform::Async::Dispatcher::SetMain(_dispatcher);
    Platform::Async::Dispatcher* dispatcher = _dispatcher;
    const std::uint64_t pump = _runtime.AddFrameHook(Platform::Engine::FramePhase::FrameStart,
                                                     "main dispatcher", [dispatcher] { dispatcher->Pump(); });
    Telemetry::AnalyticsSink::ResetStatics();
    Telemetry::AnalyticsEvents::ResetStatics();
    Telemetry::AdsFunnelContext::ResetStatics();
    BuildVersion::Apply();
    if (!LeaveUnbound("AnalyticsSink")) {
        Telemetry::AnalyticsSink::Bootstrap(
            *sdk, [dispatcher](std::function<void()> work) { dispatcher->Post(std::move(work)); });
    }
    RegisterStartupHook(static_cast<int>(StartupPhase::AfterFirstScene), "AnalyticsService.OnBoot",
                        [] { Gameplay::Analytics::AnalyticsService::OnBoot(); });
    OnStop("telemetry", [this, pump] {
        Telemetry::AnalyticsSink::ResetStatics();
        Telemetry::AnalyticsEvents::ResetStatics();
        Telemetry::AdsFunnelContext::ResetStatics();
        _runtime.RemoveFrameHook(pump);
        Platform::Async::Dispatcher::SetMain(nullptr);
        _ownDispatcher.reset();
        _clock.reset();
        _dispatcher = nullptr;
        _ownAnalytics.reset();
    });
    return true;
}

bool Game::StartBackend(std::string& error) {
    std::string serverUrl = _preferences->GetString(BackendServerUrlKey, "");
    std::string socketUrl = _preferences->GetString(BackendSocketUrlKey, "");
    if (_settings.options.devServerPort) {
        const std::string hostPort = "127.0.0.1:" + std::to_string(*_settings.options.devServerPort);
        serverUrl = "http://" + hostPort + "/";
        socketUrl = "ws://" + hostPort;
    }
    Backend::LambdaConfig::SetEndpoints(serverUrl, socketUrl);
    Platform::Http::IHttpClient* http = _settings.http;
    if (http == nullptr) {
        _ownHttp = std::make_unique<Platform::Http::CurlHttpClient>();
        http = _ownHttp.get();
    }
    _lambda = std::make_unique<Backend::LambdaAPI>(*http);
    _lambda->SetAnalytics(&Backend::TelemetryLambdaAnalytics::Instance());
    if (!LeaveUnbound("LambdaAPI session guard")) {
        // The guard lives for the process; a rejected session reaches it from any action.
        _lambda->SetSessionGuard(&Save::SessionGuard::Instance());
        _sessionGuardBound = true;
    }
    if (!LeaveUnbound("LambdaAPI") && !_lambda->Start()) {
        error = "another backend client is already running";
        _lambda.reset();
        _ownHttp.reset();
        _sessionGuardBound = false;
        Backend::LambdaConfig::ResetStatics();
        return false;
    }
    Log::Info(std::string(LogTag) + "backend at " + Backend::LambdaConfig::ServerUrl());
    OnStop("backend", [this] {
        _lambda->SetSessionGuard(nullptr);
        _sessionGuardBound = false;
        _lambda.reset();
        _ownHttp.reset();
        Backend::LambdaConfig::ResetStatics();
        Backend::ServerConfigCache::Clear();
    });
    return true;
}

bool Game::StartProfile(std::string&) {
    if (!LeaveUnbound("ProfileToast game toast")) {
        Save::ProfileToast::Install(&GameToast::Show);
        _toastForwarded = true;
    }
    if (!LeaveUnbound("CurrentBackendAccount profile lookup")) {
        // The profile keeps the current user alive; the backend only borrows it.
        Backend::CurrentBackendAccount::Install(
            []() -> Backend::IBackendAccount* { return Save::UserData::CurrentUser().get(); });
        _accountLookupBound = true;
    }
    if (!LeaveUnbound("UserData inventory retry frame hook")) {
        _inventoryRetryHook =
            _runtime.AddFrameHook(Platform::Engine::FramePhase::AfterUpdate, "profile inventory retry", [] {
                if (const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser()) {
                    user->RetryInventoryIfNeeded();
                }
            });
    }
    if (!LeaveUnbound("SessionGuard clean-up (push)")) {
        // The signed-in player's push socket: it connects once someone signs in, steps every
        // frame on unscaled time, and a forced sign-out closes it.
        Backend::LambdaServerConnect::EnsureInstance();
        Backend::LambdaServerConnect::SetToastHook(&GameToast::Show);
        _pushStepHook = _runtime.AddFrameHook(Platform::Engine::FramePhase::AfterUpdate, "push connection step", [] {
            if (Backend::LambdaServerConnect* push = Backend::LambdaServerConnect::Instance()) {
                push->Update();
            }
        });
        Save::SessionGuard::SetCleanup(std::make_shared<PushSessionCleanup>());
    }
    // The guard's logout handler is the app flow's; it clears the social cache itself.
    OnStop("profile", [this] {
        if (_pushStepHook != 0) {
            _runtime.RemoveFrameHook(_pushStepHook);
            _pushStepHook = 0;
        }
        Backend::LambdaServerConnect::DestroyInstance();
        Backend::LambdaServerConnect::SetToastHook({});
        if (_inventoryRetryHook != 0) {
            _runtime.RemoveFrameHook(_inventoryRetryHook);
            _inventoryRetryHook = 0;
        }
        // The signed-in player belongs to this run; its reset points the
        // backend at it again, so the account's own reset follows.
        Save::UserData::ResetStatics();
        Backend::CurrentBackendAccount::ResetStatics();
        Save::SessionGuard::ResetStatics();
        Save::ProfileToast::ResetStatics();
        _accountLookupBound = false;
        _toastForwarded = false;
    });
    return true;
}

bool Game::StartOnlineServices(std::string&) {
    if (!LeaveUnbound("EosPlatformManager platform factory")) {
        Net::Transports::EosPlatformManager::SetPlatformFactory(
            Platform::Eos::PlatformFactory::CreateFromSettings);
    }
    OnStop("online services", [] { Net::Transports::EosPlatformManager::SetPlatformFactory({}); });
    return true;
}

bool Game::StartVoice(std::string&) {
    _audioDevices = _settings.audioDevices;
    if (_audioDevices == nullptr) {
        _ownAudioDevices = std::make_unique<Platform::Device::HeadlessAudioDevices>();
        _audioDevices = _ownAudioDevices.get();
    }
    _microphone = std::make_unique<Platform::Device::HeadlessMicrophonePermission>();
    _recordingPermission = std::make_unique<DeviceRecordingPermission>(*_microphone);
    if (!LeaveUnbound("MicrophonePermission platform")) {
        Net::Voice::MicrophonePermission::SetPlatform(_recordingPermission.get());
    }
    if (!LeaveUnbound("VoiceSpeakerPreference store")) {
        Net::Voice::VoiceSpeakerPreference::SetStore(_preferences.get());
    }
    if (!LeaveUnbound("VoiceChat headphone provider") && !Net::Voice::VoiceChat::HeadphoneConnectedProvider) {
        Platform::Device::IAudioDevices* devices = _audioDevices;
        Net::Voice::VoiceChat::HeadphoneConnectedProvider = [devices] {
            return devices->HeadphonesConnected();
        };
    }
    if (!LeaveUnbound("LobbySessionIntent voice versus end")) {
        // Leaving the room or ending a match turns voice versus mode off and resets the team mute.
        Net::Voice::VoiceTeamMute::BindSessionIntent();
    }
    OnStop("voice", [this] {
        // Every peer's voice services are gone (the network stopped first).
        Net::Session::LobbySessionIntent::EndVoiceVersusMode = nullptr;
        Net::Voice::VoiceChat::ResetStatics();
        Net::Voice::VoiceTeamMute::ResetStatics();
        Net::Voice::MicrophonePermission::SetPlatform(nullptr);
        Net::Voice::VoiceSpeakerPreference::SetStore(nullptr);
        _recordingPermission.reset();
        _microphone.reset();
        _audioDevices = nullptr;
        _ownAudioDevices.reset();
    });
    return true;
}

bool Game::StartPhysics(std::string&) {
    _physics = std::make_unique<Platform::Physics::PhysicsWorld>(_runtime);
    Platform::Physics::LayerTable& table = _physics->Layers();
    Gameplay::Kitchen::PhysicsLayerNames::Register(table);
    Gameplay::Kitchen::PhysicsWorldLayerTable layers(table);
    Gameplay::Kitchen::PhysicsLayers::Setup(layers);
    _physics->Layers().IgnoreLayerCollision(Gameplay::Match::MatchAssembly::PlayerLayer,
                                            Gameplay::Match::MatchAssembly::PlayerLayer);
    OnStop("physics", [this] { _physics.reset(); });
    return true;
}

bool Game::StartNetwork(std::string&) {
    _loopback = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    GamePeer& main = AddPeer("Main");
    if (!LeaveUnbound("ProductLobbySession.Instance")) {
        Net::Session::ProductLobbySession::SetInstance(main.Session());
    }
    if (!LeaveUnbound("SessionOrchestrator.Instance")) {
        Net::Session::SessionOrchestrator::SetInstance(&main.Orchestrator());
    }
    OnStop("network", [this] {
        // The scene's networked objects (a level's kitchen, its players) keep
        // their network manager: they go before the managers do.
        if (Platform::Engine::Scene* scene = _runtime.ActiveScene()) {
            const std::vector<Platform::Engine::GameObject*> roots = scene->RootObjects();
            for (Platform::Engine::GameObject* root : roots) {
                if (root->GetComponent<Platform::Netcode::NetworkManager>() == nullptr &&
                    root->GetComponent<Net::Transports::EosPlatformManager>() == nullptr) {
                    Platform::Engine::Object::DestroyImmediate(root);
                }
            }
        }
        while (!_peers.empty()) {
            _peers.pop_back();
        }
        _loopback.reset();
    });
    return true;
}

bool Game::StartMatchSession(std::string&) {
    _sessionHooks = std::make_unique<SessionMatchHooks>([this] { return Peers(); });
    if (!LeaveUnbound("MatchSessionHooks")) {
        Gameplay::Kitchen::MatchSessionHooks::Install(_sessionHooks.get());
    }
    if (!LeaveUnbound("DeliverCounter join order")) {
        Gameplay::Kitchen::DeliverCounter::SetJoinOrderResolver(
            [this](const Gameplay::Kitchen::KitchenPlayer& player) {
                if (!player.IsServerInitialized()) {
                    return -1;
                }
                for (GamePeer* peer : Peers()) {
                    if (&peer->Network() == player.Manager()) {
                        return peer->JoinOrderOf(player.Owner()).value_or(-1);
                    }
                }
                return -1;
            });
    }
    if (!LeaveUnbound("PlayerController join order")) {
        Gameplay::Player::PlayerController::SetJoinOrderResolver(
            [this](const Platform::Netcode::NetworkConnection& owner) -> std::optional<int> {
                for (GamePeer* peer : Peers()) {
                    if (peer->OwnsConnection(owner)) {
                        return peer->JoinOrderOf(owner);
                    }
                }
                return std::nullopt;
            });
    }
    if (!LeaveUnbound("PlayerController emote validator")) {
        // The server plays only the emotes the catalog knows.
        Gameplay::Player::PlayerController::SetEmoteValidator(&Gameplay::Emotes::EmoteCatalog::IsValid);
    }
    OnStop("match session", [this] {
        if (&Gameplay::Kitchen::MatchSessionHooks::Current() == _sessionHooks.get()) {
            Gameplay::Kitchen::MatchSessionHooks::Install(nullptr);
        }
        Gameplay::Kitchen::DeliverCounter::SetJoinOrderResolver({});
        Gameplay::Player::PlayerController::SetJoinOrderResolver({});
        Gameplay::Player::PlayerController::SetEmoteValidator({});
        _sessionHooks.reset();
    });
    return true;
}

bool Game::StartUi(std::string&) {
    if (!LeaveUnbound("UiRaycasters")) {
        Platform::UI::UiRaycasters::Register();
    }
    if (!LeaveUnbound("TextSettings fonts")) {
        HN::UI::ShippedFonts::RegisterAll(Platform::Engine::ResourceStore::Shared());
    }
    if (!LeaveUnbound("HNUIScreenRegistry InputTextPopup")) {
        HN::UI::HNUIScreenRegistry::Register("InputTextPopup", &HN::UI::InputTextPopup::Build);
    }
    // The hooks outlive this Game (a later start finds them registered), so
    // they reach the booting runtime, not this one.
    const int beforeFirstScene = static_cast<int>(StartupPhase::BeforeFirstScene);
    if (!LeaveUnbound(UiMemoryHookName)) {
        RegisterStartupHook(beforeFirstScene, UiMemoryHookName, [] {
            if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
                HN::UI::HNUIMemory::Initialize(*runtime);
            }
        });
    }
    if (!LeaveUnbound(LocalizationRefreshHookName)) {
        RegisterStartupHook(beforeFirstScene, LocalizationRefreshHookName,
                            [] { Core::LocalizationRefreshHub::Hook(); });
    }
    if (!LeaveUnbound("UIManager system popups")) {
        HN::UI::SystemScreens::RegisterBuilders();
    }
    if (!LeaveUnbound("Utils overlay presenter")) {
        // Toasts and the loading overlay from any area reach the screen through Utils.
        HN::UI::UtilsRuntime::Install();
    }
    if (!LeaveUnbound("SessionGuard popups clear")) {
        Save::SessionGuard::SetClearPopups([] {
            if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
                manager->ClearPopups();
            }
        });
        _clearPopupsBound = true;
    }
    // The shared tween driver joins the runtime on first use.
    Platform::Tween::TweenDriver::Shared();
    OnStop("ui", [this] {
        if (_clearPopupsBound) {
            Save::SessionGuard::SetClearPopups({});
            _clearPopupsBound = false;
        }
        if (HN::UI::UtilsRuntime::HasInstance()) {
            Platform::Engine::Object::DestroyImmediate(&HN::UI::UtilsRuntime::Instance().GetGameObject());
        }
        if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&manager->GetGameObject());
        }
        HN::UI::HNButtonScale::ResetStatics();
        Core::LocalizationRefreshHub::Unhook();
        HN::UI::HNUIScreenRegistry::Clear();
        Platform::UI::UiRaycasters::Unregister();
        Platform::UI::Canvas::TextSettings::Reset();
    });
    return true;
}

bool Game::StartMatchPresentation(std::string&) {
    // The sounds every effect asks for: the live audio service, kept across scene loads.
    Platform::Engine::GameObject* audioObject = nullptr;
    if (!LeaveUnbound("AudioService cue player")) {
        audioObject = Platform::Engine::GameObject::Create(Gameplay::Audio::AudioService::ObjectName);
        audioObject->AddComponent<Gameplay::Audio::AudioService>();
        _runtime.DontDestroyOnLoad(audioObject);
    }
    _feelLink = std::make_unique<Gameplay::Presentation::KitchenFeelLink>();
    _matchLink = std::make_unique<Gameplay::Presentation::MatchPresentationLink>();
    // The in-match HUD takes the order removals and the countdown video after the effects.
    _hudLink = std::make_unique<Gameplay::HUD::HudPresentationLink>();
    _matchLink->SetNext(_hudLink.get());
    Gameplay::HUD::MatchCountdownOverlay::RegisterCountdownClip();
    if (!LeaveUnbound("KitchenFeelLink player body lookup")) {
        _feelLink->SetPlayerBodyLookup(&FindPlayerBody);
        _bodyLookupBound = true;
    }
    if (!LeaveUnbound("KitchenFeelHooks")) {
        Gameplay::Kitchen::KitchenFeelHooks::Install(_feelLink.get());
    }
    if (!LeaveUnbound("MatchPresentationHooks")) {
        Gameplay::Kitchen::MatchPresentationHooks::Install(_matchLink.get());
    }
    if (!LeaveUnbound("HNButtonScale click cue")) {
        HN::UI::HNButtonScale::SetClickCue([] {
            if (Gameplay::Audio::AudioService* audio = Gameplay::Audio::AudioService::Instance()) {
                audio->PlayCue(Gameplay::Audio::AudioCueId::UiClick);
            }
        });
        _clickCueBound = true;
    }
    _playerFeelLink = std::make_unique<Gameplay::Presentation::PlayerFeelLink>();
    if (!LeaveUnbound("PlayerFeelHooks")) {
        Gameplay::Player::PlayerFeelHooks::Install(_playerFeelLink.get());
    }
    using Gameplay::Feel::GameFeelService;
    if (!LeaveUnbound("GameFeelService camera shake")) {
        GameFeelService::SetCameraShakeHandler([](float intensity, float duration, bool continuous) {
            if (Gameplay::Cameras::FollowCamera* live = Gameplay::Cameras::FollowCamera::Instance()) {
                live->ApplyShake(intensity, duration, continuous);
            }
        });
    }
    if (!LeaveUnbound("GameFeelService local player")) {
        GameFeelService::SetLocalPlayerIdQuery([this] {
            for (GamePeer* peer : Peers()) {
                const int id = Gameplay::Match::MatchAssembly::LocalPlayerObjectId(peer->Network());
                if (id >= 0) {
                    return id;
                }
            }
            return -1;
        });
    }
    if (!LeaveUnbound("GameFeelService server process")) {
        GameFeelService::SetServerProcessQuery([this] {
            for (GamePeer* peer : Peers()) {
                if (peer->Network().IsServerStarted()) {
                    return true;
                }
            }
            return false;
        });
    }
    if (!LeaveUnbound("PlayerAnimatorDriver pose driver")) {
        Gameplay::Player::PlayerAnimatorDriver::InstallAsPoseDriver();
    }
    if (!LeaveUnbound("FeelAnimationBridge driver search")) {
        Gameplay::Player::PlayerAnimatorDriver::InstallDriverSearch();
    }
    if (!LeaveUnbound("GameShaders")) {
        Gameplay::Visual::GameShaders::Register();
    }
    ProjectRenderPipeline::Install();
    if (!LeaveUnbound("VisualTemplates outlines")) {
        for (const char* path : {Gameplay::Visual::MeshOutline::NormalTemplatePath,
                                 Gameplay::Visual::MeshOutline::ScaleTemplatePath}) {
            Gameplay::Visual::VisualTemplates::Register(
                path, std::make_shared<Platform::Render::Material>(
                          Platform::Render::Shader::Find("Universal Render Pipeline/Unlit")));
        }
    }
    OnStop("match presentation", [this, audioObject] {
        if (audioObject != nullptr) {
            Platform::Engine::Object::DestroyImmediate(audioObject);
        }
        if (&Gameplay::Kitchen::KitchenFeelHooks::Current() == _feelLink.get()) {
            Gameplay::Kitchen::KitchenFeelHooks::Install(nullptr);
        }
        if (&Gameplay::Kitchen::MatchPresentationHooks::Current() == _matchLink.get()) {
            Gameplay::Kitchen::MatchPresentationHooks::Install(nullptr);
        }
        if (&Gameplay::Player::PlayerFeelHooks::Current() == _playerFeelLink.get()) {
            Gameplay::Player::PlayerFeelHooks::Install(nullptr);
        }
        GameFeelService::SetCameraShakeHandler({});
        GameFeelService::SetLocalPlayerIdQuery({});
        GameFeelService::SetServerProcessQuery({});
        Gameplay::Player::CharacterSkinApplier::SetPoseDriverFactory({});
        Gameplay::Feel::FeelAnimationBridge::SetDriverSearch({});
        Gameplay::Visual::VisualTemplates::Clear();
        // The "ui" stop after this one drops the rest of the kit's hooks.
        HN::UI::HNButtonScale::SetClickCue({});
        _clickCueBound = false;
        _bodyLookupBound = false;
        _feelLink.reset();
        _matchLink.reset();
        _playerFeelLink.reset();
    });
    return true;
}

bool Game::StartCosmetics(std::string&) {
    // The character and accessory catalogs load from the packaged resources on
    // first use; no player has spawned yet.
    if (!LeaveUnbound("CharacterSkinApplier equipment provider")) {
        Gameplay::Player::CosmeticsSetup::Install(Platform::Engine::ResourceStore::Shared());
    }
    OnStop("cosmetics", [] {
        Gameplay::Player::CosmeticsSetup::Uninstall();
        Gameplay::Player::WearablePairFit::Reload();
    });
    return true;
}

bool Game::StartAdsConsent(std::string& error) {
    std::shared_ptr<Platform::Ads::IConsentService> service = _settings.consentService;
    if (!service) {
        service = std::make_shared<Platform::Ads::FakeConsentService>();
    }
    if (!LeaveUnbound("AdsConsentGate consent service")) {
        Ads::AdsConsentGate::InstallConsentService(std::move(service));
    }
    if (!LeaveUnbound("AdsConsentGate.Instance") && Ads::AdsConsentGate::Instance() == nullptr) {
        error = "the ads consent gate needs a running engine";
        Ads::AdsConsentGate::ResetStatics();
        return false;
    }
    OnStop("ads consent", [] {
        if (Ads::AdsConsentGate::HasInstance()) {
            Platform::Engine::Object::DestroyImmediate(&Ads::AdsConsentGate::Instance()->GetGameObject());
        }
        Ads::AdsConsentGate::ResetStatics();
    });
    return true;
}

bool Game::StartScreens(std::string&) {
    const int reset = static_cast<int>(StartupPhase::SubsystemRegistration);
    for (const auto& [name, hook] : ScreenWiring::StartupResets()) {
        RegisterStartupHook(reset, name, hook);
    }
    // The pause button and the leave watcher follow every match from the first scene on.
    RegisterStartupHook(static_cast<int>(StartupPhase::AfterFirstScene), "InGamePauseMenu.Hook",
                        [] { HN::UI::Screens::InGamePauseMenu::Hook(); });
    RegisterStartupHook(static_cast<int>(StartupPhase::AfterFirstScene), "MatchLeaveNotifier.Hook",
                        [] { HN::UI::Screens::MatchLeaveNotifier::Hook(); });
    _screens = std::make_unique<ScreenWiring>();
    if (!LeaveUnbound("screen builders and hooks")) {
        _screens->Install();
    }
    // A screen installed before the start (a test's, the autopilot's) stays.
    if (!LeaveUnbound("account popup and start screen")) {
        if (!AppFlowBinding::HasAccountPopup()) {
            AppFlowBinding::SetAccountPopup([](Core::AccountPopupRequest request) {
                return HN::UI::Screens::UsernamePopup::ShowForLoginAsync(request);
            });
        }
#if HOBNOOK_DEV_TOOLS
        if (!AppFlowBinding::HasDevStartScreen()) {
            AppFlowBinding::SetDevStartScreen([] { HN::UI::Screens::Dev::DevFastLoginScreen::ShowAsStartScreen(); });
        }
#endif
    }

    // Every level scene carries the match HUD bound to the peer this program
    // plays on: the controller that raises the match's end, and the live HUD.
    if (!LeaveUnbound("level scene HUD")) {
        Core::LevelSceneBuilder::AddExtension("hud", [this](const Core::LevelSceneContext&) {
            GamePeer& peer = MainPeer();
            Platform::Engine::GameObject* hudObject = Platform::Engine::GameObject::Create("HUD");
            Gameplay::HUD::HudController* hud = hudObject->AddComponent<Gameplay::HUD::HudController>();
            hud->buildPlaceholderUi = false;
            hud->recipeBook = _kitchen->book.get();
            hud->SetMatchSource(std::make_shared<Gameplay::HUD::KitchenHudMatchSource>(&peer.Network()));
            HN::UI::Screens::GameHudScreen::AddToLevelScene(&peer.Network(), peer.Session(), &peer.Orchestrator(),
                                                            &peer.Characters(), _kitchen->book.get());
        });
    }
    if (!LeaveUnbound("shell scenes")) {
        Core::ShellScenes::RegisterAll(_runtime, _kitchen, [this] {
            std::vector<Core::LevelScenePeer> peers;
            for (GamePeer* peer : Peers()) {
                peers.push_back({&peer->Network(), &peer->Orchestrator()});
            }
            return peers;
        });
    }
    if (!LeaveUnbound("MatchBarrierExitCoordinator exit route")) {
        Core::SceneRouter::SetExitHandler(
            [](const std::string&) { return Core::MatchExitService::RequestExitAsync(); });
    }
    Core::MatchResult::SetRosterSource(&Core::LiveMatchRosterSource::Shared());
    OnStop("screens", [this] {
        Core::MatchResult::SetRosterSource(nullptr);
        Core::SceneRouter::SetExitHandler({});
        Core::ShellScenes::Unregister(_runtime);
        Core::LevelSceneBuilder::RemoveExtension("hud");
        AppFlowBinding::ResetHooks();
        _screens.reset();
    });
    return true;
}

bool Game::StartAppFlow(std::string&) {
    _appFlow = std::make_unique<AppFlowBinding>();
    _sessionProvider = std::make_unique<LambdaSessionProvider>();
    if (!LeaveUnbound("LambdaAPI session provider")) {
        _lambda->SetSessionProvider(_sessionProvider.get());
    }
    if (!LeaveUnbound("AuthSuccessHydrator profile installer")) {
        Core::AuthSuccessHydrator::SetProfileInstaller(&AppFlowBinding::InstallProfile);
    }
    const int reset = static_cast<int>(StartupPhase::SubsystemRegistration);
    RegisterStartupHook(reset, "AppConfig.ResetStatics", [] { Core::AppConfig::ResetStatics(); });
    RegisterStartupHook(reset, "DebugConsoleCommands.ResetStatics",
                        [] { Core::DebugConsoleCommands::ResetStatics(); });
#if HOBNOOK_DEV_TOOLS
    // Bound again when "Boot" builds its root, after the reset above.
    Core::DebugConsoleCommands::SetUserAccess(AppFlowBinding::ConsoleUserAccess());
#endif
    // The earlier edition's import already ran with the save (it must come before the save
    // loads); the display hook applies the rest before the first scene, the saved graphics tier
    // through the camera settings, which then follow every change of the tier.
    Core::AppBootstrap::SetSteps({nullptr, [](const std::string& tier) {
                                      Camera::CameraController::Instance().ApplyGraphicQuality(tier);
                                  }});
    RegisterStartupHook(static_cast<int>(StartupPhase::BeforeFirstScene), "AppBootstrap.ApplyDisplaySettings",
                        [] { Core::AppBootstrap::ApplyDisplaySettings(); });
    const int afterFirstScene = static_cast<int>(StartupPhase::AfterFirstScene);
#if HOBNOOK_DEV_TOOLS
    Core::AutoPilotHarness::SetWorldFactory([] { return std::make_unique<Core::LiveAutoPilotWorld>(); });
    AutoPilotSignUp::InstallWhenAutoPilot(_settings.arguments);
    RegisterStartupHook(afterFirstScene, "AutoPilotHarness.Bootstrap", [] { Core::AutoPilotHarness::Bootstrap(); });
#endif
    RegisterStartupHook(afterFirstScene, "DebugConsoleLoader.SpawnConsole",
                        [] { Core::DebugConsoleLoader::SpawnConsole(); });

    SubscribeMatchHud();
    _notificationSubscription =
        _lambda->NotificationRequested.Subscribe([](const std::string& message, bool isError) {
            if (Core::AppConfig* app = Core::AppConfig::Instance()) {
                app->OnLambdaNotification(message, isError);
            }
        });
    Core::SceneRouter::SetMatchSessionStartedHook([] {
        if (Core::AppConfig* app = Core::AppConfig::Instance()) {
            app->NotifyMatchSessionStarted();
        }
    });
    _logoutHandlerBound = !LeaveUnbound("SessionGuard logout handler (app flow)");

    // "Boot" holds the app root and the scene router; the session host (the
    // main peer's orchestrator and room session) already lives for the run.
    if (!LeaveUnbound("Boot scene (app flow)")) {
        AppFlowBinding* binding = _appFlow.get();
        const bool bindLogout = _logoutHandlerBound;
        _runtime.RegisterScene("Boot", [this, binding, bindLogout](Platform::Engine::Scene&) {
            // A later load of "Boot" keeps the first root (a copy would destroy itself at once).
            if (Core::AppConfig::Instance() == nullptr) {
                // The boot's start-up resets ran after Start and dropped what binds to their statics.
                SubscribeMatchHud();
                if (_screens && !LeaveUnbound("screen builders and hooks")) {
                    _screens->BindHooksOfStartupResets();
                }
#if HOBNOOK_DEV_TOOLS
                Core::DebugConsoleCommands::SetUserAccess(AppFlowBinding::ConsoleUserAccess());
#endif
                Platform::Engine::GameObject* rootObject = Platform::Engine::GameObject::Create("AppConfig");
                Core::AppConfig* app = rootObject->AddComponent<Core::AppConfig>();
                Core::AppShellServices services = binding->Services();
                if (!bindLogout) {
                    services.InstallLogoutHandler = nullptr;
                }
                app->Use(std::move(services), binding->Screens());
            }
            if (Core::SceneRouter::Instance() == nullptr) {
                Platform::Engine::GameObject* routerObject = Platform::Engine::GameObject::Create("SceneRouter");
                Core::SceneRouter* router = routerObject->AddComponent<Core::SceneRouter>();
                if (const Core::LevelCatalog* catalog = Core::LevelSession::Catalog()) {
                    router->SetLevelCatalog(*catalog);
                }
            }
        });
        // Without the shell scenes (a test may leave them unbound) "MainMenu" is an empty scene.
        if (!_runtime.IsSceneRegistered(Core::AppConfig::MainMenuScene)) {
            _runtime.RegisterScene(Core::AppConfig::MainMenuScene, [](Platform::Engine::Scene&) {});
        }
    }
    OnStop("app flow", [this] {
        if (Core::AppConfig* app = Core::AppConfig::Instance()) {
            Platform::Engine::Object::DestroyImmediate(&app->GetGameObject());
        }
        if (Core::SceneRouter* router = Core::SceneRouter::Instance()) {
            Platform::Engine::Object::DestroyImmediate(&router->GetGameObject());
        }
        // The builder reaches this binding; a later load of "Boot" finds an empty scene instead.
        if (_runtime.IsSceneRegistered("Boot")) {
            _runtime.RegisterScene("Boot", nullptr);
        }
        Core::SceneRouter::ResetStatics();
        if (Camera::CameraController* camera = Camera::CameraController::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&camera->GetGameObject());
        }
#if HOBNOOK_DEV_TOOLS
        if (Platform::Engine::GameObject* autopilot =
                Platform::Engine::GameObject::FindIncludingInactive(Core::AutoPilotHarness::ObjectName)) {
            Platform::Engine::Object::DestroyImmediate(autopilot);
        }
        Core::AutoPilotHarness::ResetStatics();
#endif
        Core::AppBootstrap::ResetStatics();
        Core::AppConfig::ResetStatics();
        Core::DebugConsoleCommands::SetUserAccess({});
        Gameplay::HUD::HudController::MatchOver().Unsubscribe(_matchOverSubscription);
        Gameplay::HUD::HudController::SettingsOpenRequested().Unsubscribe(_settingsSubscription);
        _lambda->NotificationRequested.Unsubscribe(_notificationSubscription);
        _matchOverSubscription = _settingsSubscription = _notificationSubscription = 0;
        Save::SessionGuard::SetLogoutHandler({});
        _logoutHandlerBound = false;
        Core::AuthSuccessHydrator::SetProfileInstaller({});
        _lambda->SetSessionProvider(nullptr);
        _sessionProvider.reset();
        _appFlow.reset();
    });
    return true;
}

void Game::SubscribeMatchHud() {
    // The end of a match and the in-match settings button reach the app root.
    Gameplay::HUD::HudController::MatchOver().Unsubscribe(_matchOverSubscription);
    Gameplay::HUD::HudController::SettingsOpenRequested().Unsubscribe(_settingsSubscription);
    _matchOverSubscription = Gameplay::HUD::HudController::MatchOver().Subscribe(
        [](const Gameplay::Kitchen::MatchOverPayload& payload) {
            if (Core::AppConfig* app = Core::AppConfig::Instance()) {
                app->OnMatchOverLocal(payload.BlueScore, payload.Stars,
                                      [payload] { Core::MatchResult::SetFromPayload(payload); });
            }
        });
    _settingsSubscription = Gameplay::HUD::HudController::SettingsOpenRequested().Subscribe([] {
        if (Core::AppConfig* app = Core::AppConfig::Instance()) {
            app->OnHudSettingsOpenRequested();
        }
    });
}

void Game::DeclarePorts(PortChecklist& ports) {
    using namespace Gameplay;
    ports.Require("UserSetting", [] { return Save::UserSetting::IsInstalled(); });
    ports.Require("SaveData", [this] { return !LeaveUnbound("SaveData"); });
    ports.Require("LocalizationManager", [this] { return !LeaveUnbound("LocalizationManager"); });
    ports.Require("LevelSession catalog loader", [] { return Core::LevelSession::Catalog() != nullptr; });
    ports.Require("Utils startup resets", [] {
        const std::vector<std::string> names = StartupPhases::Names(StartupPhase::SubsystemRegistration);
        return std::find(names.begin(), names.end(), "Utils.ResetPlatformStatics") != names.end();
    });
    ports.Require("AnalyticsSink", [] { return Telemetry::AnalyticsSink::HasService(); });
    ports.Require("LambdaAPI", [] { return Backend::LambdaAPI::Instance() != nullptr; });
    ports.Require("LambdaAPI session guard", [this] { return _sessionGuardBound; });
    ports.Require("ProfileToast game toast", [this] { return _toastForwarded; });
    ports.Require("CurrentBackendAccount profile lookup", [this] { return _accountLookupBound; });
    ports.Require("UserData inventory retry frame hook", [this] { return _inventoryRetryHook != 0; });
    ports.Require("profile start-up resets", [] { return AllRegistered(ProfileStartupResets()); });
    ports.Require("EosPlatformManager platform factory",
                  [] { return Net::Transports::EosPlatformManager::HasPlatformFactory(); });
    ports.Require("ProductLobbySession.Instance",
                  [] { return Net::Session::ProductLobbySession::Instance() != nullptr; });
    ports.Require("SessionOrchestrator.Instance",
                  [] { return Net::Session::SessionOrchestrator::Instance() != nullptr; });
    ports.Require("MatchSessionHooks",
                  [this] { return &Kitchen::MatchSessionHooks::Current() == _sessionHooks.get(); });
    ports.Require("DeliverCounter join order",
                  [] { return Kitchen::DeliverCounter::HasJoinOrderResolver(); });
    ports.Require("PlayerController join order",
                  [] { return Player::PlayerController::HasJoinOrderResolver(); });
    ports.Require("UiRaycasters", [] { return Platform::UI::UiRaycasters::Registered(); });
    ports.Require("TextSettings fonts",
                  [] { return Platform::UI::Canvas::TextSettings::DefaultFont() != nullptr; });
    ports.Require("HNUIScreenRegistry InputTextPopup",
                  [] { return HN::UI::HNUIScreenRegistry::Has("InputTextPopup"); });
    ports.Require(UiMemoryHookName,
                  [] { return RegisteredIn(StartupPhase::BeforeFirstScene, UiMemoryHookName); });
    ports.Require(LocalizationRefreshHookName,
                  [] { return RegisteredIn(StartupPhase::BeforeFirstScene, LocalizationRefreshHookName); });
    ports.Require("HNButtonScale click cue", [this] { return _clickCueBound; });
    ports.Require("social data and UI kit start-up resets",
                  [] { return AllRegistered(SocialAndUiStartupResets()); });
    ports.Require("KitchenFeelHooks",
                  [this] { return &Kitchen::KitchenFeelHooks::Current() == _feelLink.get(); });
    ports.Require("MatchPresentationHooks",
                  [this] { return &Kitchen::MatchPresentationHooks::Current() == _matchLink.get(); });
    ports.Require("MatchPresentationLink HUD (in-match HUD)", [this] { return _hudLink != nullptr; });
    ports.Require("PlayerFeelHooks",
                  [this] { return &Player::PlayerFeelHooks::Current() == _playerFeelLink.get(); });
    ports.Require("AudioService cue player", [] { return Feel::IFeelCuePlayer::Current() != nullptr; });
    ports.Require("KitchenFeelLink player body lookup", [this] { return _bodyLookupBound; });
    ports.Require("GameFeelService camera shake",
                  [] { return Feel::GameFeelService::HasCameraShakeHandler(); });
    ports.Require("GameFeelService local player",
                  [] { return Feel::GameFeelService::HasLocalPlayerIdQuery(); });
    ports.Require("GameFeelService server process",
                  [] { return Feel::GameFeelService::HasServerProcessQuery(); });
    ports.Require("FeelAnimationBridge driver search",
                  [] { return Feel::FeelAnimationBridge::HasDriverSearch(); });
    ports.Require("PlayerAnimatorDriver pose driver",
                  [] { return Player::CharacterSkinApplier::HasPoseDriverFactory(); });
    ports.Require("GameShaders", [] { return Visual::GameShaders::IsRegistered(); });
    ports.Require("VisualTemplates outlines", [] {
        return Visual::VisualTemplates::Find(Visual::MeshOutline::NormalTemplatePath) != nullptr;
    });
    ports.Require("voice and ads start-up resets", [] { return AllRegistered(VoiceAndAdsStartupResets()); });
    ports.Require("MicrophonePermission platform",
                  [] { return Net::Voice::MicrophonePermission::HasPlatform(); });
    ports.Require("VoiceSpeakerPreference store",
                  [] { return Net::Voice::VoiceSpeakerPreference::HasStore(); });
    ports.Require("LobbySessionIntent voice versus end",
                  [] { return static_cast<bool>(Net::Session::LobbySessionIntent::EndVoiceVersusMode); });
    ports.Require("VoiceChat headphone provider",
                  [] { return static_cast<bool>(Net::Voice::VoiceChat::HeadphoneConnectedProvider); });
    // Per peer: the room session's voice, the orchestrator's voice, and the device changes it hears.
    ports.Require("ProductLobbySessionHooks voice", [this] {
        return std::all_of(_peers.begin(), _peers.end(), [](const std::unique_ptr<GamePeer>& peer) {
            const Net::Session::ProductLobbySession* session = peer->Session();
            return session == nullptr || session->Hooks().Voice != nullptr;
        });
    });
    ports.Require("SessionOrchestrator voice", [this] {
        return std::all_of(_peers.begin(), _peers.end(), [](const std::unique_ptr<GamePeer>& peer) {
            return peer->Orchestrator().Voice() != nullptr && peer->HearsAudioDeviceChanges();
        });
    });
    ports.Require("PlayerController emote validator",
                  [] { return Player::PlayerController::HasEmoteValidator(); });
    ports.Require("CharacterSkinApplier equipment provider",
                  [] { return Player::CharacterSkinApplier::HasEquipmentProvider(); });
    ports.Require("AdsConsentGate consent service", [] { return Ads::AdsConsentGate::HasConsentService(); });
    ports.Require("AdsConsentGate.Instance", [] { return Ads::AdsConsentGate::HasInstance(); });
    ports.Require("network templates", [this] {
        Platform::Netcode::NetworkManager& network = MainPeer().Network();
        return network.HasTemplate(Match::MatchAssembly::PlayerTemplate) &&
               network.HasTemplate(Match::MatchAssembly::ItemTemplate) &&
               network.HasTemplate("Counters/Base");
    });
    // Filled by capabilities that are not built yet; the game boots without them.
    ports.Optional("PlayerController action recorder (replay)", [] { return false; });
    ports.Require("MatchBarrierExitCoordinator exit route",
                  [this] { return !LeaveUnbound("MatchBarrierExitCoordinator exit route"); });
    ports.Require("screen builders and hooks",
                  [] { return ScreenWiring::BuildersRegistered() && ScreenWiring::HooksInstalled(); });
    ports.Require("screen start-up resets", [] { return AllRegistered(ScreenWiring::StartupResets()); });
    ports.Require("account popup and start screen", [] { return AppFlowBinding::HasAccountPopup(); });
    ports.Require("SessionGuard logout handler (app flow)", [this] { return _logoutHandlerBound; });
    ports.Require("LambdaAPI session provider", [this] {
        return Backend::LambdaAPI::Instance() != nullptr && !LeaveUnbound("LambdaAPI session provider") &&
               _sessionProvider != nullptr;
    });
    ports.Require("AuthSuccessHydrator profile installer",
                  [] { return Core::AuthSuccessHydrator::HasProfileInstaller(); });
    ports.Require("Boot scene (app flow)", [this] {
        return !LeaveUnbound("Boot scene (app flow)") && _runtime.IsSceneRegistered("Boot");
    });
    ports.Require("SessionGuard popups clear", [this] { return _clearPopupsBound; });
    ports.Require("Utils overlay presenter", [] {
        return HN::UI::UtilsRuntime::HasInstance() &&
               Core::Utils::OverlayPresenter() == &HN::UI::UtilsRuntime::Instance();
    });
    ports.Require("UIManager system popups", [] {
        return HN::UI::HNUIScreenRegistry::Has("ConfirmPopup") &&
               HN::UI::HNUIScreenRegistry::Has("NotificationPopup");
    });
    // The guard clears the social cache itself at sign-out; only the push client is left to it.
    ports.Require("SessionGuard clean-up (push)",
                  [this] { return _pushStepHook != 0 && Backend::LambdaServerConnect::Instance() != nullptr; });
    for (const char* scene : {"MainMenu", "Lobby", "Results", "LevelTutorial", "Level_1_1_1"}) {
        ports.Require(std::string("scene \"") + scene + "\"",
                      [this, scene] { return _runtime.IsSceneRegistered(scene); });
    }
    for (const char* scene : {"MapEditor", "KitchenGym"}) {
        ports.Optional(std::string("scene \"") + scene + "\" (user maps)", [] { return false; });
    }
}

}  // namespace Hobnook::App
