#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "shell/AuthSuccessHydrator.h"
#include "shell/BackendReply.h"
#include "shell/BootPriceRules.h"
#include "shell/ForcedUpdateRules.h"
#include "shell/TutorialShellCoordinator.h"

namespace Hobnook::Core {

// The account popup's request: which tab it opens on, and the boot
// chain run that asked (a sign-in after a restart no longer counts).
struct AccountPopupRequest {
    bool openSignInTab = false;
    bool signUpOnly = false;
};

// What the app root reaches of the game's services. The composition root
// binds each slot to the live service; tests bind fakes. A slot left empty
// means its service is not there: each use says what then happens.
struct AppShellServices {
    template <typename T>
    using Async = Platform::Async::Task<T>;

    // ---- backend client (empty HasBackend: no client) ----
    std::function<bool()> HasBackend;
    std::function<Async<BackendReply>(std::string uid, std::string token)> TryLogin;
    std::function<Async<BackendReply>()> GetOtherItemPrices;
    std::function<Async<BackendReply>()> GetServerConfig;
    std::function<Async<BackendReply>()> GetLevelScoreOverride;

    // ---- signed-in profile and session ----
    std::function<bool()> HasCurrentUser;
    std::function<std::string()> CurrentUid;
    std::function<void()> ClearCurrentUser;
    // Deletes the skin preference (an account wiped from the device).
    std::function<void()> ClearSkinBridge;
    std::function<Async<void>()> RefreshWallet;
    // A throw fails the login attempt; false is passed over (the frame retry fetches again).
    std::function<Async<bool>()> FetchInventory;
    std::function<Async<bool>()> FetchUserLevels;
    std::function<Async<bool>()> FetchAchievements;
    std::function<Async<void>()> FlushPendingProgression;
    std::function<void()> ResetSessionGuard;
    std::function<bool()> CompletePendingLogout;
    std::function<void()> EnsurePushConnected;
    std::function<void()> DisconnectPush;

    // ---- screens other areas own (empty: not built yet) ----
    // The account popup: true when the player signed in or up.
    std::function<Async<bool>(AccountPopupRequest request)> ShowAccountPopup;
    // The developer start screen of desktop builds; it calls ContinueBootChain.
    std::function<void()> ShowDevStartScreen;
    // The in-match settings popup (settings owner).
    std::function<bool()> ShowInMatchSettings;

    // ---- online services and session ----
    std::function<Async<bool>()> InitEos;
    std::function<bool()> StartLocalHost;

    // ---- server configuration and prices ----
    std::function<void(const nlohmann::ordered_json& data)> StoreServerConfig;
    // Applies the ads flags; returns the flags as one log text.
    std::function<std::string(const nlohmann::ordered_json* data)> ApplyAdsFlags;
    // Applies the map-creation unlock; returns its log line (the story level it now needs).
    std::function<std::string(const nlohmann::ordered_json* data)> ApplyCreateMapPolicy;
    // Skin and accessory prices; false when the character catalog is missing.
    std::function<bool(const std::optional<BootPriceRules::PriceEntries>& accessories,
                       const std::optional<BootPriceRules::PriceEntries>& skins)>
        ApplyCharacterPrices;
    // The shop catalog (shop owner); may throw, which is logged and passed over.
    std::function<void(const nlohmann::ordered_json& payload)> PopulateShopCatalog;
    std::function<void()> WarmUpParticles;

    // ---- routing ----
    // Whether the tutorial is loaded at the end of the boot; empty: a player
    // is signed in, the scene loads, and the tutorial is not passed or a replay is forced.
    std::function<bool(bool playerPresent, bool sceneLoadable, bool tutorialPassed, bool forcedReplay)>
        ShouldLoadTutorial;
    std::function<bool()> HasRouter;
    std::function<bool(const std::string& scene)> CanLoadScene;
    std::function<void()> LoadTutorial;
    std::function<void()> LoadMainMenu;
    std::function<void()> LoadResults;
    // The main menu screen straight on the UI manager (no router or scene).
    std::function<void()> ShowMainMenuScreen;

    // ---- tutorial shell ----
    // What the root's own tutorial shell reaches (task events, popup, backend).
    TutorialShellServices Tutorial;
    // Left empty, each slot below goes to the root's own tutorial shell.
    std::function<bool()> IsTutorialMode;
    std::function<void(bool on)> SetTutorialMode;
    std::function<void()> ResetTutorialShell;
    std::function<bool()> ConsumeMatchOverSuppression;
    std::function<void()> NotifyTutorialMatchSessionStarted;
    std::function<void()> MarkTutorialAbandoned;
    std::function<void()> AbandonTutorialWithoutPass;

    // ---- match end ----
    std::function<bool()> IsReplayPlayback;
    std::function<bool()> HasReturnEditorSession;
    std::function<void()> ReturnToEditor;
    std::function<bool()> IsEditorSession;
    std::function<void(int blueScore, int stars)> ReportDailyMissionMatch;
    std::function<void()> NotifyDailyMissionMatchSessionStarted;

    // ---- platform ----
    // Installs the root's forced-logout handler on the session guard.
    std::function<void(std::function<void()> handler)> InstallLogoutHandler;
    std::function<void()> Quit;
    std::function<void(const std::string& url)> OpenUrl;
    // The stores' pages, when the server names no (or no safe) link.
    std::string AndroidStoreLink = "https://play.google.com/store/apps/details?id=com.hobnook.game";
    std::string IosStoreLink = "https://apps.apple.com/app/hobnook/id0000000000";
};

}  // namespace Hobnook::Core
