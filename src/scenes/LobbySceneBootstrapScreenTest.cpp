// The lobby screen on the scene road: the "Lobby" scene's bootstrap builds the
// screen by its registry key and draws the room through the screen's roster
// view. It lives beside the bootstrap, since no screen may include a scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "scenes/LobbySceneBootstrap.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

// Players over one in-process online world, as the lobby screen's own tests set them up.
class LobbyScreenTest : public LobbyScreenTestScene {
protected:
    Player& AddLocalPlayer(const std::string& name, std::function<bool()> orchestratorOwnsLobby = {}) {
        return AddPlayer(name, std::make_unique<Platform::Eos::InProcessBackend>(devices.World()),
                         std::move(orchestratorOwnsLobby));
    }

    Platform::Eos::EosTestDevices devices;
};

// The scene road: the router loads "Lobby", whose bootstrap builds the
// screen by its registry key; the screen connects from the host intent and
// tells the router its held reveal is resolved after the grace.
TEST_F(LobbyScreenTest, TheLobbySceneBootstrapBuildsTheScreenThatConnectsFromTheIntent) {
    Player& owner = AddLocalPlayer("Ann");
    Session::SetInstance(owner.session.get());
    runtime.RegisterScene("Lobby", [](Platform::Engine::Scene&) {
        Platform::Engine::GameObject::Create("LobbyBootstrap")->AddComponent<Hobnook::Core::LobbySceneBootstrap>();
    });
    Intent::SetHost("TwoPlayers", false, true);
    Hobnook::Core::SceneRouter::HoldNextLobbyRevealUntilRouted();
    ASSERT_TRUE(router->TryLoadLobby());
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Lobby" && !router->IsLoading(); }, 10.0));
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby(); }));
    Frames(0.1);
    auto* screen = UIManager::Instance().CurrentScreen() != nullptr
                       ? UIManager::Instance().CurrentScreen()->GetComponentInChildren<LobbyScreen>(true)
                       : nullptr;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("room-id"), "Room ID: " + owner.session->CurrentRoomCode());
    EXPECT_EQ(screen->VisibleSlotCount(), 2);
    Frames(3.1);
    EXPECT_TRUE(Hobnook::Core::SceneRouter::IsLobbyRouteResolved());
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
