#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Component.h"
#include "shell/AppShellServices.h"
#include "shell/BackendReply.h"
#include "shell/IBootScreens.h"
#include "shell/TutorialShellCoordinator.h"

namespace Hobnook::Core {

// The app root of the "Boot" scene, one per run, kept across scene loads:
// it runs the boot task chain (sign-in, online services, prices, server
// configuration, particles) behind the start-up loading screen, routes to
// the tutorial or the main menu, signs the player in again after a forced
// logout and handles the end of every match. It reaches the game's services
// through the slots the composition root binds (AppShellServices) and its
// screens through IBootScreens. Main thread only; a generation counter, not
// a lock, keeps an older chain run from acting after a restart.
class AppConfig : public Platform::Engine::Component {
public:
    struct ConfigTask {
        std::string Name;
        std::function<Platform::Async::Task<bool>()> Run;
        bool Critical = true;
        // Extra attempts after the first.
        int Retries = 0;
    };

    static constexpr float RetryDelaySeconds = 2.0f;
    static constexpr float NotificationToastSeconds = 3.0f;
    static constexpr float LoginErrorToastSeconds = 3.0f;
    static constexpr float VoiceNoticeSeconds = 3.5f;
    static constexpr int PasswordMinLength = 6;
    static constexpr int PasswordMaxLength = 64;
    static constexpr const char* LogTag = "[AppConfig] ";
    static constexpr const char* TutorialScene = "LevelTutorial";
    static constexpr const char* ResultsScene = "Results";
    static constexpr const char* MainMenuScene = "MainMenu";
    static constexpr const char* BootFailedTitle = "Connection Error";
    static constexpr const char* BootFailedMessage = "Network error. Please check your connection and try again.";
    static constexpr const char* ForceUpdateTitle = "Update Required";
    static constexpr const char* ForceUpdateMessage = "A new %s update is required to continue. Please update the app.";

    static AppConfig* Instance();
    // At subsystem registration: tutorial mode off.
    static void ResetStatics() { TutorialShellCoordinator::SetTutorialMode(false); }

    // Before the root starts (the composition root, or a test).
    void Use(AppShellServices services, std::shared_ptr<IBootScreens> screens);
    AppShellServices& Services() { return _services; }

    // The tutorial shell, created on first use with this root as its timer host.
    TutorialShellCoordinator& Tutorial();
    static bool IsTutorialMode() { return TutorialShellCoordinator::IsTutorialMode(); }
    static void SetTutorialMode(bool on) { TutorialShellCoordinator::SetTutorialMode(on); }
    void CompleteTutorial(const std::string& completedVia);
    void ResetTutorialClient();
    // An empty operation: voice ships on every build.
    void ApplyVoiceShipPolicy() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool IsDuplicate() const { return _duplicate; }

    // ---- boot chain ----
    std::vector<ConfigTask> BuildTasks();
    void RestartChain();
    // The developer start screen's actions: the same as RestartChain.
    void ContinueBootChain() { RestartChain(); }
    int Generation() const { return _generation; }
    // Whether the chain routed (or parked on the forced update) in its current run.
    bool ChainFinished() const { return _chainFinished; }
    Platform::Async::Task<bool> RunTaskWithRetryAsync(ConfigTask task, int gen);
    Platform::Async::Task<bool> ShowBootFailedAsync(std::string taskName);

    // ---- tasks ----
    Platform::Async::Task<bool> TryLoginAsync();
    Platform::Async::Task<bool> InitEosAsync();
    Platform::Async::Task<bool> GetServerConfig1Async();
    Platform::Async::Task<bool> GetServerConfig2Async();
    Platform::Async::Task<bool> GetLevelScoreOverrideAsync();
    Platform::Async::Task<bool> WarmUpParticlesAsync();

    // ---- login ----
    // The signed-in account's uid; empty when nobody is signed in.
    std::string SignedInUid() const;
    bool ApplyLoginSuccess(const BackendReply& reply);
    static bool IsAuthFailure(const std::string& error);
    Platform::Async::Task<void> ApplyWalletAsync();
    Platform::Async::Task<void> ApplyInventoryAsync();
    Platform::Async::Task<void> ApplyUserLevelsAsync();
    Platform::Async::Task<void> ApplyAchievementsAsync();
    Platform::Async::Task<bool> ShowLoginPopupAsync(bool openSignInTab);
    void PresentLoginErrorToast(const std::string& error);

    // ---- end of the chain ----
    void OnDoneInitApp();
    void RouteAfterInit();
    void GoToMainMenu();

    // ---- session and notifications ----
    void HandleForcedLogout();
    void OnLambdaNotification(const std::string& message, bool isError);

    // ---- match end and in-match hooks ----
    // recordResult fills the match result record from the payload.
    void OnMatchOverLocal(int blueScore, int stars, const std::function<void()>& recordResult);
    void NotifyMatchSessionStarted();
    void OnHudSettingsOpenRequested();

    // ---- voice hooks ----
    static void WireVoiceShellProviders();
    static void ClearVoiceShellProviders();
    static void NotifyVoiceUser(const std::string& text);
    static bool HeadphoneConnected();
    // Answers once: the popup's choice, false when it goes without one.
    static Platform::Async::Task<bool> ConfirmHeadphoneForVoiceAsync();

private:
    Platform::Async::Task<void> RunChainAsync(int gen);
    Platform::Async::Task<void> RunChainTasksAsync(int gen);
    Platform::Async::Task<void> HandleAppVersionCheckAsync(BackendReply reply);
    Platform::Async::Task<void> ShowForceUpdateAsync(std::string platformName, std::string updateLink);
    Platform::Async::Task<bool> LoginWithSavedAccountAsync();
    void ReleaseForceUpdateHold();
    void FillTutorialSlots();
    bool IsCurrent(int gen) const { return gen == _generation; }
    bool SignedIn() const;

    AppShellServices _services;
    std::shared_ptr<IBootScreens> _screens;
    int _generation = 0;
    bool _forceUpdateShown = false;
    bool _bootFailedShown = false;
    bool _chainFinished = false;
    bool _duplicate = false;
    bool _started = false;
    // Coroutines of this root copy it and stop once it reads false (the root is gone).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Holds the chain on the forced-update popup; completed only to let a
    // superseded or destroyed run unwind.
    std::unique_ptr<Platform::Async::TaskCompletionSource<void>> _forceUpdateHold;
    std::unique_ptr<ITutorialShellTimers> _tutorialTimers;
    std::unique_ptr<TutorialShellCoordinator> _tutorial;
};

}  // namespace Hobnook::Core
