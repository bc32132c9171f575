#pragma once

// A lobby world: the UI kit scene over the packaged lobby resources, a UI
// manager, a scene router with "MainMenu" and "Lobby" scenes, a main-thread
// task scheduler on a fake clock, recorded toasts, a headless clipboard, and
// players each with a room session over an online-services back end (the
// in-process world, or the dev server for the end-to-end test). Time moves
// only through Frame: the online services tick, the tasks run 10 ms on, the
// engine runs one frame.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "gameplay/levels/LevelSession.h"
#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/device/IClipboard.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TestFolder.h"
#include "platform/eos/IEosBackend.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/render/Shader.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens::Testing {

class RecordingPresenter : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float) override { toasts.push_back(message); }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
    std::vector<std::string> toasts;
};

class LobbyScreenTestScene : public ToolkitTestScene {
protected:
    Platform::Engine::TestFolder dataFolder;

    using Session = Hobnook::Net::Session::ProductLobbySession;
    using Intent = Hobnook::Net::Session::LobbySessionIntent;

    struct Player {
        std::string name;
        Platform::Eos::IEosBackend* backend = nullptr;
        std::unique_ptr<Platform::Eos::PlatformInterface> platform;
        std::unique_ptr<Hobnook::Net::Lobby::LobbyOperationRegistry> registry;
        std::unique_ptr<Session> session;
    };

    void SetUp() override {
        ToolkitTestScene::SetUp();
        // What the rooms keep on disk (the device id, the save) stays in this test's folder.
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(dataFolder.Path());
        HNUIAssets::SetStore(&packaged);
        ToolkitTemplates::Reset();
        Intent::Clear();
        Intent::LastMatchWasSolo = false;
        Hobnook::Net::Session::ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(1);
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::LevelSession::ResetStatics();
        Hobnook::Core::SceneTransitionOverlay::RegisterShader();
        Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
        LobbyScreen::ResetStatics();
        LobbyScreen::SetClipboard(&clipboard);
        LobbyScreen::RegisterBuilder();
        Platform::UI::UiRaycasters::Register();
        runtime.RegisterScene("Boot", [this](Platform::Engine::Scene&) {
            router = Platform::Engine::GameObject::Create("[SceneRouter]")
                         ->AddComponent<Hobnook::Core::SceneRouter>();
        });
        runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
        runtime.RegisterScene("Lobby", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("Boot");
        runtime.RunFrame();
        ASSERT_NE(router, nullptr);
    }

    void TearDown() override {
        DestroyManager();
        runtime.RunFrame();
        Session::SetInstance(nullptr);
        // The sessions' polls end at the pump after the sessions go.
        players.clear();
        scheduler.RunUntilIdle();
        Platform::UI::UiRaycasters::Unregister();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        LobbyScreen::ResetStatics();
        LobbyToolkitPlayerSlot::SetPreviewFactory(nullptr);
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::LevelSession::ResetStatics();
        Hobnook::Net::Session::ProductLobbyLevelSeed::ResetStatics();
        Intent::Clear();
        Intent::LastMatchWasSolo = false;
        ToolkitTemplates::Reset();
        ToolkitTestScene::TearDown();
        Platform::Render::Shader::ResetRegistry();
        Platform::Engine::ApplicationPaths::Reset();
    }

    // A player whose room session talks through that back end, with that
    // room voice (none: the room has no voice; it must outlive the player).
    Player& AddPlayer(const std::string& name, std::unique_ptr<Platform::Eos::IEosBackend> backend,
                      std::function<bool()> orchestratorOwnsLobby = {},
                      Hobnook::Net::Session::ISessionVoice* voice = nullptr) {
        Player& player = players.emplace_back();
        player.name = name;
        player.backend = backend.get();
        player.platform = std::make_unique<Platform::Eos::PlatformInterface>(
            Platform::Eos::PlatformOptions{"Hobnook", name + "-phone"}, std::move(backend));
        player.registry = std::make_unique<Hobnook::Net::Lobby::LobbyOperationRegistry>();
        Hobnook::Net::Session::ProductLobbySessionHooks hooks;
        hooks.Profile = [name](const Hobnook::Net::Lobby::PlayerId&) {
            Hobnook::Net::Lobby::LocalMemberProfile profile;
            profile.Uid = "uid-" + name;
            profile.Name = name;
            profile.CharacterId = "cat.default";
            profile.Gender = "Male";
            return profile;
        };
        hooks.RandomBits = [this] { return nextBits += 7919; };
        hooks.OrchestratorOwnsLobby = std::move(orchestratorOwnsLobby);
        hooks.Voice = voice;
        player.session = std::make_unique<Session>(*player.platform, hooks, *player.registry);
        return player;
    }

    // The screen as the Lobby scene shows it: by its registry key, through the UI manager.
    LobbyScreen* ShowLobby() {
        Platform::Engine::GameObject* built = UIManager::Instance().ShowScreenByName("LobbyScreen");
        EXPECT_NE(built, nullptr);
        screenObject = built != nullptr ? built : nullptr;
        return built != nullptr ? built->GetComponentInChildren<LobbyScreen>(true) : nullptr;
    }
    // The owner's screen, joined to a room of four it hosts.
    LobbyScreen* HostAndShow(Player& owner) {
        Session::SetInstance(owner.session.get());
        Intent::SetHost("FourPlayers", false, true);
        LobbyScreen* screen = ShowLobby();
        EXPECT_TRUE(FramesUntil([&owner] { return owner.session->IsInLobby(); }))
            << "the room was not created";
        Frames(0.1);
        return screen;
    }

    // One frame of the game loop.
    void Frame() {
        for (Player& player : players) {
            player.platform->Tick();
        }
        scheduler.Advance(std::chrono::milliseconds(10));
        ToolkitTestScene::Frame(0.01f);
        AfterFrame();
    }
    // Another process may still be answering: wait on the sockets (never a sleep).
    virtual void AfterFrame() {}
    void Frames(double seconds) {
        for (double passed = 0.0; passed < seconds; passed += 0.01) {
            Frame();
        }
    }
    template <typename Predicate>
    bool FramesUntil(Predicate done, double limitSeconds = 30.0) {
        for (double passed = 0.0; passed < limitSeconds; passed += 0.01) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    template <typename T>
    T Run(const Platform::Async::Task<T>& task, double limitSeconds = 30.0) {
        EXPECT_TRUE(FramesUntil([&task] { return task.IsCompleted(); }, limitSeconds)) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }

    static std::string TextOf(const std::string& name) {
        return Platform::UI::UiDriver::TextOf(name).value_or("<none>");
    }
    static bool Shown(const std::string& name) { return Platform::UI::UiDriver::IsShown(name); }
    int ToastCount(const std::string& text) const {
        int count = 0;
        for (const std::string& toast : presenter.toasts) {
            count += toast == text ? 1 : 0;
        }
        return count;
    }
    std::string ActiveScene() const {
        return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : std::string();
    }
    // The slots whose player view shows, in order.
    std::vector<LobbyToolkitPlayerSlot*> OccupiedSlots(LobbyScreen& screen) const {
        std::vector<LobbyToolkitPlayerSlot*> occupied;
        for (LobbyToolkitPlayerSlot* slot : screen.PlayerSlots()) {
            if (slot->IsOccupied() && slot->PlayerView()->IsDisplayed()) {
                occupied.push_back(slot);
            }
        }
        return occupied;
    }

    Platform::Engine::ResourceStore packaged{HOBNOOK_RESOURCE_DIR};
    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    RecordingPresenter presenter;
    Platform::Device::HeadlessClipboard clipboard;
    Hobnook::Core::SceneRouter* router = nullptr;
    Platform::Engine::GameObject* screenObject = nullptr;
    std::deque<Player> players;
    std::uint64_t nextBits = 0;
};

}  // namespace HN::UI::Screens::Testing
