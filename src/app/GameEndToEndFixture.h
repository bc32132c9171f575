#pragma once

// The whole game against a fresh hobnook-devserver process: the app root's
// chain over the real backend client, profile, online services and scene
// router, on a manual main-thread clock (the replies arrive from the HTTP
// client's threads; the waits of the scheduler and of the runtime move with
// the frames the test steps).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/GameTestRig.h"
#include "app/services/AppFlowBinding.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/canvas/Text.h"
#include "save/ISaveFileSystem.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::App::Testing {

class GameEndToEndFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds RealLimit{40};
    static constexpr std::chrono::milliseconds FrameStep{16};

    // The server's configuration patch, e.g. {"newUsersPassTutorial": true}; empty for none.
    explicit GameEndToEndFixture(const std::string& configPatch)
        : server(DevServer::Testing::DevServerProcess::Options{"", "", 0, configPatch}) {
        // The device's data folder exists, so the save persists from one run to the next.
        saveFiles->CreateDirectories(rig.dataFolder.Path());
    }

    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        AppFlowBinding::ResetHooks();
        rig.analytics.SetCompleteChecksAtOnce(true);
    }
    void TearDown() override {
        StopGame();
        AppFlowBinding::ResetHooks();
        Platform::Engine::Application::Reset();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // A game on the real HTTP client, this test's scheduler and the server's
    // port. The save and the preferences outlive a StopGame, as on a device.
    Game& StartGame() {
        GameSettings settings = rig.Settings();
        settings.saveFiles = saveFiles;
        settings.http = nullptr;  // the real HTTP client
        settings.dispatcher = &scheduler.Dispatcher();
        settings.options.devServerPort = server.Port();
        settings.options.devServerCaFile = server.CaPath();
        Game& game = rig.Make(std::move(settings));
        EXPECT_TRUE(game.Start()) << game.StartError();
        return game;
    }

    // The end of a run: the game stops and whatever still waited ends.
    void StopGame() {
        // The popups outlive the game on their own canvas: cleared, they answer now.
        if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
            manager->ClearPopups();
        }
        rig.game.reset();
        // The stop handed the main thread back to the built-in queue; the test's is pumped below.
        Platform::Async::Dispatcher::SetMain(&scheduler.Dispatcher());
        // What waited (a cleared popup, a retry delay) resumes, finds the root gone and ends.
        scheduler.Advance(std::chrono::seconds(30));
        scheduler.RunUntilIdle();
    }

    // One frame on both clocks, then whatever the HTTP threads posted.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + RealLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frames(1);
            scheduler.Dispatcher().PumpUntil(done, std::chrono::milliseconds(5));
        }
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scheduler.Clock().Advance(FrameStep);
            rig.Frames(1);
        }
    }
    // Frames for that many seconds of game time, replies pumped as they come.
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds / GameTestRig::FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            scheduler.Dispatcher().Pump();
        }
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); })) << "no reply in time";
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // A dev-server account saved on this device, as an earlier run left it.
    std::string SaveNewAccount(const std::string& name) {
        const Backend::ServerResponse reply =
            Wait(Backend::LambdaAPI::Instance()->CreateUser(name, "Male", "", ""));
        EXPECT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        const Backend::Json* data = reply.GetData();
        EXPECT_NE(data, nullptr);
        if (data == nullptr) {
            return {};
        }
        const std::string uid = (*data)["userData"].value("uid", "");
        Save::SaveData::SetUserId(uid);
        Save::SaveData::SetUserToken(data->value("tempToken", ""));
        return uid;
    }

    std::string ActiveScene() const {
        Platform::Engine::Scene* scene = rig.runtime->ActiveScene();
        return scene != nullptr ? scene->Name() : std::string();
    }
    // The scene is active and no load runs.
    bool OnScene(const std::string& name) const {
        const Core::SceneRouter* router = Core::SceneRouter::Instance();
        return ActiveScene() == name && router != nullptr && !router->IsLoading();
    }
    bool OnMainMenu() const { return OnScene("MainMenu"); }
    // The scene is on screen: loaded and the wipe gone, so its screens take clicks.
    bool ShowsScene(const std::string& name) const {
        const Core::SceneTransitionOverlay* wipe = Core::SceneTransitionOverlay::Instance();
        return OnScene(name) && (wipe == nullptr || !wipe->IsCovering());
    }

    int TaskFailures(const std::string& task) const {
        int count = 0;
        for (const auto& event : rig.analytics.Events()) {
            count += event.name == "app_init_task_failed" && event.TextOf("task_name") == task ? 1 : 0;
        }
        return count;
    }

    static std::string TopPopupTitle() {
        HN::UI::UIManager* manager = HN::UI::UIManager::Existing();
        if (manager == nullptr) {
            return {};
        }
        auto* popup = dynamic_cast<HN::UI::Screens::ConfirmPopup*>(manager->TopPopup());
        return popup != nullptr && popup->TitleLabel ? popup->TitleLabel->text : std::string();
    }

    DevServer::Testing::DevServerProcess server;
    Platform::Async::TestScheduler scheduler;
    std::shared_ptr<Save::ISaveFileSystem> saveFiles = std::make_shared<Save::MemorySaveFileSystem>();
    GameTestRig rig;
    Platform::Engine::LogCapture log;
};

}  // namespace Hobnook::App::Testing
