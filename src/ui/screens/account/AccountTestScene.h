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
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "core/shell/AuthSuccessHydrator.h"
#include "platform/async/TestScheduler.h"
#include "platform/device/IUrlOpener.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "save/profile/ProfileTestFixture.h"
#include "save/profile/SessionGuard.h"
#include "save/profile/UserData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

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

class AccountTestScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        manager = &UIManager::Instance();
        Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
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
        if (UIManager* existing = UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
        UsernamePopup::ResetStatics();
        Hobnook::Core::AuthSuccessHydrator::SetProfileInstaller(nullptr);
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    // A fresh copy of the game: an empty save of its own and no profile.
    void StartDevice(const std::string& deviceId) {
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SaveData::ResetStatics();
        files = std::make_shared<Hobnook::Save::MemorySaveFileSystem>();
        files->CreateDirectories("/data/hobnook");
        Hobnook::Save::SaveDataEnvironment environment;
        environment.Files = files;
        environment.PersistentDataPath = "/data/hobnook";
        environment.DeviceUniqueId = deviceId;
        Hobnook::Save::SaveData::Configure(std::move(environment));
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

    // Frames and the task queue together, as the game loop runs them.
    void Settle(float seconds = 0.5f) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
            scheduler.RunUntilIdle();
        }
    }

    static Platform::UI::UiLayer Click(const std::string& name) { return Platform::UI::UiDriver::Click(name); }
    static bool Shown(const std::string& name) { return Platform::UI::UiDriver::IsShown(name); }
    static bool Type(const std::string& name, const std::string& text) {
        return Platform::UI::UiDriver::Type(name, text);
    }
    int ToastCount(const std::string& text) const {
        int count = 0;
        for (const std::string& toast : presenter.toasts) {
            count += toast == text ? 1 : 0;
        }
        return count;
    }
    std::string LastToast() const { return presenter.toasts.empty() ? std::string() : presenter.toasts.back(); }
    // Whether the text reached a toast or a log line.
    bool Leaked(const std::string& text) const {
        for (const std::string& toast : presenter.toasts) {
            if (toast.find(text) != std::string::npos) {
                return true;
            }
        }
        return log.Contains(text);
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    UIManager* manager = nullptr;
    RecordingPresenter presenter;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    std::shared_ptr<Hobnook::Save::MemorySaveFileSystem> files;
    Hobnook::Telemetry::AnalyticsRecorder analytics;
    Platform::Device::HeadlessUrlOpener urls;
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
};

}  // namespace HN::UI::Screens::Testing
