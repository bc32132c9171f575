#pragma once

// A main-menu world against a fresh hobnook-devserver process: the game's
// backend client on the server, the "MainMenu" scene's start putting the menu
// up through the UI manager, and accounts signed up and signed in as the
// login hydration leaves them. A test lets go of what it installed itself in
// ReleaseOwnSeams, which runs once the menu is gone and the server stopped.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/ReplyWaiter.h"
#include "platform/engine/GameObject.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "save/SaveData.h"
#include "scenes/MainMenuSceneBootstrap.h"
#include "ui/screens/menu/MainMenuTestScene.h"

namespace HN::UI::Screens::Testing {

class LiveMainMenuTestScene : public MainMenuTestScene {
protected:
    struct Account {
        std::string uid;
        std::string token;
        std::string name;
    };

    // With clockFollowsFrames, each wait's frame also moves the main
    // dispatcher's clock, for what polls on it (the map download's watcher).
    explicit LiveMainMenuTestScene(bool clockFollowsFrames = false) : _clockFollowsFrames(clockFollowsFrames) {}

    void SetUp() override {
        MainMenuTestScene::SetUp();
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        // The app flow's "MainMenu" scene: its bootstrap puts the menu up through the UI manager.
        runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {
            Platform::Engine::GameObject::Create("MainMenuSceneBootstrap")
                ->AddComponent<Hobnook::Core::MainMenuSceneBootstrap>();
        });
    }

    void TearDown() override {
        DestroyManager();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
        ReleaseOwnSeams();
        Hobnook::Save::SessionGuard::ResetStatics();
        MainMenuTestScene::TearDown();
    }

    // What a test installed beyond this world, put back; an override calls its base's last.
    virtual void ReleaseOwnSeams() {}

    // A new account, signed in as the login hydration leaves it.
    Account SignUp(const std::string& name) {
        const Hobnook::Backend::ServerResponse reply = replies.Wait(backend.Api().CreateUser(name, "Female", "", ""));
        EXPECT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        const nlohmann::json data = Hobnook::DevServer::Testing::LiveBackend::Data(reply);
        const nlohmann::json profile = data["userData"];
        const Account account{profile.value("uid", ""), data.value("tempToken", ""), profile.value("username", "")};
        SignIn(account);
        return account;
    }

    virtual void SignIn(const Account& account) {
        Hobnook::Save::SaveData::SetUserId(account.uid);
        Hobnook::Save::SaveData::SetUserToken(account.token);
        Hobnook::Save::SaveData::SetUserName(account.name);
        Hobnook::Save::UserData::SetCurrentUser(
            std::make_shared<Hobnook::Save::UserData>(account.uid, account.name, "Female"));
        Hobnook::Save::SessionGuard::Instance().Reset();
    }

    // The road into the menu: the router loads "MainMenu", whose wipe blocks touches until it has swept away.
    void EnterMainMenu() {
        manager->ClearScreen();
        ASSERT_TRUE(router->TryLoadMainMenu());
        ASSERT_EQ(LoadTarget(), "MainMenu");
        Settle(2.0f);
    }

    Hobnook::DevServer::Testing::LiveBackend backend;
    Hobnook::DevServer::Testing::ReplyWaiter replies{scheduler.Dispatcher(), [this] {
                                                         Frame(0.02f);
                                                         if (_clockFollowsFrames) {
                                                             scheduler.Advance(std::chrono::milliseconds(16));
                                                         }
                                                     }};
    Hobnook::Save::Testing::ProfileSession session;

private:
    bool _clockFollowsFrames;
};

}  // namespace HN::UI::Screens::Testing
