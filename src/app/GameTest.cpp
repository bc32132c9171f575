/*
 * Tests the life of a whole game: starting, booting, refusing to start, restarting and stopping.
 * The tests take a fresh rig, make a game from its in-memory settings, start it, and then compare
 * process-wide state and captured log lines with what the game reports about itself. Because the
 * hooks are static, a leftover from one game would show up in the next, so several tests look at
 * them again after the stop. A snapshot struct gathers those hooks so that a start or a stop can
 * be judged in one expectation.
 */
#include "app/Game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GamePeer.h"
#include "app/GameTestRig.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerFeelHooks.h"
#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/ui/canvas/TextSettings.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "save/UserSetting.h"
#include "shell/MatchShellHooks.h"
#include "telemetry/AnalyticsSink.h"

namespace Hobnook::App {
namespace {

using Platform::Engine::LogCapture;

// Searching backwards from position 0 can match only at the start of the line, so this is a prefix
// test. The prefix is cut off: with "[Game] started ", a line "[Game] started X" yields "X". Order
// is kept, which lets callers compare the result with the service order.
std::vector<std::string> LinesStartingWith(const LogCapture& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        if (line.text.rfind(prefix, 0) == 0) {
            found.push_back(line.text.substr(prefix.size()));
        }
    }
    return found;
}

// Every process-wide hook the root binds, as the areas report it.
struct BoundHooks {
    // Now fills these by position, so a new flag has to be added at the same place there, and also
    // to the array in All, or it is mixed up or left unchecked.
    bool userSetting, analytics, lambda, eosFactory, sessionHooks, deliverJoinOrder, playerJoinOrder,
        raycasters, font, cameraShake, localPlayer, serverProcess, driverSearch, catalog, cuePlayer,
        emoteValidator, playerFeel, replayRecorder;

    static BoundHooks Now() {
        return {Save::UserSetting::IsInstalled(),
                Telemetry::AnalyticsSink::HasService(),
                Backend::LambdaAPI::Instance() != nullptr,
                Net::Transports::EosPlatformManager::HasPlatformFactory(),
                &Gameplay::Kitchen::MatchSessionHooks::Current() != &DefaultSessionHooks(),
                Gameplay::Kitchen::DeliverCounter::HasJoinOrderResolver(),
                Gameplay::Player::PlayerController::HasJoinOrderResolver(),
                Platform::UI::UiRaycasters::Registered(),
                Platform::UI::Canvas::TextSettings::DefaultFont() != nullptr,
                Gameplay::Feel::GameFeelService::HasCameraShakeHandler(),
                Gameplay::Feel::GameFeelService::HasLocalPlayerIdQuery(),
                Gameplay::Feel::GameFeelService::HasServerProcessQuery(),
                Gameplay::Feel::FeelAnimationBridge::HasDriverSearch(),
                Core::LevelSession::Catalog() != nullptr,
                Gameplay::Feel::IFeelCuePlayer::Current() != nullptr,
                Gameplay::Player::PlayerController::HasEmoteValidator(),
                Gameplay::Player::PlayerFeelHooks::IsInstalled(),
                Core::MatchShellHooks::IsRecordingActive != nullptr};
    }
    static Gameplay::Kitchen::MatchSessionHooks& DefaultSessionHooks() {
        Gameplay::Kitchen::MatchSessionHooks::Install(nullptr);
        static Gameplay::Kitchen::MatchSessionHooks& fallback =
            Gameplay::Kitchen::MatchSessionHooks::Current();
        return fallback;
    }
    // All(false) is not the opposite of All(true): with one hook bound and the others empty, both
    // return false. That is how a partial start or a partial stop is caught.
    bool All(bool value) const {
        const bool flags[] = {userSetting,      analytics,       lambda,       eosFactory, sessionHooks,
                              deliverJoinOrder, playerJoinOrder, raycasters,   font,       cameraShake,
                              localPlayer,      serverProcess,   driverSearch, catalog,    cuePlayer,
                              emoteValidator,   playerFeel,      replayRecorder};
        return std::all_of(std::begin(flags), std::end(flags), [value](bool flag) { return flag == value; });
    }
};

// Compares three accounts of the start: the game's list of started services, the log and the bound
// hooks. The capture exists before Start so that no line is missed, and it stays open through
// Stop, whose lines must give the same names backwards.
TEST(Game, StartsEachServiceInOrderAndStopsThemInReverse) {
    BoundHooks::DefaultSessionHooks();
    Testing::GameTestRig rig;
    LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_EQ(game.StartedServices(), Game::ServiceOrder());
    EXPECT_EQ(LinesStartingWith(log, "[Game] started "), Game::ServiceOrder())
        << "each service is logged as it starts";
    EXPECT_TRUE(BoundHooks::Now().All(true)) << "the root binds every hook itself";
    // One manager means one peer: the main peer is made by the start, and no guest has been added.
    EXPECT_EQ(Platform::Netcode::NetworkManager::All().size(), 1u);
    ASSERT_NE(game.MainPeer().Session(), nullptr) << "the persistent room session";
    EXPECT_EQ(Net::Session::ProductLobbySession::Instance(), game.MainPeer().Session());
    EXPECT_EQ(Net::Session::SessionOrchestrator::Instance(), &game.MainPeer().Orchestrator());

    rig.Frames(10);
    game.Stop();
    std::vector<std::string> reversed = Game::ServiceOrder();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(LinesStartingWith(log, "[Game] stopped "), reversed);
    EXPECT_TRUE(BoundHooks::Now().All(false)) << "nothing the root bound outlives it";
    EXPECT_TRUE(Platform::Netcode::NetworkManager::All().empty());
    EXPECT_EQ(Net::Session::ProductLobbySession::Instance(), nullptr);
    EXPECT_EQ(Net::Session::SessionOrchestrator::Instance(), nullptr);
}

TEST(Game, TheBootsStartUpPhasesKeepEveryPortBoundAndSendTheBootEvents) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    rig.analytics.SetCompleteChecksAtOnce(true);
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    rig.runtime->RegisterScene("Boot", nullptr);
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(5);
    // The ports are checked afresh after the boot, since its start-up resets run later than Start
    // and could have emptied a hook that was bound then.
    const PortVerdict after = game.CheckPorts();
    EXPECT_TRUE(after.Ok()) << after.FailureText();
    const std::vector<std::string> events = rig.analytics.EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "session_start"), events.end())
        << "the boot's first scene is followed by the session's start";
    EXPECT_NE(Gameplay::Feel::GameFeelService::Instance(), nullptr) << "the particles were warmed up at boot";
}

// Both rounds share one rig, and so one runtime and one preference store. Anything static or
// registered by the first game is still there for the second unless the first game's end removed
// it.
TEST(Game, StartsAndStopsTwiceInOneProcess) {
    Testing::GameTestRig rig;
    for (int round = 0; round < 2; ++round) {
        LogCapture log;
        Game& game = rig.Make();
        ASSERT_TRUE(game.Start()) << "start " << round << ": " << game.StartError();
        rig.Frames(5);
        EXPECT_TRUE(game.Ports().Ok());
        EXPECT_FALSE(log.Contains("", Platform::Engine::LogLevel::Error)) << "start " << round;
        const std::vector<std::string> resets =
            Platform::Engine::StartupPhases::Names(Platform::Engine::StartupPhase::SubsystemRegistration);
        // The rig clears the start-up phases only in its constructor and destructor, not between
        // rounds, so registering the reset again would make this count 2 in the second round.
        EXPECT_EQ(std::count(resets.begin(), resets.end(), "Utils.ResetPlatformStatics"), 1)
            << "a second start registers no start-up reset twice";
        // Destroys the game without calling Stop, so the clean-up checked below has to come from
        // destruction alone.
        rig.game.reset();
        EXPECT_TRUE(Platform::Netcode::NetworkManager::All().empty());
        EXPECT_EQ(Backend::LambdaAPI::Instance(), nullptr);
    }
}

// Leaves out one port at a time, with a new rig each time so that one refused start can't affect
// the next. The port's name must appear in both the start error and an error log line, which tells
// a maintainer which binding is absent.
TEST(Game, ARequiredPortLeftUnboundFailsTheStartNamingIt) {
    const char* const ports[] = {"MatchSessionHooks",
                                 "KitchenFeelHooks",
                                 "PlayerFeelHooks",
                                 "DeliverCounter join order",
                                 "AnalyticsSink",
                                 "UiRaycasters",
                                 "FeelAnimationBridge driver search",
                                 "SessionOrchestrator.Instance",
                                 "MatchReportHooks recorder"};
    for (const char* port : ports) {
        Testing::GameTestRig rig;
        LogCapture log;
        GameSettings settings = rig.Settings();
        settings.unboundPortsForTesting = {port};
        Game& game = rig.Make(std::move(settings));
        EXPECT_FALSE(game.Start()) << port;
        EXPECT_NE(game.StartError().find(port), std::string::npos) << game.StartError();
        EXPECT_TRUE(log.Contains(port, Platform::Engine::LogLevel::Error)) << port;
        EXPECT_FALSE(game.IsStarted());
        // The refusal comes after other hooks may have been bound, so a failed start has to undo
        // its own work. A single hook still bound makes this fail.
        EXPECT_TRUE(BoundHooks::Now().All(false)) << "a refused start leaves nothing bound: " << port;
    }
}

TEST(Game, StartsWithEveryOptionalSlotFilledAndLogsNone) {
    Testing::GameTestRig rig;
    LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start());
    EXPECT_TRUE(game.Ports().unfilledOptional.empty());
    EXPECT_TRUE(LinesStartingWith(log, "[Game] optional slot not filled yet: ").empty())
        << "a working start names no missing capability";
}

// Follows one switch, the dev server port, to the places it must reach: the peer's platform, the
// backend's two addresses and the stored backend preference. With port 1 the HTTP address ends in
// ":1/" and the socket address in ":1" without a slash.
TEST(Game, DevServerSwitchPointsTheBackendAndTheOnlineServicesAtTheLocalServer) {
    Testing::GameTestRig rig;
    GameSettings settings = rig.Settings();
    // Nothing listens on port 1: the online services report it unreachable and the game still starts.
    settings.options.devServerPort = 1;
    LogCapture log;
    Game& game = rig.Make(std::move(settings));
    ASSERT_TRUE(game.Start()) << game.StartError();
    EXPECT_TRUE(log.Contains("eos: platform started over the local server on port 1"))
        << "the peer's online services were made for the local server";
    EXPECT_EQ(Backend::LambdaConfig::ServerUrl(), "http://127.0.0.1:1/");
    EXPECT_EQ(Backend::LambdaConfig::ServerSocketUrl(), "ws://127.0.0.1:1");
    // The rig had stored the in-process kind under this key, so the start must have overwritten
    // it.
    EXPECT_EQ(rig.preferences->GetString(Platform::Eos::EosBackendSetting::KindKey, ""),
              Platform::Eos::EosBackendSetting::LocalServerValue);
    EXPECT_EQ(rig.preferences->GetInt(Platform::Eos::EosBackendSetting::PortKey, 0), 1);
    game.Stop();
    // The address is process-wide; without this return to the default, a later game would still
    // talk to port 1.
    EXPECT_EQ(Backend::LambdaConfig::ServerUrl(), Backend::LambdaConfig::DefaultServerUrl);
}

}  // namespace
}  // namespace Hobnook::App
