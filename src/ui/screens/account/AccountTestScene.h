#pragma once

// An account world: the UI kit scene with a UI manager and the UI driver's
// raycasters, a main-thread task scheduler on a fake clock, recorded toasts
// and analytics, an in-memory save and preference store, the profile
// installer the composition root binds, a recording URL opener, and a
// started backend client over a scripted HTTP fake. Every static is put
// back afterwards.

#include <memory>
#include <string>
#include <vector>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "platform/device/IUrlOpener.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "shell/AuthSuccessHydrator.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/toolkit/ScreenTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class AccountTestScene : public ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        manager = &UIManager::Instance();
        Platform::Engine::Preferences::SetStore(prefs);
        StartDevice("device-A");
        Hobnook::Core::AuthSuccessHydrator::SetProfileInstaller([](const Hobnook::Core::AuthProfile& profile) {
            auto user = std::make_shared<Hobnook::Save::UserData>(profile.uid, profile.username, profile.gender);
            user->SetSkinId(profile.skin);
            user->SetHasPassword(profile.hasPassword);
            Hobnook::Save::UserData::SetCurrentUser(user);
            Hobnook::Save::UserData::WriteSkinBridge(profile.skin);
        });
        UsernamePopup::SetUrlOpener(&urls);
    }

    void TearDown() override {
        api.reset();
        DestroyManager();
        UsernamePopup::ResetStatics();
        Hobnook::Core::AuthSuccessHydrator::SetProfileInstaller(nullptr);
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        ScreenTestScene::TearDown();
    }

    // The backend client, scripted by http.
    void StartBackend() {
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    // A sign-up or sign-in reply of the backend.
    static std::string AuthReply(const std::string& uid, const std::string& name, bool withToken = true) {
        nlohmann::json reply{{"userData", {{"uid", uid}, {"username", name}, {"skin", "duck.default"}}}};
        if (withToken) {
            reply["tempToken"] = "temp-" + uid;
        }
        return reply.dump();
    }
    static std::string ErrorReply(const std::string& message) {
        return nlohmann::json{{"message", message}}.dump();
    }

    UsernamePopup* OpenPopup() {
        auto* popup = UsernamePopup::Build(Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject()))
                          ->GetComponent<UsernamePopup>();
        manager->PushPopup(popup, 0);
        Settle();
        return popup;
    }

    // Whether the text reached a toast or a log line.
    bool Leaked(const std::string& text) const {
        for (const std::string& toast : presenter.toasts) {
            if (toast.find(text) != std::string::npos) {
                return true;
            }
        }
        return log.Contains(text);
    }

    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    Platform::Device::HeadlessUrlOpener urls;
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
};

}  // namespace HN::UI::Screens::Testing
