/*
 * Gives menu tests a booted world and the helpers to drive it. SetUp copies the resources into the
 * test's folder, clears shared statics, then loads "Boot", whose callback creates the router that
 * the helpers read. A test then calls ShowMenu to build the screen through the manager, lets
 * frames pass, and looks at the scene name or the log. TearDown clears the same statics again, so
 * tests don't leak into each other.
 */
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
#include "gameplay/levels/LevelSession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Shader.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/screens/menu/MainMenuHooks.h"
#include "ui/screens/menu/MainMenuScreen.h"
#include "ui/toolkit/ScreenTestScene.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens::Testing {

class MainMenuTestScene : public ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        CopyResource("UI/RuntimePanelSettings.json");
        CopyResource("UI/MainMenu/MainMenuScreen.txt");
        CopyResource("UI/MainMenu/MainMenuStyles.style.txt");
        CopyResource("UI/Textures/SelectMode/assets_task_01jxmay0tvfr3vnp0aqgbyrtj3_1749808071_img_2.png");
        ToolkitTemplates::Reset();
        MainMenuHooks::ResetStatics();
        Hobnook::Backend::RoomInvitePresenter::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();

        StartDevice("device-A");

        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::LevelSession::ResetStatics();
        Hobnook::Core::SceneTransitionOverlay::RegisterShader();
        // Registered before LoadScene below, since the load is what runs this callback and fills
        // in router.
        runtime.RegisterScene("Boot", [this](Platform::Engine::Scene&) {
            router = Platform::Engine::GameObject::Create("[SceneRouter]")->AddComponent<Hobnook::Core::SceneRouter>();
        });
        // Empty scenes, enough for a route to have somewhere to land and for LoadTarget to read
        // the name.
        for (const char* name : {"MainMenu", "Lobby", "Level_1_1_1"}) {
            runtime.RegisterScene(name, [](Platform::Engine::Scene&) {});
        }
        runtime.LoadScene("Boot");
        runtime.RunFrame();
        manager = &UIManager::Instance();
        MainMenuScreen::Register();
    }

    void TearDown() override {
        // The manager goes first, before the hooks and templates are reset; the base class, set up
        // first, is taken down last.
        DestroyManager();
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::LevelSession::ResetStatics();
        Platform::Render::Shader::ResetRegistry();
        UIManager::SetMainMenuBuilder(nullptr);
        MainMenuHooks::ResetStatics();
        Hobnook::Backend::RoomInvitePresenter::ResetStatics();
        ToolkitTemplates::Reset();
        ScreenTestScene::TearDown();
    }

    // Must return void: a gtest ASSERT leaves the enclosing function without a value. It ends only
    // this copy, and the failure names the source path.
    void CopyResource(const std::string& path) {
        const std::string source = std::string(HOBNOOK_RESOURCE_DIR) + "/" + path;
        const auto bytes = Platform::Engine::Files::ReadAllBytes(source);
        ASSERT_TRUE(bytes.has_value()) << source;
        const std::string target = folder.File(path);
        // "UI/MainMenu/MainMenuScreen.txt" needs "UI/MainMenu" under the test folder before the
        // write; a folder that already exists is no error.
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        ASSERT_TRUE(Platform::Engine::Files::WriteAllBytes(target, *bytes));
    }

    // The room session a started orchestrator would hold.
    void InstallRoomFlow() {
        // Starts from the installed hooks and changes one, because Install takes the whole set and
        // a fresh one would drop the others.
        MainMenuHooks::Hooks hooks = MainMenuHooks::Get();
        hooks.HasRoomSession = [] { return true; };
        MainMenuHooks::Install(std::move(hooks));
    }

    // Null when the manager built no menu, so tests assert on the result before using it.
    MainMenuScreen* ShowMenu() {
        Platform::Engine::GameObject* root = manager->ShowMainMenu();
        Settle(0.1f);
        return root != nullptr ? root->GetComponent<MainMenuScreen>() : nullptr;
    }

    bool RouterLoading() const { return router != nullptr && router->IsLoading(); }
    // Steps at most 300 frames of 0.05 s, 15 s of game time, while the router loads. A load that
    // never ends therefore shows up as an unexpected scene name, not as a hang.
    std::string LoadTarget() {
        for (int i = 0; i < 300 && RouterLoading(); ++i) {
            Frame(0.05f);
        }
        return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : "";
    }

    // Counts matching lines, not matches: a line holding the text twice adds one. A shorter text
    // matches more, so leaving out the amounts catches a wallet line with any values.
    int LogCount(const std::string& text) const {
        int count = 0;
        for (const auto& line : log.Lines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    Hobnook::Core::SceneRouter* router = nullptr;
};

}  // namespace HN::UI::Screens::Testing
