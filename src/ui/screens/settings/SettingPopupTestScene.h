#pragma once

// A settings popup world: the UI kit scene with a UI manager, a main-thread
// task scheduler on a fake clock, a counting preference store behind the
// player's settings, recorded analytics and toasts, counting camera and match
// exit hooks, and a started backend client over a scripted HTTP fake with
// an in-memory save. Every static is put back afterwards.

#include <memory>
#include <string>
#include <vector>

#include "ads/consent/AdsConsentGate.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "save/UserSetting.h"
#include "save/profile/ProfileTestFixture.h"
#include "save/profile/SessionGuard.h"
#include "save/profile/UserData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

// Counts how often the settings were written to disk.
class CountingPreferenceStore : public Platform::Engine::MemoryPreferenceStore {
public:
    bool Save() override {
        ++saves;
        return true;
    }
    int saves = 0;
};

class RecordingPresenter : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float) override { toasts.push_back(message); }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
    std::vector<std::string> toasts;
};

class SettingPopupTestScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        manager = &UIManager::Instance();
        Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        StartSettings();
        SettingPopupHooks::SetCamera({[this](float zoom) { appliedZooms.push_back(zoom); },
                                      [this](const std::string& mode) { appliedModes.push_back(mode); }});
        SettingPopupHooks::SetMatchExit({[this] { return exitInFlight; },
                                         [this] {
                                             ++exitRequests;
                                             return Platform::Async::CompletedTask();
                                         },
                                         [this] { return offerExit; }, [this] { return exitMessage; }});

        files = std::make_shared<Hobnook::Save::MemorySaveFileSystem>();
        files->CreateDirectories("/data/hobnook");
        Hobnook::Save::SaveDataEnvironment environment;
        environment.Files = files;
        environment.PersistentDataPath = "/data/hobnook";
        environment.DeviceUniqueId = "device-A";
        Hobnook::Save::SaveData::Configure(std::move(environment));
        Platform::Engine::Preferences::SetStore(profilePrefs);
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
        Hobnook::Save::SessionGuard::SetLogoutHandler([this] { ++forcedLogouts; });
        Hobnook::Save::SessionGuard::SetClearPopups([this] { manager->ClearPopups(); });
    }

    void TearDown() override {
        api.reset();
        if (UIManager* existing = UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        SettingPopupHooks::ResetStatics();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        Hobnook::Save::UserSetting::ResetStatics();
        Hobnook::Save::UserSetting::Install({});
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    // A process start: the settings read afresh from the store.
    void StartSettings() {
        Hobnook::Save::UserSetting::ResetStatics();
        Hobnook::Save::UserSetting::Install({&settingsStore, false, [this](const std::string& locale) {
                                                 appliedLocales.push_back(locale);
                                                 Hobnook::Core::LocalizationManager::Shared().SetLocale(
                                                     locale);
                                             }});
    }

    // The backend client, scripted by http.
    void StartBackend() {
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    std::shared_ptr<Hobnook::Save::UserData> SignIn(bool hasPassword) {
        auto user = std::make_shared<Hobnook::Save::UserData>("uid-1", "Cook", "Male");
        user->SetHasPassword(hasPassword);
        Hobnook::Save::UserData::SetCurrentUser(user);
        Hobnook::Save::SaveData::SetUserId("uid-1");
        Hobnook::Save::SaveData::SetUserToken("token-1");
        return user;
    }

    SettingPopup* Open() {
        auto* popup = SettingPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject()))
                          ->GetComponent<SettingPopup>();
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

    static Platform::UI::UiLayer Click(const std::string& name) {
        return Platform::UI::UiDriver::Click(name);
    }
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
    std::string LastToast() const {
        return presenter.toasts.empty() ? std::string() : presenter.toasts.back();
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    UIManager* manager = nullptr;
    RecordingPresenter presenter;
    CountingPreferenceStore settingsStore;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> profilePrefs =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    std::shared_ptr<Hobnook::Save::MemorySaveFileSystem> files;
    Hobnook::Telemetry::AnalyticsRecorder analytics;
    std::vector<std::string> appliedLocales;
    std::vector<float> appliedZooms;
    std::vector<std::string> appliedModes;
    bool exitInFlight = false;
    bool offerExit = true;
    std::string exitMessage;
    int exitRequests = 0;
    int forcedLogouts = 0;
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
};

}  // namespace HN::UI::Screens::Testing
