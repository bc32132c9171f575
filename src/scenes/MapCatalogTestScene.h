#pragma once

// The map catalog opened from a real main menu against a fresh
// hobnook-devserver process, for the catalog's end-to-end tests: the
// catalog's and the lobby theme's files, a private data folder, the map-flow
// seams put back, the menu's Create Map entry and the shell's catalog wiring
// as the app root installs them. A test adds what is its own (downloads, an
// editor launcher, more scenes) after SetUp.

#include <gtest/gtest.h>

#include <string>

#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestFolder.h"
#include "scenes/LiveMainMenuTestScene.h"
#include "scenes/MapCatalogShellWiring.h"
#include "scenes/MapEditorShellHooks.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"

namespace HN::UI::Screens::Testing {

class MapCatalogTestScene : public LiveMainMenuTestScene {
protected:
    explicit MapCatalogTestScene(bool clockFollowsFrames = false) : LiveMainMenuTestScene(clockFollowsFrames) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveMainMenuTestScene::SetUp());
        for (const char* path : {"UI/MapList/CreateMapListScreen.txt", "UI/MapList/CreateMapListScreen.style.txt",
                                 "UI/Lobby/LobbyTheme.style.txt", "UI/Lobby/LobbyTextSettings.json"}) {
            CopyResource(path);
        }
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(dataFolder.Path());
        Hobnook::Gameplay::Maps::MapDraftStore::ResetSeams();
        Hobnook::Gameplay::Maps::MapFlowSession::ResetStatics();
        MapEditorNavigation::ResetStatics();
        Hobnook::Config::CreateMapEntryPolicy::SetLevelsRequiredToShow(0);
        // The app root's wiring of the catalog: the menu's entry and the menu scene's navigation.
        MainMenuHooks::Hooks hooks = MainMenuHooks::Get();
        hooks.OpenCreateMapList = &MapEditorNavigation::OpenCreateMapList;
        MainMenuHooks::Install(std::move(hooks));
        Hobnook::Core::MapCatalogShellWiring::Install();
    }

    void TearDown() override {
        LiveMainMenuTestScene::TearDown();
        Platform::Engine::ApplicationPaths::Reset();
    }

    void ReleaseOwnSeams() override {
        Hobnook::Core::MapCatalogShellWiring::Uninstall();
        Hobnook::Core::MapEditorShellHooks::Clear();
        MapEditorNavigation::SetEditorLauncher(nullptr);
        MapEditorNavigation::ResetStatics();
        Hobnook::Gameplay::Maps::MapFlowSession::ResetStatics();
        Hobnook::Gameplay::Maps::MapDraftStore::ResetSeams();
        Hobnook::Config::CreateMapEntryPolicy::ResetStatics();
        LiveMainMenuTestScene::ReleaseOwnSeams();
    }

    // The signed-in player's map on the server; its id, or empty when the server refused it.
    std::string PublishMap(const std::string& title, const std::string& mapJson, int gems, int coins,
                           const std::string& preview) {
        const Hobnook::Backend::ServerResponse reply =
            replies.Wait(backend.Api().PublishMap(title, mapJson, gems, coins, preview, ""));
        EXPECT_TRUE(reply.IsSuccess()) << title << ": " << reply.ErrorMessage();
        return Hobnook::DevServer::Testing::LiveBackend::Data(reply).value("mapId", "");
    }

    CreateMapListScreen* Catalog() {
        Platform::Engine::GameObject* screen = manager != nullptr ? manager->CurrentScreen() : nullptr;
        return screen != nullptr ? screen->GetComponent<CreateMapListScreen>() : nullptr;
    }

    bool Idle() { return Catalog() != nullptr && !Catalog()->ListLoading(); }

    // The menu's Create Map, with the catalog's first list loaded.
    void OpenCatalog() {
        ASSERT_NO_FATAL_FAILURE(EnterMainMenu());
        ASSERT_NO_FATAL_FAILURE(Press("create"));
    }

    // Presses a control, then lets every reply it asked for arrive.
    void Press(const std::string& name) {
        ASSERT_EQ(Click(name), Platform::UI::UiLayer::Document) << name;
        ASSERT_TRUE(replies.WaitFor([this] { return Idle(); })) << name;
        Settle(0.1f);
    }

    Platform::Engine::TestFolder dataFolder;
};

}  // namespace HN::UI::Screens::Testing
