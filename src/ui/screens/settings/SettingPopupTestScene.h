/*
 * Provides the fixture that the settings popup tests run in, replacing what the popup talks to
 * with fields a test can set or read. SetUp installs hooks that capture the fixture, so a press in
 * the popup ends up as an entry in a vector or a higher counter. Two preference stores are kept
 * apart: one serves the player's settings, the other the general preferences. TearDown removes the
 * popups and then the hooks, because both would otherwise outlive the objects they refer to.
 */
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
#include "core/Utils.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "save/UserSetting.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/toolkit/ScreenTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

// Counts how often the settings were written to disk.
class CountingPreferenceStore : public Platform::Engine::MemoryPreferenceStore {
public:
    // Reports success without writing anything; the values stay in the memory store. The counter
    // is never reset, so tests compare it before and after a step.
    bool Save() override {
        ++saves;
        return true;
    }
    int saves = 0;
};

class SettingPopupTestScene : public ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        manager = &UIManager::Instance();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        StartSettings();
        // Both callbacks just record their argument, so the vectors show how often and in what
        // order the popup applied a value.
        SettingPopupHooks::SetCamera({[this](float zoom) { appliedZooms.push_back(zoom); },
                                      [this](const std::string& mode) { appliedModes.push_back(mode); }});
        // These callbacks read the fields when called, so a test can change exitInFlight or
        // exitMessage while the popup is open. The exit request returns a finished task, so a
        // confirmed exit completes without waiting.
        SettingPopupHooks::SetMatchExit({[this] { return exitInFlight; },
                                         [this] {
                                             ++exitRequests;
                                             return Platform::Async::CompletedTask();
                                         },
                                         [this] { return offerExit; }, [this] { return exitMessage; }});

        StartDevice("device-A");
        // General preferences go to their own store, which keeps their writes out of
        // settingsStore.saves.
        Platform::Engine::Preferences::SetStore(profilePrefs);
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
        Hobnook::Save::SessionGuard::SetLogoutHandler([this] { ++forcedLogouts; });
        Hobnook::Save::SessionGuard::SetClearPopups([this] { manager->ClearPopups(); });
    }

    void TearDown() override {
        // Does nothing if the test never started the backend. Otherwise the client goes first,
        // while the http fake and session it uses still exist.
        api.reset();
        DestroyManager();
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        SettingPopupHooks::ResetStatics();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        Hobnook::Save::UserSetting::ResetStatics();
        // Replaces the options that pointed at settingsStore and captured this fixture, both of
        // which are gone once the test ends.
        Hobnook::Save::UserSetting::Install({});
        ScreenTestScene::TearDown();
    }

    // A process start: the settings read afresh from the store.
    void StartSettings() {
        // Must come before Install, so that values already loaded do not hide what a test has just
        // put in the store.
        Hobnook::Save::UserSetting::ResetStatics();
        // The locale callback records the change and also performs it, so labels really switch
        // language during a test.
        Hobnook::Save::UserSetting::Install({&settingsStore, false, [this](const std::string& locale) {
                                                 appliedLocales.push_back(locale);
                                                 Hobnook::Core::LocalizationManager::Shared().SetLocale(
                                                     locale);
                                             }});
    }

    // The backend client, scripted by http.
    void StartBackend() {
        // SetUp does not call this; a test that needs the client does. A failed ASSERT leaves this
        // function only, and the calling test carries on.
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        // Hands text back unchanged, so messages can be compared with their source wording.
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    std::shared_ptr<Hobnook::Save::UserData> SignIn(bool hasPassword) {
        auto user = std::make_shared<Hobnook::Save::UserData>("uid-1", "Cook", "Male");
        // Set before the user becomes current, so that whoever reads the current user sees the
        // right password state.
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
        // The popup is returned after its opening has had time to run, ready for clicks. The
        // pointer is not owning and dies when the popup is hidden.
        Settle();
        return popup;
    }

    CountingPreferenceStore settingsStore;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> profilePrefs =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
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
    // Declared after http and session, so it is destroyed before them.
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
};

}  // namespace HN::UI::Screens::Testing
