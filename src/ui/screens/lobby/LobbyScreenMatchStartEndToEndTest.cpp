// The match start end to end against a real dev server process over
// loopback sockets: the owner's lobby screen and a guest's room session,
// both ready, the owner's gate begins, both pin the same roster and the
// owner loads the level; a guest who quits leaves the owner in the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/levels/LevelSession.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenServerTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Core::LevelSession;
using Hobnook::Net::Session::LobbyConnectIntent;

class LobbyScreenMatchStartEndToEndTest : public LobbyScreenServerTestScene {
protected:
    void SetUp() override {
        LobbyScreenServerTestScene::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        runtime.RegisterScene("Level_1_1_1", [](Platform::Engine::Scene&) {});
        LevelSession::SetCatalogLoader([] {
            Hobnook::Core::LevelCatalog catalog;
            catalog.coopLevels = std::vector<Hobnook::Core::LevelDefinition>{{"level_1_1_1", ""}, {"level_1_1_2", ""}};
            return std::optional<Hobnook::Core::LevelCatalog>(catalog);
        });
    }
    void TearDown() override {
        LobbyScreenServerTestScene::TearDown();
        LevelSession::SetCatalogLoader({});
    }
};

TEST_F(LobbyScreenMatchStartEndToEndTest, BothReadyTheOwnersGateBeginsAndBothPinTheSameRoster) {
    Player& owner = AddServerPlayer("Ann");
    Player& guest = AddServerPlayer("Bob");
    Session::SetInstance(owner.session.get());
    Intent::SetHost("TwoPlayers", false, true);
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby(); })) << TextOf("status");
    const std::string code = owner.session->CurrentRoomCode();
    ASSERT_TRUE(Run(guest.session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById, code, "", 2)).Ok);
    ASSERT_TRUE(FramesUntil([&] { return OccupiedSlots(*screen).size() == 2u; }, 10.0));

    ASSERT_TRUE(Run(guest.session->SetReadyAsync(true)));
    screen->OnStartGamePressed();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Level_1_1_1"; }, 20.0)) << TextOf("status");
    std::vector<std::string> ids = {owner.session->LocalUser().ToString(), guest.session->LocalUser().ToString()};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(owner.session->TryPinCommittedMatchRoster(), ids);
    ASSERT_TRUE(FramesUntil([&] { return guest.session->TryPinCommittedMatchRoster().has_value(); }, 10.0));
    EXPECT_EQ(guest.session->TryPinCommittedMatchRoster(), ids);
    EXPECT_TRUE(guest.session->IsMatchStartedAuthoritative());
    EXPECT_EQ(guest.session->TryGetSelectedLevel(), 1);
    EXPECT_TRUE(log.Contains("leave and map-flow termination skipped")) << "the lobby scene went, the room stayed";

    // The guest quits: the owner stays in its room.
    Run(guest.session->LeaveAsync(true), 15.0);
    ASSERT_TRUE(FramesUntil([&] { return owner.session->GetMembers().size() == 1u; }, 10.0));
    EXPECT_TRUE(owner.session->IsInLobby());
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
