#pragma once

// A main-menu world: the UI kit scene with the menu's real template, styles
// and panel settings, a UI manager, a scene router in "Boot" with the shell
// scenes, an in-memory save, recorded toasts and analytics, a main-thread
// task scheduler and a room flow that a test may install or leave out.
// Every static is put back afterwards.

#include <memory>
#include <string>
#include <vector>

#include "backend/RoomInvitePresenter.h"
#include "backend/SocialData.h"
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "core/shell/LevelSession.h"
#include "core/shell/SceneRouter.h"
#include "core/shell/SceneTransitionOverlay.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Shader.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "save/profile/UserData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/menu/MainMenuHooks.h"
#include "ui/screens/menu/MainMenuScreen.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class ToastRecorder : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float seconds) override {
        toasts.push_back(message);
        durations.push_back(seconds);
    }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
    std::vector<std::string> toasts;
    std::vector<float> durations;
};

class MainMenuTestScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        CopyResource("UI/RuntimePanelSettings.json");
        CopyResource("UI/MainMenu/MainMenuScreen.txt");
        CopyResource("UI/MainMenu/MainMenuStyles.style.txt");
        CopyResource("UI/Textures/SelectMode/assets_task_01jxmay0tvfr3vnp0aqgbyrtj3_1749808071_img_2.png");
        ToolkitTemplates::Reset();
        Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
        MainMenuHooks::ResetStatics();
        Hobnook::Backend::RoomInvitePresenter::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();

        files = std::make_shared<Hobnook::Save::MemorySaveFileSystem>();
        files->CreateDirectories("/data/hobnook");
        Hobnook::Save::SaveDataEnvironment environment;
        environment.Files = files;
        environment.PersistentDataPath = "/data/hobnook";
        environment.DeviceUniqueId = "device-A";
        Hobnook::Save::SaveData::Configure(std::move(environment));
        Hobnook::Save::UserData::ResetStatics();

        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::LevelSession::ResetStatics();
        Hobnook::Core::SceneTransitionOverlay::RegisterShader();
        runtime.RegisterScene("Boot", [this](Platform::Engine::Scene&) {
            router = Platform::Engine::GameObject::Create("[SceneRouter]")->AddComponent<Hobnook::Core::SceneRouter>();
        });
        for (const char* name : {"MainMenu", "Lobby", "Level_1_1_1"}) {
            runtime.RegisterScene(name, [](Platform::Engine::Scene&) {});
        }
        runtime.LoadScene("Boot");
        runtime.RunFrame();
        manager = &UIManager::Instance();
        MainMenuScreen::Register();
    }

    void TearDown() override {
        if (UIManager* existing = UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::LevelSession::ResetStatics();
        Platform::Render::Shader::ResetRegistry();
        UIManager::SetMainMenuBuilder(nullptr);
        MainMenuHooks::ResetStatics();
        Hobnook::Backend::RoomInvitePresenter::ResetStatics();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SaveData::ResetStatics();
        ToolkitTemplates::Reset();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    void CopyResource(const std::string& path) {
        const std::string source = std::string(HOBNOOK_RESOURCE_DIR) + "/" + path;
        const auto bytes = Platform::Engine::Files::ReadAllBytes(source);
        ASSERT_TRUE(bytes.has_value()) << source;
        const std::string target = folder.File(path);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        ASSERT_TRUE(Platform::Engine::Files::WriteAllBytes(target, *bytes));
    }

    // The room session a started orchestrator would hold.
    void InstallRoomFlow() {
        MainMenuHooks::Hooks hooks = MainMenuHooks::Get();
        hooks.HasRoomSession = [] { return true; };
        MainMenuHooks::Install(std::move(hooks));
    }

    MainMenuScreen* ShowMenu() {
        Platform::Engine::GameObject* root = manager->ShowMainMenu();
        Settle(0.1f);
        return root != nullptr ? root->GetComponent<MainMenuScreen>() : nullptr;
    }

    // Frames and the task queue together, as the game loop runs them.
    void Settle(float seconds = 0.5f) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
            scheduler.RunUntilIdle();
        }
    }

    bool RouterLoading() const { return router != nullptr && router->IsLoading(); }
    std::string LoadTarget() {
        for (int i = 0; i < 300 && RouterLoading(); ++i) {
            Frame(0.05f);
        }
        return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : "";
    }

    static Platform::UI::UiLayer Click(const std::string& name) { return Platform::UI::UiDriver::Click(name); }
    static bool Shown(const std::string& name) { return Platform::UI::UiDriver::IsShown(name); }
    static std::string TextOf(const std::string& name) {
        return Platform::UI::UiDriver::TextOf(name).value_or("<none>");
    }
    int ToastCount(const std::string& text) const {
        int count = 0;
        for (const std::string& toast : presenter.toasts) {
            count += toast == text ? 1 : 0;
        }
        return count;
    }
    int LogCount(const std::string& text) const {
        int count = 0;
        for (const auto& line : log.Lines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    UIManager* manager = nullptr;
    Hobnook::Core::SceneRouter* router = nullptr;
    ToastRecorder presenter;
    Hobnook::Telemetry::AnalyticsRecorder analytics;
    std::shared_ptr<Hobnook::Save::MemorySaveFileSystem> files;
};

}  // namespace HN::UI::Screens::Testing
