/*
 * Drives the system popups and the loading screen much as a player would. A test builds or shows a
 * popup, runs frames until it has settled, presses controls by name through UiDriver or calls the
 * popup's own methods, then checks the answers, the popup stack and the log. The recurring rule is
 * that a question is answered once, whichever way it ends. The fixture owns the scene and the
 * manager, while tests that replace the support popup's devices or fill the shader registry reset
 * those themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/CustomerSupportPopup.h"
#include "platform/device/IClipboard.h"
#include "platform/device/IUrlOpener.h"
#include "core/Utils.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"
#include "ui/toolkit/InitLoadingScreen.h"
#include "ui/toolkit/PreConsentPopup.h"
#include "ui/toolkit/SystemScreens.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UiCancelFocusGuard.h"
#include "ui/toolkit/UiShaders.h"
#include "ui/toolkit/NotificationPopup.h"
#include "ui/toolkit/HNUIAssets.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace HN::UI {
namespace {

using Platform::Engine::GameObject;
using Platform::UI::UiDriver;

// Registers the raycasters before it asks for the manager, and TearDown goes the other way:
// manager, raycasters, then the base scene.
class SystemPopupsScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        manager = &UIManager::Instance();
    }
    void TearDown() override {
        DestroyManager();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }
    void Settle(float seconds = 0.5f) {
        // Time passes in steps of 0.05 seconds, about ten for the default half second, instead of
        // one long frame, so an animation and whatever follows its end both get frames to run in.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }
    UIManager* manager = nullptr;
};

TEST_F(SystemPopupsScene, ConfirmAnswersOnceAndIsGoneAfterItsAnimation) {
    int yes = 0, no = 0;
    Platform::Engine::LogCapture capture;
    Screens::ConfirmPopup* popup = Screens::ConfirmPopup::Show("Quit?", "Really", [&yes] { ++yes; }, [&no] { ++no; });
    // The popup is destroyed during this test, after which the raw pointer must not be used. The
    // handle can still be asked whether its object is alive.
    Platform::Engine::Handle<Screens::ConfirmPopup> handle(popup);
    Settle();
    EXPECT_EQ(UiDriver::TextOf("Title"), "Quit?");
    EXPECT_EQ(UiDriver::Click("Confirm"), Platform::UI::UiLayer::Canvas);
    // The second click and the opposite answer arrive before another frame has run. The first
    // choice has to hold, so the counts stay at one yes and zero no.
    UiDriver::Click("Confirm");
    popup->Answer(false);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(capture.Contains("[ConfirmPopup] choice: confirm"));
    // Gives the closing animation its time; the object and its place on the popup stack go after
    // that, not at the click.
    Settle(0.4f);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(manager->PopupCount(), 0);
}

TEST_F(SystemPopupsScene, CancelAndTheCloseButtonBothAnswerNo) {
    // Both controls go through the same steps with fresh counters. The last Settle of a round lets
    // the old popup leave, so that the next round's click by name reaches the new one.
    for (const char* control : {"Cancel", "CloseButton"}) {
        int yes = 0, no = 0;
        Screens::ConfirmPopup::Show("Quit?", "Really", [&yes] { ++yes; }, [&no] { ++no; });
        Settle();
        EXPECT_EQ(UiDriver::Click(control), Platform::UI::UiLayer::Canvas) << control;
        Settle();
        EXPECT_EQ(no, 1) << control;
        EXPECT_EQ(yes, 0) << control;
    }
}

TEST_F(SystemPopupsScene, ConfirmTextsThatAreKeysFollowTheLanguageAndLiteralsStay) {
    // "Settings" is a key whose text before the switch equals the key itself, so it is the change
    // to French that tells it apart from a literal.
    Screens::ConfirmPopup* popup = Screens::ConfirmPopup::Show("Settings", "Not a key");
    EXPECT_EQ(popup->TitleLabel->text, "Settings");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Frame();
    EXPECT_EQ(popup->TitleLabel->text, "Reglages");
    EXPECT_EQ(popup->MessageLabel->text, "Not a key");
}

// Escape with two popups closes the top one only; the headphone question
// closed that way answers no once.
TEST_F(SystemPopupsScene, EscapeClosesOnlyTheTopPopupAndTheHeadphoneQuestionAnswersNo) {
    Platform::Input::InputSystem input{runtime};
    GameObject* guardObject = GameObject::Create("Guard");
    guardObject->AddComponent<UiCancelFocusGuard>();
    int no = 0;
    // Shown first, so it lies under the headphone question. It has no yes callback, as this test
    // never confirms it.
    Screens::ConfirmPopup::Show("Quit?", "Really", nullptr, [&no] { ++no; });
    auto* headphone = Screens::HeadphoneWarningPopup::Build(Canvas::RectTransform::Of(manager->GetGameObject()))
                          ->GetComponent<Screens::HeadphoneWarningPopup>();
    std::vector<bool> answers;
    headphone->ChoiceMade().Resolved.Subscribe([&answers](bool value) { answers.push_back(value); });
    headphone->ShowWarning();
    Settle();
    input.GetKeyboard().Press(Platform::Input::Key::Escape);
    Frame();
    Frame();  // held: still one press
    input.GetKeyboard().Release(Platform::Input::Key::Escape);
    Settle();
    EXPECT_EQ(manager->PopupCount(), 1);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(no, 0);
    // Clearing the stack closes the remaining popup without a button, which counts as a no: the
    // count goes from 0 to 1 here and not earlier.
    manager->ClearPopups();
    EXPECT_EQ(no, 1);
}

TEST_F(SystemPopupsScene, TheHeadphoneQuestionAnswersOnItsButtonsOnceAndNoWhenCleared) {
    // Makes a new popup for each half of the test, because one that has been answered gives no
    // second answer.
    auto build = [this] {
        return Screens::HeadphoneWarningPopup::Build(Canvas::RectTransform::Of(manager->GetGameObject()))
            ->GetComponent<Screens::HeadphoneWarningPopup>();
    };
    std::vector<bool> answers;
    Screens::HeadphoneWarningPopup* popup = build();
    popup->ChoiceMade().Resolved.Subscribe([&answers](bool value) { answers.push_back(value); });
    popup->ShowWarning();
    Settle();
    EXPECT_EQ(UiDriver::Click("TurnOnButton"), Platform::UI::UiLayer::Canvas);
    // Comes after the click has already answered yes, so it must add nothing and the list stays at
    // a single true.
    popup->Answer(false);
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    answers.clear();
    Screens::HeadphoneWarningPopup* cleared = build();
    cleared->ChoiceMade().Resolved.Subscribe([&answers](bool value) { answers.push_back(value); });
    cleared->ShowWarning();
    // Clears the popup right after it is shown, with no frames between, so the answer no must also
    // come when the popup has not settled.
    manager->ClearPopups();
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(SystemPopupsScene, PreConsentEndsWithExactlyOneEvent) {
    Hobnook::Telemetry::AnalyticsRecorder recorder;
    // Expected event counts for one way of ending the popup. They add up to one in each row: the
    // close button counts as a choice, while hiding from code counts as a dismissal.
    struct Case {
        const char* how;
        int choices;
        int dismissals;
    };
    for (const Case c : {Case{"accept", 1, 0}, Case{"close", 1, 0}, Case{"hide", 0, 1}}) {
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("ConsentCanvas");
        auto* popup = Screens::PreConsentPopup::Build(Canvas::RectTransform::Of(canvas->GetGameObject()))
                          ->GetComponent<Screens::PreConsentPopup>();
        int choices = 0, dismissals = 0;
        std::vector<bool> values;
        // Both events are subscribed to before the popup is shown, so none can be missed.
        popup->UserChoiceMade.Subscribe([&](bool accepted) {
            ++choices;
            values.push_back(accepted);
        });
        popup->DismissedWithoutChoice.Subscribe([&dismissals] { ++dismissals; });
        popup->ShowPreConsent();
        Settle();
        const std::string how = c.how;
        if (how == "accept") {
            UiDriver::Click("Accept");
            // A late answer after the accept click; the count must stay at one and the recorded
            // value at true.
            popup->Answer(false);
        } else if (how == "close") {
            UiDriver::Click("CloseButton");
        }
        if (how == "hide") {
            // No frames run between this call and the checks below, so the dismissal has to be
            // raised inside the call itself.
            popup->HideImmediately();
        } else {
            Settle();
        }
        EXPECT_EQ(choices, c.choices) << c.how;
        EXPECT_EQ(dismissals, c.dismissals) << c.how;
        if (how == "accept") {
            EXPECT_EQ(values, (std::vector<bool>{true}));
        }
        // Removes this round's canvas at once; otherwise the next round's click by name could land
        // on the old popup's control.
        Platform::Engine::Object::DestroyImmediate(&canvas->GetGameObject());
    }
}

// Stands in for the device's URL opener: it keeps the links in call order and reports success, so
// nothing leaves the test.
class RecordingOpener : public Platform::Device::IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST_F(SystemPopupsScene, ContactRowsCopyAndOpenAndOnlyTheMailRowToasts) {
    Platform::Device::HeadlessClipboard clipboard;
    RecordingOpener opener;
    // The popup class keeps these in static state, yet both objects live on this test's stack.
    // They have to be taken out again before the test returns.
    Screens::CustomerSupportPopup::SetDevices(&clipboard, &opener);
    Screens::CustomerSupportPopup::SetContacts(
        {"help@example.org", "hobchan", "hobgram", "https://t.me/hobchan", "https://instagram.com/hobgram"});
    Platform::Engine::LogCapture capture;
    manager->PushPopup(Screens::CustomerSupportPopup::Build(Canvas::RectTransform::Of(manager->GetGameObject()))
                           ->GetComponent<Screens::CustomerSupportPopup>());
    Settle();
    ASSERT_NE(UiDriver::FindCanvasObject("Option_help@example.org"), nullptr);
    auto* popup = manager->TopPopup();
    // The cast relies on the support popup being the one just pushed, and so the top of the stack.
    static_cast<Screens::CustomerSupportPopup*>(popup)->OnEmailPressed();
    EXPECT_EQ(clipboard.GetText(), "help@example.org");
    EXPECT_TRUE(capture.Contains("[Toast] Copied: help@example.org"));
    static_cast<Screens::CustomerSupportPopup*>(popup)->OnTelegramPressed();
    // The copied text gains an @ that the contact setting does not have, while the link opened is
    // the one from the settings, unchanged.
    EXPECT_EQ(clipboard.GetText(), "@hobchan");
    EXPECT_FALSE(capture.Contains("[Toast] Copied: @hobchan"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"mailto:help@example.org", "https://t.me/hobchan"}));
    // Links from settings are still checked: no other schemes.
    Screens::CustomerSupportPopup::OpenContact("", "file:///etc/passwd");
    Screens::CustomerSupportPopup::OpenContact("", "mailto:a@b.co?attach=/etc/passwd");
    Screens::CustomerSupportPopup::OpenContact("", "mailto:a@b.co");
    // The two rows opened one link each. Of the three direct calls, the file link and the mail
    // link with a query are refused, which makes 2 + 1 = 3.
    EXPECT_EQ(opener.opened.size(), 3u);
    EXPECT_EQ(opener.opened.back(), "mailto:a@b.co");
    EXPECT_TRUE(Screens::CustomerSupportPopup::MayOpenContactLink("https://x.org"));
    EXPECT_FALSE(Screens::CustomerSupportPopup::MayOpenContactLink("http://x.org"));
    // A mail link needs an address after its scheme; the scheme alone is refused.
    EXPECT_FALSE(Screens::CustomerSupportPopup::MayOpenContactLink("mailto:"));
    Screens::CustomerSupportPopup::SetDevices(nullptr, nullptr);
    Screens::CustomerSupportPopup::SetContacts({});
}

TEST(InitLoadingScreenRulesTest, PercentAndFillWidth) {
    // Progress is clamped to 0..1 first. Exact halves round to the even neighbour: 0.125 gives
    // 12.5 and then 12, while 0.375 gives 37.5 and then 38. Plain rounding up would fail the first
    // of these.
    const std::pair<float, int> percents[] = {{-0.5f, 0}, {0.0f, 0}, {0.125f, 12}, {0.375f, 38}, {0.5f, 50},
                                              {1.0f, 100}, {1.7f, 100}};
    for (const auto& [progress, percent] : percents) {
        EXPECT_EQ(InitLoadingScreen::PercentFor(progress), percent) << progress;
    }
    EXPECT_FLOAT_EQ(InitLoadingScreen::FillWidth(748.0f, 0.5f, 20.0f), 374.0f);
    // The last argument is the narrowest fill worth drawing: 748 * 0.02 = 14.96 is below 20, so
    // the width drops to 0 instead.
    EXPECT_FLOAT_EQ(InitLoadingScreen::FillWidth(748.0f, 0.02f, 20.0f), 0.0f);
    EXPECT_FLOAT_EQ(InitLoadingScreen::FillWidth(748.0f, 1.7f, 0.0f), 748.0f);
}

TEST_F(SystemPopupsScene, TheLoadingScreenIsRegisteredAndShowsWhatItIsTold) {
    SystemScreens::RegisterBuilders();
    for (const char* key : {"ConfirmPopup", "CustomerSupportPopup", "HeadphoneWarningPopup", "LoadingPopup", "NotificationPopup",
                            "PreConsentPopup", "InitLoadingScreen"}) {
        EXPECT_TRUE(HNUIScreenRegistry::Has(key)) << key;
    }
    // Finds the builder by its key, so it depends on the registration at the top of this test.
    GameObject* root = manager->ShowScreenByName("InitLoadingScreen");
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<InitLoadingScreen>();
    Frame();
    screen->SetProgress(1.7f);
    EXPECT_EQ(UiDriver::TextOf("Percent"), "100%");
    // 748 is the full width of the bar, so progress of 1.7 must not push the fill past it.
    EXPECT_FLOAT_EQ(Canvas::RectTransform::Of(screen->ProgressFill->GetGameObject()).SizeDelta().x, 748.0f);
    screen->SetProgress(-0.5f);
    EXPECT_EQ(UiDriver::TextOf("Percent"), "0%");
    screen->SetStatus("Settings");
    EXPECT_EQ(UiDriver::TextOf("Status"), "Settings");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Frame();
    EXPECT_EQ(UiDriver::TextOf("Status"), "Reglages");
    // Fills the bar to the end but, with false, leaves the screen visible; taking it away is a
    // separate step.
    screen->FinishLoading(false);
    EXPECT_EQ(screen->Progress(), 1.0f);
    EXPECT_TRUE(UiDriver::IsShown("InitLoadingScreen"));
}

// The blob takes the water material when its shader is registered, from
// the test's resources and from the shipped ones; without the shader it is
// a plain white rectangle.
TEST_F(SystemPopupsScene, TheLoadingBlobTakesTheWaterMaterialWhenItsShaderIsThere) {
    WritePng("Textures/General/White_1x1", 1, 1);
    WriteText("UI/Generated/Materials/WaterLoading.json", R"({"shader": "HN/UI/WaterLoading"})");
    struct Case {
        bool registered;
        bool shipped;
    };
    // Unregistered first: the store keeps a material once it loaded.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        Platform::Render::Shader::ResetRegistry();
        // Drops what the last round cached, so this round's materials are loaded against its own
        // shader registry and store.
        HNUIAssets::ReleaseCacheReferences();
        // Null switches to the shipped resources; otherwise the files written above are used.
        HNUIAssets::SetStore(c.shipped ? nullptr : &store);
        if (c.registered) {
            UiShaders::Register();
        }
        Platform::Engine::LogCapture capture;
        GameObject* root = Screens::LoadingPopup::Build(Canvas::RectTransform::Of(manager->GetGameObject()));
        auto* blob = UiDriver::FindCanvasObject("WaterBlob")->GetComponent<Canvas::Image>();
        ASSERT_NE(blob, nullptr);
        EXPECT_NE(HNUIAssets::SpriteOf(*blob), nullptr) << c.shipped;
        if (c.registered) {
            EXPECT_EQ(blob->material, "UI/Generated/Materials/WaterLoading") << c.shipped;
            // Asks for the same material by name, to read back the colour and size that building
            // the popup wrote into it.
            const auto material = HNUIAssets::LoadOrCreateMaterial("WaterLoading", UiShaders::WaterLoading);
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->GetColor("_BlobColor"), Screens::LoadingPopup::BlobPink);
            EXPECT_EQ(material->GetVector("_ControlSize"), Screens::LoadingPopup::ControlSize);
            EXPECT_TRUE(material->HasProperty("_ControlSize"));
        } else {
            // The material name stays empty without the shader, though the sprite checked above is
            // still there.
            EXPECT_EQ(blob->material, "");
        }
        // The next round looks up "WaterBlob" by name, so this one has to be gone by then.
        Platform::Engine::Object::DestroyImmediate(root);
    }
    Platform::Render::Shader::ResetRegistry();
}

}  // namespace
}  // namespace HN::UI
