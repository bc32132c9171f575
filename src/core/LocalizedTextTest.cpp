/*
 * Checks text bindings and the refresh hub end to end against the shared LocalizationManager. The
 * fixture loads a small table and starts in English; the tests bind labels through Loc, switch to
 * French and read the label text back. Because the manager and the hub are shared by the whole
 * process, TearDown has to undo what a test changed, or the next test would start from its state.
 */
#include "core/LocalizedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/ILocalizableUI.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/LocalizationRefreshHub.h"
#include "core/TextAssetSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::GameObject;
using Platform::UI::Canvas::Text;

// The shared tables over a small English/French table, back to none afterwards.
class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        source.Add("Localization", "localizations",
                   "keys,en,fr\n"
                   "Play,Play,Jouer\n"
                   "Level ,Level ,Niveau \n"
                   "Score: %d,Score: %d,Points : %d\n"
                   "0/3 stars,0/3 stars,0/3 etoiles\n");
        // Reload comes after SetSource so that it reads the table just added, and SetLocale last
        // so that each test starts in English.
        LocalizationManager::Shared().SetSource(&source);
        LocalizationManager::Shared().Reload();
        LocalizationManager::Shared().SetLocale("en");
    }
    // The source is a member of the fixture and dies with it, so the manager must let go of the
    // pointer here and reload without it.
    void TearDown() override {
        LocalizationRefreshHub::Unhook();
        LocalizationManager::Shared().SetLocale("en");
        LocalizationManager::Shared().SetSource(nullptr);
        LocalizationManager::Shared().Reload();
    }

    // The initial text lets a test tell a label left alone from one that was written with an empty
    // string.
    Text* MakeLabel(const std::string& name, const std::string& initial = "") {
        auto* label = GameObject::Create(name)->AddComponent<Text>();
        label->text = initial;
        return label;
    }

    MemoryTextAssetSource source;
    // Declared in the fixture so that a runtime exists before a test creates its first object.
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
};

// Each label is bound once only; the French texts have to come from the locale handlers, with the
// recorded arguments used again.
TEST_F(LocalizedTextTest, EachModeFollowsALanguageSwitch) {
    Text* key = Loc::Bind(MakeLabel("Key"), "Play");
    Text* format = Loc::BindFormat(MakeLabel("Format"), "Score: %d", {7});
    // The value 2 takes the place of the 0 in the sample, while the 3 stays as part of the text.
    Text* sample = Loc::BindSample(MakeLabel("Sample"), "0/3 stars", {2});
    // The key keeps its trailing blank, as in the table, so the prefix and "3" join as "Level 3"
    // and later "Niveau 3".
    Text* prefix = Loc::BindPrefix(MakeLabel("Prefix"), "Level ", "3");
    EXPECT_EQ(key->text, "Play");
    EXPECT_EQ(format->text, "Score: 7");
    EXPECT_EQ(sample->text, "2/3 stars");
    EXPECT_EQ(prefix->text, "Level 3");

    LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(key->text, "Jouer");
    EXPECT_EQ(format->text, "Points : 7");
    EXPECT_EQ(sample->text, "2/3 etoiles");
    EXPECT_EQ(prefix->text, "Niveau 3");
}

TEST_F(LocalizedTextTest, ALabelBoundWhileHiddenShowsTheCurrentLanguageWhenShown) {
    Text* label = MakeLabel("Hidden");
    label->GetGameObject().SetActive(false);
    Loc::Bind(label, "Play");
    LocalizationManager::Shared().SetLocale("fr");
    // Overwrites whatever the locale change left behind, so only the Apply in OnEnable can produce
    // the expected text.
    label->text = "stale";
    label->GetGameObject().SetActive(true);
    EXPECT_EQ(label->text, "Jouer");
}

// Covers bindings that lack something: an empty key keeps the old text, an unknown key shows
// itself, a format without arguments keeps its placeholder, and a null builder blanks the label. A
// null label is accepted by Bind and BindButton.
TEST_F(LocalizedTextTest, EdgeInputs) {
    Text* absentKey = Loc::Bind(MakeLabel("Absent", "kept"), "");
    EXPECT_EQ(absentKey->text, "kept");
    Text* untranslated = Loc::Bind(MakeLabel("Untranslated"), "No such text");
    EXPECT_EQ(untranslated->text, "No such text");
    Text* unfilled = Loc::BindFormat(MakeLabel("Unfilled"), "Score: %d", {});
    EXPECT_EQ(unfilled->text, "Score: %d");
    Text* noBuilder = MakeLabel("NoBuilder", "old");
    Loc::BindDynamic(noBuilder, nullptr);
    EXPECT_EQ(noBuilder->text, "");
    EXPECT_EQ(Loc::Bind(nullptr, "Play"), nullptr);
    Loc::BindButton(nullptr, "Play");
}

TEST_F(LocalizedTextTest, ASecondBindingReplacesTheFirst) {
    Text* label = Loc::Bind(MakeLabel("Twice"), "Play");
    Loc::BindSample(label, "0/3 stars", {1});
    // The second binding reuses the component. With two on one label, both would write the text on
    // a locale change and the last to run would win.
    EXPECT_EQ(label->GetComponents<LocalizedText>().size(), 1u);
    EXPECT_EQ(label->GetComponent<LocalizedText>()->Mode(), LocalizedText::BindMode::Sample);
    LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(label->text, "1/3 etoiles");
}

// With a Text on the root as well as on an inactive child, the root's is bound and the child gets
// no LocalizedText.
TEST_F(LocalizedTextTest, BindButtonFindsAnInactiveLabelBelowTheRoot) {
    GameObject* button = GameObject::Create("Button");
    GameObject* child = GameObject::Create("Label", &button->GetTransform());
    auto* label = child->AddComponent<Text>();
    child->SetActive(false);
    Loc::BindButton(button->AddComponent<Text>(), "Play");  // the root's own label comes first
    EXPECT_EQ(button->GetComponent<Text>()->text, "Play");
    EXPECT_EQ(label->GetComponent<LocalizedText>(), nullptr);
}

// Counts its refreshes, so a missed one and a doubled one both show.
class RefreshingScreen : public Platform::Engine::Component, public ILocalizableUI {
public:
    void RefreshLocalization() override { ++refreshes; }
    int refreshes = 0;
};

class FailingScreen : public Platform::Engine::Component, public ILocalizableUI {
public:
    void RefreshLocalization() override { throw std::runtime_error("boom"); }
};

// One locale change must reach the active screen exactly once, although another screen throws and
// Hook ran twice; a doubled subscription would count 2. The inactive screen stays at 0.
TEST_F(LocalizedTextTest, TheHubRefreshesScreensAndNamesOneThatThrows) {
    Platform::Engine::LogCapture capture;
    LocalizationRefreshHub::Hook(runtime);
    LocalizationRefreshHub::Hook(runtime);  // a second hook adds nothing
    GameObject::Create("Failing")->AddComponent<FailingScreen>();
    auto* screen = GameObject::Create("Screen")->AddComponent<RefreshingScreen>();
    auto* hidden = GameObject::Create("HiddenScreen")->AddComponent<RefreshingScreen>();
    hidden->GetGameObject().SetActive(false);

    LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(hidden->refreshes, 0);
    EXPECT_TRUE(capture.Contains("[LocalizationRefreshHub] Refresh failed on FailingScreen: boom",
                                 Platform::Engine::LogLevel::Warning));
}

TEST_F(LocalizedTextTest, APresetKeyInALoadedSceneShowsTheCurrentLanguage) {
    LocalizationRefreshHub::Hook(runtime);
    LocalizationManager::Shared().SetLocale("fr");
    runtime.RegisterScene("Menu", [](Platform::Engine::Scene&) {
        GameObject* object = GameObject::Create("Preset");
        object->AddComponent<Text>()->text = "Play";
        // The key is written straight to the field, so no Set method applies it, and the locale
        // was switched before the load. The refresh after the scene load has to turn "Play" into
        // "Jouer".
        object->AddComponent<LocalizedText>()->localizationKey = "Play";
    });
    ASSERT_TRUE(runtime.LoadScene("Menu"));
    GameObject* preset = GameObject::Find("Preset");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->GetComponent<Text>()->text, "Jouer");
}

}  // namespace
}  // namespace Hobnook::Core
