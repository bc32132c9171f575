/*
 * Drives the settings popup the way a player would and checks what comes out. A test seeds the
 * preference store or the hooks, opens the popup, presses objects by name, then compares the row
 * label, the stored value, the recorded analytics and the calls that reached the hooks. Seeding
 * has to come before StartSettings, and StartSettings before the popup opens, since the rows show
 * the settings as loaded at that point. Settle lets the scene advance between a step and the
 * checks that wait for its effect. Where start-up work could blur a count, the test takes a
 * difference or clears the record first.
 */
#include "ui/screens/settings/SettingPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/LocalizationRefreshHub.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/settings/SettingPopupOpeners.h"
#include "ui/screens/settings/SettingPopupTestScene.h"
#include "ui/toolkit/CustomerSupportPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Save::UserSetting;
using Platform::Engine::Handle;

class SettingPopupTest : public Testing::SettingPopupTestScene {
protected:
    void SignInWithoutPassword() { SignIn(false); }
    // The fallback is a text that no setting uses, so a key that was never written fails the
    // comparison instead of passing as a value.
    std::string Stored(const std::string& key) { return settingsStore.GetString(key, "<unset>"); }
    // Zoom and volume are not negative in these tests, so -1 can only mean that the key is
    // missing.
    float StoredFloat(const std::string& key) { return settingsStore.GetFloat(key, -1.0f); }
};

TEST_F(SettingPopupTest, StoredSettingsPickTheShownOptions) {
    struct Case {
        const char* graphic;
        float zoom;
        const char* mode;
        const char* language;
        const char* graphicLabel;
        const char* zoomLabel;
        const char* modeLabel;
        const char* languageLabel;
    };
    // Stored text is matched without regard to case, and unknown text falls back: "klingon" to
    // English, "potato" to Medium, "fisheye" to Orthogonal. Zoom snaps to the nearer of 1 and 1.5.
    // The midpoint 1.25 goes down to 1x, while 1.3 is 0.2 from 1.5 and 0.3 from 1, so it shows
    // 1.5x.
    for (const Case c : {
             Case{"medium", 1.25f, "PERSPECTIVE", "klingon", "Graphic: Medium", "Zoom: 1x",
                  "Mode: Perspective", "Language: English"},
             Case{"HIGH", 1.3f, "orthogonal", "ja", "Graphic: High", "Zoom: 1.5x", "Mode: Orthogonal",
                  "言語：日本語"},
             Case{"potato", 1.0f, "fisheye", "en", "Graphic: Medium", "Zoom: 1x", "Mode: Orthogonal",
                  "Language: English"},
         }) {
        settingsStore.SetString("UserSetting.visual.graphic_quality", c.graphic);
        settingsStore.SetFloat("UserSetting.visual.camera_zoom", c.zoom);
        settingsStore.SetString("UserSetting.visual.camera_mode", c.mode);
        settingsStore.SetString("UserSetting.localization.language", c.language);
        // Restarting the settings after the four writes makes this pass's values the ones the
        // popup reads, not those loaded for the previous pass.
        StartSettings();
        SettingPopup* popup = Open();
        Click("TabDisplay");
        Settle(0.1f);
        EXPECT_EQ(TextOf("GraphicRow"), c.graphicLabel) << c.graphic;
        EXPECT_EQ(TextOf("LanguageRow"), c.languageLabel) << c.language;
        Click("TabCamera");
        Settle(0.1f);
        EXPECT_EQ(TextOf("CameraZoomRow"), c.zoomLabel) << c.zoom;
        EXPECT_EQ(TextOf("CameraModeRow"), c.modeLabel) << c.mode;
        // Closing the popup here keeps the next pass from opening a second one on top, where the
        // same row names would exist twice.
        popup->HideImmediately();
        Settle(0.1f);
    }
}

// The presses walk a ring that starts at the stored tier: medium, High, Low, and back to Medium.
// The seed is lower case, but a press writes the capitalised name, which is why the last value
// differs from the seed in spelling.
TEST_F(SettingPopupTest, GraphicsPressesCycleAndSaveEachTierOnce) {
    settingsStore.SetString("UserSetting.visual.graphic_quality", "medium");
    StartSettings();
    std::vector<std::string> applied;
    UserSetting::SubscribeGraphicQualityChanged(
        [&applied](const std::string& tier) { applied.push_back(tier); });
    Open();
    Click("TabDisplay");
    Settle(0.1f);
    // Taken after opening and switching tabs, so the difference of 3 below belongs to the three
    // presses alone.
    const int savesBefore = settingsStore.saves;
    for (const char* expected : {"High", "Low", "Medium"}) {
        Click("GraphicRow");
        EXPECT_EQ(Stored("UserSetting.visual.graphic_quality"), expected);
        EXPECT_EQ(TextOf("GraphicRow"), std::string("Graphic: ") + expected);
    }
    EXPECT_EQ(settingsStore.saves - savesBefore, 3);
    EXPECT_EQ(applied, (std::vector<std::string>{"High", "Low", "Medium"})) << "each tier applied once";
    EXPECT_EQ(analytics.Count("setting_changed"), 0) << "graphics changes are not reported";
}

// An unknown code resolves to index 0, English, for display. The press then moves on from that
// index, so the entry after English, zh_TW, is what gets stored and applied.
TEST_F(SettingPopupTest, AnUnknownLanguageShowsEnglishAndThePressGivesTraditionalChinese) {
    settingsStore.SetString("UserSetting.localization.language", "xx");
    StartSettings();
    SettingPopup* popup = Open();
    Click("TabDisplay");
    Settle(0.1f);
    EXPECT_EQ(popup->LanguageIndex(), 0);
    EXPECT_EQ(TextOf("LanguageRow"), "Language: English");
    // Drops the locales recorded while the settings started, so the exact comparison below sees
    // just the one switch made by the press.
    appliedLocales.clear();
    Click("LanguageRow");
    EXPECT_EQ(Stored("UserSetting.localization.language"), "zh_TW");
    EXPECT_EQ(appliedLocales, std::vector<std::string>{"zh_TW"}) << "switched once";
    EXPECT_EQ(TextOf("LanguageRow"), "語言：繁體中文");
    const auto changed = analytics.Last("setting_changed");
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->TextOf("setting"), "language");
    EXPECT_EQ(changed->TextOf("new_value"), "zh_TW");
    // The tab event came from the earlier TabDisplay click. Display is reported under the id
    // "language", so renaming the tab in the UI must not change this value.
    const auto tab = analytics.Last("settings_tab_switched");
    ASSERT_TRUE(tab.has_value());
    EXPECT_EQ(tab->TextOf("tab_id"), "language");
    EXPECT_EQ(tab->TextOf("from_tab_id"), "");
    EXPECT_EQ(analytics.Count("setting_changed"), 1);
}

// Starting from the default zoom of 1, the first press gives 1.5. Switching the mode then applies
// the mode and sends the current zoom again, because the zoom has to hold in the new mode as well.
TEST_F(SettingPopupTest, CameraPressesSaveAndApplyOnceAndTheModeReappliesTheZoom) {
    Open();
    Click("TabCamera");
    Settle(0.1f);
    Click("CameraZoomRow");
    EXPECT_FLOAT_EQ(StoredFloat("UserSetting.visual.camera_zoom"), 1.5f);
    EXPECT_EQ(appliedZooms, std::vector<float>{1.5f});
    EXPECT_EQ(TextOf("CameraZoomRow"), "Zoom: 1.5x");
    Click("CameraModeRow");
    EXPECT_EQ(Stored("UserSetting.visual.camera_mode"), "perspective");
    EXPECT_EQ(appliedModes, std::vector<std::string>{"perspective"});
    // Two entries from a single zoom press: the first is the press itself, the second comes from
    // the mode change.
    EXPECT_EQ(appliedZooms, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_EQ(TextOf("CameraModeRow"), "Mode: Perspective");

    // Removes the camera hooks while the popup is still open. The next press goes from 1.5 back to
    // 1.0 and must still be saved, with a log entry in place of the apply call.
    SettingPopupHooks::ResetStatics();
    Click("CameraZoomRow");
    EXPECT_FLOAT_EQ(StoredFloat("UserSetting.visual.camera_zoom"), 1.0f) << "saved without an applier";
    EXPECT_TRUE(log.Contains("[SettingPopup] no camera zoom applier installed"));
}

TEST_F(SettingPopupTest, EachVolumeChangeIsOneSaveOneReportAndOneApply) {
    // The audio service is created before the popup so that there is a live object for the volume
    // changes to reach.
    Platform::Engine::GameObject* audioObject = Platform::Engine::GameObject::Create("[AudioService]");
    auto* audio = audioObject->AddComponent<Hobnook::Gameplay::Audio::AudioService>();
    SettingPopup* popup = Open();
    EXPECT_FLOAT_EQ(popup->MusicSlider->Value(), 0.25f) << "the store's default";
    const int savesBefore = settingsStore.saves;
    Click("MusicSlider");
    // The click position gives a value near 0.5 but not exactly it, so the store and the audio
    // service are compared with the slider's actual value, not with 0.5.
    const float music = popup->MusicSlider->Value();
    EXPECT_NEAR(music, 0.5f, 0.05f) << "a press at the slider's middle";
    EXPECT_FLOAT_EQ(StoredFloat("UserSetting.audio.music_volume"), music);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), music);
    // Setting the value from code takes the same path as a drag: it saves, reports and applies.
    // With the music press this makes the two saves and two reports checked below.
    popup->SfxSlider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(StoredFloat("UserSetting.audio.sfx_volume"), 0.3f);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.3f);
    EXPECT_EQ(settingsStore.saves - savesBefore, 2);
    ASSERT_EQ(analytics.Count("setting_changed"), 2);
    const auto sfx = analytics.Last("setting_changed");
    EXPECT_EQ(sfx->TextOf("setting"), "sfx_volume");
    EXPECT_EQ(sfx->TextOf("new_value"), "0.3");
    Platform::Engine::Object::DestroyImmediate(audioObject);
}

TEST_F(SettingPopupTest, EveryOpeningReadsTheStoredSettingsAfresh) {
    SettingPopup* first = Open();
    // The handle can be asked whether the popup still exists after it is destroyed, which the raw
    // pointer cannot.
    Handle<SettingPopup> firstHandle(first);
    first->MusicSlider->SetValue(0.8f);
    Click("CloseButton");
    Settle();
    EXPECT_FALSE(firstHandle.IsAlive()) << "hiding destroys the popup";
    SettingPopup* second = Open();
    EXPECT_FLOAT_EQ(second->MusicSlider->Value(), 0.8f);
}

// The footer rows are switched on first, so their absence on the FAQ tab is due to the tab and not
// to their configuration. Their spacers must go too, and leaving the tab brings both rows back
// without configuring them again.
TEST_F(SettingPopupTest, TheFaqOpensOneAnswerAtATimeAndHidesTheFooter) {
    SettingPopup* popup = Open();
    popup->ConfigureReplayAction(true, true, "");
    popup->ConfigureInGameExit(true, "");
    Settle(0.1f);
    EXPECT_TRUE(Shown("ReplayAction"));
    EXPECT_TRUE(Shown("ExitGame"));
    Click("TabFaq");
    Settle(0.1f);
    EXPECT_FALSE(Shown("ReplayAction"));
    EXPECT_FALSE(Shown("ExitGame"));
    EXPECT_FALSE(Shown("ReplayActionSpacer"));
    EXPECT_FALSE(Shown("FooterSpacer"));

    EXPECT_FALSE(Shown("Answer0"));
    Click("Question0");
    EXPECT_TRUE(Shown("Answer0"));
    EXPECT_TRUE(log.Contains("[SettingPopup] FAQ expanded: Why does the game have so many bugs?"));
    Click("Question2");
    EXPECT_FALSE(Shown("Answer0"));
    EXPECT_TRUE(Shown("Answer2"));
    // Pressing the question that is already open closes it, so the list can end with no answer
    // showing.
    Click("Question2");
    for (const char* answer : {"Answer0", "Answer1", "Answer2", "Answer3"}) {
        EXPECT_FALSE(Shown(answer)) << answer;
    }

    Click("TabAudio");
    Settle(0.1f);
    EXPECT_TRUE(Shown("ReplayAction"));
    EXPECT_TRUE(Shown("ExitGame"));
}

// Hiding the tab while it is active must move the player elsewhere, or its panel would stay up
// with no tab to match. The later SwitchTab call checks that code cannot get back in either: the
// request is ignored and Audio stays active.
TEST_F(SettingPopupTest, AHiddenSecurityTabCannotBeChosenAndHidingItLeavesForAudio) {
    SettingPopup* popup = Open();
    Click("TabSecurity");
    Settle(0.1f);
    ASSERT_EQ(popup->ActiveTab(), SettingPopup::TabId::Security);
    EXPECT_TRUE(Shown("SecurityPanel"));
    popup->SetSecurityTabVisible(false);
    Settle(0.1f);
    EXPECT_EQ(popup->ActiveTab(), SettingPopup::TabId::Audio);
    EXPECT_FALSE(Shown("TabSecurity"));
    EXPECT_TRUE(Shown("AudioPanel"));
    popup->SwitchTab(SettingPopup::TabId::Security);
    EXPECT_EQ(popup->ActiveTab(), SettingPopup::TabId::Audio);
    for (const char* tab : {"TabAudio", "TabDisplay", "TabCamera", "TabFaq"}) {
        EXPECT_TRUE(Shown(tab)) << tab;
    }
}

TEST_F(SettingPopupTest, TheReplayRowWorksOnceAndNotAtAllWhenDisabled) {
    int replays = 0;
    SettingPopup* disabled = SettingPopupOpeners::OpenFromMainMenu(false, false, [&replays] { ++replays; });
    Settle();
    EXPECT_EQ(TextOf("ReplayAction"), "No replay yet");
    Click("ReplayAction");
    // Calls the handler directly, past the button's own disabled state, to prove that the handler
    // refuses by itself.
    disabled->OnReplayActionPressed();
    Settle();
    EXPECT_EQ(replays, 0);
    disabled->HideImmediately();
    Settle(0.1f);

    SettingPopup* popup = SettingPopupOpeners::OpenFromMainMenu(true, false, [&replays] { ++replays; });
    Handle<SettingPopup> handle(popup);
    Settle();
    EXPECT_EQ(TextOf("ReplayAction"), "Relay Last Match");
    Click("ReplayAction");
    // A second press before the popup has finished hiding. The handler has already used up its one
    // run, so the count stays at 1.
    popup->OnReplayActionPressed();
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(popup->ReplayActionButton->interactable);
    EXPECT_TRUE(log.Contains("[SettingPopup] replay action pressed"));
    Settle();
    EXPECT_FALSE(handle.IsAlive()) << "the press hides the popup";
}

TEST_F(SettingPopupTest, TheExitAsksOnceAndStartsOneTeardown) {
    exitMessage = "";
    int exitEvents = 0;
    SettingPopup* popup = SettingPopupOpeners::OpenFromMatchHud();
    Handle<SettingPopup> handle(popup);
    // The throwing listener is subscribed first on purpose. Its exception has to be caught and
    // logged, so that the second listener and the exit itself still run.
    popup->SubscribeExitGameRequested([] { throw std::runtime_error("listener broke"); });
    popup->SubscribeExitGameRequested([&exitEvents] { ++exitEvents; });
    Settle();
    EXPECT_FALSE(Shown("TabSecurity")) << "no account security in a match";
    EXPECT_FALSE(Shown("ReplayAction"));

    Click("ExitGame");
    // Repeats the press while the question is being opened. The guard logs and ignores it, which
    // leaves two popups: the settings and one confirmation.
    popup->OnExitGamePressed();
    Settle();
    EXPECT_EQ(manager->PopupCount(), 2) << "one confirmation";
    EXPECT_TRUE(log.Contains("[SettingPopup] exit ignored — confirm/teardown already active"));
    EXPECT_EQ(TextOf("Message"), "Exit current match and return to the lobby?");
    Click("Confirm");
    Settle();
    EXPECT_EQ(exitEvents, 1);
    EXPECT_EQ(exitRequests, 1);
    EXPECT_TRUE(log.Contains("[SettingPopup] ExitGameRequested listener: listener broke"));
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(manager->PopupCount(), 0);
}

// The exit state is checked twice, once when the row is pressed and again when the question is
// confirmed, since another exit may begin in between. A cancel must release the guard and make the
// button pressable again.
TEST_F(SettingPopupTest, ACancelledExitCanBeAskedAgainButNotWhileAnExitRuns) {
    exitMessage = "Leave the room?";
    SettingPopup* popup = SettingPopupOpeners::OpenFromPause();
    Settle();
    Click("ExitGame");
    Settle();
    EXPECT_EQ(TextOf("Message"), "Leave the room?");
    EXPECT_FALSE(popup->ExitGameButton->interactable) << "disabled while asking";
    Click("Cancel");
    Settle();
    EXPECT_TRUE(popup->ExitGameButton->interactable);
    EXPECT_TRUE(log.Contains("[SettingPopup] exit game cancelled"));

    popup->ConfigureInGameExit(true, "   ");
    exitInFlight = true;
    Click("ExitGame");
    Settle();
    // The one popup is the settings popup itself.
    EXPECT_EQ(manager->PopupCount(), 1) << "no question while a match exit runs";
    exitInFlight = false;
    Click("ExitGame");
    Settle();
    EXPECT_EQ(TextOf("Message"), "Leave the room?") << "a blank message keeps the previous one";
    exitInFlight = true;  // another exit started while the question was open
    Click("Confirm");
    Settle();
    // Confirming found another exit already running, so no request was made and the popup did not
    // mark its own teardown as started.
    EXPECT_EQ(exitRequests, 0);
    EXPECT_FALSE(popup->IsExitTeardownStarted());
}

TEST_F(SettingPopupTest, WithoutAMatchExitTheRowIsNotOffered) {
    // Clears the match exit hooks that SetUp installed, so the pause menu opens the popup with
    // nothing to call for an exit.
    SettingPopupHooks::ResetStatics();
    SettingPopupOpeners::OpenFromPause();
    Settle();
    EXPECT_FALSE(Shown("ExitGame"));
}

TEST_F(SettingPopupTest, PrivacyChoicesShowOnlyWhileRequiredAndAFailedFormThatIsNoLongerNeededSaysSo) {
    auto consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    Hobnook::Ads::AdsConsentGate::InstallConsentService(consent);
    Open();
    Click("TabDisplay");
    Settle(0.1f);
    EXPECT_FALSE(Shown("PrivacyChoicesRow"));

    consent->SetPrivacyOptionsStatus("REQUIRED");
    // The changed status reaches the gate when consent is gathered again. The assertion below
    // confirms that before the row is judged.
    Hobnook::Ads::AdsConsentGate::Instance()->GatherConsent([](bool) {});
    Settle(0.1f);
    ASSERT_TRUE(Hobnook::Ads::AdsConsentGate::PrivacyOptionsRequired());
    SettingPopup* popup = Open();
    popup->SwitchTab(SettingPopup::TabId::Display);
    Settle(0.1f);
    ASSERT_TRUE(Shown("PrivacyChoicesRow"));
    // The requirement ends and the form fails in the same press. The popup has to look at the
    // status again after the failure, show the "not required" message and take the row away.
    consent->SetPrivacyOptionsStatus("NOT_REQUIRED");
    consent->SetFormError(Platform::Ads::ConsentError{3, "form failed"});
    Click("PrivacyChoicesRow");
    Settle(0.1f);
    EXPECT_EQ(ToastCount("No additional privacy choices are required right now."), 1);
    // Goes up two levels from this popup's own button to the object that is switched off. The
    // first popup was not closed, so a lookup by name could meet its row too.
    EXPECT_FALSE(
        popup->PrivacyChoicesButton->GetTransform().Parent()->Parent()->GetGameObject().ActiveSelf());
}

// The support popup is stacked on the settings popup rather than replacing it, hence a count of
// two with support on top.
TEST_F(SettingPopupTest, TheSupportShortcutOpensTheSupportPopupAboveAndReportsIt) {
    SettingPopup* popup = Open();
    Click("CustomerSupportShortcut");
    Settle();
    ASSERT_NE(popup->LastSupportPopup(), nullptr);
    EXPECT_EQ(manager->PopupCount(), 2);
    EXPECT_EQ(manager->TopPopup(), popup->LastSupportPopup());
    const auto opened = analytics.Last("support_contact_opened");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->TextOf("source"), "settings");
}

// Composed labels are built from separately translated parts: "Graphic: " and "Medium" become
// "Graphismes : " and "Moyen". A locale change must therefore rebuild the whole label, including
// untranslated parts such as "1x" and the version number.
TEST_F(SettingPopupTest, ALanguageChangeRewritesTheComposedLabels) {
    source.Clear();
    source.Add("Localization", "localizations",
               "keys,en,fr\n"
               "Graphic: ,Graphic: ,Graphismes : \n"
               "Medium,Medium,Moyen\n"
               "Zoom: ,Zoom: ,Zoom : \n"
               "Create Password,Create Password,Créer un mot de passe\n"
               "Version: ,Version: ,Version : \n");
    Hobnook::Core::LocalizationManager::Shared().Reload();
    Hobnook::Core::LocalizationRefreshHub::Hook();
    // An account without a password is what makes the action label read "Create Password", the key
    // translated in the table above.
    SignInWithoutPassword();
    SettingPopup* popup = Open();
    popup->SetVersion("2");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Settle(0.1f);
    EXPECT_EQ(popup->GraphicText->text, "Graphismes : Moyen");
    EXPECT_EQ(popup->CameraZoomText->text, "Zoom : 1x");
    EXPECT_EQ(popup->PasswordActionLabel->text, "Créer un mot de passe");
    EXPECT_EQ(popup->VersionLabel->text, "Version : 2");
    EXPECT_EQ(popup->LanguageText->text, "Language: English") << "the language button is never translated";
}

TEST_F(SettingPopupTest, TheVersionLineAndTheRegistryName) {
    SettingPopup* popup = Open();
    EXPECT_EQ(TextOf("VersionLabel"), "Version: 0");
    popup->SetVersion("1.4.2");
    EXPECT_EQ(TextOf("VersionLabel"), "Version: 1.4.2");
    SettingPopup::RegisterBuilder();
    EXPECT_TRUE(HNUIScreenRegistry::Has("SettingPopup"));
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("SettingPopup");
    EXPECT_NE(canvas->GetComponentInChildren<SettingPopup>(true), nullptr);
    // This canvas was built through the registry and never pushed to the manager, so the test
    // destroys it itself.
    Platform::Engine::Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace HN::UI::Screens
