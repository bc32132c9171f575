#pragma once

// The lobby test scene against a real dev server with the game's own
// backend client signed up as two accounts, Ann and Bob: the room sessions
// and the backend calls both reach the one server process.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "net/social/InviteSession.h"
#include "platform/async/Task.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "ui/screens/lobby/LobbyScreenServerTestScene.h"

namespace HN::UI::Screens::Testing {

class LobbyScreenBackendTestScene : public LobbyScreenServerTestScene {
protected:
    LobbyScreenBackendTestScene() : http(server.TrustingHttpOptions()), api(http) {}

    void SetUp() override {
        LobbyScreenServerTestScene::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        server.PointClientsAtIt(&preferences);
        ASSERT_TRUE(api.Start());
        Hobnook::Net::Voice::InviteSession::ClearCooldowns();
        SignUp(ann, "Ann");
        SignUp(bob, "Bob");
    }
    void TearDown() override {
        LobbyScreenServerTestScene::TearDown();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Hobnook::Net::Voice::InviteSession::ClearCooldowns();
    }
    // Replies of the backend arrive on the main dispatcher from curl's thread.
    void AfterFrame() override {
        LobbyScreenServerTestScene::AfterFrame();
        scheduler.Dispatcher().PumpUntil([] { return false; }, std::chrono::milliseconds(1));
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        return Run(task, 30.0);
    }
    static nlohmann::json Data(const Hobnook::Backend::ServerResponse& response) {
        return response.JsonData() != nullptr ? nlohmann::json::parse(response.JsonData()->dump())
                                              : nlohmann::json();
    }
    void SignUp(Hobnook::Backend::BackendTestSession& account, const std::string& name) {
        api.SetSessionProvider(&account);
        const Hobnook::Backend::ServerResponse created = Wait(api.CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        account.uid = Data(created)["userData"].value("uid", "");
        account.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(account.uid.empty());
    }
    // One asks, the other accepts: friends on the server.
    void MakeFriends(Hobnook::Backend::BackendTestSession& asking, Hobnook::Backend::BackendTestSession& accepting) {
        api.SetSessionProvider(&asking);
        ASSERT_TRUE(Wait(api.SendFriendRequest(accepting.uid)).IsSuccess());
        api.SetSessionProvider(&accepting);
        ASSERT_TRUE(Wait(api.AcceptFriend(asking.uid)).IsSuccess());
    }

    Platform::Engine::MemoryPreferenceStore preferences;
    Platform::Http::CurlHttpClient http;
    Hobnook::Backend::LambdaAPI api;
    Hobnook::Backend::BackendTestSession ann;
    Hobnook::Backend::BackendTestSession bob;
};

}  // namespace HN::UI::Screens::Testing
