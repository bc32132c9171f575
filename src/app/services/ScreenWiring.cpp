/*
 * Fills the static builders and hooks through which the UI screens reach the profile, the replay,
 * the ads, the match exit and the devices. Install binds everything in one pass and Uninstall
 * takes the bindings back, with _installed keeping an Uninstall without a matching Install from
 * doing anything. The start-up resets wipe some of the same hooks, so those are bound in a method
 * of their own that can run again afterwards. The clipboard, URL opener and reward flight belong
 * to this object and are lent out as plain pointers, so they must outlive their use by the
 * screens.
 */
#include "app/services/ScreenWiring.h"

#include "ads/manager/AdsManager.h"
#include "app/CommunityLinkSetting.h"
#include "app/services/MapCatalogWiring.h"
#include "backend/ServerResponse.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/tutorial/RecipeIntroGuidance.h"
#include "gameplay/tutorial/TutorialSceneSetup.h"
#include "net/session/LocalPlayerIdentity.h"
#include "platform/device/IClipboard.h"
#include "platform/device/IHaptics.h"
#include "platform/device/IUrlOpener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Preferences.h"
#include "profile/UserData.h"
#include "save/IWalletMoneySource.h"
#include "save/LevelProgressStore.h"
#include "save/SaveData.h"
#include "scenes/LevelSceneBuilder.h"
#include "shell/AppConfig.h"
#include "shell/CameraController.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "shell/TutorialShellCoordinator.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/screens/collection/CollectionScreens.h"
#include "ui/screens/dev/DevFastLoginScreen.h"
#include "ui/screens/economy/BeginnerBundlePopup.h"
#include "ui/screens/economy/EconomyScreens.h"
#include "ui/screens/hud/GameHudBinder.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/GameHudScreens.h"
#include "ui/screens/hud/InGamePauseMenu.h"
#include "ui/screens/hud/MatchLeaveNotifier.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/screens/lobby/InviteFriendPopup.h"
#include "ui/screens/lobby/LobbyFriendRequestOrchestrator.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/maps/MapScreens.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/MapEditorDialogs.h"
#include "ui/screens/menu/MainMenuHooks.h"
#include "ui/screens/menu/MainMenuScreen.h"
#include "ui/screens/progression/DailyMissionPopup.h"
#include "ui/screens/progression/ProgressionScreens.h"
#include "ui/screens/progression/RateMePopup.h"
#include "ui/screens/progression/ReferralPopup.h"
#include "ui/screens/progression/TutorialPopup.h"
#include "ui/screens/results/ResultsScreens.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/screens/settings/SettingPopupOpeners.h"
#include "ui/screens/shop/AdSkinOfferPopup.h"
#include "ui/screens/shop/AdSkinUnlockOverlay.h"
#include "ui/screens/shop/CharReviewPopup.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/StoreTouchFeedback.h"
#include "ui/screens/shop/WalletRewardAnimatorFlight.h"
#include "ui/screens/shop/WalletRewardFlight.h"
#include "ui/screens/social/InviteConfirmPopup.h"
#include "ui/screens/social/SocialScreens.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UiShaders.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace Hobnook::App {
namespace {

namespace Screens = HN::UI::Screens;

// Used both to register and to unregister the icon cache release; the two calls have to agree, or
// the entry would outlast Uninstall.
constexpr const char* OrderIconsReleaseName = "OrderActionIcons";

// One guidance object for the whole run: the HUD begins and stops it as
// intro recipes come and go.
Gameplay::Tutorial::RecipeIntroGuidance* Guidance() {
    using Gameplay::Tutorial::RecipeIntroGuidance;
    // A handle rather than a plain pointer, because the static outlives the object it refers to.
    // When the handle no longer gives an object, the code below makes a new one and stores it, so
    // a caller does not get null for a guidance object that has been destroyed.
    static Platform::Engine::Handle<RecipeIntroGuidance> guidance;
    if (RecipeIntroGuidance* live = guidance.Get()) {
        return live;
    }
    Platform::Engine::GameObject* object =
        Platform::Engine::GameObject::Create(RecipeIntroGuidance::ObjectName);
    guidance = Platform::Engine::Handle<RecipeIntroGuidance>(object->AddComponent<RecipeIntroGuidance>());
    return guidance.Get();
}

}  // namespace

// The lent objects exist from construction on, so Install has stable addresses to hand out and can
// run again after Uninstall without making new ones.
ScreenWiring::ScreenWiring()
    : _urlOpener(std::make_unique<Platform::Device::HeadlessUrlOpener>()),
      _clipboard(std::make_unique<Platform::Device::HeadlessClipboard>()),
      _rewardFlight(std::make_unique<Screens::WalletRewardAnimatorFlight>()) {}

ScreenWiring::~ScreenWiring() {
    // The destructor's body runs before the members are destroyed, so the bindings are taken back
    // while the clipboard, the URL opener and the reward flight still exist.
    Uninstall();
}

const std::vector<ScreenWiring::NamedReset>& ScreenWiring::StartupResets() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference. The entries capture nothing and do not depend on a ScreenWiring object being
    // alive. A reset added here that wipes a hook set by Install also needs that hook moved to
    // BindHooksOfStartupResets.
    static const std::vector<NamedReset> resets = {
        {"MatchExitService.ResetStatics", [] { Core::MatchExitService::ResetStatics(); }},
        {"TutorialTask.ResetStatics", [] { Gameplay::Tutorial::TutorialSceneSetup::ResetStatics(); }},
        {"ShopCatalog.ResetStatics", [] { Shop::ShopCatalog::ResetStatics(); }},
        {"EconomyScreens.ResetStatics", [] { Screens::EconomyScreens::ResetStatics(); }},
        {"CollectionScreens.ResetStatics", [] { Screens::CollectionScreens::ResetStatics(); }},
        {"StoreTouchFeedback.ResetStatics", [] { Screens::StoreTouchFeedback::ResetStatics(); }},
        {"WalletRewardFlight.ResetStatics", [] { Screens::WalletRewardFlight::ResetStatics(); }},
        {"GameHudScreen.ResetStatics", [] { Screens::GameHudScreen::ResetStatics(); }},
        {"GameHudBinder.ResetStatics", [] { Screens::GameHudBinder::ResetStatics(); }},
        {"UsernamePopup.ResetStatics", [] { Screens::UsernamePopup::ResetStatics(); }},
        {"MapEditorNavigation.ResetStatics", [] { Screens::MapEditorNavigation::ResetStatics(); }},
        // The invite prompt's story level comes back with its statics.
        {"SocialScreens.ResetStatics",
         [] {
             // The reset runs before the assignment, so the provider is in place afterwards
             // whatever the reset clears. Install does not assign it, so this entry is what sets
             // it.
             Screens::SocialScreens::ResetStatics();
             Screens::InviteConfirmPopup::StoryLevelProvider =
                 &Save::LevelProgressStore::GetHighestClearedStoryLevel;
         }},
#if HOBNOOK_DEV_TOOLS
        {"DevFastLoginScreen.ResetStatics", [] { Screens::Dev::DevFastLoginScreen::ResetStatics(); }},
#endif
    };
    return resets;
}

void ScreenWiring::Install() {
    // What is registered here is static and shared by the whole program. Many of the hooks below
    // look up their service only when they are called, so the app root, the audio service or a
    // signed-in player need not exist yet when Install runs.
    HN::UI::UiShaders::Register();
    Core::SceneTransitionOverlay::RegisterShader();
    Screens::GameHudScreens::Register();
    Screens::SettingPopup::RegisterBuilder();
    Screens::EconomyScreens::RegisterBuilders();
    Screens::ShopPopup::RegisterBuilder();
    Screens::CharReviewPopup::RegisterBuilder();
    Screens::AdSkinOfferPopup::RegisterBuilder();
    // A skin granted by an ad claim is celebrated over every popup; without a UI the claim toasts.
    Ads::AdsManager::PresentSkinUnlockOverlay = &Screens::AdSkinUnlockOverlay::Present;
    Screens::CollectionScreens::RegisterBuilders();
    Screens::SocialScreens::RegisterBuilders();
    Screens::MainMenuScreen::Register();
    Screens::LobbyScreen::RegisterBuilder();
    Screens::InviteFriendPopup::RegisterBuilder();
    // "Add Friend" on a lobby slot asks the social cache, sends through the backend client, reports to analytics.
    Screens::LobbyFriendRequestOrchestrator::SetShared(Screens::LobbyFriendRequestOrchestrator::CreateProduction());
    Screens::ResultsScreens::Register();
    Screens::ProgressionScreens::RegisterBuilders();
    MapCatalogWiring::Install();
    // The editor's publish dialog, order rules and preview animation fill the HUD's seams.
    Screens::MapEditorDialogs::Install();
    Screens::MapScreens::RegisterBuilders();
    // The order tickets' icon cache goes with the kit's on scene unloads and low memory.
    HN::UI::HNUIMemory::RegisterCacheRelease(OrderIconsReleaseName,
                                             &Screens::OrderActionIcons::ReleaseCacheReferences);
    // The same clipboard object is lent three times: here, to the lobby screen and to the main
    // menu's hooks.
    Screens::ReferralPopup::SetClipboard(_clipboard.get());
    // The tutorial's cards finish the tutorial through the app root.
    Screens::TutorialPopup::BindTutorialShell([](const std::string& completedVia) {
        // False tells the caller that there is no app root to finish the tutorial. True only says
        // that the request was passed on, since nothing is read back from CompleteTutorial.
        Core::AppConfig* app = Core::AppConfig::Instance();
        if (app == nullptr) {
            return false;
        }
        app->CompleteTutorial(completedVia);
        return true;
    });
    Screens::LobbyScreen::SetClipboard(_clipboard.get());
    Screens::LobbyScreen::SetLocalIdentityProvider([] {
        // Looked up on each call, so the lobby sees the player signed in at that moment. The
        // shared pointer keeps that user alive until the identity is filled in.
        const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser();
        Screens::LobbyScreen::LocalIdentity identity;
        identity.name = Net::Session::LocalPlayerIdentity::ResolveName(Save::SaveData::GetUserName(), "", "");
        // The name comes from the save and the character from the profile. With nobody signed in
        // the name is still resolved, while the character is resolved from an empty skin.
        identity.characterId =
            Net::Session::LocalPlayerIdentity::ResolveCharacterId(user ? user->Skin() : "");
        return identity;
    });

    // The menu reaches the room-invite prompt and the device through hooks.
    Screens::MainMenuHooks::SetDevices(_clipboard.get(), _urlOpener.get());
    // The game set its preference store before the screens start.
    CommunityLinkSetting::Install(Platform::Engine::Preferences::Store());
    // The hooks are collected in a local object and handed over in one move at the end, so the
    // menu does not see a half-filled set. A new hook has to be assigned before that move.
    Screens::MainMenuHooks::Hooks menu;
    menu.InviteConfirmExists = [] { return Screens::InviteConfirmPopup::Instance != nullptr; };
    menu.BuildInviteConfirm = [] {
        // Without a popup root nothing is built, so InviteConfirmExists can still answer false
        // after this call.
        if (Platform::UI::Canvas::RectTransform* root = HN::UI::UIManager::Instance().PopupRoot()) {
            Screens::InviteConfirmPopup::Build(*root);
        }
    };
    menu.ShowInvitePopup = &Screens::InviteConfirmPopup::ShowInvitePopup;
    menu.UpdateInviteSenderName = &Screens::InviteConfirmPopup::TryUpdateSenderName;
    // The menu's shop button opens the store on Featured, its coin and gem counters on their tabs.
    menu.SelectShopTab = &Screens::ShopPopup::SelectTabOn;
    menu.IsRatePromptDue = [] { return Screens::RateMePopup::ShouldShowRatePopup(); };
    menu.OpenCreateMapList = &Screens::MapEditorNavigation::OpenCreateMapList;
    // The missions badge reads the list as the missions popup does.
    menu.MissionAttention = [](const Backend::ServerResponse& reply) {
        return Screens::DailyMissionPopup::ClaimableAttention(reply.JsonData());
    };
    menu.ConfigureBeginnerBundle = [](Platform::Engine::GameObject& popupObject, const std::string& price,
                                      const std::vector<int>& previewLevels,
                                      std::function<void()> onPurchased) {
        Screens::BeginnerBundlePopup* popup = popupObject.GetComponent<Screens::BeginnerBundlePopup>();
        // A popup object without the expected component is left alone, and the purchase callback
        // is then dropped without being subscribed.
        if (popup == nullptr) {
            return;
        }
        popup->SetPrice(price);
        // The levels are passed as a pointer to the caller's vector, which is only guaranteed to
        // exist during this call.
        popup->PopulateLevelPreviews(&previewLevels, nullptr);
        // An empty callback is not subscribed: calling an empty std::function throws, and that
        // would happen at the moment of the purchase.
        if (onPurchased) {
            popup->BundlePurchased.Subscribe(std::move(onPurchased));
        }
    };
    // Once consent allows ads the menu starts the ads manager (it checks every gate again).
    menu.InitializeAds = [] {
        // Works with the manager that already exists; if there is none, the call does nothing.
        if (Ads::AdsManager* ads = Ads::AdsManager::Existing()) {
            ads->Init();
        }
    };
    // The settings popup's replay row plays the last match back.
    menu.Replays.HasLastReplay = [] { return Gameplay::Replay::ReplayManager::HasLastReplay(); };
    menu.Replays.StartLastReplay = [] { return Gameplay::Replay::ReplayManager::StartLastReplay(); };
    menu.Replays.ActiveHeader = []() -> std::optional<Screens::MainMenuHooks::ReplayHeader> {
        // The active header is read only during playback; otherwise the menu gets no header at
        // all, rather than one with blank fields.
        if (!Gameplay::Replay::ReplaySession::IsPlayback()) {
            return std::nullopt;
        }
        const Gameplay::Replay::ReplayHeader& active = Gameplay::Replay::ReplaySession::ActiveHeader();
        // The replay's header is translated field by field into the menu's own type, so the menu
        // does not depend on the replay's structure. A field added to one of them does not travel
        // until it is copied here.
        Screens::MainMenuHooks::ReplayHeader header;
        header.levelId = active.LevelId;
        header.isCustomMap = active.IsCustomMap;
        header.mapId = active.CustomMapId;
        header.jsonUrl = active.CustomMapJsonUrl;
        header.mapName = active.CustomMapName;
        header.creatorName = active.CustomMapCreatorName;
        header.customMapJson = active.CustomMapJson;
        return header;
    };
    menu.Replays.ClearActivePlaybackState = [] { Gameplay::Replay::ReplayManager::ClearActivePlaybackState(); };
    Screens::MainMenuHooks::Install(std::move(menu));

    // The settings popup's exit row is the match exit service's.
    Screens::SettingPopupHooks::SetMatchExit({
        [] { return Core::MatchExitService::IsExitInFlight(); },
        [] { return Core::MatchExitService::RequestExitAsync(); },
        [] { return Core::MatchExitService::ShouldShowInGameExit(); },
        [] { return Core::MatchExitService::BuildConfirmMessage(); },
    });
    InstallSettingsCamera();

    // The wallet reward animator follows the signed-in player's wallet and
    // sounds one impact per burst.
    HN::UI::Effects::WalletRewardAnimator::SetWalletSource(
        []() -> std::shared_ptr<Save::IWalletMoneySource> { return Save::UserData::CurrentUser(); });
    // With no audio service the impact is simply silent and the animation goes on.
    HN::UI::Effects::WalletRewardAnimator::SetImpactCue([] {
        if (Gameplay::Audio::AudioService* audio = Gameplay::Audio::AudioService::Instance()) {
            audio->PlayCue(Gameplay::Audio::AudioCueId::WalletImpact);
        }
    });

    // The shop's prices, for every screen that shows one.
    Save::UserData::SetShopItemPriceLookup(Shop::ShopCatalog::MakePriceLookup(Shop::ShopCatalog::Shared()));
    // Called from here as well, so the first binding and a rebinding after the resets go through
    // the same code.
    BindHooksOfStartupResets();
    // From here on Uninstall has something to undo.
    _installed = true;
}

// The settings popup's zoom and camera rows reach the camera controller,
// which gives them to the match's follow camera while one runs.
void ScreenWiring::InstallSettingsCamera() {
    // The two functions are matched by position, zoom first and mode second. The controller is
    // looked up on each call, so no reference to it is kept in the hooks.
    Screens::SettingPopupHooks::SetCamera({
        [](float multiplier) { Camera::CameraController::Instance().ApplyCameraZoom(multiplier); },
        [](const std::string& mode) { Camera::CameraController::Instance().ApplyCameraMode(mode); },
    });
}

// Binds the hooks whose owners appear in StartupResets: the HUD screen, the HUD binder, the
// store's touch feedback, the username popup and the reward flight. It has to run after those
// resets, since a reset that came later would wipe them again. It only replaces values, so running
// it more than once leaves one binding per slot.
void ScreenWiring::BindHooksOfStartupResets() {
    Screens::GameHudScreen::SetSettingsConfigureHook([](Platform::Engine::GameObject& popupRoot) {
        // A popup root without the settings component is left unchanged.
        if (Screens::SettingPopup* popup = popupRoot.GetComponent<Screens::SettingPopup>()) {
            Screens::SettingPopupOpeners::ConfigureForMatchHud(*popup);
        }
    });
    Screens::GameHudBinder::SetRecipeIntroGuidance({
        [](const std::string& output, const Gameplay::Kitchen::RecipeBook* book) {
            Guidance()->Begin(output, book);
        },
        [] { Guidance()->StopGuidance(); },
    });
    // Each call hands over a new haptics object, and shared ownership lets the feedback keep it
    // alive. The URL opener on the next line is only lent and stays owned here.
    Screens::StoreTouchFeedback::SetHaptics(std::make_shared<Platform::Device::HeadlessHaptics>());
    Screens::UsernamePopup::SetUrlOpener(_urlOpener.get());
    // The sellers' and claims' reward flights play on the wallet reward animator.
    Screens::WalletRewardFlight::Install(_rewardFlight.get());
}

// Takes the bindings back so that the hooks do not call into a finished run. The flag makes a
// repeated call return at once, which matters because the destructor calls this again after an
// explicit Uninstall.
void ScreenWiring::Uninstall() {
    if (!_installed) {
        return;
    }
    HN::UI::HNUIMemory::UnregisterCacheRelease(OrderIconsReleaseName);
    Screens::SettingPopupHooks::ResetStatics();
    Screens::MainMenuHooks::ResetStatics();
    Screens::LobbyScreen::ResetStatics();
    Screens::LobbyFriendRequestOrchestrator::ResetStatics();
    Screens::ProgressionScreens::ResetStatics();
    MapCatalogWiring::Uninstall();
    Screens::MapEditorDialogs::Uninstall();
    Core::TutorialShellCoordinator::SetTutorialPopupBuilder({});
    Screens::InGamePauseMenu::Unhook();
    Screens::MatchLeaveNotifier::Unhook();
    Screens::MatchLeaveNotifier::ResetStatics();
    Screens::GameHudScreen::ResetStatics();
    Screens::GameHudBinder::ResetStatics();
    // The popup holds a plain pointer to the opener this object owns, so it is cleared before the
    // opener can be destroyed.
    Screens::UsernamePopup::SetUrlOpener(nullptr);
    Screens::StoreTouchFeedback::ResetStatics();
    Screens::WalletRewardFlight::ResetStatics();
    // Source and cue are emptied before the animator is destroyed, so an effect ending during the
    // teardown finds neither a wallet nor a sound to reach for.
    HN::UI::Effects::WalletRewardAnimator::SetWalletSource({});
    HN::UI::Effects::WalletRewardAnimator::SetImpactCue({});
    // Instance() returns a reference and so has no way to say that there is no animator;
    // HasInstance is asked first.
    if (HN::UI::Effects::WalletRewardAnimator::HasInstance()) {
        Platform::Engine::Object::DestroyImmediate(
            &HN::UI::Effects::WalletRewardAnimator::Instance().GetGameObject());
    }
    // The canvas is looked up by name after the animator is gone, so it is removed here if it did
    // not go with it. Inactive objects are included because a hidden canvas would otherwise be
    // missed.
    if (Platform::Engine::GameObject* overlay = Platform::Engine::GameObject::FindIncludingInactive(
            HN::UI::Effects::WalletRewardAnimator::CanvasName)) {
        Platform::Engine::Object::DestroyImmediate(overlay);
    }
    Save::UserData::SetShopItemPriceLookup({});
    Ads::AdsManager::PresentSkinUnlockOverlay = nullptr;
    _installed = false;
}

// Checks 24 screen names against the registry and stops at the first one missing; with all of them
// present, the shader registration decides the answer. The list is kept by hand and the names must
// match the registered ones exactly, so a new screen is not covered until it is added. The result
// does not tell which name was missing.
bool ScreenWiring::BuildersRegistered() {
    for (const char* name :
         {"SettingPopup", "GameHudScreen", "OrderViewWidget", "MainMenuScreen", "SelectModePanel",
          "FriendPopup", "DailyRewardPopup", "ShopPopup", "CharReviewPopup", "AdSkinOfferPopup", "LobbyScreen",
          "InviteFriendPopup", "CountdownOverlay",
          "GameOverTeamScreen", "GameOverPvpScreen", "RoundSummaryPopup", "RateMePopup", "DailyMissionPopup",
          "ReferralPopup", "CreateMapListScreen", "PublishMapPopup", "OrderRulePopup", "OrderViewRuleWidget",
          "ValidatorPopup"}) {
        if (!HN::UI::HNUIScreenRegistry::Has(name)) {
            return false;
        }
    }
    return HN::UI::UiShaders::IsRegistered();
}

// Tests four bindings that stand in for the rest: the exit request, the skin unlock overlay, the
// map catalog and the editor dialogs. True therefore does not prove that the menu, lobby or HUD
// hooks are set. After Uninstall it is false, because the overlay slot is null by then.
bool ScreenWiring::HooksInstalled() {
    return static_cast<bool>(Screens::SettingPopupHooks::GetMatchExit().RequestExitAsync) &&
           static_cast<bool>(Ads::AdsManager::PresentSkinUnlockOverlay) && MapCatalogWiring::IsInstalled() &&
           Screens::MapEditorDialogs::IsInstalled();
}

}  // namespace Hobnook::App
