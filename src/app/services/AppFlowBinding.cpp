/*
 * Turns the game's live services into the table of callable slots that the app root works with.
 * Most slots look up what they need at the moment of the call, so a missing backend client,
 * profile or router gives an error reply, false or no action. Small coroutines wrap the backend
 * and profile calls into the reply types the slots return. The two screen hooks live in static
 * storage and are copied when Services() runs, so they have to be set before it.
 */
#include "app/services/AppFlowBinding.h"

#include <nlohmann/json.hpp>

#include <map>

#include "ads/rules/ServerAdsFlags.h"
#include "backend/DailyMissionMatchReporter.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaServerConnect.h"
#include "backend/LevelProgressionService.h"
#include "backend/ServerConfigCache.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/tutorial/TutorialBootRouting.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/device/IUrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "shell/AppConfig.h"
#include "shell/SceneRouter.h"
#include "shell/ToolkitBootScreens.h"
#include "ui/screens/settings/SettingPopupOpeners.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::App {

namespace {

using Core::BackendReply;
using Platform::Async::Task;
using Json = nlohmann::ordered_json;

// The payload is copied into shared storage, so the reply can outlive the response it came from.
// Without a payload the data pointer stays null, and the error text is taken over in either case.
BackendReply ReplyOf(const Backend::ServerResponse& response) {
    BackendReply reply;
    reply.error = response.ErrorMessage();
    if (const Json* data = response.GetData()) {
        reply.data = std::make_shared<const Json>(*data);
    }
    return reply;
}

// The task is a by-value parameter, so this coroutine's frame owns it for as long as it is
// awaited.
Task<BackendReply> AsReply(Task<Backend::ServerResponse> call) {
    const Backend::ServerResponse response = co_await call;
    co_return ReplyOf(response);
}

// Has the same task type as AsReply, so a slot can choose between the two in one expression and
// its caller sees a missing client as an ordinary error reply.
Task<BackendReply> NoBackend() {
    co_return BackendReply{"no backend client", nullptr};
}

// Asked again on every use and not stored, so the slots follow a client that is created or removed
// after they were built.
Backend::LambdaAPI* Api() {
    return Backend::LambdaAPI::Instance();
}

// The signed-in profile stays alive while its fetch runs.
Task<bool> FetchInventoryOf(std::shared_ptr<Save::UserData> user) {
    const bool ok = co_await user->FetchInventory();
    co_return ok;
}
Task<bool> FetchUserLevelsOf(std::shared_ptr<Save::UserData> user) {
    const bool ok = co_await user->FetchUserLevels();
    co_return ok;
}
Task<bool> FetchAchievementsOf(std::shared_ptr<Save::UserData> user) {
    const bool ok = co_await user->FetchAchievements();
    co_return ok;
}
// A finished "false" for the profile fetches without a user. InitEos uses it as well when there is
// no orchestrator.
Task<bool> NotSignedIn() {
    co_return false;
}
Task<void> RefreshWalletNow() {
    co_await Backend::WalletReconciler::RefreshCurrentUserBestEffortAsync("AppConfig", Api());
}
// Dereferences the pointer without a check, so the caller has to rule out null first, as the
// InitEos slot does.
Task<bool> InitEosNow(Net::Session::SessionOrchestrator* orchestrator) {
    const bool ok = co_await orchestrator->InitEosAsync();
    co_return ok;
}
// Keeps the success flag and the error text; a payload in the response is dropped.
Task<Core::TutorialServerReply> AsTutorialReply(Task<Backend::ServerResponse> call) {
    const Backend::ServerResponse response = co_await call;
    co_return Core::TutorialServerReply{response.IsSuccess(), response.ErrorMessage()};
}
Task<Core::TutorialServerReply> NoTutorialBackend() {
    co_return Core::TutorialServerReply{false, "no backend client"};
}

// Absent entries and an empty list both give an empty map, so a caller that has to tell them apart
// must test the optional itself. If a key is repeated, the later value wins.
std::map<std::string, std::string> MapOf(const std::optional<Core::BootPriceRules::PriceEntries>& entries) {
    std::map<std::string, std::string> map;
    if (entries) {
        for (const auto& [key, value] : *entries) {
            map[key] = value;
        }
    }
    return map;
}

bool ApplyCharacterPrices(const std::optional<Core::BootPriceRules::PriceEntries>& accessories,
                          const std::optional<Core::BootPriceRules::PriceEntries>& skins) {
    Config::CharacterCatalog* catalog = Config::CharacterCatalog::Instance();
    // Without a catalog nothing is applied, not even the accessory prices, and false tells the
    // caller so.
    if (catalog == nullptr) {
        return false;
    }
    // The lookup finds the catalog again on each call and does not capture the pointer above, so
    // once the catalog is gone it answers "no price" and touches no dead object.
    Save::UserData::SetSkinPriceLookup([](const std::string& skinId) -> std::optional<std::string> {
        if (const Config::CharacterCatalog* live = Config::CharacterCatalog::Instance()) {
            return live->GetPriceById(skinId);
        }
        return std::nullopt;
    });
    // The two lists are treated differently: missing accessory prices are applied as an empty map,
    // while missing skin prices leave the skin catalog untouched.
    Config::GeneratedAccessoryCatalog::ApplyPrices(MapOf(accessories));
    if (skins) {
        catalog->ApplyServerPrices(MapOf(skins));
    }
    return true;
}

// Static storage, so a popup can be installed before a binding exists and stays after one is
// destroyed, until it is replaced or ResetHooks() clears it.
AppFlowBinding::AccountPopup& AccountPopupSlot() {
    static AppFlowBinding::AccountPopup popup;
    return popup;
}

std::function<void()>& DevStartScreenSlot() {
    static std::function<void()> show;
    return show;
}

}  // namespace

bool AppFlowBinding::HasAccountPopup() {
    return static_cast<bool>(AccountPopupSlot());
}

bool AppFlowBinding::HasDevStartScreen() {
    return static_cast<bool>(DevStartScreenSlot());
}

void AppFlowBinding::SetAccountPopup(AccountPopup popup) {
    AccountPopupSlot() = std::move(popup);
}

void AppFlowBinding::SetDevStartScreen(std::function<void()> show) {
    DevStartScreenSlot() = std::move(show);
}

// Assigning null empties the functions, so both Has checks turn false and whatever the hooks had
// captured is released. Slots already handed out by Services() keep their own copies.
void AppFlowBinding::ResetHooks() {
    AccountPopupSlot() = nullptr;
    DevStartScreenSlot() = nullptr;
}

// ---- session provider ----

std::string LambdaSessionProvider::GetCurrentUid() const {
    // The local shared pointer keeps the profile alive while its uid is read. Nobody signed in
    // gives an empty string.
    const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser();
    return user ? user->Uid() : std::string();
}

// Comes from the save and not from the profile, so it can differ from GetCurrentUid(): with "u7"
// saved and profile "u8" current, the two return "u7" and "u8".
std::string LambdaSessionProvider::GetSavedUserId() const {
    return Save::SaveData::GetUserId();
}

std::string LambdaSessionProvider::GetUserToken() const {
    return Save::SaveData::GetUserToken();
}

std::string LambdaSessionProvider::GetAdminKey() const {
    return Save::SaveData::GetAdminKey();
}

// ---- binding ----

AppFlowBinding::AppFlowBinding() : _matchReporter(std::make_unique<Backend::DailyMissionMatchReporter>()) {}

// Defined here because the header only forward-declares the match reporter, and the unique pointer
// needs the complete type to delete it.
AppFlowBinding::~AppFlowBinding() = default;

Core::DebugConsoleCommands::UserAccess AppFlowBinding::ConsoleUserAccess() {
    Core::DebugConsoleCommands::UserAccess access;
    access.currentUser = []() -> std::optional<Core::DebugConsoleCommands::UserSnapshot> {
        const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser();
        if (user == nullptr) {
            return std::nullopt;
        }
        // The console gets copies of the values, so what it holds does not change with the profile
        // and cannot change it.
        return Core::DebugConsoleCommands::UserSnapshot{user->Uid(), user->Username(), user->Coin(),
                                                        user->Gem(), user->Skin()};
    };
    // The grant raises the wallet-changed event, so every wallet label follows.
    access.applyWalletGrant = [](int coin, int gem) {
        if (const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser()) {
            user->ApplyWalletGrant(coin, gem);
        }
    };
    return access;
}

void AppFlowBinding::InstallProfile(const Core::AuthProfile& profile) {
    // The profile is filled in completely before SetCurrentUser, so code that reads the current
    // user does not meet one that is half set.
    auto user = std::make_shared<Save::UserData>(profile.uid, profile.username, profile.gender);
    user->SetSkinId(profile.skin);
    user->SetHasPassword(profile.hasPassword);
    user->SetCoin(profile.coin);
    user->SetGem(profile.gem);
    user->SetIsPassTutorial(profile.isPassTutorial);
    user->SetInventory(profile.inventory);
    // Comes after the constructor has set the uid and SetInventory has stored the reply's items,
    // so the restore works on a profile that has both.
    user->RestoreInventorySnapshot();
    Save::UserData::SetCurrentUser(user);
    Save::UserData::WriteSkinBridge(profile.skin);
}

// The flags are applied first and then read back, so the line shows the values in force and not
// the raw input. With ads on, a cooldown of 30 and a spacing of 2 it reads "Server ads flags:
// adsv2=true cooldown=30s spacing=2"; a flag without a value is written as "unset".
std::string AppFlowBinding::ApplyAdsFlags(const Json* data) {
    Config::ServerAdsFlags::ApplyFromConfig(data);
    const std::optional<bool> ads = Config::ServerAdsFlags::AdsEnabled();
    // The app root tags the line as its own.
    return "Server ads flags: adsv2=" + std::string(ads ? (*ads ? "true" : "false") : "unset") +
           " cooldown=" + std::to_string(Config::ServerAdsFlags::RewardedCooldownSeconds()) +
           "s spacing=" + std::to_string(Config::ServerAdsFlags::InterstitialSpacingLevels());
}

std::shared_ptr<Core::IBootScreens> AppFlowBinding::Screens() {
    // Built on the first call and kept, so later calls on this binding return the same screens.
    if (!_screens) {
        _screens = std::make_shared<Core::ToolkitBootScreens>([](const std::string& url) {
            Platform::Device::HeadlessUrlOpener opener;
            opener.OpenUrl(url);
        });
    }
    return _screens;
}

// Builds a new table on every call. Most slots capture nothing and ask the singletons when they
// run; the exceptions are the two screen hooks, copied as they are now, and the match reporter,
// captured as a pointer.
Core::AppShellServices AppFlowBinding::Services() {
    using Save::UserData;
    Core::AppShellServices s;

    s.HasBackend = [] { return Api() != nullptr; };
    s.TryLogin = [](std::string uid, std::string token) {
        // The arguments are moved inside the conditional, so they are given up only when there is
        // a client to take them.
        return Api() != nullptr ? AsReply(Api()->TryLogin(std::move(uid), std::move(token))) : NoBackend();
    };
    s.GetOtherItemPrices = [] {
        return Api() != nullptr ? AsReply(Api()->GetOtherItemPrices()) : NoBackend();
    };
    s.GetServerConfig = [] { return Api() != nullptr ? AsReply(Api()->GetServerConfig()) : NoBackend(); };
    s.GetLevelScoreOverride = [] {
        return Api() != nullptr ? AsReply(Api()->GetLevelScoreOverride()) : NoBackend();
    };

    s.HasCurrentUser = [] { return UserData::CurrentUser() != nullptr; };
    s.CurrentUid = [] {
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        return user ? user->Uid() : std::string();
    };
    s.ClearCurrentUser = [] { UserData::SetCurrentUser(nullptr); };
    s.ClearSkinBridge = [] { UserData::WriteSkinBridge(std::nullopt); };
    s.RefreshWallet = [] { return RefreshWalletNow(); };
    s.FetchInventory = [] {
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        // The coroutine receives its own shared pointer, so a logout during the fetch does not
        // destroy the profile under it.
        return user ? FetchInventoryOf(user) : NotSignedIn();
    };
    s.FetchUserLevels = [] {
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        return user ? FetchUserLevelsOf(user) : NotSignedIn();
    };
    s.FetchAchievements = [] {
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        return user ? FetchAchievementsOf(user) : NotSignedIn();
    };
    s.FlushPendingProgression = [] { return Backend::LevelProgressionService::FlushPendingAsync(); };
    s.ResetSessionGuard = [] { Save::SessionGuard::Instance().Reset(); };
    s.CompletePendingLogout = [] { return Save::SessionGuard::Instance().CompletePendingLogout(); };
    s.EnsurePushConnected = [] { Backend::LambdaServerConnect::EnsureConnectedForCurrentUser(); };
    s.DisconnectPush = [] { Backend::LambdaServerConnect::DisconnectIfConnected(); };
    s.InstallLogoutHandler = [](std::function<void()> handler) {
        Save::SessionGuard::SetLogoutHandler(std::move(handler));
    };

    s.ShowInMatchSettings = [] {
        // The opener's result is reduced to whether it returned something, so the root learns if
        // the settings were opened.
        return HN::UI::Screens::SettingPopupOpeners::OpenFromMatchHud() != nullptr;
    };
    // Copied by value: a hook set or reset after this call shows up only in the next table, and
    // one that is not installed leaves an empty function here.
    s.ShowAccountPopup = AccountPopupSlot();
    s.ShowDevStartScreen = DevStartScreenSlot();

    s.InitEos = [] {
        Net::Session::SessionOrchestrator* orchestrator = Net::Session::SessionOrchestrator::Instance();
        if (orchestrator == nullptr) {
            return NotSignedIn();
        }
        return InitEosNow(orchestrator);
    };
    s.StartLocalHost = [] {
        Net::Session::SessionOrchestrator* orchestrator = Net::Session::SessionOrchestrator::Instance();
        return orchestrator != nullptr && orchestrator->StartLocalHost();
    };

    s.StoreServerConfig = [](const Json& data) { Backend::ServerConfigCache::Set(data); };
    s.ApplyAdsFlags = &AppFlowBinding::ApplyAdsFlags;
    s.ApplyCreateMapPolicy = [](const Json* data) {
        if (data != nullptr) {
            // The configuration is an ordered_json while this policy reads a plain nlohmann::json,
            // a different type, so the value is converted by way of its text. The converted copy
            // lives only until the end of this block.
            const nlohmann::json plain = nlohmann::json::parse(data->dump());
            Config::CreateMapEntryPolicy::ApplyFromConfig(&plain);
        } else {
            // A missing configuration is still passed on, as null, so the policy is applied either
            // way and the log line below describes the result.
            Config::CreateMapEntryPolicy::ApplyFromConfig(nullptr);
        }
        return Config::CreateMapEntryPolicy::AppliedLogLine();
    };
    s.ApplyCharacterPrices = &ApplyCharacterPrices;
    s.PopulateShopCatalog = [](const Json& payload) {
        Shop::ShopCatalog::Shared()->PopulateFromServerConfig(&payload);
    };
    s.WarmUpParticles = [] {
        if (Gameplay::Feel::GameFeelService* feel = Gameplay::Feel::GameFeelService::Instance()) {
            feel->WarmParticlePool(-1);
        }
    };

    s.HasRouter = [] { return Core::SceneRouter::Instance() != nullptr; };
    s.CanLoadScene = [](const std::string& scene) { return Core::SceneRouter::IsBuildScene(scene); };
    s.LoadTutorial = [] {
        if (Core::SceneRouter* router = Core::SceneRouter::Instance()) {
            router->LoadTutorial(Core::AppConfig::TutorialScene);
        }
    };
    s.LoadMainMenu = [] {
        if (Core::SceneRouter* router = Core::SceneRouter::Instance()) {
            router->LoadMainMenu();
        }
    };
    s.LoadResults = [] {
        if (Core::SceneRouter* router = Core::SceneRouter::Instance()) {
            router->LoadResults();
        }
    };
    s.ShowMainMenuScreen = [] { HN::UI::UIManager::Instance().ShowMainMenu(); };

    s.ShouldLoadTutorial = [](bool playerPresent, bool sceneLoadable, bool tutorialPassed,
                              bool forcedReplay) {
        // The order changes here: the slot takes (present, loadable, passed, replay) and the rule
        // takes (present, replay, passed, loadable). All four are bools, so the compiler would
        // accept a swapped pair without a word.
        return Gameplay::Tutorial::TutorialBootRouting::ShouldLoadTutorial(playerPresent, forcedReplay,
                                                                           tutorialPassed, sceneLoadable);
    };
    // The production set comes first and the assignments below replace single members of it. Moved
    // further down, this line would overwrite them.
    s.Tutorial = Core::TutorialShellServices::Production();
    s.Tutorial.subscribeTaskEvents = [](std::function<void()> started, std::function<void()> completed) {
        using Gameplay::Tutorial::TutorialTask;
        const std::uint64_t startedId = TutorialTask::Started().Subscribe(std::move(started));
        const std::uint64_t completedId = TutorialTask::Completed().Subscribe(std::move(completed));
        // The returned function is the way to end both subscriptions, so the caller has to keep it
        // and call it. It holds the two ids by value and needs nothing else from this scope.
        return std::function<void()>([startedId, completedId] {
            TutorialTask::Started().Unsubscribe(startedId);
            TutorialTask::Completed().Unsubscribe(completedId);
        });
    };
    s.Tutorial.setSignedInUserPassed = [](bool passed) {
        if (const std::shared_ptr<UserData> user = UserData::CurrentUser()) {
            user->SetIsPassTutorial(passed);
        }
    };
    s.Tutorial.sendPassTutorial = [] {
        return Api() != nullptr ? AsTutorialReply(Api()->SetPassTutorial()) : NoTutorialBackend();
    };
    s.Tutorial.sendResetPassTutorial = [] {
        return Api() != nullptr ? AsTutorialReply(Api()->ResetPassTutorial()) : NoTutorialBackend();
    };

    s.IsReplayPlayback = [] { return Gameplay::Replay::ReplaySession::IsPlayback(); };
    s.HasReturnEditorSession = [] { return Gameplay::Maps::MapFlowSession::HasReturnEditorSession(); };
    s.IsEditorSession = [] { return Gameplay::Maps::MapFlowSession::IsEditorSession(); };
    s.ReturnToEditor = [] { Gameplay::MapEditor::MapTestPlayReturnHotkey::ReturnToEditor(); };
    // The binding owns the reporter and the slots below only borrow it, so the binding has to
    // outlive every use of them. Tables from the same binding share one reporter and its state.
    Backend::DailyMissionMatchReporter* reporter = _matchReporter.get();
    s.ReportDailyMissionMatch = [reporter](int blueScore, int stars) { reporter->Report(blueScore, stars); };
    s.NotifyDailyMissionMatchSessionStarted = [reporter] { reporter->NotifyMatchSessionStarted(); };

    s.Quit = [] { Platform::Engine::Application::Quit(); };
    s.OpenUrl = [](const std::string& url) {
        Platform::Device::HeadlessUrlOpener opener;
        opener.OpenUrl(url);
    };
    return s;
}

}  // namespace Hobnook::App
