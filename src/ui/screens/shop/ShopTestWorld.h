/*
 * Replaces the services around the economy screens with in-memory or recording doubles, then
 * drives frames and async work by hand. SetUp installs the doubles into process-wide slots,
 * several of them as plain pointers to fixture members, so TearDown must empty those slots before
 * the fixture dies. A test usually signs a player in, acts on the UI, calls Settle and then
 * inspects the recorders.
 */
#pragma once

// A UI test world for the economy screens: the toolkit's runtime and
// resources, the profile and backend client over an HTTP fake answering by
// action name, a manual task scheduler, and the toasts and loading overlays
// that the screens ask for, recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerConfigCache.h"
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/ProfileTestFixture.h"
#include "profile/ProfileToast.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/StoreTouchFeedback.h"
#include "ui/screens/shop/WalletRewardFlight.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

// Records what would have been drawn. The loading state is a flag and not a depth: two spawns
// followed by one destroy leave loading false and loadingShown at 2.
class RecordingOverlay : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float seconds) override {
        toasts.push_back(message);
        lastSeconds = seconds;
    }
    Platform::Engine::GameObject* SpawnLoadingScene() override {
        ++loadingShown;
        loading = true;
        // No scene object exists behind the overlay, so callers get null here and from
        // CurrentLoadingScene; tests look at the flag and the count.
        return nullptr;
    }
    void DestroyLoadingScene() override { loading = false; }
    // Clears the flag at once, without waiting for a scene change.
    void DestroyLoadingSceneOnNextSceneChange() override { loading = false; }
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }

    std::vector<std::string> toasts;
    float lastSeconds = 0.0f;
    int loadingShown = 0;
    bool loading = false;
};

// Keeps the requested reward animations as data. Source nodes are counted and their pointers
// dropped, so nothing here can dangle once the UI is destroyed.
class RecordingFlight : public IWalletRewardFlight {
public:
    void NoteSourcePosition(Platform::Engine::Vector2 point) override {
        sources.push_back(point);
    }
    void NoteSourceNode(Platform::UI::Canvas::RectTransform*) override { ++sourceNodes; }
    void ClearSource() override { ++clears; }
    // Stored coin first, then gem: a gain of 5 gems alone is recorded as {0, 5}.
    void PlayWalletRewardDelta(int coin, int gem) override { flights.push_back({coin, gem}); }

    std::vector<Platform::Engine::Vector2> sources;
    int sourceNodes = 0;
    int clears = 0;
    std::vector<std::pair<int, int>> flights;
};

class ShopTestWorld : public HN::UI::ToolkitTestScene {
protected:
    static constexpr const char* Url = "https://backend.test/";

    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        files = Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        // Statics are cleared on the way in as well as on the way out, so state left by an earlier
        // test in the same process does not leak in.
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        // The handler captures this, so it must be removed before the fixture is destroyed.
        Hobnook::Save::ProfileToast::Install([this](const std::string& text, float) { toasts.push_back(text); });
        Hobnook::Core::Utils::SetOverlayPresenter(&overlay);
        WalletRewardFlight::Install(&flight);
        Hobnook::Shop::ShopCatalog::ResetStatics();

        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start(Url));
        api->SetSessionProvider(&session);
        // Returns text unchanged, so tests can compare backend messages with their source wording.
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    void TearDown() override {
        // The UI goes first, then the backend client, while the presenter, flight recorder and
        // profile state they may use are still in place. The base scene is torn down last.
        DestroyManager();
        api.reset();
        WalletRewardFlight::ResetStatics();
        StoreTouchFeedback::ResetStatics();
        Hobnook::Shop::ShopCatalog::ResetStatics();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Save::ProfileToast::ResetStatics();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Hobnook::Backend::ServerConfigCache::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    // Makes a new user current in place of any earlier one. A test that kept the old pointer can
    // still read that player's balances after the switch.
    std::shared_ptr<Hobnook::Save::UserData> SignIn(const std::string& uid, int coin = 0, int gem = 0) {
        auto user = std::make_shared<Hobnook::Save::UserData>(uid, "Cook", "Male");
        user->SetCoin(coin);
        user->SetGem(gem);
        Hobnook::Save::UserData::SetCurrentUser(user);
        return user;
    }

    // Frames and queued continuations until both are idle.
    void Settle(float seconds = 0.5f) {
        // Advances a fixed span and does not wait for a condition. Settle(0.05f) gives one frame
        // and the default gives about ten; zero gives no frame but still drains the scheduler.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            scheduler.RunUntilIdle();
            Frame(0.05f);
        }
        // Runs the continuations queued by the last frame, which the loop would otherwise leave
        // pending.
        scheduler.RunUntilIdle();
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    std::shared_ptr<Hobnook::Save::MemorySaveFileSystem> files;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    // Declared after http and session, so it is destroyed before them even if TearDown has not
    // reset it.
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    RecordingOverlay overlay;
    RecordingFlight flight;
    std::vector<std::string> toasts;  // the profile's own toasts
};

}  // namespace HN::UI::Screens::Testing
