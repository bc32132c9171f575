/*
 * Ties the app shell to the backend client, the match HUD, replay playback and the session guard
 * through static hooks, and registers the scene builder that creates the app root and the scene
 * router. Start binds what it can at once. The builder runs later, when "Boot" loads, and first
 * repeats the bindings that the start-up resets dropped in between. Stop destroys the scene
 * objects first, then clears the hooks, and last frees the binding and the session provider that
 * raw pointers refer to. The backend client must already be in the context when Start runs and
 * must still be there for Stop.
 */
#include "app/services/AppFlowService.h"

#include <memory>
#include <string>
#include <utility>

#include "app/JoinedMatchContext.h"
#include "app/PortChecklist.h"
#include "app/services/AppFlowBinding.h"
#include "app/services/GameContext.h"
#include "app/services/ScreenWiring.h"
#include "app/services/StartupHooks.h"
#include "backend/LambdaAPI.h"
#include "gameplay/levels/LevelCatalog.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/replay/ReplayPlaybackRunner.h"
#include "gameplay/replay/ReplaySession.h"
#include "net/session/ProductLobbySession.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "profile/SessionGuard.h"
#include "shell/AppBootstrap.h"
#include "shell/AppConfig.h"
#include "shell/AuthSuccessHydrator.h"
#include "shell/CameraController.h"
#include "shell/DebugConsoleCommands.h"
#include "shell/DebugConsoleLoader.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"
#include "shell/match/MatchResult.h"

#if HOBNOOK_DEV_TOOLS
#include "app/AutoPilotSignUp.h"
#include "scenes/LiveAutoPilotWorld.h"
#include "shell/AutoPilotHarness.h"
#endif

namespace Hobnook::App {
namespace {

using Platform::Engine::StartupPhase;

constexpr const char* BootScene = "Boot";

}  // namespace

// Defaulted here and not in the header, which only forward-declares the two types held by
// unique_ptr; destroying them needs their full definitions.
AppFlowService::AppFlowService() = default;
AppFlowService::~AppFlowService() = default;

// Each optional binding is skipped when a test lists its port name, and DeclarePorts uses the same
// strings. There is no failing path here, so the result is the empty string.
std::string AppFlowService::Start(GameContext& context) {
    _appFlow = std::make_unique<AppFlowBinding>();
    // The provider is made even if its port is left unbound. This service owns it and the client
    // gets only a raw pointer, so Stop must take the pointer back before freeing the provider.
    _sessionProvider = std::make_unique<LambdaSessionProvider>();
    if (!context.LeaveUnbound("LambdaAPI session provider")) {
        context.lambda->SetSessionProvider(_sessionProvider.get());
    }
    if (!context.LeaveUnbound("AuthSuccessHydrator profile installer")) {
        Core::AuthSuccessHydrator::SetProfileInstaller(&AppFlowBinding::InstallProfile);
    }
    RegisterBootHooks(context.settings.arguments);
    SubscribeMatchHud();
    // The app root is looked up on each notification, not captured, because it does not exist
    // until "Boot" loads and Stop destroys it before unsubscribing. A notification that finds no
    // root is dropped.
    _notificationSubscription =
        context.lambda->NotificationRequested.Subscribe([](const std::string& message, bool isError) {
            if (Core::AppConfig* app = Core::AppConfig::Instance()) {
                app->OnLambdaNotification(message, isError);
            }
        });
    Core::SceneRouter::SetMatchSessionStartedHook([] {
        // Before the session notices: the match report of this match reads the context.
        JoinedMatchContext::ApplyAtMatchLoad(Net::Session::ProductLobbySession::Instance());
        if (Core::AppConfig* app = Core::AppConfig::Instance()) {
            app->NotifyMatchSessionStarted();
        }
    });
    // MountReplayPlayback is static, so the hook holds no pointer to this service. The flag
    // records the binding for DeclarePorts.
    if (!context.LeaveUnbound("SceneRouter replay mount (app flow)")) {
        Core::SceneRouter::SetReplayMountHook(&AppFlowService::MountReplayPlayback);
        _replayMountBound = true;
    }
    // Only the decision is recorded here. The handler's installer travels in the services that the
    // "Boot" builder hands to the app root, and the builder removes it when this flag is false.
    _logoutHandlerBound = !context.LeaveUnbound("SessionGuard logout handler (app flow)");

    // "Boot" holds the app root and the scene router; the session host (the
    // main peer's orchestrator and room session) already lives for the run.
    if (!context.LeaveUnbound("Boot scene (app flow)")) {
        RegisterBootScene(context);
    }
    return {};
}

// Registers work for three start-up phases: static resets at subsystem registration, display
// settings before the first scene, and the console (with the autopilot in development builds)
// after it. The arguments are read only in development builds, hence the maybe_unused.
void AppFlowService::RegisterBootHooks([[maybe_unused]] const std::vector<std::string>& arguments) {
    const StartupPhase reset = StartupPhase::SubsystemRegistration;
    StartupHooks::RegisterOnce(reset, "AppConfig.ResetStatics", [] { Core::AppConfig::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "DebugConsoleCommands.ResetStatics",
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
    StartupHooks::RegisterOnce(StartupPhase::BeforeFirstScene, "AppBootstrap.ApplyDisplaySettings",
                               [] { Core::AppBootstrap::ApplyDisplaySettings(); });
#if HOBNOOK_DEV_TOOLS
    Core::AutoPilotHarness::SetWorldFactory([] { return std::make_unique<Core::LiveAutoPilotWorld>(); });
    AutoPilotSignUp::InstallWhenAutoPilot(arguments);
    StartupHooks::RegisterOnce(StartupPhase::AfterFirstScene, "AutoPilotHarness.Bootstrap",
                               [] { Core::AutoPilotHarness::Bootstrap(); });
#endif
    StartupHooks::RegisterOnce(StartupPhase::AfterFirstScene, "DebugConsoleLoader.SpawnConsole",
                               [] { Core::DebugConsoleLoader::SpawnConsole(); });
}

// Registers a builder and creates no object yet. The builder holds this service, the context and
// the binding by raw pointer or reference, so Stop has to replace it before the binding is freed.
void AppFlowService::RegisterBootScene(GameContext& context) {
    AppFlowBinding* binding = _appFlow.get();
    // Copied now, so Start must settle the flag before calling this method; a later change of the
    // member does not reach the builder.
    const bool bindLogout = _logoutHandlerBound;
    context.runtime.RegisterScene(BootScene, [this, &context, binding, bindLogout](Platform::Engine::Scene&) {
        // A later load of "Boot" keeps the first root (a copy would destroy itself at once).
        if (Core::AppConfig::Instance() == nullptr) {
            // The boot's start-up resets ran after Start and dropped what binds to their statics.
            SubscribeMatchHud();
            // The screens are looked up when the scene loads, not when the builder is registered,
            // so wiring put into the context after this service started is still found.
            if (context.screens && !context.LeaveUnbound("screen builders and hooks")) {
                context.screens->BindHooksOfStartupResets();
            }
#if HOBNOOK_DEV_TOOLS
            Core::DebugConsoleCommands::SetUserAccess(AppFlowBinding::ConsoleUserAccess());
#endif
            Platform::Engine::GameObject* rootObject = Platform::Engine::GameObject::Create("AppConfig");
            Core::AppConfig* app = rootObject->AddComponent<Core::AppConfig>();
            Core::AppShellServices services = binding->Services();
            // Only this local object loses the installer; without it the app root has no logout
            // handler to install, which is what leaving that port unbound means.
            if (!bindLogout) {
                services.InstallLogoutHandler = nullptr;
            }
            app->Use(std::move(services), binding->Screens());
        }
        // Checked apart from the app root, so a load that finds one of the two objects still
        // creates the other.
        if (Core::SceneRouter::Instance() == nullptr) {
            Platform::Engine::GameObject* routerObject = Platform::Engine::GameObject::Create("SceneRouter");
            Core::SceneRouter* router = routerObject->AddComponent<Core::SceneRouter>();
            // The catalog may be absent at this point; the router is then created without one
            // being set.
            if (const Core::LevelCatalog* catalog = Core::LevelSession::Catalog()) {
                router->SetLevelCatalog(*catalog);
            }
        }
    });
    // Without the shell scenes (a test may leave them unbound) "MainMenu" is an empty scene.
    if (!context.runtime.IsSceneRegistered(Core::AppConfig::MainMenuScene)) {
        context.runtime.RegisterScene(Core::AppConfig::MainMenuScene, [](Platform::Engine::Scene&) {});
    }
}

// Runs as the router's replay hook and returns at once for an ordinary match. The exit action is
// set before the mount so that the runner already has a way out when it starts.
void AppFlowService::MountReplayPlayback() {
    if (!Gameplay::Replay::ReplaySession::IsPlayback()) {
        return;
    }
    // The end of a playback leaves through the match exit in its replay form.
    Gameplay::Replay::ReplayPlaybackRunner::SetRequestExitToMainMenu([] {
        // The runner's callback is a plain function, while the exit is an asynchronous task, so
        // the task is started detached under a label and not awaited.
        Platform::Async::DetachedTask::Start("[ReplayPlaybackRunner] exit to main menu",
                                             Core::MatchExitService::RequestReplayExitAsync());
    });
    Gameplay::Replay::ReplayPlaybackRunner::TryMountPendingPlayback();
}

// Can be called repeatedly: it gives up the stored ids before subscribing, so the second call from
// the "Boot" builder replaces the handlers and does not double them. An id of 0 stands for no
// subscription, as on the first call.
void AppFlowService::SubscribeMatchHud() {
    // The end of a match and the in-match settings button reach the app root.
    Gameplay::HUD::HudController::MatchOver().Unsubscribe(_matchOverSubscription);
    Gameplay::HUD::HudController::SettingsOpenRequested().Unsubscribe(_settingsSubscription);
    _matchOverSubscription = Gameplay::HUD::HudController::MatchOver().Subscribe(
        [](const Gameplay::Kitchen::MatchOverPayload& payload) {
            if (Core::AppConfig* app = Core::AppConfig::Instance()) {
                // The inner lambda captures the payload by value. The handler only has a reference
                // to it, so the copy keeps the result valid even if the app root runs the lambda
                // after this handler has returned.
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

// The checks are lambdas that read the state when they are called, not when they are declared.
// Some hold this service or the context by reference, so both must outlive the checklist's use of
// them.
void AppFlowService::DeclarePorts(PortChecklist& ports, const GameContext& context) const {
    ports.Require("SessionGuard logout handler (app flow)", [this] { return _logoutHandlerBound; });
    // The provider's existence alone proves nothing, since Start creates it even when the port is
    // left unbound; the check therefore asks for the port name again.
    ports.Require("LambdaAPI session provider", [this, &context] {
        return Backend::LambdaAPI::Instance() != nullptr &&
               !context.LeaveUnbound("LambdaAPI session provider") && _sessionProvider != nullptr;
    });
    ports.Require("SceneRouter replay mount (app flow)", [this] { return _replayMountBound; });
    ports.Require("AuthSuccessHydrator profile installer",
                  [] { return Core::AuthSuccessHydrator::HasProfileInstaller(); });
    ports.Require("Boot scene (app flow)", [&context] {
        return !context.LeaveUnbound("Boot scene (app flow)") && context.runtime.IsSceneRegistered(BootScene);
    });
}

// The order matters: the app root was given services from the binding, so it is destroyed at once,
// while the binding still exists. A root or router that was never built is skipped.
void AppFlowService::Stop(GameContext& context) {
    if (Core::AppConfig* app = Core::AppConfig::Instance()) {
        Platform::Engine::Object::DestroyImmediate(&app->GetGameObject());
    }
    if (Core::SceneRouter* router = Core::SceneRouter::Instance()) {
        Platform::Engine::Object::DestroyImmediate(&router->GetGameObject());
    }
    // The builder reaches this binding; a later load of "Boot" finds an empty scene instead.
    if (context.runtime.IsSceneRegistered(BootScene)) {
        context.runtime.RegisterScene(BootScene, nullptr);
    }
    // The router's hooks are reset together with the flag, so the replay port no longer reports
    // itself as bound.
    Core::SceneRouter::ResetStatics();
    _replayMountBound = false;
    // Existing() can answer with null, so a run that made no camera controller has nothing to
    // destroy here.
    if (Camera::CameraController* camera = Camera::CameraController::Existing()) {
        Platform::Engine::Object::DestroyImmediate(&camera->GetGameObject());
    }
#if HOBNOOK_DEV_TOOLS
    // The search includes inactive objects, so an autopilot object that was switched off is
    // removed as well.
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
    context.lambda->NotificationRequested.Unsubscribe(_notificationSubscription);
    // Back to 0, so that a later Start does not pass ids that were already given up to
    // Unsubscribe.
    _matchOverSubscription = _settingsSubscription = _notificationSubscription = 0;
    Save::SessionGuard::SetLogoutHandler({});
    _logoutHandlerBound = false;
    Core::AuthSuccessHydrator::SetProfileInstaller({});
    // The client's raw pointer is cleared before the provider behind it is freed.
    context.lambda->SetSessionProvider(nullptr);
    _sessionProvider.reset();
    // Freed last: the app root is gone and the "Boot" builder that held the raw pointer has been
    // replaced.
    _appFlow.reset();
}

}  // namespace Hobnook::App
