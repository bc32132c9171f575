// The app flow of the whole game against a fresh hobnook-devserver process:
// a new player's first boot into the tutorial level, its cards and its
// completion, then a signed-in player's solo match from the main menu to the
// results screen and on. The kitchen is driven on the local host through its
// services, the screens through the UI driver.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GameEndToEndFixture.h"
#include "app/GamePeer.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/Application.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "save/LevelWireIndex.h"
#include "save/SaveData.h"
#include "scenes/LevelMatchHost.h"
#include "shell/AppConfig.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "shell/TutorialShellCoordinator.h"
#include "shell/match/MatchResult.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/progression/TutorialPopup.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::App {
namespace {

using Core::TutorialShellCoordinator;
using Platform::Engine::Application;
using Platform::Engine::RuntimePlatform;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// What both roads share: the scenes the run passed through and the match on the main peer.
class GameFlowEndToEnd : public Testing::GameEndToEndFixture {
protected:
    explicit GameFlowEndToEnd(const std::string& configPatch) : GameEndToEndFixture(configPatch) {}

    void SetUp() override {
        GameEndToEndFixture::SetUp();
        Application::SetPlatform(RuntimePlatform::Android);
        sceneChanges = rig.runtime->ActiveSceneChanged.Subscribe(
            [this](Platform::Engine::Scene*, Platform::Engine::Scene& next) { visited.push_back(next.Name()); });
    }
    void TearDown() override {
        rig.runtime->ActiveSceneChanged.Unsubscribe(sceneChanges);
        GameEndToEndFixture::TearDown();
        Net::Session::LobbySessionIntent::Clear();
        Core::MatchResult::Clear();
    }

    bool Visited(const std::string& scene) const {
        for (const std::string& name : visited) {
            if (name == scene) {
                return true;
            }
        }
        return false;
    }

    Platform::Netcode::NetworkManager& HostNetwork() { return rig.game->MainPeer().Network(); }
    const Gameplay::Match::LevelKitchen* Kitchen() {
        const Core::LevelMatchHost* host = rig.runtime->FindFirstObjectOfType<Core::LevelMatchHost>();
        return host != nullptr ? host->KitchenOn(HostNetwork()) : nullptr;
    }
    // The host's own cooks, as the server sees them.
    std::vector<Gameplay::Player::PlayerController*> ServerCooks() {
        std::vector<Gameplay::Player::PlayerController*> cooks;
        const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
        if (kitchen == nullptr || kitchen->spawner == nullptr) {
            return cooks;
        }
        for (Platform::Netcode::NetworkObject* object : kitchen->spawner->PlayersOf(HostNetwork().LocalClientId())) {
            if (auto* cook = object->GetComponent<Gameplay::Player::PlayerController>()) {
                cooks.push_back(cook);
            }
        }
        return cooks;
    }
    Gameplay::Kitchen::CounterBase* Counter(const std::string& name) {
        const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
        if (kitchen != nullptr) {
            for (Gameplay::Kitchen::CounterBase* counter : kitchen->counters) {
                if (counter->GetGameObject().Name() == name) {
                    return counter;
                }
            }
        }
        ADD_FAILURE() << "no counter " << name;
        return nullptr;
    }

    // The account's profile as the server has it now.
    nlohmann::json ServerProfile() {
        const Backend::ServerResponse reply =
            Wait(Backend::LambdaAPI::Instance()->TryLogin(Save::SaveData::GetUserId(), Save::SaveData::GetUserToken()));
        EXPECT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        const Backend::Json* data = reply.GetData();
        return data != nullptr ? nlohmann::json::parse(data->dump())["userData"] : nlohmann::json();
    }
    std::map<int, int> ServerStars() {
        const Backend::ServerResponse levels = Wait(Backend::LambdaAPI::Instance()->GetUserLevels());
        EXPECT_TRUE(levels.IsSuccess()) << levels.ErrorMessage();
        std::set<int> owned;
        std::map<int, int> stars;
        const Backend::Json* data = levels.GetData();
        if (data != nullptr) {
            EXPECT_TRUE(Save::LevelWireIndex::ParseOwnedLevels(nlohmann::json::parse(data->dump())["levels"], owned,
                                                               stars));
        }
        return stars;
    }

    // What the HUD's Setting button did: the popups stacked after the press,
    // the one on top as the settings popup (none otherwise), and how often
    // the HUD asked for a pause.
    struct SettingPress {
        int popups = 0;
        HN::UI::Screens::SettingPopup* top = nullptr;
        int pauses = 0;
    };
    SettingPress PressHudSetting() {
        SettingPress press;
        auto* hud = rig.runtime->FindFirstObjectOfType<HN::UI::Screens::GameHudScreen>();
        EXPECT_NE(hud, nullptr) << "the live HUD is up";
        if (hud == nullptr) {
            return press;
        }
        // The scene wipe takes every touch until its reveal is done.
        EXPECT_TRUE(RunUntil([] { return !Core::SceneTransitionOverlay::Ensure().IsRevealRunning(); }));
        const int before = HN::UI::UIManager::Instance().PopupCount();
        const std::uint64_t counting = hud->PauseRequested.Subscribe([&press] { ++press.pauses; });
        EXPECT_NE(UiDriver::Click("Setting"), UiLayer::None);
        Seconds(0.5);
        hud->PauseRequested.Unsubscribe(counting);
        HN::UI::UIManager& manager = HN::UI::UIManager::Instance();
        press.popups = manager.PopupCount() - before;
        press.top = manager.TopPopup() != nullptr
                        ? manager.TopPopup()->GetGameObject().GetComponent<HN::UI::Screens::SettingPopup>()
                        : nullptr;
        return press;
    }
    static bool ExitRowShown(const HN::UI::Screens::SettingPopup& popup) {
        const Platform::Engine::GameObject* row = popup.ExitGameRoot.Get();
        return row != nullptr && row->ActiveInHierarchy();
    }

    std::vector<std::string> visited;
    std::uint64_t sceneChanges = 0;
};

class GameTutorialEndToEnd : public GameFlowEndToEnd {
protected:
    // The packaged configuration: a new account has not passed the tutorial.
    GameTutorialEndToEnd() : GameFlowEndToEnd("") {}
};

class GameSoloMatchEndToEnd : public GameFlowEndToEnd {
protected:
    GameSoloMatchEndToEnd() : GameFlowEndToEnd(R"({"newUsersPassTutorial": true})") {}
};

TEST_F(GameTutorialEndToEnd, ANewPlayerPlaysTheTutorialToItsPassAndTheNextBootGoesStraightToTheMenu) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("Rookie").empty());
    ASSERT_FALSE(ServerProfile().value("is_pass_tutorial", true)) << "a new account has the tutorial ahead";

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return OnScene("LevelTutorial"); })) << "at " << ActiveScene();
    EXPECT_FALSE(Visited("MainMenu")) << "the first boot of a new player goes to the tutorial";
    EXPECT_TRUE(TutorialShellCoordinator::IsTutorialMode());

    // The task starts with the level; the intro card follows it after its delay, not before.
    const Gameplay::Tutorial::TutorialTask* task = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        task = rig.runtime->FindFirstObjectOfType<Gameplay::Tutorial::TutorialTask>();
        return task != nullptr && task->HasStarted();
    }));
    Seconds(TutorialShellCoordinator::TutorialIntroDelaySeconds - 0.3);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Panel")) << "the card waits for its delay";
    Seconds(0.5);
    ASSERT_TRUE(UiDriver::IsShown("Tutorial Panel")) << "the intro card is up";
    auto* popup = rig.runtime->FindFirstObjectOfType<HN::UI::Screens::TutorialPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Completed"));
    // Next puts the card away so the player can cook.
    ASSERT_NE(UiDriver::Click("NextButton"), UiLayer::None);
    Frames(2);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Panel"));

    // The local host gave the player a cook, and the round orders the tutorial's dish.
    // The host started before the level loaded: its client was ready before the level's spawner existed.
    ASSERT_TRUE(RunUntil([this] { return !ServerCooks().empty(); })) << "the tutorial's cook spawns";
    const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
    ASSERT_NE(kitchen, nullptr);
    Gameplay::Kitchen::OrderService& orders = *kitchen->match.orders;
    ASSERT_TRUE(RunUntil([&] { return orders.PendingCount() > 0; })) << "the tutorial orders its burger";
    Gameplay::Player::PlayerController* cook = ServerCooks().front();
    ASSERT_NE(kitchen->objects->SpawnToPlayer(cook, "cheese_burger", {"plate", "bread", "meat_cooked", "cheese_slide"}),
              nullptr);
    Frames(2);
    Gameplay::Kitchen::CounterBase* window = Counter("Deliver");
    ASSERT_NE(window, nullptr);
    window->ServerInteract(cook);
    ASSERT_TRUE(RunUntil([&] { return orders.SuccessCount() == 1; })) << "the burger was delivered";

    // The completion panel comes a second after the delivery.
    Seconds(TutorialShellCoordinator::TutorialCompletionPanelDelaySeconds - 0.1);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Completed")) << "the panel waits for its delay";
    Seconds(TutorialShellCoordinator::TutorialDeliveryWatchIntervalSeconds + 0.2);
    ASSERT_TRUE(UiDriver::IsShown("Tutorial Completed")) << "the completion panel is up";
    EXPECT_FALSE(Save::SaveData::IsPassTutorial()) << "nothing is passed before Finish";

    // Finish: passed here and on the server, and the main menu loads.
    ASSERT_NE(UiDriver::Click("FinishButton"), UiLayer::None);
    EXPECT_TRUE(Save::SaveData::IsPassTutorial());
    ASSERT_NE(Save::UserData::CurrentUser(), nullptr);
    EXPECT_TRUE(Save::UserData::CurrentUser()->IsPassTutorial());
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode());
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); })) << "at " << ActiveScene();
    bool passedOnServer = false;
    for (int ask = 0; ask < 40 && !passedOnServer; ++ask) {
        passedOnServer = ServerProfile().value("is_pass_tutorial", false);
        if (!passedOnServer) {
            Seconds(0.25);
        }
    }
    EXPECT_TRUE(passedOnServer) << "the pass reached the server";
    EXPECT_FALSE(log.Contains("SetPassTutorial failed"));

    // The next run on this device boots straight into the main menu.
    StopGame();
    visited.clear();
    StartGame();
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); })) << "at " << ActiveScene();
    EXPECT_FALSE(Visited("LevelTutorial"));
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode());
}

TEST_F(GameSoloMatchEndToEnd, ASoloMatchFromTheMenuEndsOnTheResultsScreenSubmitsItsStarsAndNextLeavesToTheLobby) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("SoloCook").empty());
    EXPECT_EQ(ServerStars().count(1), 0u) << "a new account has no stars on level 1";
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); })) << "at " << ActiveScene();
    const PortVerdict ports = rig.game->CheckPorts();
    EXPECT_TRUE(ports.Ok()) << "the boot's start-up resets left a port unbound: " << ports.FailureText();

    // What the menu's solo start does: a solo intent, the first level selected, the router loads it.
    Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
    Core::LevelSession::SelectCoopIndex(1);
    ASSERT_TRUE(Core::SceneRouter::Instance()->TryLoadSelectedGame());
    ASSERT_TRUE(RunUntil([this] { return OnScene("Level_1_1_1"); })) << "at " << ActiveScene();
    ASSERT_TRUE(RunUntil([this] {
        return static_cast<int>(ServerCooks().size()) == Net::Session::PlayerSpawnService::DefaultSoloCharacterCount;
    })) << "both solo cooks spawn on the local host";
    EXPECT_NE(rig.runtime->FindFirstObjectOfType<Gameplay::HUD::HudController>(), nullptr);
    EXPECT_NE(rig.runtime->FindFirstObjectOfType<HN::UI::Screens::GameHudScreen>(), nullptr) << "the live HUD is up";

    // The round ends through the score and round services.
    const Gameplay::Match::LevelKitchen* match = Kitchen();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(RunUntil([&] { return match->match.round->MatchActive.Value(); })) << "the round runs";
    match->match.score->Award(100000);
    match->match.round->EndMatch(false);
    ASSERT_TRUE(RunUntil([this] { return OnScene("Results"); })) << "at " << ActiveScene();
    ASSERT_TRUE(Core::MatchResult::HasValue) << "the app root recorded the match";
    const int stars = Core::MatchResult::Stars;
    ASSERT_GE(stars, 1) << "the score earns stars";

    // The co-op results screen, its submission on the server.
    ASSERT_TRUE(RunUntil([] { return UiDriver::FindCanvasObject("GameOverTeamScreen") != nullptr; }))
        << "the co-op results screen is up";
    ASSERT_TRUE(RunUntil([] {
        const std::optional<std::string> amount = UiDriver::TextOf("amount");
        return amount && !amount->empty() && *amount != "+0";
    })) << "the submission's reply shows the coins it granted";
    const std::map<int, int> serverStars = ServerStars();
    ASSERT_EQ(serverStars.count(1), 1u);
    EXPECT_EQ(serverStars.at(1), stars) << "the server has the match's stars";
    EXPECT_EQ(Save::UserData::CurrentUser()->GetStarsForLevel(1), stars);

    // Next after a solo match: back to the lobby as a solo game.
    ASSERT_TRUE(RunUntil([] { return UiDriver::IsShown("next"); }));
    ASSERT_EQ(UiDriver::Click("next"), UiLayer::Document);
    ASSERT_TRUE(RunUntil([this] { return OnScene("Lobby"); })) << "at " << ActiveScene();
    EXPECT_FALSE(Core::MatchResult::HasValue) << "the leave cleared the record";
    EXPECT_TRUE(Net::Session::LobbySessionIntent::IsSingleplay);
    EXPECT_FALSE(HostNetwork().IsServerStarted()) << "the match networking stopped";
}

// The HUD's Setting button in a level, as the game wires it: the settings
// popup from the registry, configured for the match by the app's hook, alone
// on top with its exit row, and one pause request.
TEST_F(GameSoloMatchEndToEnd, TheHudSettingButtonOpensTheMatchSettingsWithTheExitRowAndOnePauseRequest) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("PauseCook").empty());
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); })) << "at " << ActiveScene();
    Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
    Core::LevelSession::SelectCoopIndex(1);
    ASSERT_TRUE(Core::SceneRouter::Instance()->TryLoadSelectedGame());
    ASSERT_TRUE(RunUntil([this] { return OnScene("Level_1_1_1"); })) << "at " << ActiveScene();
    ASSERT_TRUE(
        RunUntil([this] { return rig.runtime->FindFirstObjectOfType<HN::UI::Screens::GameHudScreen>(); }));
    const Gameplay::Match::LevelKitchen* match = Kitchen();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(RunUntil([&] { return match->match.round->MatchActive.Value(); })) << "the round runs";
    ASSERT_EQ(HN::UI::UIManager::Instance().PopupCount(), 0);

    const SettingPress press = PressHudSetting();
    EXPECT_EQ(press.popups, 1) << "one popup on top";
    ASSERT_NE(press.top, nullptr) << "the settings popup is on top";
    EXPECT_TRUE(ExitRowShown(*press.top)) << "a level offers the way out of the match";
    EXPECT_EQ(press.pauses, 1);
}

// In the tutorial the same road hides the exit row.
TEST_F(GameTutorialEndToEnd, TheHudSettingButtonInTheTutorialHidesTheExitRow) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("PauseRookie").empty());
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return OnScene("LevelTutorial"); })) << "at " << ActiveScene();
    ASSERT_TRUE(
        RunUntil([this] { return rig.runtime->FindFirstObjectOfType<HN::UI::Screens::GameHudScreen>(); }));
    ASSERT_TRUE(RunUntil([this] {
        const auto* task = rig.runtime->FindFirstObjectOfType<Gameplay::Tutorial::TutorialTask>();
        return task != nullptr && task->HasStarted();
    }));
    // The intro card first, put away as the player does.
    ASSERT_TRUE(RunUntil([] { return UiDriver::IsShown("Tutorial Panel"); }));
    ASSERT_NE(UiDriver::Click("NextButton"), UiLayer::None);
    ASSERT_TRUE(RunUntil([] { return !UiDriver::IsShown("Tutorial Panel"); }));

    const SettingPress press = PressHudSetting();
    EXPECT_EQ(press.popups, 1) << "one more popup, on top of the tutorial card's";
    ASSERT_NE(press.top, nullptr);
    EXPECT_FALSE(ExitRowShown(*press.top)) << "the tutorial has no in-game exit";
    EXPECT_EQ(press.pauses, 1);
}

}  // namespace
}  // namespace Hobnook::App
