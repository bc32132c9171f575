// The main menu's controls and the roads that leave it: the play-mode
// picker into "Lobby", join by code, the rejoin offer, the create-map gate,
// the last-match replay, the meta popups, the rate prompt and the online
// room's left-over toasts.

#include <nlohmann/json.hpp>

#include "backend/ServerConfigCache.h"
#include "core/Loc.h"
#include "core/ServerConfigReader.h"
#include "core/Utils.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/device/IClipboard.h"
#include "platform/device/IUrlOpener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/TextElement.h"
#include "profile/UserData.h"
#include "save/LevelProgressStore.h"
#include "save/SaveData.h"
#include "shell/SceneRouter.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/menu/BeginnerBundlePreviewPolicy.h"
#include "ui/screens/menu/JoinByCodePopup.h"
#include "ui/screens/menu/MainMenuHooks.h"
#include "ui/screens/menu/MainMenuRules.h"
#include "ui/screens/menu/MainMenuScreen.h"
#include "ui/screens/menu/RejoinPopup.h"
#include "ui/screens/menu/SelectModeIntentRules.h"
#include "ui/screens/menu/SelectModePanel.h"
#include "ui/screens/settings/SettingPopupOpeners.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Core::SceneRouter;
using Hobnook::Core::Utils;
using Hobnook::Net::Lobby::GameMode;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ModePickerPlayRoute;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Save::SaveData;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// The parent for the menu's popups. It dereferences UIManager::Instance(), so code that may run
// without a manager has to test HasInstance() first, as the create-map notice does.
Canvas::RectTransform& ManagerNode() { return Canvas::RectTransform::Of(UIManager::Instance().GetGameObject()); }

// True when the lobby load started.
bool LoadLobby(const char* refusedRoad) {
    // The argument merely names the road in the error log. A false result means that no load was
    // started by this call, which StartRejoin relies on to take back what it prepared for the
    // lobby.
    SceneRouter* router = SceneRouter::Instance();
    if (router == nullptr) {
        Utils::ErrorLog(std::string("[MainMenuScreen] No SceneRouter \u2014 cannot LoadLobby for ") + refusedRoad);
        return false;
    }
    if (!router->TryLoadLobby()) {
        // A load already running, or no "Lobby" in the build: said, not dropped.
        Utils::ErrorLog(std::string("[MainMenuScreen] SceneRouter refused to load Lobby for ") + refusedRoad);
        return false;
    }
    return true;
}

}  // namespace

// ---- the registry ----

GameObject* MainMenuScreen::BuildRegistered(const std::string& key) {
    return BuildRegisteredUnder(key, ManagerNode());
}

// Looks the key up in the screen registry and builds under the given parent. An unknown key and a
// builder that throws a std::exception both come back as null, so callers have one failure case to
// handle; the thrown one is also logged here with its reason.
GameObject* MainMenuScreen::BuildRegisteredUnder(const std::string& key, Canvas::RectTransform& parent) {
    const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
    const auto found = builders.find(key);
    if (found == builders.end()) {
        return nullptr;
    }
    try {
        return found->second(parent);
    } catch (const std::exception& error) {
        Utils::ErrorLog("[MainMenuScreen] " + key + " build failed: " + error.what());
        return nullptr;
    }
}

// Takes the result of BuildRegistered as it comes, null included. A null return means nothing was
// pushed. An object without a popup component is destroyed here, since it could not be put on the
// popup stack and would stay in the scene under the manager.
BasePopupPanel* MainMenuScreen::PushBuiltPopup(const std::string& key, GameObject* built) {
    if (built == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] Build returned null for " + key);
        return nullptr;
    }
    auto* popup = built->GetComponent<BasePopupPanel>();
    if (popup == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] " + key + " built without its popup component; destroyed");
        Platform::Engine::Object::Destroy(built);
        return nullptr;
    }
    UIManager::Instance().PushPopup(popup, 0);
    return popup;
}

// Like PushBuiltPopup, but the menu refreshes its daily chrome when the popup closes, because a
// claim or a mission inside it may have changed what the menu shows. The subscription is made
// before the push so that no close can be missed.
void MainMenuScreen::PushDailyChromePopup(const std::string& key, GameObject* built) {
    if (built == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] Build returned null for " + key);
        return;
    }
    auto* popup = built->GetComponent<BasePopupPanel>();
    if (popup == nullptr) {
        Platform::Engine::Object::Destroy(built);
        return;
    }
    const Handle<MainMenuScreen> self(this);
    const Handle<BasePopupPanel> handle(popup);
    // The callback needs its own subscription id to unsubscribe, but the id exists only once
    // Subscribe has returned. Both sides therefore share one heap cell: the lambda holds the
    // pointer and the assignment fills in the number afterwards.
    auto token = std::make_shared<std::uint64_t>(0);
    *token = popup->Closed.Subscribe([self, handle, token] {
        if (BasePopupPanel* closed = handle.Get()) {
            closed->Closed.Unsubscribe(*token);
        }
        // The popup can outlive this screen, so the screen is looked up again through its handle
        // at closing time.
        if (MainMenuScreen* screen = self.Get()) {
            screen->StartDailyChromeRefresh();
        }
    });
    UIManager::Instance().PushPopup(popup, 0);
}

// ---- the meta buttons ----

void MainMenuScreen::OnShopPressed() {
    Utils::Log("[MainMenuScreen] Shop pressed");
    PushBuiltPopup("ShopPopup", BuildRegistered("ShopPopup"));
}

void MainMenuScreen::OnCollectionPressed() {
    Utils::Log("[MainMenuScreen] Collection pressed");
    PushBuiltPopup("CollectionPopup", BuildRegistered("CollectionPopup"));
}

void MainMenuScreen::OnReferralPressed() {
    Utils::Log("[MainMenuScreen] Referral pressed");
    PushBuiltPopup("ReferralPopup", BuildRegistered("ReferralPopup"));
}

void MainMenuScreen::OnDailyRewardPressed() {
    Utils::Log("[MainMenuScreen] Daily reward pressed");
    PushDailyChromePopup("DailyRewardPopup", BuildRegistered("DailyRewardPopup"));
}

void MainMenuScreen::OnDailyMissionPressed() {
    Utils::Log("[MainMenuScreen] Daily mission pressed");
    PushDailyChromePopup("DailyMissionPopup", BuildRegistered("DailyMissionPopup"));
}

void MainMenuScreen::OnChatPressed() {
    Utils::Log("[MainMenuScreen] Friend chat bubble pressed");
    PushBuiltPopup("FriendPopup", BuildRegistered("FriendPopup"));
}

void MainMenuScreen::OnGemPressed() {
    Utils::Log("[MainMenuScreen] Gem counter pressed");
    OpenShopOnTab(1);
}

void MainMenuScreen::OnCoinPressed() {
    Utils::Log("[MainMenuScreen] Coin counter pressed");
    OpenShopOnTab(0);
}

// The coin counter comes here with tab 0 and the gem counter with tab 1. The tab is selected
// between build and push, so the shop is already on it when it is shown. Without a selector hook
// the shop still opens, on its default tab.
void MainMenuScreen::OpenShopOnTab(int tab) {
    GameObject* built = BuildRegistered("ShopPopup");
    if (built == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] Build returned null for ShopPopup");
        return;
    }
    // PushBuiltPopup makes the same test, but it is needed earlier here: the hook must not be run
    // on an object that is about to be thrown away.
    if (built->GetComponent<BasePopupPanel>() == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] ShopPopup built without its popup component; destroyed");
        Platform::Engine::Object::Destroy(built);
        return;
    }
    if (const auto& select = MainMenuHooks::Get().SelectShopTab) {
        select(*built, tab);
    } else {
        Log::Warning("[MainMenuScreen] No shop tab selector installed; the shop opens on its default tab");
    }
    PushBuiltPopup("ShopPopup", built);
}

void MainMenuScreen::OnDiscordPressed() {
    const std::string& link = MainMenuHooks::DiscordLink();
    Utils::Log("[MainMenuScreen] Join Discord pressed -> " + link);
    Platform::Device::IUrlOpener* opener = MainMenuHooks::UrlOpener();
    if (link.empty() || opener == nullptr) {
        Log::Warning("[MainMenuScreen] No community link or browser; nothing opened");
        return;
    }
    opener->OpenUrl(link);
}

void MainMenuScreen::OnCopyUsernamePressed() {
    // The text is taken from the label on screen, so the player copies what is displayed. If the
    // handle does not resolve to a text element, the text is empty.
    const auto* label = _userNameLabel.As<Platform::UI::Document::TextElement>();
    const std::string text = label != nullptr ? label->Text() : std::string();
    if (Platform::Device::IClipboard* clipboard = MainMenuHooks::Clipboard()) {
        clipboard->SetText(text);
    }
    Utils::SpawnNotification("Username copied!", MainMenuRules::LobbyToastSeconds);
    Utils::Log("[MainMenuScreen] Username copied: " + text);
}

void MainMenuScreen::OnBeginnerBundlePressed() {
    Utils::Log("[MainMenuScreen] Beginner bundle pressed");
    // The popup is built first, then given its price and level preview, and pushed last, so it is
    // filled in before it is shown. Both failure checks come before the config is read, since
    // there would be nothing to fill.
    GameObject* built = BuildRegistered("BeginnerBundlePopup");
    if (built == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] Build returned null for BeginnerBundlePopup");
        return;
    }
    if (built->GetComponent<BasePopupPanel>() == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] BeginnerBundlePopup built without its popup component; destroyed");
        Platform::Engine::Object::Destroy(built);
        return;
    }
    const std::string price = Hobnook::Backend::ServerConfigCache::GetBeginnerBundlePrice("399:g");
    // Stays empty when no server config is cached, in which case the preview policy starts from
    // its fallback level, 9.
    std::optional<int> startLevel;
    if (const auto& config = Hobnook::Backend::ServerConfigCache::LastServerConfig(); config.has_value()) {
        // The cached config is written out as text and parsed again, which gives the reader a
        // plain nlohmann::json of its own, independent of the cache.
        startLevel = Hobnook::Core::ServerConfigReader::GetBeginnerBundleStartLevel(nlohmann::json::parse(config->dump()));
    }
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    // Left empty when nobody is signed in; the policy then previews all six levels. With a user,
    // the lambda holds the shared_ptr, so the profile stays alive as long as the callable does.
    std::function<bool(int)> owned;
    if (user != nullptr) {
        owned = [user](int level) { return user->IsLevelOwned(level); };
    }
    const std::vector<int> preview = BeginnerBundlePreviewPolicy::PreviewLevels(startLevel, owned);
    if (const auto& configure = MainMenuHooks::Get().ConfigureBeginnerBundle) {
        configure(*built, price, preview, [] {
            Utils::Log("[MainMenuScreen] Beginner bundle purchased \u2014 wallet/levels updated");
        });
    } else {
        Log::Warning("[MainMenuScreen] No beginner bundle configurer installed; the popup shows its defaults");
    }
    PushBuiltPopup("BeginnerBundlePopup", built);
}

// ---- create map ----

void MainMenuScreen::OnCreateLevelPressed() {
    Utils::Log("[MainMenuScreen] Create Map pressed");
    // The gate looks at the highest cleared story level, read at each press, so progress made
    // since the menu was built counts. A locked press ends in the notice and is not reported as a
    // started map.
    if (!Hobnook::Config::CreateMapEntryPolicy::IsUnlocked(Hobnook::Save::LevelProgressStore::GetHighestClearedStoryLevel())) {
        OpenCreateMapLockedNotice();
        return;
    }
    try {
        Hobnook::Telemetry::AnalyticsEvents::TrackCreateMapStarted("main_menu");
    } catch (...) {
        // Reporting never blocks the road.
    }
    if (const auto& open = MainMenuHooks::Get().OpenCreateMapList) {
        open();
    } else {
        Log::Warning("[MainMenuScreen] No map editor navigation installed; Create Map does nothing");
    }
}

// Works with or without a UIManager. With one, the notice is built under it and goes on the popup
// stack; without one, it is built under this screen and shown directly.
void MainMenuScreen::OpenCreateMapLockedNotice() {
    Canvas::RectTransform& parent =
        UIManager::HasInstance() ? ManagerNode() : Canvas::RectTransform::Of(GetGameObject());
    auto* notice = ConfirmPopup::Build(parent)->GetComponent<ConfirmPopup>();
    // Each press builds a new notice, so a dismissed one has to be destroyed and not just hidden,
    // or they would pile up.
    notice->DestroyWhenHidden = true;
    notice->SetTitle("Create Map");
    // Tr has already translated the message and put the required level count into it, so it is set
    // as literal text and not as a key to translate again.
    notice->SetLiteralMessage(Loc::Tr(Hobnook::Config::CreateMapEntryPolicy::LockedNoticeMessageKey,
                                      {Hobnook::Config::CreateMapEntryPolicy::LevelsRequiredToShow()}));
    // The notice has nothing to cancel. The button's parent is switched off, not the button alone,
    // so that no empty frame remains beside the confirm button.
    if (Canvas::Button* cancel = notice->CancelButton.Get()) {
        if (Platform::Engine::Transform* frame = cancel->GetTransform().Parent()) {
            frame->GetGameObject().SetActive(false);
        }
    }
    if (UIManager::HasInstance()) {
        UIManager::Instance().PushPopup(notice, 0);
    } else {
        // The qualified call runs the base class's Show directly, whatever ConfirmPopup declares
        // under that name.
        notice->BasePopupPanel::Show();
    }
}

// ---- settings and the last-match replay ----

void MainMenuScreen::OnSettingPressed() {
    Utils::Log("[MainMenuScreen] Settings pressed");
    if (!UIManager::HasInstance()) {
        return;
    }
    const auto& replays = MainMenuHooks::Get().Replays;
    // The hook itself may be unset, so it is tested before it is called; an unset hook counts as
    // no replay.
    const bool hasReplay = replays.HasLastReplay && replays.HasLastReplay();
    const Handle<MainMenuScreen> self(this);
    // The settings popup learns at opening time whether a replay exists and whether one is already
    // starting. The callback goes through a handle, since the popup may still be open when this
    // screen is gone.
    SettingPopupOpeners::OpenFromMainMenu(hasReplay, _relayStartInFlight, [self] {
        if (MainMenuScreen* screen = self.Get()) {
            screen->OnRelayLastMatchRequested();
        }
    });
}

// Starts the last replay, works out which scene it needs and loads it. The in-flight flag is set
// before any work, so a second request during the start is ignored. Each failure road clears it
// again; after an accepted load it stays set, because the menu is being left.
void MainMenuScreen::OnRelayLastMatchRequested() {
    if (_relayStartInFlight) {
        return;
    }
    _relayStartInFlight = true;
    const auto& replays = MainMenuHooks::Get().Replays;
    // The replay has to start before its header can be read below. When the start fails, the flag
    // is reset by hand and not through AbortRelayStart, as there is no playback to clear.
    if (!replays.StartLastReplay || !replays.StartLastReplay()) {
        _relayStartInFlight = false;
        Log::Warning("[MainMenuScreen] Relay Last Match failed \u2014 no valid last replay");
        Utils::SpawnNotification("No match to replay yet", MainMenuRules::ToastSeconds);
        return;
    }
    const std::optional<MainMenuHooks::ReplayHeader> header =
        replays.ActiveHeader ? replays.ActiveHeader() : std::optional<MainMenuHooks::ReplayHeader>();
    std::string scene;
    // The map's JSON must have come with the replay. A custom map without it falls to the level
    // branch, because the gym would have nothing to build from.
    if (header.has_value() && header->isCustomMap && !header->customMapJson.empty()) {
        Hobnook::Gameplay::Maps::MapFlowSession::PrepareCustomMapRun(header->mapId, header->jsonUrl, header->mapName,
                                                                     header->creatorName);
        Hobnook::Gameplay::Maps::MapFlowSession::SetCustomMapSourceJson(header->customMapJson);
        scene = "KitchenGym";
    } else {
        // Without a header or a level id the current selection is left alone, and the scene is
        // resolved from that.
        if (header.has_value() && !header->levelId.empty()) {
            Hobnook::Core::LevelSession::SelectById(header->levelId);
        }
        scene = Hobnook::Core::LevelSession::ResolveSceneName();
    }
    Utils::Log("[MainMenuScreen] Relay Last Match \u2192 LoadGame scene=" + scene +
               " level=" + Hobnook::Core::LevelSession::SelectedLevelId);
    SceneRouter* router = SceneRouter::Instance();
    if (router == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] SceneRouter missing \u2014 cannot start relay playback");
        AbortRelayStart("Could not start replay");
        return;
    }
    std::string target = scene;
    // Two steps: a scene that is not in the build is replaced by the fallback level, and if that
    // is not packaged either, the start is aborted. The replay is then played in the fallback
    // scene, which is why the swap is logged.
    if (!SceneRouter::IsBuildScene(target)) {
        if (!SceneRouter::IsBuildScene(SceneRouter::FallbackLevelScene)) {
            AbortRelayStart("Could not start replay");
            return;
        }
        Log::Warning("[MainMenuScreen] Replay scene '" + scene + "' is not packaged; using Level_1_1_1");
        target = std::string(SceneRouter::FallbackLevelScene);
    }
    // A user map is built in the gym by the applier, which must exist before the gym loads.
    const bool customMap = target == "KitchenGym";
    // The decision uses the target after the fallback. If the gym was not packaged and the
    // fallback level took its place, no applier is created for a scene that does not need it.
    if (customMap) {
        Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    }
    if (!router->TryLoadGame(target)) {
        // A refused load leaves the menu running, so the host made just above is removed;
        // otherwise it would wait for a gym that this start is not going to load.
        if (customMap) {
            Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts();
        }
        AbortRelayStart("Could not start replay");
    }
}

// The common way out once the replay has started but its scene cannot be loaded. It drops the
// active playback state, so a later level does not run as a replay, and clears the flag so the
// player can try again.
void MainMenuScreen::AbortRelayStart(const std::string& text) {
    if (const auto& clear = MainMenuHooks::Get().Replays.ClearActivePlaybackState) {
        clear();
    }
    _relayStartInFlight = false;
    Utils::SpawnNotification(text, MainMenuRules::ToastSeconds);
}

// ---- the play road ----

void MainMenuScreen::OnStoryModePressed() {
    // Builds the mode picker and wires its four requests before pushing it. The callbacks hold
    // handles to the screen and the picker, as either may be destroyed before a request arrives.
    // _modePanel remembers the open picker so that the road to the lobby can forget it.
    auto* picker = SelectModePanel::Build(ManagerNode())->GetComponent<SelectModePanel>();
    _modePanel = picker;
    // A missing session is just a warning at this point, so solo stays available. Modes that need
    // a room are turned down later, when the player commits to one.
    if (!MainMenuHooks::HasRoomSession()) {
        Log::Warning("[MainMenuScreen] No RoomIntent session \u2014 multiplayer disabled; solo still works.");
    }
    const Handle<MainMenuScreen> self(this);
    const Handle<SelectModePanel> panel(picker);
    picker->CreateRoomRequested.Subscribe([self, panel](GameMode mode, bool isPublic) {
        if (MainMenuScreen* screen = self.Get()) {
            screen->HandleModePickerPlayAction(mode, panel.Get(), false, isPublic);
        }
    });
    // A random match has no privacy choice, so it goes down the same road as Create Room with the
    // public flag fixed to true.
    picker->RandomMatchRequested.Subscribe([self, panel](GameMode mode) {
        if (MainMenuScreen* screen = self.Get()) {
            screen->HandleModePickerPlayAction(mode, panel.Get(), false, true);
        }
    });
    picker->JoinByIdRequested.Subscribe([self, panel] {
        MainMenuScreen* screen = self.Get();
        // Unlike the two requests above, this one reads the selected mode from the picker, so a
        // destroyed picker ends it; the others can pass a null picker on.
        if (screen != nullptr && panel) {
            screen->HandleModePickerPlayAction(panel->SelectedMode(), panel.Get(), true, true);
        }
    });
    picker->JoinByCodeRequested.Subscribe([self, panel] {
        MainMenuScreen* screen = self.Get();
        if (screen == nullptr || !panel) {
            return;
        }
        // The route is checked before the code popup opens, so the player is not asked to type a
        // code that could not be used without a session.
        if (LobbyMatchPolicy::ResolveModePickerPlayRoute(panel->SelectedMode(), MainMenuHooks::HasRoomSession(),
                                                         true) == ModePickerPlayRoute::FailNoSession) {
            screen->NotifyModePickerNoSession(panel.Get());
            return;
        }
        screen->ShowJoinByCodePopup(panel.Get());
    });
    UIManager::Instance().PushPopup(picker, 0);
}

// The road for creating, random matching and joining from the picker. The route policy is asked
// first, and a refusal leaves everything as it was, with a toast and the picker unlocked. The
// picker may be null; each use of it here and in the methods it calls is guarded.
void MainMenuScreen::HandleModePickerPlayAction(GameMode mode, SelectModePanel* picker, bool actionIsJoin,
                                                bool isPublic) {
    const bool hasRoom = MainMenuHooks::HasRoomSession();
    if (LobbyMatchPolicy::ResolveModePickerPlayRoute(mode, hasRoom, actionIsJoin) ==
        ModePickerPlayRoute::FailNoSession) {
        NotifyModePickerNoSession(picker);
        return;
    }
    // A solo run must not inherit a custom map left in the map flow by an earlier visit. A failed
    // clear is logged and the run goes on. Joins skip this step.
    if (!actionIsJoin && LobbyMatchPolicy::IsModePickerSoloCommit(mode)) {
        try {
            Hobnook::Gameplay::Maps::MapFlowSession::ClearAll();
        } catch (const std::exception& error) {
            Log::Warning(std::string("[MainMenuScreen] MapFlowSession.ClearAll failed: ") + error.what());
        }
    }
    Utils::Log("[MainMenuScreen] product path: open Lobby mode=" + SelectModeIntentRules::ModeLabel(mode) +
               " join=" + (actionIsJoin ? "True" : "False") + " public=" + (isPublic ? "True" : "False"));
    if (picker != nullptr) {
        picker->SetBusy(true);
    }
    EnterProductLobbyFromSelectMode(picker);
}

// Closes the popups that can be open on this road, the picker, the rejoin offer and the code
// popup, and then asks for the lobby. The code popup's own JoinRequested handler also ends here,
// so the popup that raised the event is popped from inside it.
void MainMenuScreen::EnterProductLobbyFromSelectMode(SelectModePanel* picker) {
    // Existing() may return null, so each pop is guarded, while the remembered handles are cleared
    // either way.
    UIManager* manager = UIManager::Existing();
    if (picker != nullptr) {
        if (manager != nullptr) {
            manager->PopPopup(picker);
        }
        // Forgets the remembered picker only if it is the one being closed; a newer picker keeps
        // its handle.
        if (_modePanel.Get() == picker) {
            _modePanel = nullptr;
        }
    }
    DismissRejoinPopup();
    if (JoinByCodePopup* join = _joinByCodePopup.Get()) {
        if (manager != nullptr) {
            manager->PopPopup(join);
        }
        _joinByCodePopup = nullptr;
    }
    LoadLobby("product path");
}

void MainMenuScreen::NotifyModePickerNoSession(SelectModePanel* picker) {
    Utils::ErrorLog("[MainMenuScreen] No session \u2014 cannot start multiplayer. Play from Boot.");
    Utils::SpawnNotification("Could not start multiplayer", MainMenuRules::ToastSeconds);
    if (picker != nullptr) {
        // Unlocks the picker so the player can choose another mode, such as solo, without
        // reopening it.
        picker->SetBusy(false);
    }
}

// The picker stays open beneath the code popup and is passed along by handle, so that a submitted
// code can close both.
void MainMenuScreen::ShowJoinByCodePopup(SelectModePanel* picker) {
    // Build returns the popup's GameObject, so the component is fetched back from it to subscribe
    // and to push.
    auto* popup = JoinByCodePopup::Build(ManagerNode())->GetComponent<JoinByCodePopup>();
    _joinByCodePopup = popup;
    const Handle<MainMenuScreen> self(this);
    const Handle<SelectModePanel> panel(picker);
    const Handle<JoinByCodePopup> join(popup);
    popup->JoinRequested.Subscribe([self, panel, join](const std::string& code) {
        MainMenuScreen* screen = self.Get();
        if (screen == nullptr) {
            return;
        }
        Utils::Log("[MainMenuScreen] join by code " + code + " (popup) \u2192 lobby intent");
        if (join) {
            // Locks the field and the button, so a second press cannot send the code again while
            // the lobby load begins.
            join->SetBusy(true);
        }
        // The intent is static state that outlives this screen, and it has to be set before the
        // lobby load begins, because that is how the code crosses the scene change.
        LobbySessionIntent::SetJoinById(code, "", false);
        screen->EnterProductLobbyFromSelectMode(panel.Get());
    });
    UIManager::Instance().PushPopup(popup, 0);
}

// ---- the rejoin offer ----

void MainMenuScreen::OfferRejoinIfRoomRemembered() {
    // A live popup blocks a second offer, so calling this repeatedly is harmless while one is
    // open. The handle tests false again once the popup is destroyed or dismissed.
    if (_rejoinPopup || !SaveData::HasLastRoomId()) {
        return;
    }
    auto* popup = RejoinPopup::Build(ManagerNode())->GetComponent<RejoinPopup>();
    _rejoinPopup = popup;
    const Handle<MainMenuScreen> self(this);
    popup->RejoinRequested.Subscribe([self] {
        if (MainMenuScreen* screen = self.Get()) {
            screen->StartRejoin();
        }
    });
    popup->ExitRequested.Subscribe([self] {
        Utils::Log("[MainMenuScreen] player abandoned the remembered room");
        // The room is forgotten before the screen is looked up, so the player's refusal holds even
        // if the screen is already gone.
        SaveData::ClearLastRoomId();
        if (MainMenuScreen* screen = self.Get()) {
            screen->DismissRejoinPopup();
        }
    });
    UIManager::Instance().PushPopup(popup, 0);
}

void MainMenuScreen::StartRejoin() {
    // The id is copied out before the store is cleared below; in the other order it would be lost.
    // An empty id still closes the offer but loads nothing.
    const std::string id = SaveData::GetLastRoomId().value_or("");
    // Consumed whatever follows, so a failed rejoin is not offered again.
    SaveData::ClearLastRoomId();
    DismissRejoinPopup();
    if (id.empty()) {
        return;
    }
    Utils::Log("[MainMenuScreen] rejoin \u2192 product join-by-id " + ProductLobbySession::ShortId(id));
    LobbySessionIntent::SetJoinById(id, "", false);
    // The mark and the reveal hold must both be in place before LoadLobby, since they are meant
    // for the visit that this load starts.
    LobbySessionIntent::IsRejoinAttempt = true;
    SceneRouter::HoldNextLobbyRevealUntilRouted();
    if (!LoadLobby("rejoin")) {
        // No lobby visit follows, so neither the rejoin mark nor the held
        // reveal may wait for the next one (a Create Room would read it).
        LobbySessionIntent::IsRejoinAttempt = false;
        SceneRouter::ReleaseLobbyRevealHold();
    }
}

// The handle is cleared even when the popup is already gone or no manager exists, so
// OfferRejoinIfRoomRemembered can offer again later.
void MainMenuScreen::DismissRejoinPopup() {
    if (RejoinPopup* popup = _rejoinPopup.Get()) {
        if (UIManager* manager = UIManager::Existing()) {
            manager->PopPopup(popup);
        }
    }
    _rejoinPopup = nullptr;
}

// ---- the rate prompt ----

void MainMenuScreen::ScheduleRateMePopupCheck() {
    // Ends a poll that is still running, so scheduling twice restarts the wait from zero and does
    // not leave two behind.
    StopRateMePoll();
    _ratePoll.active = true;
    _ratePoll.waited = 0.0f;
    // The first check comes one step from now, not at once. It is timed on the unscaled clock, so
    // a changed time scale does not stretch the wait.
    _ratePoll.nextCheckAt = Platform::Engine::Time::UnscaledTime() + MainMenuRules::RatePollStepSeconds;
}

void MainMenuScreen::StopRateMePoll() {
    // Scheduling passes through here too, so the generation rises with each new schedule as well
    // as with each stop.
    ++_ratePoll.generation;
    _ratePoll.active = false;
}

// One check of the poll. It ends when the screen is inactive, when TryShowRateMePopup says the
// matter is settled, or on the timeout; otherwise it books the next check.
void MainMenuScreen::PollRateMe() {
    if (!IsActiveAndEnabled() || TryShowRateMePopup()) {
        _ratePoll.active = false;
        return;
    }
    // The limit is tested only after a deferred try, so the prompt still gets its chance at the
    // last check before the poll gives up.
    if (MainMenuRules::RatePollTimedOut(_ratePoll.waited)) {
        Utils::Log("[MainMenuScreen] rate-me poll timed out while another popup was open");
        _ratePoll.active = false;
        return;
    }
    // The wait is counted in steps, not measured: after three deferred checks it equals three
    // steps, however late the checks ran.
    _ratePoll.waited += MainMenuRules::RatePollStepSeconds;
    // Added to the previous due time and not to the present time, so a late frame does not push
    // the whole schedule back.
    _ratePoll.nextCheckAt += MainMenuRules::RatePollStepSeconds;
}

// True means that polling may stop, not that the prompt was shown: it also covers a prompt that is
// not due, a missing manager and a failed build. False is returned in one case, when another popup
// is open, since that can change by the next check.
bool MainMenuScreen::TryShowRateMePopup() {
    const auto& due = MainMenuHooks::Get().IsRatePromptDue;
    if (!due || !due()) {
        return true;
    }
    UIManager* manager = UIManager::Existing();
    if (manager == nullptr) {
        Log::Warning("[MainMenuScreen] rate-me skipped: UIManager not ready");
        return true;
    }
    if (manager->PopupCount() > 0) {
        Utils::Log("[MainMenuScreen] rate-me deferred: popup already open (count=" +
                   std::to_string(manager->PopupCount()) + ")");
        return false;
    }
    Utils::Log("[MainMenuScreen] Showing rate me popup");
    // Built under the manager's popup root, unlike the other registered popups here, which go
    // under the manager's own node.
    GameObject* built = BuildRegisteredUnder("RateMePopup", *manager->PopupRoot());
    if (built == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] Build returned null for RateMePopup");
        return true;
    }
    auto* popup = built->GetComponent<BasePopupPanel>();
    if (popup == nullptr) {
        Utils::ErrorLog("[MainMenuScreen] RateMePopup.Build missing component");
        Platform::Engine::Object::Destroy(built);
        return true;
    }
    manager->PushPopup(popup, 0);
    return true;
}

// ---- toasts left by the online room ----

void MainMenuScreen::FlushProductLobbyPendingToast() {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return;
    }
    // The session hands over a disconnect message kept from the room, so that it can be shown now
    // that the menu is up. An empty message shows nothing.
    session->ConsumePendingDisconnectToast([](const std::string& message) {
        if (message.empty()) {
            return;
        }
        Utils::SpawnNotification(message, MainMenuRules::LobbyToastSeconds);
        Utils::Log("[MainMenuScreen] product lobby pending toast: " + message);
    });
}

void MainMenuScreen::OnProductLobbyForcedOut(const std::string& message) {
    // A removal is told to the player even when no reason came with it, so an empty message gets a
    // general text, unlike the pending toast above, which is dropped.
    const std::string shown = message.empty() ? std::string("You were removed from the lobby") : message;
    Utils::SpawnNotification(shown, MainMenuRules::LobbyToastSeconds);
    Utils::Log("[MainMenuScreen] ForcedOutOfLobby: " + shown);
}

// ---- wiring ----

void MainMenuScreen::Register() {
    // Makes these screens available by key, the same lookup that BuildRegisteredUnder uses. The
    // lambdas defer the building: nothing is created until a caller supplies a parent.
    HNUIScreenRegistry::Register("MainMenuScreen", [](Canvas::RectTransform& parent) { return Build(parent); });
    HNUIScreenRegistry::Register("SelectModePanel",
                                 [](Canvas::RectTransform& parent) { return SelectModePanel::Build(parent); });
    HNUIScreenRegistry::Register("RejoinPopup", [](Canvas::RectTransform& parent) { return RejoinPopup::Build(parent); });
    HNUIScreenRegistry::Register("JoinByCodePopup",
                                 [](Canvas::RectTransform& parent) { return JoinByCodePopup::Build(parent); });
    // The manager gets the menu builder directly as well, so it can create the menu without a key,
    // together with a second callback that sets up the invite confirmation.
    UIManager::SetMainMenuBuilder([](Canvas::RectTransform& parent) { return Build(parent); },
                                  [] { EnsureInviteConfirmBootstrap(); });
}

}  // namespace HN::UI::Screens
