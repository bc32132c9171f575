// The room's match start across two processes against a fresh
// hobnook-devserver: the owner is the whole game in this test process,
// driven through its screens (menu → "Create Room" → the lobby → Ready);
// the guest is a second hobnook process in autopilot join mode, handed
// the room id through its rendezvous file. Both ready, the owner's begin
// gate begins, both load "Level_1_1_1" over the peer-to-peer transport
// with the same pinned roster, both cooks spawn and the round runs; when
// the guest quits, the owner stays in its room.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameEndToEndFixture.h"
#include "app/GamePeer.h"
#include "devserver/testing/ChildProcess.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/match/MatchAssembly.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/Application.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "scenes/LevelMatchHost.h"
#include "shell/AutoPilotRendezvous.h"
#include "shell/AutoPilotRules.h"
#include "shell/match/MatchResult.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::App {
namespace {

using Core::AutoPilotRendezvous;
using Core::AutoPilotRules;
using DevServer::Testing::ChildProcess;
using Net::Session::ProductLobbySession;
using Platform::Engine::Application;
using Platform::Engine::RuntimePlatform;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* MatchScene = "Level_1_1_1";
constexpr const char* Milestone = "[AutoPilot] MILESTONE two clients are in one live match together";
constexpr const char* PinnedRosterLine = "[AutoPilot] STEP pinned roster ids=";

class LobbyMatchStartTwoCopiesEndToEnd : public Testing::GameEndToEndFixture {
protected:
    static constexpr std::chrono::seconds StepLimit{120};
    static constexpr std::chrono::seconds QuitLimit{30};

    LobbyMatchStartTwoCopiesEndToEnd() : GameEndToEndFixture(R"({"newUsersPassTutorial": true})") {}

    void SetUp() override {
        GameEndToEndFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Application::SetPlatform(RuntimePlatform::Android);
        // The guest's own temporary folder (where the rendezvous file lives) and data folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "hn-two-copies-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder / "guest-data");
    }
    void TearDown() override {
        if (guest != nullptr) {
            guest->Terminate(QuitLimit);
            guest.reset();
        }
        if (HasFailure()) {
            PrintGuestTail();
        }
        GameEndToEndFixture::TearDown();
        Net::Session::LobbySessionIntent::Clear();
        Core::MatchResult::Clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The guest: a second copy of the game on the same server, joining whatever room the
    // rendezvous file in its temporary folder names.
    void StartGuest() {
        ChildProcess::Launch launch;
        launch.arguments = {HOBNOOK_GAME_PATH, "--devserver=" + std::to_string(server.Port()), "--id=guest",
                            "-hnInstance=guest", "-hnAuto=join"};
        launch.errors = ChildProcess::ErrorOutput::Merge;
        launch.environment = {"TMPDIR=" + folder.string(), "HOBNOOK_DATA_DIR=" + (folder / "guest-data").string(),
                              GuestSanitizerOptions()};
        guest = std::make_unique<ChildProcess>(std::move(launch));
        ASSERT_TRUE(guest->IsStarted());
    }

    // A copy that quits mid-match must leave nothing behind: in a sanitizer build the guest's
    // leak check stays on whatever this process was started with, and a leak fails its exit.
    static std::string GuestSanitizerOptions() {
        const char* inherited = std::getenv("ASAN_OPTIONS");
        std::string options = inherited != nullptr ? inherited : "";
        return "ASAN_OPTIONS=" + options + (options.empty() ? "" : ":") + "detect_leaks=1";
    }

    // The guest runs on the wall clock, so the owner's frames keep its pace: each frame waits
    // (for the guest's output and the HTTP replies) until real time has caught up with the
    // game's, and never runs ahead of it.
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit = StepLimit) {
        const SteadyClock::time_point deadline = SteadyClock::now() + limit;
        SteadyClock::time_point due = SteadyClock::now();
        while (!done()) {
            const SteadyClock::time_point now = SteadyClock::now();
            if (now > deadline) {
                return false;
            }
            due = std::max(due + FrameStep, now);
            WaitForGuestUntil(due);
            scheduler.Dispatcher().Pump();
            Frames(1);
        }
        return true;
    }
    void WaitForGuestUntil(SteadyClock::time_point due) {
        while (guest != nullptr && SteadyClock::now() < due) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - SteadyClock::now());
            std::optional<std::string> line = guest->ReadLine(std::max(left, std::chrono::milliseconds(1)));
            if (!line) {
                break;
            }
            guestLines.push_back(std::move(*line));
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if (now < due) {
            scheduler.Dispatcher().PumpUntil([] { return false; },
                                             std::chrono::duration_cast<std::chrono::milliseconds>(due - now));
        }
    }

    bool GuestSaid(const std::string& text) const {
        return std::any_of(guestLines.begin(), guestLines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // What follows the text on the guest's first line holding it.
    std::string GuestSaidAfter(const std::string& text) const {
        for (const std::string& line : guestLines) {
            const std::size_t at = line.find(text);
            if (at != std::string::npos) {
                return line.substr(at + text.size());
            }
        }
        return {};
    }
    void PrintGuestTail() const {
        const std::size_t first = guestLines.size() > 80 ? guestLines.size() - 80 : 0;
        std::fprintf(stderr, "---- the guest's last lines ----\n");
        for (std::size_t i = first; i < guestLines.size(); ++i) {
            std::fprintf(stderr, "[guest] %s\n", guestLines[i].c_str());
        }
    }

    // A new account boots to the menu, whose story mode for two players creates the room.
    void OpenARoomAs(const std::string& name) {
        StartGame();
        ASSERT_FALSE(SaveNewAccount(name).empty());
        ASSERT_TRUE(rig.runtime->Boot("Boot"));
        ASSERT_TRUE(PlayUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
        ASSERT_NE(UiDriver::Click("story"), UiLayer::None);
        Frames(6);
        ASSERT_NE(UiDriver::Click("TwoPlayers"), UiLayer::None);
        Frames(6);
        ASSERT_NE(UiDriver::Click("CreateRoom"), UiLayer::None);
        ASSERT_TRUE(PlayUntil([this] { return ShowsScene("Lobby") && Room() != nullptr && Room()->IsInLobby(); }))
            << "at " << ActiveScene();
    }

    // The owner's room with the guest copy in it: both ready, the level loaded over the
    // peer-to-peer transport, a cook each and the round running.
    void PlayAMatchTogether(const std::string& owner) {
        OpenARoomAs(owner);
        ASSERT_FALSE(HasFatalFailure());
        ProductLobbySession& room = *Room();
        ASSERT_TRUE(room.ResolveIsOwner());

        // The guest copy finds the room through its rendezvous file and joins it.
        ASSERT_TRUE(AutoPilotRendezvous::Publish(AutoPilotRendezvous::PathIn(folder.string()), room.LobbyId()).ok);
        StartGuest();
        ASSERT_TRUE(PlayUntil([this] { return RoomMembers() == 2 && GuestSaid("[AutoPilot] STEP roster OK"); }))
            << "the guest never joined the room (" << RoomMembers() << " member(s))";

        // The owner's Ready: once the guest is ready too, the owner's gate begins and loads the level.
        ASSERT_TRUE(PlayUntil([] { return UiDriver::IsShown("ready"); }));
        ASSERT_NE(UiDriver::Click("ready"), UiLayer::None);
        ASSERT_TRUE(PlayUntil([this] { return OnScene(MatchScene); })) << "at " << ActiveScene();
        EXPECT_TRUE(room.IsMatchStartedAuthoritative());
        EXPECT_EQ(Core::LevelSession::SelectedCoopIndex1Based, 1);

        // Both peers play one match: the guest's client is connected, its cook and the owner's spawned.
        ASSERT_TRUE(PlayUntil([this] { return GuestSaid(Milestone); })) << "the guest never reached the live match";
        ASSERT_TRUE(HostNetwork().IsServerStarted()) << "the owner hosts the match";
        ASSERT_TRUE(PlayUntil([this] {
            const std::vector<int> remotes = RemoteClientIds();
            return remotes.size() == 1u && SpawnedCooksOf(remotes.front()) >= 1 &&
                   SpawnedCooksOf(HostNetwork().LocalClientId()) >= 1 && RoundRuns();
        })) << "one remote client, a cook each, the round running";
    }

    // A toast on show with exactly this text.
    bool ToastShows(const std::string& text) const {
        for (const Platform::UI::Canvas::Text* label : rig.runtime->FindObjectsOfType<Platform::UI::Canvas::Text>()) {
            if (label->text == text) {
                return true;
            }
        }
        return false;
    }
    // Plays until the toast was seen and the copy is back on the main menu, out of any room.
    bool ToldAndHomeWithin(const std::string& toast, std::chrono::seconds limit) {
        bool told = false;
        return PlayUntil(
            [&] {
                told = told || ToastShows(toast);
                return told && RoomMembers() == 0 && ShowsScene("MainMenu");
            },
            limit);
    }

    ProductLobbySession* Room() const { return ProductLobbySession::Instance(); }
    int RoomMembers() const {
        const ProductLobbySession* room = Room();
        return room != nullptr && room->IsInLobby() ? static_cast<int>(room->GetMembers().size()) : 0;
    }

    Platform::Netcode::NetworkManager& HostNetwork() { return rig.game->MainPeer().Network(); }
    const Gameplay::Match::LevelKitchen* Kitchen() {
        const Core::LevelMatchHost* host = rig.runtime->FindFirstObjectOfType<Core::LevelMatchHost>();
        return host != nullptr ? host->KitchenOn(HostNetwork()) : nullptr;
    }
    // The cooks the host spawned, for its own client and for every remote one.
    int SpawnedCooksOf(int clientId) {
        const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
        return kitchen != nullptr && kitchen->spawner != nullptr
                   ? static_cast<int>(kitchen->spawner->PlayersOf(clientId).size())
                   : 0;
    }
    std::vector<int> RemoteClientIds() {
        std::vector<int> ids;
        for (const Platform::Netcode::NetworkConnection* connection : HostNetwork().ClientConnections()) {
            if (connection->ClientId() != HostNetwork().LocalClientId()) {
                ids.push_back(connection->ClientId());
            }
        }
        return ids;
    }
    bool RoundRuns() {
        const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
        return kitchen != nullptr && kitchen->match.round->MatchActive.Value();
    }

    std::filesystem::path folder;
    std::unique_ptr<ChildProcess> guest;
    std::vector<std::string> guestLines;
};

TEST_F(LobbyMatchStartTwoCopiesEndToEnd, BothReadyTheOwnerBeginsBothPlayOneMatchAndTheOwnerOutlastsTheGuest) {
    PlayAMatchTogether("RoomOwner");
    ASSERT_FALSE(HasFatalFailure());
    ProductLobbySession& room = *Room();
    const std::string lobbyId = room.LobbyId();

    // The same pinned roster on both: the two members' ids, sorted.
    const std::optional<std::vector<std::string>> pinned = room.TryPinCommittedMatchRoster();
    ASSERT_TRUE(pinned.has_value());
    ASSERT_EQ(pinned->size(), 2u);
    EXPECT_TRUE(std::is_sorted(pinned->begin(), pinned->end()));
    EXPECT_NE(std::find(pinned->begin(), pinned->end(), room.LocalUser().ToString()), pinned->end());
    EXPECT_EQ(GuestSaidAfter(PinnedRosterLine), AutoPilotRules::JoinIds(*pinned))
        << "the guest pinned the roster the owner began with";

    // The guest quits: the owner stays in its room, the room keeps its id.
    const std::optional<int> guestExit = guest->Terminate(QuitLimit);
    for (std::optional<std::string> line = guest->ReadLine(std::chrono::milliseconds(1)); line;
         line = guest->ReadLine(std::chrono::milliseconds(1))) {
        guestLines.push_back(std::move(*line));
    }
    guest.reset();
    EXPECT_EQ(guestExit, std::optional<int>(0)) << "the guest's quit is orderly";
    ASSERT_TRUE(PlayUntil([this] { return RoomMembers() == 1; })) << RoomMembers() << " member(s) left";
    Seconds(2.0);
    EXPECT_TRUE(room.IsInLobby());
    EXPECT_EQ(room.LobbyId(), lobbyId);
    EXPECT_TRUE(room.ResolveIsOwner());
    EXPECT_NE(ActiveScene(), "MainMenu") << "the owner was not sent away from the room";
}

// Within seconds of the link going, not after a minute in a room that no longer exists.
constexpr std::chrono::seconds NoticeLimit{10};

TEST_F(LobbyMatchStartTwoCopiesEndToEnd, TheServerDyingUnderAWaitingRoomTellsItsOwnerAndSendsItToTheMenu) {
    OpenARoomAs("LoneOwner");
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(server.Kill());
    EXPECT_TRUE(ToldAndHomeWithin("Lobby closed", NoticeLimit))
        << "at " << ActiveScene() << " with " << RoomMembers() << " member(s)";
    EXPECT_TRUE(log.Contains("the online services connection was lost"));
}

TEST_F(LobbyMatchStartTwoCopiesEndToEnd, TheServerDyingUnderARunningMatchTellsBothCopiesTheConnectionIsLostAndSendsThemHome) {
    PlayAMatchTogether("MatchOwner");
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(server.Kill());
    EXPECT_TRUE(ToldAndHomeWithin("Connection lost \u2014 returning to menu", NoticeLimit))
        << "at " << ActiveScene() << " with " << RoomMembers() << " member(s)";
    EXPECT_TRUE(log.Contains("the room is gone mid-match")) << "the loss is logged";
    EXPECT_FALSE(HostNetwork().IsServerStarted()) << "the match networking stopped with the match";
    // The guest copy, in the same match on the same server, is told the same and goes home too.
    EXPECT_TRUE(PlayUntil(
        [this] {
            return GuestSaid("show: Connection lost \u2014 returning to menu") &&
                   GuestSaid("left gameplay scene Level_1_1_1 for MainMenu");
        },
        NoticeLimit));
}

}  // namespace
}  // namespace Hobnook::App
