#pragma once

// The common ground of the screens' test worlds: the UI kit scene with the UI
// driver's raycasters, a main-thread task scheduler on the fake clock,
// recorded toasts and analytics, a log capture and an in-memory save. A
// scene sets `manager` once its UI manager may exist (some need a scene
// loaded first). Every static set here is put back afterwards.

#include <memory>
#include <string>
#include <vector>

#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI {

// Keeps every toast and how long it was asked to stay. No loading scene
// unless `showsLoading` is set: then it holds at most one stand-in overlay
// object, as the game's presenter does, and counts what made and removed it.
class ScreenToastRecorder : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float seconds) override {
        toasts.push_back(message);
        durations.push_back(seconds);
    }
    Platform::Engine::GameObject* SpawnLoadingScene() override {
        if (!showsLoading) {
            return nullptr;
        }
        if (Platform::Engine::GameObject* existing = loading.Get()) {
            return existing;
        }
        loading = Platform::Engine::GameObject::Create("[LoadingStandIn]");
        ++loadingSpawns;
        return loading.Get();
    }
    void DestroyLoadingScene() override {
        if (Platform::Engine::GameObject* overlay = loading.Get()) {
            loading = nullptr;
            ++loadingRemovals;
            Platform::Engine::Object::DestroyImmediate(overlay);
        }
    }
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return loading.Get(); }

    std::vector<std::string> toasts;
    std::vector<float> durations;
    bool showsLoading = false;
    Platform::Engine::Handle<Platform::Engine::GameObject> loading;
    int loadingSpawns = 0;
    int loadingRemovals = 0;
};

class ScreenTestScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
    }

    // A scene puts its own statics back first, then calls this.
    void TearDown() override {
        DestroyManager();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    // A fresh copy of the game: an empty save of its own and no profile.
    void StartDevice(const std::string& deviceId) {
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SaveData::ResetStatics();
        files = Hobnook::Save::Testing::ConfigureMemorySave(deviceId);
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
    static bool Type(const std::string& name, const std::string& text) {
        return Platform::UI::UiDriver::Type(name, text);
    }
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
    ScreenToastRecorder presenter;
    std::shared_ptr<Hobnook::Save::MemorySaveFileSystem> files;
    Hobnook::Telemetry::AnalyticsRecorder analytics;
};

}  // namespace HN::UI
