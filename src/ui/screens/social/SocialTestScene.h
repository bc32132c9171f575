#pragma once

// A social screens world: the UI kit scene with a UI manager, the real
// templates of the social popups, a main-thread task scheduler, recorded
// toasts and analytics, and a started backend client over a scripted HTTP
// fake (answers per action, or per action and one parameter; requests may
// be held and released) with an in-memory save and a signed-in player.
// Every static is put back afterwards.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/SocialData.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "profile/ProfileTestFixture.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "ui/screens/social/SocialScreens.h"
#include "ui/toolkit/ScreenTestScene.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class SocialTestScene : public ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        WriteShippedPanelSettings();
        ToolkitTemplates::Reset();
        RegisterShippedTemplates({"Friends", "FriendRequests", "FindFriends", "FriendRow", "PersonRow"});
        manager = &UIManager::Instance();
        SocialScreens::ResetStatics();
        Hobnook::Backend::SocialData::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();

        StartDevice("device-A");
        Platform::Engine::Preferences::SetStore(profilePrefs);
    }

    void TearDown() override {
        DestroyManager();
        runtime.RunFrame();
        scheduler.RunUntilIdle();
        api.reset();
        SocialScreens::ResetStatics();
        Hobnook::Backend::SocialData::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        Platform::Engine::Preferences::SetStore(nullptr);
        ToolkitTemplates::Reset();
        ScreenTestScene::TearDown();
    }

    void StartBackend() {
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    void SignIn(const std::string& uid = "me-1", const std::string& name = "Cook") {
        Hobnook::Save::UserData::SetCurrentUser(std::make_shared<Hobnook::Save::UserData>(uid, name, "Male"));
        Hobnook::Save::SaveData::SetUserId(uid);
        Hobnook::Save::SaveData::SetUserToken("token-1");
    }

    template <typename T>
    T* Open() {
        auto* popup = T::Build(*manager->PopupRoot())->template GetComponent<T>();
        manager->PushPopup(popup, 0);
        Settle();
        return popup;
    }

    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> profilePrefs =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
};

}  // namespace HN::UI::Screens::Testing
