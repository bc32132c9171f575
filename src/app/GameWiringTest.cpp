// What the root binds for voice, cosmetics, the ads consent gate, the voice
// and ads start-up resets and the earlier edition's save import: bound once
// the game has started, released once it has stopped.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/consent/AdsConsentGate.h"
#include "ads/rules/ServerAdsFlags.h"
#include "app/Game.h"
#include "app/GamePeer.h"
#include "app/GameTestRig.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/emotes/EmoteBubbleService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/session/SessionOrchestrator.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/device/IAudioDevices.h"
#include "platform/engine/Log.h"
#include "save/migration/GodotMigrationRunner.h"

namespace Hobnook::App {
namespace {

using Net::Voice::VoiceChat;

bool Listed(const std::vector<std::string>& names, const std::string& wanted) {
    return std::find(names.begin(), names.end(), wanted) != names.end();
}

TEST(GameWiring, EachPeersRoomSessionAndOrchestratorHaveTheirOwnVoiceUntilTheGameStops) {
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
    EXPECT_TRUE(game.CheckPorts().Ok()) << game.CheckPorts().FailureText();

    std::vector<const Net::Session::ISessionVoice*> voices;
    for (GamePeer* peer : game.Peers()) {
        ASSERT_NE(peer->Session(), nullptr) << peer->Name();
        voices.push_back(peer->Session()->Hooks().Voice);
        voices.push_back(peer->Orchestrator().Voice());
        EXPECT_TRUE(peer->HearsAudioDeviceChanges()) << peer->Name();
    }
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::count(voices.begin(), voices.end(), nullptr), 0);
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end())
        << "each session owner has its own voice";

    // Leaving the room for good ends the versus match for voice.
    Net::Voice::VoiceTeamMute::IsPvpMode = true;
    Net::Voice::VoiceTeamMute::TeamReceiveMuted = true;
    Net::Session::LobbySessionIntent::ApplyProductLeaveState();
    EXPECT_FALSE(Net::Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_FALSE(Net::Voice::VoiceTeamMute::TeamReceiveMuted);

    ASSERT_TRUE(VoiceChat::HeadphoneConnectedProvider);
    EXPECT_FALSE(VoiceChat::HeadphoneConnectedProvider()) << "the device layer answers, not the stale hook";
    devices.SetHeadphonesConnected(true);
    EXPECT_TRUE(VoiceChat::HeadphoneConnectedProvider());
    EXPECT_TRUE(Net::Voice::MicrophonePermission::HasPermission()) << "the headless device layer grants it";
    Net::Voice::VoiceSpeakerPreference::SetMuted(true);
    EXPECT_EQ(rig.preferences->GetInt(Net::Voice::VoiceSpeakerPreference::PrefKey, 0), 1)
        << "the speaker choice is kept in the game's preferences";

    const int epochBefore = VoiceChat::DeviceEpoch();
    devices.RaiseDeviceChanged();
    rig.Frames(2);
    EXPECT_EQ(VoiceChat::DeviceEpoch(), epochBefore + 2) << "each peer's orchestrator passes the change on";

    game.Stop();
    EXPECT_FALSE(VoiceChat::HeadphoneConnectedProvider);
    EXPECT_FALSE(Net::Voice::MicrophonePermission::HasPlatform());
    EXPECT_FALSE(Net::Voice::MicrophonePermission::HasPermission()) << "voice fails closed without the root";
    EXPECT_FALSE(Net::Voice::VoiceSpeakerPreference::HasStore());
    devices.RaiseDeviceChanged();
    rig.Frames(2);
    EXPECT_EQ(VoiceChat::DeviceEpoch(), 0) << "no peer hears the devices after the stop";
}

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
    EXPECT_TRUE(Gameplay::Player::CharacterSkinApplier::HasEquipmentProvider());
    game.Stop();
    EXPECT_FALSE(Gameplay::Player::CharacterSkinApplier::HasEquipmentProvider());
}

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

TEST(GameWiring, ARequiredPortOfTheNewWiringLeftUnboundFailsTheStartNamingIt) {
    const char* const ports[] = {"CharacterSkinApplier equipment provider",
                                 "PlayerController emote validator",
                                 "AdsConsentGate consent service",
                                 "AdsConsentGate.Instance",
                                 "VoiceChat headphone provider",
                                 "LobbySessionIntent voice versus end",
                                 "MicrophonePermission platform",
                                 "VoiceSpeakerPreference store"};
    for (const char* port : ports) {
        Testing::GameTestRig rig;
        Platform::Engine::LogCapture quiet;
        GameSettings settings = rig.Settings();
        settings.unboundPortsForTesting = {port};
        Game& game = rig.Make(std::move(settings));
        EXPECT_FALSE(game.Start()) << port;
        EXPECT_NE(game.StartError().find(port), std::string::npos) << game.StartError();
        EXPECT_FALSE(Ads::AdsConsentGate::HasInstance()) << port;
        EXPECT_FALSE(VoiceChat::HeadphoneConnectedProvider) << port;
    }
}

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

TEST(GameWiring, HeadlessTheGateGetsThePlatformsFakeConsentService) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_TRUE(Ads::AdsConsentGate::HasConsentService());
    EXPECT_TRUE(Ads::AdsConsentGate::HasInstance());
}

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
    EXPECT_EQ(Config::ServerAdsFlags::AdsEnabled(), std::nullopt);
    EXPECT_EQ(Config::CreateMapEntryPolicy::LevelsRequiredToShow(),
              Config::CreateMapEntryPolicy::DefaultLevelsRequired);
    EXPECT_FALSE(Net::Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_TRUE(Net::Voice::VoiceChatFeature::Enabled());
    const PortVerdict after = game.CheckPorts();
    EXPECT_TRUE(after.Ok()) << after.FailureText();
}

TEST(GameWiring, EachStartRunsTheEarlierEditionsImportOnceOnTheGamesPreferences) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    const std::string attempts = std::string(Save::Migration::GodotMigrationEnv::DefaultMarkerPrefix) +
                                 Save::Migration::GodotMigrationRunner::AttemptsKeySuffix;
    for (int round = 1; round <= 2; ++round) {
        Game& game = rig.Make();
        ASSERT_TRUE(game.Start()) << game.StartError();
        // Headless there is no earlier edition to look in: each boot counts one attempt.
        EXPECT_EQ(rig.preferences->GetInt(attempts, 0), round);
        rig.game.reset();
    }
    EXPECT_TRUE(log.Contains("[GodotMigration] Will retry next boot (2/5)"));
}

}  // namespace
}  // namespace Hobnook::App
