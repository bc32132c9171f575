// After a room match, in one process: the owner's and a guest's room
// sessions over one in-process online world, the owner on "Results". Next
// goes back to "Lobby" while the guest stays in the room, and to "MainMenu"
// once the guest has left (the owner is then left alone and leaves too).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "gameplay/levels/LevelSession.h"
#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TestFolder.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/render/Shader.h"
#include "scenes/ResultsSceneBootstrap.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "shell/match/MatchResult.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Core {
namespace {

using Net::Session::LobbySessionIntent;
using Net::Session::ProductLobbySession;
using Platform::Engine::GameObject;

class ResultsRoomEndToEndTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the folder outlives the runtime, the devices and the
    // sessions that may write to it.
    Platform::Engine::TestFolder dataFolder;

    struct Member {
        // Each member has a registry of its own, which its session is built on. It lives on the
        // heap so that its address stays the same when AddMember returns the Member by value.
        std::unique_ptr<Net::Lobby::LobbyOperationRegistry> registry;
        std::unique_ptr<ProductLobbySession> session;
    };

    void SetUp() override {
        // What the rooms keep on disk (the device id, the save) stays in this test's folder.
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(dataFolder.Path());
        // The router, the level session, the match record and the lobby intent are process-wide,
        // so whatever an earlier test left in them is cleared before a scene runs.
        SceneRouter::ResetStatics();
        LevelSession::ResetStatics();
        MatchResult::Clear();
        LobbySessionIntent::Clear();
        HN::UI::HNUIAssets::SetStore(&store);
        HN::UI::ToolkitTemplates::Reset();
        SceneTransitionOverlay::RegisterShader();
        // The router is made inside a scene as in the running program, then kept across scene
        // loads. That is why the fixture can hold a plain pointer to it through every change of
        // scene.
        runtime.RegisterScene("Boot", [this](Platform::Engine::Scene&) {
            GameObject* object = GameObject::Create("[SceneRouter]");
            router = object->AddComponent<SceneRouter>();
            runtime.DontDestroyOnLoad(object);
        });
        // Only "Results" gets its real component. "Lobby" and "MainMenu" below are empty, since
        // the test only asks which of them became active.
        runtime.RegisterScene("Results", [](Platform::Engine::Scene&) {
            GameObject::Create(ResultsSceneBootstrap::ObjectName)->AddComponent<ResultsSceneBootstrap>();
        });
        runtime.RegisterScene("Lobby", [](Platform::Engine::Scene&) {});
        runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("Boot");
        // The scene's setup runs with this frame, so the router pointer is checked only after it.
        Frame();
        ASSERT_NE(router, nullptr);

        owner = AddMember("owner");
        guest = AddMember("guest");
        // Recorded first, because the connect intent resolved in the next call is derived from it.
        LobbySessionIntent::SetHost("TwoPlayers", false, true);
        const auto hosted = Run(owner.session->ConnectFromIntentAsync(
            LobbySessionIntent::ResolveConnectIntent(), "", "",
            Net::Session::LobbyMatchPolicy::ResolveHostMaxMembers("TwoPlayers")));
        ASSERT_TRUE(hosted.Ok) << hosted.Error;
        const auto joined =
            Run(guest.session->ConnectFromIntentAsync(Net::Session::LobbyConnectIntent::JoinById, hosted.LobbyId, "", 4));
        // The guest joined by the id the owner's room was given, without touching
        // LobbySessionIntent. That state is shared by the whole process and must go on describing
        // the owner.
        ASSERT_TRUE(joined.Ok) << joined.Error;
        // There is one instance for the process, so the choice made here decides whose room the
        // results flow asks about: the owner's.
        ProductLobbySession::SetInstance(owner.session.get());
        // The guest's join succeeding does not mean the owner has heard of it. The results flow
        // counts members from the owner's view, so the test waits for that view to reach two.
        ASSERT_TRUE(Until([&] { return owner.session->GetMembers().size() == 2; })) << "the owner sees the guest";
    }

    void TearDown() override {
        // Cleared before anything else, because it points at the owner's session, which is
        // destroyed below.
        ProductLobbySession::SetInstance(nullptr);
        // The scene's objects go while the sessions and the services they may still use exist.
        if (Platform::Engine::Scene* scene = runtime.ActiveScene()) {
            for (GameObject* root : scene->RootObjects()) {
                Platform::Engine::Object::DestroyImmediate(root);
            }
        }
        guest = {};
        owner = {};
        // Lets work that the objects and sessions left on the scheduler finish before the statics
        // it may read are reset.
        scheduler.RunUntilIdle();
        SceneRouter::ResetStatics();
        MatchResult::Clear();
        LevelSession::ResetStatics();
        LobbySessionIntent::Clear();
        HN::UI::Screens::ResultsLeaveGuard::Reset();
        HN::UI::ToolkitTemplates::Reset();
        HN::UI::HNUIAssets::SetStore(nullptr);
        Platform::Render::Shader::ResetRegistry();
        Platform::Engine::ApplicationPaths::Reset();
    }

    Member AddMember(const std::string& name) {
        Platform::Eos::EosTestDevices::Device& device = devices.AddDevice(name);
        Member member;
        member.registry = std::make_unique<Net::Lobby::LobbyOperationRegistry>();
        Net::Session::ProductLobbySessionHooks hooks;
        // The name is captured by value: the hook is called long after AddMember has returned and
        // its reference parameter has ended.
        hooks.Profile = [name](const Net::Lobby::PlayerId&) {
            Net::Lobby::LocalMemberProfile profile;
            profile.Uid = "uid-" + name;
            profile.Name = name;
            profile.CharacterId = "duck.default";
            profile.Gender = "Male";
            return profile;
        };
        // Both members draw from one counter, so their draws differ from each other while a run
        // stays repeatable. From 4242 the first draw is 12161 and the second 20080.
        hooks.RandomBits = [this] { return nextBits += 7919; };
        member.session = std::make_unique<ProductLobbySession>(*device.Platform, hooks, *member.registry);
        return member;
    }

    // One 10 ms frame: the online services tick, the scene runs, then the main thread's work.
    void Frame() {
        // The scene clock and the scheduler move by the same 10 ms, so waits counted on either one
        // stay in step.
        devices.TickAll();
        clock->Advance(0.01);
        runtime.RunFrame();
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    // The default limit of 3000 frames is 30 s of simulated time, which passes without waiting for
    // a real clock.
    bool Until(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frame();
        }
        return done();
    }
    template <typename T>
    T Run(const Platform::Async::Task<T>& task) {
        // Steps whole frames while the task runs, since a room call needs both devices ticked to
        // finish. A failed task is reported and gives a default T.
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }
    std::string ActiveScene() const { return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : ""; }

    // The owner's co-op room match has ended: its record, then "Results".
    HN::UI::Screens::GameOverTeamScreen* FinishRoomMatch() {
        // Marks the match as a room match, so that Next goes through the party check which a solo
        // match skips.
        LobbySessionIntent::LastMatchWasSolo = false;
        MatchResult::Set(300, 2, 7, 1);
        // On the second visit the router may still be finishing the load into "Lobby", and the
        // request for "Results" below is expected to be accepted at once.
        EXPECT_TRUE(Until([&] { return !router->IsLoading(); }));
        EXPECT_TRUE(router->TryLoadResults());
        HN::UI::Screens::GameOverTeamScreen* screen = nullptr;
        // The screen is looked up again in each frame, and the wait also needs the scene to be
        // active and the router idle, so the pointer returned belongs to a finished visit.
        EXPECT_TRUE(Until([&] {
            screen = runtime.FindFirstObjectOfType<HN::UI::Screens::GameOverTeamScreen>();
            return ActiveScene() == "Results" && screen != nullptr && !router->IsLoading();
        }));
        return screen;
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::ResourceStore store{HOBNOOK_RESOURCE_DIR};
    Platform::Engine::LogCapture log;
    Platform::Eos::EosTestDevices devices;
    // Each session is built on its device's platform, so the members are declared after the
    // devices and destroyed before them.
    Member owner;
    Member guest;
    SceneRouter* router = nullptr;
    std::uint64_t nextBits = 4242;
};

TEST_F(ResultsRoomEndToEndTest, NextGoesToTheLobbyWhileTheGuestStaysAndToTheMainMenuOnceItLeft) {
    HN::UI::Screens::GameOverTeamScreen* screen = FinishRoomMatch();
    ASSERT_NE(screen, nullptr);
    screen->PressNext();
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; })) << "at " << ActiveScene();
    // With two members in the owner's view the check decides at once to keep the room, and Next
    // leads to the lobby.
    EXPECT_TRUE(log.Contains("members=2 local=True decision=Keep"));
    EXPECT_TRUE(owner.session->IsInLobby()) << "the party holds: the owner stays in the room";
    EXPECT_FALSE(MatchResult::HasValue);

    // The guest goes; the owner's next match ends alone.
    Run(guest.session->LeaveAsync(true));
    // The next decision depends on the owner's count, so the test goes on only after the guest's
    // departure has reached it.
    ASSERT_TRUE(Until([&] { return owner.session->GetMembers().size() == 1; })) << "the owner sees the guest gone";
    // Without this the log lines of the first visit could satisfy or confuse the checks on the
    // second.
    log.Clear();
    // The first screen went with its scene, so the pointer must be replaced before it is used
    // again.
    screen = FinishRoomMatch();
    ASSERT_NE(screen, nullptr);
    screen->PressNext();
    ASSERT_TRUE(Until([&] { return ActiveScene() == "MainMenu"; })) << "at " << ActiveScene();
    // A count of one is not taken as a lost party at once. The check first waits, and only a count
    // that stays at one turns into the decision to leave, so both lines must appear.
    EXPECT_TRUE(log.Contains("members=1 local=True decision=Wait"));
    EXPECT_TRUE(log.Contains("members=1 local=True decision=Leave"));
    EXPECT_TRUE(log.Contains("[Results] party loss confirmed"));
    EXPECT_FALSE(owner.session->IsInLobby()) << "the owner left the emptied room";
    EXPECT_FALSE(HN::UI::Screens::ResultsLeaveGuard::IsInFlight());
}

}  // namespace
}  // namespace Hobnook::Core
