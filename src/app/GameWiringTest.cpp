// What the root binds for voice, cosmetics, the ads consent gate, the UI kit,
// the profile and its session guard, the start-up resets and the earlier
// edition's save import: bound once the game has started, released once it
// has stopped.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/consent/AdsConsentGate.h"
#include "ads/flow/ResultFlowService.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsMediationIdPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "app/CommunityLinkSetting.h"
#include "app/Game.h"
#include "app/GamePeer.h"
#include "app/GameTestRig.h"
#include "app/GameToast.h"
#include "app/services/AppFlowBinding.h"
#include "app/services/ScreenWiring.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaJson.h"
#include "backend/LambdaServerConnect.h"
#include "backend/ServerConfigCache.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/LocalizationRefreshHub.h"
#include "core/Utils.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/kitchen/MatchReportHooks.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/player/FollowCamera.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/emotes/EmoteBubbleService.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayMatchReportHooks.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "gameplay/replay/ReplayRecorderHooks.h"
#include "gameplay/replay/ReplayStore.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/IAudioDevices.h"
#include "platform/device/IEnvironment.h"
#include "platform/device/IUrlOpener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/StartupPhases.h"
#include "platform/engine/TestFolder.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/PointerEventData.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/TextSettings.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/ProfileToast.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "save/UserSetting.h"
#include "save/migration/GodotMigrationRunner.h"
#include "shell/MatchShellHooks.h"
#include "scenes/MapEditorShellHooks.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "telemetry/AdsFunnelContext.h"
#include "ui/screens/collection/UnlockCelebrationPopup.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/menu/MainMenuHooks.h"
#include "ui/screens/results/ResultsAdsPort.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/screens/shop/WalletRewardFlight.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ShippedFonts.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UtilsRuntime.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace Hobnook::App {
namespace {

using Net::Voice::VoiceChat;

// Matches the whole name, not a part of it, so callers have to pass the exact text, quotes and
// brackets included.
bool Listed(const std::vector<std::string>& names, const std::string& wanted) {
    return std::find(names.begin(), names.end(), wanted) != names.end();
}

// Every backend action goes to the one endpoint, named in the envelope.
int ActionRequests(const Platform::Http::FakeHttpClient& http, const std::string& function) {
    int count = 0;
    for (const Platform::Http::HttpRequest& request : http.Requests()) {
        const std::optional<Backend::Json> envelope = Backend::LambdaJson::TryParseJson(request.body);
        // The object check comes before value(), which throws in this JSON library when called on
        // something that is not an object. A body that doesn't parse, or has no "function" entry,
        // counts as 0.
        count += envelope && envelope->is_object() && envelope->value("function", "") == function ? 1 : 0;
    }
    return count;
}

// Counts lines, not occurrences: text that appears twice in one line adds 1. The tests use it
// where a message must appear exactly once or not at all, which a plain Contains can't tell.
int LinesContaining(const Platform::Engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Makes a player and sets it as the process-wide current one without going through a login. The
// returned pointer shares ownership, so a test can still read the player after the game's stop has
// cleared the current user.
std::shared_ptr<Save::UserData> SignIn(const std::string& uid) {
    auto user = std::make_shared<Save::UserData>(uid, "cook", "m");
    Save::UserData::SetCurrentUser(user);
    return user;
}

// What an earlier test may leave: no player, no lookup.
void SignOutEverywhere() {
    // The player and the backend's way of finding one are separate statics, so both are reset.
    // Tests that sign in call this after the stop, which keeps their player out of the next test.
    Save::UserData::ResetStatics();
    Backend::CurrentBackendAccount::ResetStatics();
}

// Adds a second peer to a running game, then checks voice in three steps: separate voice objects
// for each session owner, device answers and changes coming from the given device layer, and hooks
// emptied by the stop.
TEST(GameWiring, EachPeersRoomSessionAndOrchestratorHaveTheirOwnVoiceUntilTheGameStops) {
    // Declared before the rig so that it is destroyed after it; the peers hold a reference to it
    // and remove their handlers from it when they go.
    Platform::Device::HeadlessAudioDevices devices;
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    GameSettings settings = rig.Settings();
    settings.audioDevices = &devices;
    // Left from an earlier run: the start-up reset drops it before the root binds its own.
    VoiceChat::HeadphoneConnectedProvider = [] { return true; };
    Game& game = rig.Make(std::move(settings));
    ASSERT_TRUE(game.Start()) << game.StartError();
    game.AddPeer("Guest");

    std::vector<const Net::Session::ISessionVoice*> voices;
    for (GamePeer* peer : game.Peers()) {
        ASSERT_NE(peer->Session(), nullptr) << peer->Name();
        // Two voices are collected for each peer, one from the room session and one from the
        // orchestrator, which makes four for the main peer and the guest.
        voices.push_back(peer->Session()->Hooks().Voice);
        voices.push_back(peer->Orchestrator().Voice());
        EXPECT_TRUE(peer->HearsAudioDeviceChanges()) << peer->Name();
    }
    // Sorting comes first because std::unique finds only neighbouring duplicates. Nulls are
    // counted on their own, since a single null among distinct pointers would pass the duplicate
    // check.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::count(voices.begin(), voices.end(), nullptr), 0);
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end())
        << "each session owner has its own voice";

    // Leaving the room for good ends the versus match for voice.
    Net::Voice::VoiceTeamMute::IsPvpMode = true;
    // Both flags are set by hand so that the leave below has something to clear; they would prove
    // nothing if they started out false.
    Net::Voice::VoiceTeamMute::TeamReceiveMuted = true;
    Net::Session::LobbySessionIntent::ApplyProductLeaveState();
    EXPECT_FALSE(Net::Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_FALSE(Net::Voice::VoiceTeamMute::TeamReceiveMuted);

    ASSERT_TRUE(VoiceChat::HeadphoneConnectedProvider);
    EXPECT_FALSE(VoiceChat::HeadphoneConnectedProvider()) << "the device layer answers, not the stale hook";
    // The same hook must now answer true, which shows that it asks the devices at each call and
    // did not keep the answer from the start.
    devices.SetHeadphonesConnected(true);
    EXPECT_TRUE(VoiceChat::HeadphoneConnectedProvider());
    EXPECT_TRUE(Net::Voice::MicrophonePermission::HasPermission()) << "the headless device layer grants it";
    Net::Voice::VoiceSpeakerPreference::SetMuted(true);
    EXPECT_EQ(rig.preferences->GetInt(Net::Voice::VoiceSpeakerPreference::PrefKey, 0), 1)
        << "the speaker choice is kept in the game's preferences";

    const int epochBefore = VoiceChat::DeviceEpoch();
    // One device event, two peers: each orchestrator has its own handler, so the epoch rises by 2.
    // With only the main peer it would rise by 1.
    devices.RaiseDeviceChanged();
    rig.Frames(2);
    EXPECT_EQ(VoiceChat::DeviceEpoch(), epochBefore + 2) << "each peer's orchestrator passes the change on";

    game.Stop();
    EXPECT_FALSE(VoiceChat::HeadphoneConnectedProvider);
    EXPECT_FALSE(Net::Voice::MicrophonePermission::HasPlatform());
    EXPECT_FALSE(Net::Voice::MicrophonePermission::HasPermission()) << "voice fails closed without the root";
    EXPECT_FALSE(Net::Voice::VoiceSpeakerPreference::HasStore());
    // Raised again on devices that outlive the game. A handler left registered would point at a
    // destroyed orchestrator and could move the epoch away from 0.
    devices.RaiseDeviceChanged();
    rig.Frames(2);
    EXPECT_EQ(VoiceChat::DeviceEpoch(), 0) << "no peer hears the devices after the stop";
}

// Covers the links a user map needs outside its own area: a registered scene, the session hooks
// that report the map's context, the shell hook that ends the session, and the handlers that lead
// back to the editor.
TEST(GameWiring, UserMapsHaveTheirSceneTheirSessionEndAndTheMenusReturnHandlers) {
    using Gameplay::Maps::MapFlowSession;
    using Gameplay::MapEditor::MapEditorReturnBridge;
    Testing::GameTestRig rig;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_TRUE(rig.runtime->IsSceneRegistered("KitchenGym"));
    EXPECT_FALSE(Listed(game.Ports().unfilledOptional, "scene \"KitchenGym\" (user maps)"));

    // The round controller's start deferral reads the map flow through the session hooks.
    MapFlowSession::PrepareCustomMapRun("map-1", "", "Map", "someone");
    // The source is given after the run is prepared. Even an empty object list counts as having
    // source JSON, which the checks below rely on.
    MapFlowSession::SetCustomMapSourceJson("{\"objects\": []}");
    EXPECT_TRUE(Gameplay::Kitchen::MatchSessionHooks::Current().IsCustomMapContext());
    EXPECT_TRUE(Gameplay::Kitchen::MatchSessionHooks::Current().HasSourceJson());
    EXPECT_TRUE(Gameplay::Kitchen::MatchSessionHooks::Current().RequiresUgcLayoutGate());

    // The match exit ends the run's session; the menu's handlers reach the bridge.
    ASSERT_TRUE(Core::MatchShellHooks::EndCustomMapSession);
    // Passes the id of the session that is running now, and the intent must then fall back to
    // None.
    Core::MatchShellHooks::EndCustomMapSession(MapFlowSession::SessionId());
    EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None);
    ASSERT_TRUE(Core::MapEditorShellHooks::SetReturnHandlers);
    int editorOpened = 0;
    // Two handlers are set, but only the first is counted: it opens the editor. The bridge call
    // below must reach it exactly once.
    Core::MapEditorShellHooks::SetReturnHandlers([&editorOpened] { ++editorOpened; }, [] {});
    MapEditorReturnBridge::OpenEditorFromGameplay();
    EXPECT_EQ(editorOpened, 1);

    game.Stop();
    EXPECT_FALSE(Core::MatchShellHooks::EndCustomMapSession);
    EXPECT_FALSE(MapEditorReturnBridge::OpenEditorHandler);
    // The map flow is static and the game's stop isn't relied on to clear it, so the test does so
    // itself.
    MapFlowSession::ResetStatics();
}

// Plays the catalog's part: it states the wish for a new map, asks navigation to open the editor
// and runs a frame. The editor host and its HUD must then exist, and after the stop the launcher
// must be gone.
TEST(GameWiring, TheCatalogOpensTheInWorldEditorOnANewMapUntilTheGameStops) {
    using Gameplay::Maps::MapFlowSession;
    using HN::UI::Screens::MapEditorNavigation;
    Testing::GameTestRig rig;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    ASSERT_TRUE(MapEditorNavigation::HasEditorLauncher());
    EXPECT_TRUE(HN::UI::HNUIScreenRegistry::Has("CreatorPulsePopup")) << "the catalog's creator summary";

    // The intent is set before the editor opens, because the launcher takes no arguments that
    // would say which map is meant.
    MapFlowSession::BeginEditorCreateNew();
    MapEditorNavigation::OpenMapEditor();
    rig.runtime->RunFrame();
    Gameplay::MapEditor::MapEditorHost* host = Gameplay::MapEditor::MapEditorHost::Current();
    ASSERT_NE(host, nullptr) << "the catalog's launcher opens the editor in the current scene";
    EXPECT_NE(Platform::Engine::GameObject::Find(HN::UI::Screens::MapEditorHud::ObjectName), nullptr)
        << "with the editor's HUD attached";
    // The editor is closed while the game still runs, so the stop that follows starts without an
    // open host.
    Gameplay::MapEditor::MapEditorHost::Close();

    game.Stop();
    EXPECT_FALSE(MapEditorNavigation::HasEditorLauncher());
    MapFlowSession::ResetStatics();
}

// Runs a short recording from begin to file. It first makes sure the real recorder is installed,
// then begins a recording, ends it through the match exit's hook and reads the result back from
// disk.
TEST(GameWiring, TheMatchRecorderIsInstalledAndTheMatchExitKeepsAnEarlyLeftRecording) {
    Testing::GameTestRig rig;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_NE(dynamic_cast<Gameplay::Replay::ReplayRecorderHooks*>(&Gameplay::Kitchen::KitchenReplayHooks::Current()),
              nullptr);
    EXPECT_NE(dynamic_cast<Gameplay::Replay::ReplayMatchReportHooks*>(&Gameplay::Kitchen::MatchReportHooks::Current()),
              nullptr);
    EXPECT_FALSE(Listed(game.Ports().unfilledOptional, "PlayerController action recorder (replay)"));
    ASSERT_TRUE(Core::MatchShellHooks::IsRecordingActive);
    EXPECT_FALSE(Core::MatchShellHooks::IsRecordingActive());

    Gameplay::Replay::ReplayRecordContext context;
    // The context describes a match of two, seen from the host: the player count matches the two
    // entries, whose join orders are 0 and 1, and only the first is marked true at the end.
    context.IsHostOwner = true;
    context.PlayerCount = 2;
    context.Players = {{0, "", "Host", "", "", 0, 0, true}, {1, "", "Player1", "", "", 1, 0, false}};
    ASSERT_TRUE(Gameplay::Replay::ReplayManager::BeginMatchRecording(&context));
    EXPECT_TRUE(Core::MatchShellHooks::IsRecordingActive());
    // Called while a recording is active, as when a player leaves a match early. It must both stop
    // the recording and write it.
    Core::MatchShellHooks::FinalizeRecordingOnSceneExit();
    EXPECT_FALSE(Core::MatchShellHooks::IsRecordingActive());
    // Without this, LoadLast could answer from memory and the test would say nothing about the
    // file.
    Gameplay::Replay::ReplayStore::InvalidateCache();
    const auto written = Gameplay::Replay::ReplayStore::LoadLast();
    ASSERT_NE(written, nullptr) << "under the game's own data folder";
    EXPECT_EQ(written->Header.Result->Reason, "scene_exit_short_relay");
    // A prefix test: the file's path has to begin with the rig's private folder, so a test run
    // can't write over a player's own recording.
    EXPECT_EQ(Gameplay::Replay::ReplayStore::LastMatchPath().rfind(rig.dataFolder.Path(), 0), 0u);
    game.Stop();
    EXPECT_FALSE(Core::MatchShellHooks::IsRecordingActive);
}

// The settings popup's replay row, the match exit and the HUD all reach the
// one playback state the game keeps.
TEST(GameWiring, TheMenusReplayHooksStartPlaybackThatTheMatchExitAndTheHudSeeAndClear) {
    // Follows one playback state from the menu that starts it, to the shell and the HUD that read
    // it, to the match exit that clears it. Before a recording exists the menu must offer nothing,
    // and starting must fail without leaving an active header.
    Testing::GameTestRig rig;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    const HN::UI::Screens::MainMenuHooks::Replay& menu = HN::UI::Screens::MainMenuHooks::Get().Replays;
    ASSERT_TRUE(menu.HasLastReplay && menu.StartLastReplay && menu.ActiveHeader && menu.ClearActivePlaybackState);
    EXPECT_FALSE(menu.HasLastReplay()) << "nothing recorded on this device";
    EXPECT_FALSE(menu.StartLastReplay());
    EXPECT_FALSE(menu.ActiveHeader().has_value());

    auto recorded = std::make_shared<Gameplay::Replay::ReplayDocument>();
    recorded->Header.LevelId = "level_1_1_2";
    recorded->Header.Result = Gameplay::Replay::ReplayResultPayload{"win", 12000, false, "timeout"};
    // The document is written straight to the store instead of being recorded, so the test
    // controls its level and result.
    ASSERT_TRUE(Gameplay::Replay::ReplayStore::WriteLast(recorded));
    ASSERT_TRUE(menu.HasLastReplay());
    ASSERT_TRUE(menu.StartLastReplay());
    ASSERT_TRUE(menu.ActiveHeader().has_value());
    EXPECT_EQ(menu.ActiveHeader()->levelId, "level_1_1_2");
    EXPECT_FALSE(menu.ActiveHeader()->isCustomMap);
    ASSERT_TRUE(Core::MatchShellHooks::IsReplayPlayback);
    EXPECT_TRUE(Core::MatchShellHooks::IsReplayPlayback());
    EXPECT_TRUE(Gameplay::HUD::HudController::IsReplayPlayback()) << "the HUD shows no end panel";
    // The mark can be set once for each playback: the first call returns true and the second
    // false, which keeps the end from being reported twice.
    EXPECT_TRUE(Core::MatchShellHooks::TryMarkPlaybackEndedAnalytics());
    EXPECT_FALSE(Core::MatchShellHooks::TryMarkPlaybackEndedAnalytics());
    Core::MatchShellHooks::ClearActivePlaybackState();
    EXPECT_FALSE(Core::MatchShellHooks::IsReplayPlayback());
    EXPECT_FALSE(Gameplay::HUD::HudController::IsReplayPlayback());
    game.Stop();
    // This asks whether the hook itself is still bound, while the checks before the stop called it
    // for its answer.
    EXPECT_FALSE(Core::MatchShellHooks::IsReplayPlayback);
}

// Looks at slots that now have an owner from two sides: they may not be listed or logged as
// unfilled, and the real effect must be visible, here an order removal that arrives at the HUD.
TEST(GameWiring, FilledSlotsAreRequiredPortsAndNoLongerLoggedAsOptional) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    for (const std::string& slot : game.Ports().unfilledOptional) {
        EXPECT_EQ(slot.find("voice"), std::string::npos) << slot;
        EXPECT_EQ(slot.find("equipment provider"), std::string::npos) << slot;
    }
    EXPECT_FALSE(log.Contains("optional slot not filled yet: ProductLobbySessionHooks voice"));
    EXPECT_FALSE(log.Contains("optional slot not filled yet: CharacterSkinApplier equipment provider"));
    EXPECT_FALSE(log.Contains("optional slot not filled yet: MatchPresentationLink HUD"));
    // The order service's removals reach the HUD's tags through the effects link.
    Gameplay::HUD::HudController::ClearOrderRemoveTags();
    // Order 41 is removed with true, so its id must land in the HUD's success set exactly once.
    // The tags are static, which is why they are cleared both before and after.
    Gameplay::Kitchen::MatchPresentationHooks::Current().NotifyOrderRemoved(41, true);
    EXPECT_EQ(Gameplay::HUD::HudController::SuccessRemoveIds().count(41), 1u);
    Gameplay::HUD::HudController::ClearOrderRemoveTags();
    EXPECT_TRUE(Gameplay::Player::CharacterSkinApplier::HasEquipmentProvider());
    game.Stop();
    EXPECT_FALSE(Gameplay::Player::CharacterSkinApplier::HasEquipmentProvider());
}

// Checks the emote hooks after a boot and not just after Start, because the boot runs start-up
// resets that could have emptied them.
TEST(GameWiring, AfterTheBootTheServerPlaysOnlyCatalogEmotesAndBubblesFollowThem) {
    using Gameplay::Player::PlayerController;
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    // The boot's resets ran before the first scene; what the root bound survives them.
    ASSERT_TRUE(PlayerController::HasEmoteValidator());
    EXPECT_TRUE(Gameplay::Emotes::EmoteBubbleService::Hooked());
    game.Stop();
    EXPECT_FALSE(PlayerController::HasEmoteValidator());
}

// Moves the two camera settings through the popup's hooks, first with a plain camera in the scene
// and then with a follow camera on the same object. The target of the zoom changes between the
// two.
TEST(GameWiring, TheSettingsCameraRowsReachTheMainCameraAndTheMatchsFollowCamera) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);

    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("Main Camera");
    object->SetTag(Platform::Render::Camera::MainCameraTag);
    auto* camera = object->AddComponent<Platform::Render::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    // With no follow camera the zoom scales the camera's own size: 10 times 1.5 gives 15.
    HN::UI::Screens::SettingPopupHooks::ApplyCameraZoom(1.5f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 15.0f);
    HN::UI::Screens::SettingPopupHooks::ApplyCameraMode("perspective");
    EXPECT_FALSE(camera->Orthographic());

    auto* follow = object->AddComponent<Gameplay::Cameras::FollowCamera>();
    // A frame is run before the instance is asked for, so the new component has had its chance to
    // start.
    rig.Frames(1);
    ASSERT_EQ(Gameplay::Cameras::FollowCamera::Instance(), follow);
    // The zoom now shows up as the follow camera's multiplier, 1.25, and is not multiplied with
    // the 1.5 applied earlier.
    HN::UI::Screens::SettingPopupHooks::ApplyCameraZoom(1.25f);
    EXPECT_FLOAT_EQ(follow->ZoomMultiplier(), 1.25f);
    EXPECT_FALSE(log.Contains("no camera zoom applier installed"));
    EXPECT_FALSE(log.Contains("no camera mode applier installed"));
    game.Stop();
}

// Sets the allowed download host in the preferences before the start, then asks both users of the
// check: a map download host that must pass and an upload address that must be refused.
TEST(GameWiring, ThePresignedUploadAndMapDownloadsAskTheRealHostCheckUntilTheGameStops) {
    Testing::GameTestRig rig;
    rig.preferences->SetString(Gameplay::Maps::UgcMapSecurity::DownloadAllowlistPrefsKey, "storage.test");
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_EQ(HN::UI::Screens::UgcMapDownload::HttpClient(), &rig.http);
    // The list holds "storage.test", and its subdomain passes too.
    EXPECT_TRUE(Gameplay::Maps::UgcMapSecurity::IsHostAllowed("eu.storage.test"));
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    ASSERT_NE(api, nullptr);
    // The preference decides; the start-up check replaces any stand-in.
    const auto refused = api->UploadToPresignedUrlAsync("https://localhost/m.json?sig=1", "{}", {});
    // Already complete though no frame has run, so the refusal was decided at once and did not
    // wait for a reply.
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result().Error, "Upload host not in allowlist: localhost");
    game.Stop();
    EXPECT_EQ(HN::UI::Screens::UgcMapDownload::HttpClient(), nullptr);
    EXPECT_EQ(Gameplay::Maps::UgcMapSecurity::PreferenceStore(), nullptr);
}

// Puts one finished draft and two leftover temporary files in the drafts folder before the game
// exists, so the clean-up has to happen during Start. Only names ending in ".tmp" go, which gives
// the 2 in the log line.
TEST(GameWiring, AStartRemovesTheTemporaryFilesOfAnInterruptedDraftWriteAndKeepsTheDrafts) {
    // Made before the rig, so it is deleted after the game that uses it has gone. It replaces the
    // rig's own folder through the settings further down.
    Platform::Engine::TestFolder folder;
    const std::filesystem::path drafts =
        std::filesystem::path(folder.Path()) / std::string(Gameplay::Maps::MapDraftStore::FolderName);
    std::filesystem::create_directories(drafts);
    const auto write = [&drafts](const std::string& name) { std::ofstream(drafts / name) << "{}"; };
    write("draft_1.json");
    write("draft_1.json.tmp");
    write("_index.json.tmp");
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    GameSettings settings = rig.Settings();
    settings.persistentDataPath = folder.Path();
    Game& game = rig.Make(std::move(settings));
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_TRUE(std::filesystem::exists(drafts / "draft_1.json"));
    EXPECT_FALSE(std::filesystem::exists(drafts / "draft_1.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(drafts / "_index.json.tmp"));
    EXPECT_TRUE(log.Contains("removed 2 temporary map draft file(s)"));
    game.Stop();
}

// Builds a small user map with the templates the running game supplies. One object of each of five
// types is asked for, and all five have to be placed without a soft error.
TEST(GameWiring, AUserMapBuildsFromTheGamesTemplatesAndItsCatalogGoesWithSceneUnloads) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make(rig.Settings());
    ASSERT_TRUE(game.Start()) << game.StartError();
    Gameplay::Maps::MapDocument doc;
    for (const char* type : {"Stove", "tomato", "floor_inside", "clock", "spawn_flag"}) {
        Gameplay::Maps::MapDocument::MapObjectEntry entry;
        entry.objectType = type;
        doc.objects.push_back(entry);
    }
    Platform::Engine::GameObject* scene = Platform::Engine::GameObject::Create("UserMap");
    Platform::Engine::GameObject* root =
        Platform::Engine::GameObject::Create("Counters", &scene->GetTransform());
    const Gameplay::Maps::MapBuilder::BuildResult built =
        Gameplay::Maps::MapBuilder::Build(&doc, &root->GetTransform(), nullptr, false, true, true, false);
    EXPECT_EQ(built.placed, 5);
    EXPECT_TRUE(built.softErrors.empty()) << ::testing::PrintToString(built.softErrors);
    ASSERT_FALSE(built.instances.empty());
    // The first entry was the stove, and its instance must carry the real stove behaviour, not
    // just a shape with the right name.
    EXPECT_NE(built.instances[0]->GetComponent<Gameplay::Kitchen::StoveCounter>(), nullptr);
    EXPECT_TRUE(Gameplay::Maps::MapObjectCatalog::IsRuntimeFallback())
        << "no packaged catalog: the code-built one";
    // The build above left a catalog cached. The release must reach it through the root's
    // registration, after which the flag for a code-built catalog is false again.
    HN::UI::HNUIMemory::ReleaseCacheReferences();
    EXPECT_FALSE(Gameplay::Maps::MapObjectCatalog::IsRuntimeFallback()) << "the cached catalog was let go";
    // Destroying the parent takes the counters below it along, so no built object is left when the
    // game stops.
    Platform::Engine::Object::DestroyImmediate(scene);
    game.Stop();
}

// Checks the overlay as the one place for toasts and for popups built by name. While the game
// runs, Utils must present through it; after the stop the overlay, the presenter and the popup
// names must all be gone.
TEST(GameWiring, ToastsFromAnyAreaReachTheOverlayAndTheSystemPopupsBuildByNameUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    ASSERT_TRUE(HN::UI::UtilsRuntime::HasInstance());
    EXPECT_EQ(Core::Utils::OverlayPresenter(), &HN::UI::UtilsRuntime::Instance());
    for (const char* key : {"ConfirmPopup", "CustomerSupportPopup", "HeadphoneWarningPopup", "LoadingPopup",
                            "NotificationPopup", "PreConsentPopup", "InitLoadingScreen"}) {
        EXPECT_TRUE(HN::UI::HNUIScreenRegistry::Has(key)) << key;
    }
    GameToast::Show("Saved", 2.0f);
    HN::UI::UtilsRuntime& overlay = HN::UI::UtilsRuntime::Instance();
    // A toast may still be waiting or already be on screen, so both are added: 1 queued and none
    // showing, or 0 queued and one showing, both give 1.
    EXPECT_EQ(overlay.QueuedCount() + (overlay.NotificationShowing() ? 1 : 0), 1);
    EXPECT_FALSE(log.Contains("[Toast] Saved")) << "shown, not only logged";
    game.Stop();
    EXPECT_FALSE(HN::UI::UtilsRuntime::HasInstance());
    EXPECT_EQ(Core::Utils::OverlayPresenter(), nullptr);
    EXPECT_FALSE(HN::UI::HNUIScreenRegistry::Has("ConfirmPopup"));
}

// Tests registration and reset separately: the popups are known by name, the reset is listed once
// among the start-up phases, and running it empties the queue.
TEST(GameWiring, TheCollectionPopupsBuildByNameAndTheStartUpResetEmptiesTheCelebrationQueue) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    for (const char* key : {"CollectionPopup", "AchievementDetailPopup", "CardPreviewPopup", "UnlockCelebrationPopup"}) {
        EXPECT_TRUE(HN::UI::HNUIScreenRegistry::Has(key)) << key;
    }
    const std::vector<std::string> resets =
        Platform::Engine::StartupPhases::Names(Platform::Engine::StartupPhase::SubsystemRegistration);
    EXPECT_EQ(std::count(resets.begin(), resets.end(), "CollectionScreens.ResetStatics"), 1);
    // One default entry is enough, since only the queue's being empty matters afterwards.
    HN::UI::Screens::UnlockCelebrationPopup::AchievementQueue.push_back({});
    for (const auto& [name, hook] : ScreenWiring::StartupResets()) {
        // Runs just this reset, picked by name, instead of a whole boot, so nothing else can be
        // what emptied the queue.
        if (name == "CollectionScreens.ResetStatics") {
            hook();
        }
    }
    EXPECT_TRUE(HN::UI::Screens::UnlockCelebrationPopup::AchievementQueue.empty());
    game.Stop();
}

// The push connection exists from the start to the stop but stays unconnected while nobody is
// signed in. Frames are run in that state too, because stepping without a player must not open a
// connection.
TEST(GameWiring, ThePushConnectionLivesWithTheGameAndStepsEveryFrame) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    ASSERT_NE(Backend::LambdaServerConnect::Instance(), nullptr);
    EXPECT_FALSE(Backend::LambdaServerConnect::Instance()->IsServerConnected()) << "nobody is signed in yet";
    rig.Frames(3);
    // A forced sign-out runs the push clean-up without a connection to close.
    Save::SessionGuard::Instance().ForceLogout();
    EXPECT_FALSE(Backend::LambdaServerConnect::Instance()->IsServerConnected());
    EXPECT_FALSE(Backend::LambdaServerConnect::Instance()->IsConnecting());
    game.Stop();
    EXPECT_EQ(Backend::LambdaServerConnect::Instance(), nullptr);
}

// Leaves out one port at a time, as a refused start has to name the one that is absent. A new rig
// for each port keeps the cases apart. The list has to use the exact names of the port check,
// since the error is searched for the same text.
TEST(GameWiring, ARequiredPortOfTheNewWiringLeftUnboundFailsTheStartNamingIt) {
    const char* const ports[] = {"CharacterSkinApplier equipment provider",
                                 "PlayerController emote validator",
                                 "AdsConsentGate consent service",
                                 "AdsConsentGate.Instance",
                                 "VoiceChat headphone provider",
                                 "LobbySessionIntent voice versus end",
                                 "Utils overlay presenter",
                                 "SessionGuard popups clear",
                                 "SessionGuard clean-up (push)",
                                 "UIManager system popups",
                                 "MicrophonePermission platform",
                                 "VoiceSpeakerPreference store",
                                 "LambdaAPI session guard",
                                 "ProfileToast game toast",
                                 "CurrentBackendAccount profile lookup",
                                 "UserData inventory retry frame hook",
                                 "HNUIScreenRegistry InputTextPopup",
                                 "HNUIMemory.Initialize",
                                 "LocalizationRefreshHub.Hook",
                                 "HNButtonScale click cue"};
    for (const char* port : ports) {
        Testing::GameTestRig rig;
        Platform::Engine::LogCapture quiet;
        GameSettings settings = rig.Settings();
        settings.unboundPortsForTesting = {port};
        Game& game = rig.Make(std::move(settings));
        EXPECT_FALSE(game.Start()) << port;
        EXPECT_NE(game.StartError().find(port), std::string::npos) << game.StartError();
        // The consent gate and the headphone provider stand for the rest of the wiring: whichever
        // port was left out, neither may remain after the refusal.
        EXPECT_FALSE(Ads::AdsConsentGate::HasInstance()) << port;
        EXPECT_FALSE(VoiceChat::HeadphoneConnectedProvider) << port;
    }
}

// Hands the game a consent service that the test keeps a pointer to, so its list of calls can show
// that the gate asked this one. The stop must remove both the gate and the service, after which
// ads can't be started.
TEST(GameWiring, TheAdsConsentGateRunsOnTheGivenConsentServiceUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    auto consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    consent->SetCanRequestAds(true);
    GameSettings settings = rig.Settings();
    settings.consentService = consent;
    Game& game = rig.Make(std::move(settings));
    ASSERT_TRUE(game.Start()) << game.StartError();
    ASSERT_TRUE(Ads::AdsConsentGate::HasInstance()) << "the gate exists once the game runs";
    EXPECT_TRUE(Ads::AdsConsentGate::HasConsentService());

    // An optional, so that an answer that never came is told apart from an answer of false.
    std::optional<bool> answer;
    Ads::AdsConsentGate::Instance()->GatherConsent([&answer](bool canRequestAds) { answer = canRequestAds; });
    rig.Frames(3);
    EXPECT_TRUE(Listed(consent->Calls(), "info-update")) << "the gate asks the root's consent service";
    EXPECT_EQ(answer, std::optional<bool>(true));

    game.Stop();
    EXPECT_FALSE(Ads::AdsConsentGate::HasInstance());
    EXPECT_FALSE(Ads::AdsConsentGate::HasConsentService());
    EXPECT_FALSE(Ads::AdsConsentGate::CanInitializeAds());
}

// Brings together what the ads start needs, which is consent, the server's flag and the unit ids,
// and then goes through the menu's hook as the menu would. Nothing is initialised by the test
// itself.
TEST(GameWiring, TheMainMenuStartsTheAdsManagersSdkOnceConsentAndTheServerAllowIt) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    auto consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    consent->SetCanRequestAds(true);
    auto sdk =
        std::make_shared<Platform::Ads::FakeAdMediationSdk>(Platform::Ads::CallbackDelivery::Mode::Inline);
    GameSettings settings = rig.Settings();
    settings.consentService = consent;
    settings.adSdk = sdk;
    Game& game = rig.Make(std::move(settings));
    ASSERT_TRUE(game.Start()) << game.StartError();
    ASSERT_NE(Ads::AdsManager::Existing(), nullptr) << "the manager exists once the game runs";
    EXPECT_TRUE(Ads::AdsManager::HasSdk());

    auto environment = std::make_shared<Platform::Device::FakeEnvironment>();
    using Ids = Config::AdsMediationIdPolicy;
    environment->Set(Ids::AppKeyAndroidVariable, "app-key");
    environment->Set(Ids::RewardedAndroidVariable, "rewarded-unit");
    environment->Set(Ids::InterstitialAndroidVariable, "interstitial-unit");
    // Installed after the start, so it replaces the environment the root may have given the
    // manager, and before the hook is called, because the ids are read from it.
    Ads::AdsManager::InstallEnvironment(environment);
    Config::ServerAdsFlags::SetAdsEnabled(true);
    // Both permissions are given before the menu's hook is called: the server flag just above, and
    // consent here. The frames let the answer be handled.
    Ads::AdsConsentGate::Instance()->GatherConsent([](bool) {});
    rig.Frames(3);
    const auto& initializeAds = HN::UI::Screens::MainMenuHooks::Get().InitializeAds;
    ASSERT_TRUE(initializeAds) << "the menu reaches the manager through its hook";
    initializeAds();
    rig.Frames(3);
    const std::vector<std::string> calls = sdk->Calls();
    // The call is recorded with more text after the key, so only its beginning is compared. The
    // count must be 1: neither zero nor a second initialisation.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("init:app-key:", 0) == 0; }),
              1);
    EXPECT_TRUE(Ads::AdsManager::Existing()->IsInitialized())
        << "the start-up result is drained by the frames";
    EXPECT_TRUE(Listed(calls, "interstitial.load:interstitial-unit"));

    game.Stop();
    // The flag is static and was set by the test, so the test also puts it back to not set.
    Config::ServerAdsFlags::SetAdsEnabled(std::nullopt);
    EXPECT_EQ(Ads::AdsManager::Existing(), nullptr);
    EXPECT_FALSE(Ads::AdsManager::HasSdk());
}

// Uses the port as the results screens do and checks that each call reaches the real ads code: the
// server's flag, the one-time skip and the interstitial flow. After the stop the port must answer
// as a game without an ads manager.
TEST(GameWiring, TheResultsScreensReachTheAdsFlowsThroughTheirPortUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    HN::UI::Screens::ResultsAdsPort& port = HN::UI::Screens::ResultsAdsPort::Current();
    EXPECT_TRUE(port.HasManager());
    Config::ServerAdsFlags::SetAdsEnabled(true);
    EXPECT_TRUE(port.AreAdsEnabledByServer());
    Config::ServerAdsFlags::SetAdsEnabled(false);
    EXPECT_FALSE(port.AreAdsEnabledByServer());

    // Asks for one skip while ads are already off. The flow below reports the disabled ads as its
    // reason, yet it still uses the skip up, so it can't linger until a later match.
    port.SkipInterstitialOnce();
    EXPECT_TRUE(Ads::ResultFlowService::SkipInterstitialOnce);
    Platform::Async::Task<bool> leave = port.TryShowLevelCompleteInterstitial("game_over_team");
    rig.Frames(2);
    // Two frames are enough for the task to finish; a flow that waited for an advert would still
    // be open here.
    ASSERT_TRUE(leave.IsCompleted());
    EXPECT_TRUE(leave.Result()) << "ads off never hold the player";
    EXPECT_EQ(Telemetry::AdsFunnelContext::LastSkipReason(), "ads_disabled");
    EXPECT_FALSE(Ads::ResultFlowService::SkipInterstitialOnce) << "read and cleared by the decision";

    // A boot resets the flows' statics.
    Ads::ResultFlowService::SkipInterstitialOnce = true;
    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    EXPECT_FALSE(Ads::ResultFlowService::SkipInterstitialOnce);
    EXPECT_FALSE(Ads::WatchAdFlow::IsInFlight());

    game.Stop();
    Config::ServerAdsFlags::SetAdsEnabled(std::nullopt);
    EXPECT_FALSE(HN::UI::Screens::ResultsAdsPort::Current().HasManager()) << "back to the game without ads";
}

// The settings leave the consent service null, so the gate can have one only if the root supplied
// its default.
TEST(GameWiring, HeadlessTheGateGetsThePlatformsFakeConsentService) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_TRUE(Ads::AdsConsentGate::HasConsentService());
    EXPECT_TRUE(Ads::AdsConsentGate::HasInstance());
}

// Sets values that differ from the defaults after the start, then boots. The values must return to
// their defaults, while the hooks bound by the root must still pass the port check: state is reset
// and wiring is not.
TEST(GameWiring, TheBootResetsVoiceAndAdsStateButKeepsWhatTheRootBound) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    // State an earlier run in this process could have left.
    Config::ServerAdsFlags::SetRewardedCooldownSeconds(7);
    Config::ServerAdsFlags::SetAdsEnabled(true);
    Config::CreateMapEntryPolicy::SetLevelsRequiredToShow(9);
    Net::Voice::VoiceTeamMute::IsPvpMode = true;
    Net::Voice::VoiceChatFeature::SetEnabled(false);

    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    EXPECT_EQ(Config::ServerAdsFlags::RewardedCooldownSeconds(),
              Config::ServerAdsFlags::DefaultRewardedCooldownSeconds);
    // No value is different from false here: it means the server has not said yet whether ads are
    // on.
    EXPECT_EQ(Config::ServerAdsFlags::AdsEnabled(), std::nullopt);
    EXPECT_EQ(Config::CreateMapEntryPolicy::LevelsRequiredToShow(),
              Config::CreateMapEntryPolicy::DefaultLevelsRequired);
    EXPECT_FALSE(Net::Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_TRUE(Net::Voice::VoiceChatFeature::Enabled());
    const PortVerdict after = game.CheckPorts();
    EXPECT_TRUE(after.Ok()) << after.FailureText();
}

// Starts two games on the same preferences and reads the counter that the import keeps there. It
// is 1 after the first start and 2 after the second, so each start runs the import once and the
// count outlives the game.
TEST(GameWiring, EachStartRunsTheEarlierEditionsImportOnceOnTheGamesPreferences) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    // The key is put together from the import's own prefix and suffix, so the test follows them if
    // they change.
    const std::string attempts = std::string(Save::Migration::GodotMigrationEnv::DefaultMarkerPrefix) +
                                 Save::Migration::GodotMigrationRunner::AttemptsKeySuffix;
    for (int round = 1; round <= 2; ++round) {
        Game& game = rig.Make();
        ASSERT_TRUE(game.Start()) << game.StartError();
        // Headless there is no earlier edition to look in: each boot counts one attempt.
        EXPECT_EQ(rig.preferences->GetInt(attempts, 0), round);
        // Ends the first game before the next is made, as two runs of the program would do.
        rig.game.reset();
    }
    EXPECT_TRUE(log.Contains("[GodotMigration] Will retry next boot (2/5)"));
}

// Follows the link between backend and profile in both directions: the backend finds the signed-in
// player and changes its wallet, and the player's pending inventory is fetched by the game's
// frames. Then it shows that both stop with the game.
TEST(GameWiring, TheBackendReachesTheSignedInPlayerAndEachFrameRetriesItsInventoryUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    // This one reply serves whatever the game sends to the default address, and its inventory is
    // what the player must hold in the end.
    rig.http.Script(Backend::LambdaConfig::DefaultServerUrl,
                    Platform::Http::FakeHttpReply::Answer(200, R"({"inventory":["duck.chef"]})"));
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_EQ(Backend::CurrentBackendAccount::Get(), nullptr) << "nobody signed in yet";

    std::shared_ptr<Save::UserData> user = SignIn("u1");
    // The same object, not a copy: the wallet reply below is read back through this pointer.
    EXPECT_EQ(Backend::CurrentBackendAccount::Get(), user.get());
    const Backend::Json wallet = Backend::Json::parse(R"({"wallet":{"coin":9,"gem":3}})");
    EXPECT_TRUE(Backend::WalletReconciler::TryApplySnapshot(&wallet, nullptr, false))
        << "a wallet reply lands on the current player";
    EXPECT_EQ(user->Coin(), 9);
    EXPECT_EQ(user->Gem(), 3);

    // A fresh session's cached inventory asks for a refresh; the frames send it.
    user->RestoreInventorySnapshot();
    ASSERT_TRUE(user->IsInventoryRefreshPending());
    rig.Frames(3);
    // Three frames ran with a refresh pending, but the request is sent once, so a pending fetch is
    // not started again by each frame.
    EXPECT_EQ(ActionRequests(rig.http, "getInventory"), 1) << "one fetch, not one per frame";
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"duck.chef"});
    EXPECT_FALSE(user->IsInventoryRefreshPending());

    game.Stop();
    EXPECT_EQ(Save::UserData::CurrentUser(), nullptr) << "the signed-in player belonged to the run";
    EXPECT_EQ(Backend::CurrentBackendAccount::Get(), nullptr);
    // The same wallet reply that was applied before is now turned down, because there is no
    // current player to put it on.
    EXPECT_FALSE(Backend::WalletReconciler::TryApplySnapshot(&wallet, nullptr, false));

    // Without the game no frame fetches, even for a player signed in by hand.
    std::shared_ptr<Save::UserData> later = SignIn("u2");
    int fetches = 0;
    // Counts before it throws, so even a failing attempt would be seen. The count stays 0 because
    // no frame hook is left to start the retry.
    later->SetInventoryRequest([&fetches]() -> Platform::Async::Task<Backend::ServerResponse> {
        ++fetches;
        throw std::runtime_error("offline");
    });
    later->RestoreInventorySnapshot();
    rig.Frames(3);
    EXPECT_EQ(fetches, 0);
    SignOutEverywhere();
}

// Lets the backend reject the token and follows it to the sign-out: the guard must act once, clear
// the player and wipe the saved account. The second half repeats the event inside a match, where
// the sign-out is put off.
TEST(GameWiring, ARejectedTokenOnTheGamesBackendSignsOutOnceThroughTheGuard) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    rig.http.Script(Backend::LambdaConfig::DefaultServerUrl,
                    Platform::Http::FakeHttpReply::Answer(400, R"({"message":"TOKEN_NOT_CORRECT"})"));
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    ASSERT_NE(api, nullptr);

    // As the login finishes it: a player, the saved account, the guard armed.
    SignIn("u1");
    Save::SaveData::SetUserId("u1");
    Save::SaveData::SetUserToken("token-1");
    // Reset arms the guard, which is what lets it act on the first rejection.
    Save::SessionGuard::Instance().Reset();
    // Both requests are sent before a frame runs, so both are rejected with the same saved token.
    // The first rejection disarms the guard, and the second finds nothing left to do.
    Platform::Async::Task<Backend::ServerResponse> first = api->GetWallet(false);
    Platform::Async::Task<Backend::ServerResponse> second = api->GetWallet(false);
    rig.Frames(3);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(first.Result().IsError());
    EXPECT_EQ(LinesContaining(log, "[SessionGuard] session invalidated (reason=TOKEN_NOT_CORRECT)"), 1)
        << "two rejections, one sign-out";
    EXPECT_FALSE(Save::SessionGuard::Instance().IsArmed());
    EXPECT_EQ(Save::UserData::CurrentUser(), nullptr);
    // The text "null" is how the save stores an absent value, so this is an empty account and not
    // a token.
    EXPECT_EQ(Save::SaveData::GetUserToken(), "null") << "the account is wiped on the device";
    EXPECT_TRUE(log.Contains("[SessionGuard] no LogoutHandler set", Platform::Engine::LogLevel::Warning))
        << "the app flow's login restart is not bound yet";

    // In a match the guard tells the player through the game's toast and waits.
    Save::SessionGuard::SetGameSceneProbe([] { return true; });
    Save::SessionGuard::Instance().Reset();
    HN::UI::UtilsRuntime& overlay = HN::UI::UtilsRuntime::Instance();
    // Counts toasts already waiting or showing, since the first sign-out may have left some; only
    // the difference of 1 matters.
    const int before = overlay.QueuedCount() + (overlay.NotificationShowing() ? 1 : 0);
    Save::SessionGuard::Instance().NotifySessionInvalidated("session_replaced");
    EXPECT_EQ(overlay.QueuedCount() + (overlay.NotificationShowing() ? 1 : 0), before + 1)
        << "the toast reaches the game's notification queue";
    EXPECT_TRUE(Save::SessionGuard::Instance().HasPendingLogout());

    game.Stop();
    // A sign-out was still waiting when the game stopped. It must be dropped, so completing it
    // later returns false.
    EXPECT_FALSE(Save::SessionGuard::Instance().IsArmed()) << "the stop disarms the guard";
    EXPECT_FALSE(Save::SessionGuard::Instance().HasPendingLogout());
    EXPECT_FALSE(Save::SessionGuard::Instance().CompletePendingLogout());
    SignOutEverywhere();
}

// Shows one toast from the profile while the game runs and one after it has stopped. The first has
// to reach the overlay once and leave no fallback line; the second has no overlay and must appear
// in the log once.
TEST(GameWiring, ProfileToastsReachTheGamesToastOnceEachUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    HN::UI::UtilsRuntime& overlay = HN::UI::UtilsRuntime::Instance();
    const int before = overlay.QueuedCount() + (overlay.NotificationShowing() ? 1 : 0);
    Save::ProfileToast::Show("Not enough gems", 2.0f);
    EXPECT_EQ(overlay.QueuedCount() + (overlay.NotificationShowing() ? 1 : 0), before + 1)
        << "the profile's toast reaches the game's notification queue once";
    EXPECT_EQ(LinesContaining(log, "[Toast] Not enough gems"), 0);
    EXPECT_FALSE(Listed(game.Ports().unfilledOptional, "SessionGuard logout handler (app flow)"))
        << "the app root installs its forced-logout handler when it starts";
    game.Stop();
    // The profile's own fallback is the same log line; the toast never goes missing.
    Save::ProfileToast::Show("Not enough coins", 2.0f);
    EXPECT_EQ(LinesContaining(log, "[Toast] Not enough coins"), 1);
}

// Leaves a player and a server configuration behind, then boots. Both must be gone, but the hooks
// between backend and profile must remain, which a new sign-in after the boot proves.
TEST(GameWiring, TheBootClearsTheProfileAndTheServerConfigurationButKeepsTheProfileHooks) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    // State an earlier run in this process could have left.
    SignIn("stale");
    Backend::ServerConfigCache::Set(Backend::Json::parse(R"({"levels":[{"level":2,"price":"50:g"}]})"));

    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    EXPECT_EQ(Save::UserData::CurrentUser(), nullptr);
    EXPECT_FALSE(Backend::ServerConfigCache::LastServerConfig().has_value());
    const PortVerdict after = game.CheckPorts();
    EXPECT_TRUE(after.Ok()) << after.FailureText();
    std::shared_ptr<Save::UserData> user = SignIn("u1");
    EXPECT_EQ(Backend::CurrentBackendAccount::Get(), user.get()) << "the backend still finds the profile";
    // Set again after the boot had cleared it, so the last check shows that the stop clears it as
    // well.
    Backend::ServerConfigCache::Set(Backend::Json::parse(R"({"levels":[]})"));
    game.Stop();
    EXPECT_FALSE(Backend::ServerConfigCache::LastServerConfig().has_value());
}

}  // namespace
}  // namespace Hobnook::App

namespace Hobnook::App {
namespace {

// Reads the shipped font list and loads each name on it, then builds the text input popup by name
// and looks for its field. The popup names and the default font are process-wide, so both must be
// gone after the stop.
TEST(GameWiring, TheShippedFontsAndTheInputPopupAreThereUntilTheGameStops) {
    using Platform::UI::Canvas::TextSettings;
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();

    const HN::UI::ShippedFonts::FontList shipped =
        HN::UI::ShippedFonts::Read(Platform::Engine::ResourceStore::Shared());
    // The exact number is expected, so adding or removing a shipped font means changing this line
    // too.
    EXPECT_EQ(shipped.fonts.size(), 5u);
    for (const std::string& font : shipped.fonts) {
        EXPECT_NE(TextSettings::LoadFont(font), nullptr) << font;
    }
    ASSERT_NE(TextSettings::DefaultFont(), nullptr);
    EXPECT_EQ(TextSettings::DefaultFont()->Name(), "Fredoka-Regular SDF");

    Platform::Engine::GameObject* canvas = HN::UI::HNUIScreenRegistry::BuildOnCanvas("InputTextPopup");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Name(), "Canvas_InputTextPopup");
    EXPECT_NE(Platform::UI::UiDriver::FindCanvasObject("LineEdit"), nullptr)
        << "the popup's field is on screen";
    // The canvas is removed while the kit is still wired up, before the stop takes the font and
    // the popup names away.
    Platform::Engine::Object::DestroyImmediate(canvas);

    game.Stop();
    EXPECT_FALSE(HN::UI::HNUIScreenRegistry::Has("InputTextPopup"));
    EXPECT_EQ(TextSettings::DefaultFont(), nullptr);
}

// Binds one label and then changes the language twice without touching the label again. Its text
// can only follow if the refresh hook is still in place after the boot.
TEST(GameWiring, AfterTheBootABoundLabelFollowsTheLanguageSettingUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    EXPECT_TRUE(Core::LocalizationRefreshHub::Hooked());
    const PortVerdict after = game.CheckPorts();
    EXPECT_TRUE(after.Ok()) << after.FailureText();

    // Sets a known language first, so the first text does not depend on an earlier setting.
    Save::UserSetting::SetLanguage("en");
    auto* label =
        Platform::Engine::GameObject::Create("CancelLabel")->AddComponent<Platform::UI::Canvas::Text>();
    Core::Loc::Bind(label, "Cancel");
    EXPECT_EQ(label->text, "Cancel");
    Save::UserSetting::SetLanguage("de");
    // The label was bound to the key "Cancel" and now shows the German text, so the key was kept
    // and looked up again.
    EXPECT_EQ(label->text, "Abbrechen");
    Save::UserSetting::SetLanguage("en");
    EXPECT_EQ(label->text, "Cancel");

    game.Stop();
    EXPECT_FALSE(Core::LocalizationRefreshHub::Hooked());
}

// Goes the whole way from a press on a button to the sound source: the button asks for a click
// cue, the root's hook passes it to the audio service, and the source records what it played.
TEST(GameWiring, APressedKitButtonClicksThroughTheGamesAudio) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    rig.Frames(1);
    Gameplay::Audio::AudioService* audio = Gameplay::Audio::AudioService::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->SfxSource(), nullptr);
    // Headless no clip is packaged: the click gets one of its own.
    const Platform::Audio::AudioClipPtr click = Platform::Audio::AudioClip::Create("SnappyButton2", 0.2f);
    audio->cues = {{Gameplay::Audio::AudioCueId::UiClick, {click}, 1.0f}};
    // The cue list was replaced from outside, so the lookup made from the old list has to be built
    // again before the cue can be found.
    audio->RebuildCueMap();
    auto* button = Platform::Engine::GameObject::Create("KitButton")->AddComponent<HN::UI::HNButtonScale>();
    Platform::UI::Canvas::PointerEventData press;
    // Drops sounds recorded up to this point; what follows belongs to the press alone.
    audio->SfxSource()->ClearRecords();
    button->OnPointerDown(press);
    button->OnPointerUp(press);
    // Pressing and releasing together give one click, not one for each half.
    ASSERT_EQ(audio->SfxSource()->Records().size(), 1u);
    EXPECT_EQ(audio->SfxSource()->Records()[0].kind, Platform::Audio::AudioPlayRecord::Kind::PlayOneShot);
    EXPECT_EQ(audio->SfxSource()->Records()[0].clip, click);

    // The stop clears the scene, so the button goes first.
    Platform::Engine::Object::DestroyImmediate(&button->GetGameObject());
    game.Stop();
}

// Adds a friend locally, without a server, and boots. Friends are kept in static data, so without
// this reset one run's list would be shown to the next player.
TEST(GameWiring, TheBootClearsTheSocialCacheLeftByAnEarlierRun) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    Backend::SocialData::AddFriendLocal("friend-1");
    ASSERT_TRUE(Backend::SocialData::IsFriend("friend-1"));
    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    EXPECT_FALSE(Backend::SocialData::IsFriend("friend-1"));
    EXPECT_TRUE(Backend::SocialData::Friends().empty());
    game.Stop();
}

// Checks the missions badge twice: through the open menu, with a mission that is completed but not
// claimed, and by calling the menu's reader directly with replies chosen to give its other
// answers.
TEST(GameWiring, TheMenusMissionsBadgeShowsAClaimableMissionThroughTheMissionsListReaderUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    // One reply serves every action: the daily probe and the missions list both read its body.
    rig.http.Script(Backend::LambdaConfig::DefaultServerUrl,
                    Platform::Http::FakeHttpReply::Answer(200, R"({"body":{"dailyLoginInfo":{"canClaim":true},
                        "missions":[{"mission_id":"m1","completed":true,"claimed":false},{"mission_id":"m2"}]}})"));
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    SignIn("u1");

    ASSERT_NE(HN::UI::UIManager::Instance().ShowMainMenu(), nullptr);
    rig.Frames(6);
    // Opening the menu and running six frames must ask for the missions once, not once a frame.
    EXPECT_EQ(ActionRequests(rig.http, "getDailyMissions"), 1);
    EXPECT_TRUE(Platform::UI::UiDriver::IsShown("attention"))
        << "a completed, unclaimed mission asks for attention";

    const auto& reader = HN::UI::Screens::MainMenuHooks::Get().MissionAttention;
    ASSERT_TRUE(reader);
    const Backend::ServerResponse claimed = Backend::ServerResponse::Success(
        Backend::Json::parse(R"({"missions":[{"mission_id":"m1","completed":true,"claimed":true}]})"));
    // The mission is completed but also claimed, so nothing is left to collect and the answer is
    // false.
    EXPECT_EQ(reader(claimed), std::optional<bool>(false));
    // A reply without a missions list gives no value. This is kept apart from false, which would
    // hide the badge.
    EXPECT_EQ(reader(Backend::ServerResponse::Success(Backend::Json::parse(R"({"ok":true})"))), std::nullopt)
        << "no list: the badge is left as it was";

    game.Stop();
    EXPECT_FALSE(HN::UI::Screens::MainMenuHooks::Get().MissionAttention);
    SignOutEverywhere();
}

// Stores a community link before the start and follows it to the menu's hook and then to a click
// on the button. The stop must leave the hook without a link.
TEST(GameWiring, TheCommunityLinkSettingReachesTheMenusJoinDiscordUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    rig.preferences->SetString(CommunityLinkSetting::PreferenceKey, "https://community.example/invite");
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    SignIn("u1");
    EXPECT_EQ(HN::UI::Screens::MainMenuHooks::DiscordLink(), "https://community.example/invite");

    ASSERT_NE(HN::UI::UIManager::Instance().ShowMainMenu(), nullptr);
    rig.Frames(6);
    ASSERT_TRUE(Platform::UI::UiDriver::IsShown("discord"));
    Platform::UI::UiDriver::Click("discord");
    // The cast reaches the headless opener's list of addresses; it would be null if another kind
    // of opener had been installed.
    auto* opener =
        dynamic_cast<Platform::Device::HeadlessUrlOpener*>(HN::UI::Screens::MainMenuHooks::UrlOpener());
    ASSERT_NE(opener, nullptr) << "the installed URL opener";
    // Comparing the whole list also shows that one click opens the link once.
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{"https://community.example/invite"}));

    game.Stop();
    EXPECT_EQ(HN::UI::Screens::MainMenuHooks::DiscordLink(), "");
    SignOutEverywhere();
}

// Opens the store from three places in the same menu and checks the tab each one leads to. The
// menu stays open throughout, so each pass also shows that closing the store gave the menu back.
TEST(GameWiring, TheMenusShopButtonOpensTheStoreOnFeaturedAndItsCountersOnTheCoinAndGemTabs) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    SignIn("u1");
    ASSERT_NE(HN::UI::UIManager::Instance().ShowMainMenu(), nullptr);
    rig.Frames(6);
    using HN::UI::Screens::ShopPopupRules;
    const std::pair<const char*, int> roads[] = {
        {"shop", ShopPopupRules::FeaturedTab}, {"coins", ShopPopupRules::GoldTab}, {"gems", ShopPopupRules::GemsTab}};
    for (const auto& [button, tab] : roads) {
        ASSERT_TRUE(Platform::UI::UiDriver::IsShown(button)) << button;
        Platform::UI::UiDriver::Click(button);
        rig.Frames(6);
        // The cast is null if no popup is open or if another one is on top, so a button that opens
        // the wrong popup fails here.
        auto* shop = dynamic_cast<HN::UI::Screens::ShopPopup*>(HN::UI::UIManager::Instance().TopPopup());
        ASSERT_NE(shop, nullptr) << button;
        EXPECT_EQ(shop->CurrentTab(), tab) << button;
        EXPECT_TRUE(Platform::UI::UiDriver::IsShown("CoinBalance")) << button;
        shop->Hide();
        // Thirty frames of a sixtieth of a second are half a second, time for the store to close
        // before the next button is looked for.
        rig.Frames(30);
    }
    EXPECT_EQ(LinesContaining(quiet, "No shop tab selector installed"), 0);
    EXPECT_TRUE(Save::UserData::LookUpShopItemPrice("Gold0").has_value()) << "the store's pack prices outlive it";

    game.Stop();
    SignOutEverywhere();
}

// With no link stored, the button must still exist in the menu but not be shown. Both are checked,
// since a renamed element would also count as not shown.
TEST(GameWiring, WithoutACommunityLinkTheMenuDoesNotOfferJoinDiscord) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    SignIn("u1");
    EXPECT_EQ(HN::UI::Screens::MainMenuHooks::DiscordLink(), "");
    ASSERT_NE(HN::UI::UIManager::Instance().ShowMainMenu(), nullptr);
    rig.Frames(6);
    EXPECT_NE(Platform::UI::UiDriver::FindElement("discord"), nullptr);
    EXPECT_FALSE(Platform::UI::UiDriver::IsShown("discord"));
    game.Stop();
    SignOutEverywhere();
}

// Shows that the icon cache takes part in the common release while the game runs and no longer
// does after the stop. Comparing pointers tells a cached icon from a newly made one.
TEST(GameWiring, TheUiCacheReleaseReachesTheOrderTicketIconsUntilTheGameStops) {
    using Gameplay::Kitchen::KitchenActionType;
    using HN::UI::Screens::OrderActionIcons;
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    const std::shared_ptr<Platform::Render::Sprite> chop = OrderActionIcons::Get(KitchenActionType::Chop);
    ASSERT_NE(chop, nullptr) << "the shipped sheet gives the icon";
    ASSERT_EQ(OrderActionIcons::Get(KitchenActionType::Chop), chop) << "cached";
    HN::UI::HNUIMemory::ReleaseCacheReferences();
    // The test still holds the first icon, so a new one can't be given the same address and the
    // comparison can be relied on.
    const std::shared_ptr<Platform::Render::Sprite> again = OrderActionIcons::Get(KitchenActionType::Chop);
    EXPECT_NE(again, chop) << "the release dropped the cached icon";

    game.Stop();
    EXPECT_FALSE(HN::UI::HNUIMemory::HasCacheRelease("OrderActionIcons"));
    // The same call as before, but the icons' entry was removed by the stop, so the icon from the
    // second load has to stay cached.
    HN::UI::HNUIMemory::ReleaseCacheReferences();
    EXPECT_EQ(OrderActionIcons::Get(KitchenActionType::Chop), again)
        << "without the game the icons are not released";
    // Releases the cache directly, because the common release no longer reaches it and the icon
    // would stay for later tests.
    OrderActionIcons::ReleaseCacheReferences();
}

// Boots first, because the reward flight has to be wired up again afterwards, then signs in, opens
// the menu and grants coins from a noted position. Icons must start, land and be gone, and the
// stop must remove the animator and the flight.
TEST(GameWiring, AfterTheBootAGrantFromANotedSourceFliesIntoTheMenusWalletUntilTheGameStops) {
    using HN::UI::Effects::WalletRewardAnimator;
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    // The menu asks for the wallet when it opens: a reply keeps the backend from going offline
    // (and its re-probe loop from waiting past the game's stop).
    rig.http.Script(Backend::LambdaConfig::DefaultServerUrl,
                    Platform::Http::FakeHttpReply::Answer(200, R"({"body":{}})"));
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    // Puts an empty function in place of the start screen, so the boot below does not open one of
    // its own.
    AppFlowBinding::SetDevStartScreen([] {});
    // The boot's resets empty the flight's slot; the root fills it again.
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    std::shared_ptr<Save::UserData> user = SignIn("u1");
    ASSERT_NE(HN::UI::UIManager::Instance().ShowMainMenu(), nullptr);
    rig.Frames(2);
    ASSERT_TRUE(WalletRewardAnimator::HasInstance());

    HN::UI::Screens::IWalletRewardFlight* flight = HN::UI::Screens::WalletRewardFlight::Instance();
    ASSERT_NE(flight, nullptr);
    // The position is noted before the grant, since the grant itself carries only the new totals
    // and no place to fly from.
    flight->NoteSourcePosition({750.0f, 350.0f});
    // The gain is worked out from totals: 25 more coins and the same number of gems. It starts
    // seven icons at once, before a frame has run.
    user->ApplyWalletGrant(user->Coin() + 25, user->Gem());
    EXPECT_EQ(WalletRewardAnimator::Instance().ActiveIconCount(), 7) << "the signed-in wallet's gain flies";
    // Ninety frames are one and a half seconds, enough for the last icon to arrive.
    rig.Frames(90);
    EXPECT_EQ(WalletRewardAnimator::Instance().ActiveIconCount(), 0) << "every icon lands";

    game.Stop();
    EXPECT_FALSE(WalletRewardAnimator::HasInstance());
    EXPECT_EQ(HN::UI::Screens::WalletRewardFlight::Instance(), nullptr);
    // The start screen set by this test is static, so it is taken out again for the tests that
    // follow.
    AppFlowBinding::ResetHooks();
    SignOutEverywhere();
}

}  // namespace
}  // namespace Hobnook::App
