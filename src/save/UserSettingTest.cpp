/*
 * Runs UserSetting against a store kept in memory and checks three things: what the getters
 * return, what the store holds, and which locales the callback received. The fixture's Start plays
 * the part of a process start by resetting the statics and installing the environment again, while
 * the store's contents stay. A change made directly in the store therefore shows up after the next
 * Start if that setting was already read. The last tests cover the key format, the locale list and
 * the volume limits, and need no installed environment.
 */
#include "save/UserSetting.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"

namespace Hobnook::Save {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::MemoryPreferenceStore;
using Value = MemoryPreferenceStore::Value;

// Counts write-throughs, and can be told that the disk write fails.
class RecordingStore : public MemoryPreferenceStore {
public:
    // A failing save is counted too, so the number is of attempts. Only the result changes; the
    // values already put into the store stay there.
    bool Save() override {
        ++saves;
        return saveSucceeds;
    }
    int saves = 0;
    bool saveSucceeds = true;
};

class UserSettingTest : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    void TearDown() override {
        // The statics outlive the test, while the installed environment points at this fixture's
        // store and its callback captures this. Both have to be let go before the fixture is
        // destroyed, or the next use of the settings would reach a dead object.
        UserSetting::ResetStatics();
        UserSetting::Install({});
    }

    // A process start on this device: statics reset, the store installed.
    void Start(bool isIos) {
        // The cache has to go first: otherwise a value read before the restart would hide what the
        // store now holds.
        UserSetting::ResetStatics();
        UserSetting::Install(
            {&store, isIos, [this](const std::string& locale) { appliedLocales.push_back(locale); }});
    }

    // One store serves the whole test, across every Start, which is what lets a test see what was
    // persisted.
    RecordingStore store;
    // Start does not clear this list, so the locales of several starts would add up in it.
    std::vector<std::string> appliedLocales;
};

TEST_F(UserSettingTest, FreshInstallGivesTheDefaults) {
    EXPECT_FLOAT_EQ(UserSetting::GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(UserSetting::GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(UserSetting::GetSfxVolume(), 1.0f);
    EXPECT_TRUE(UserSetting::GetEffect());
    EXPECT_EQ(UserSetting::GetGraphic(), "medium");
    EXPECT_EQ(UserSetting::GetColorSkinCode(), "blue");
    EXPECT_FLOAT_EQ(UserSetting::GetCameraZoom(), 1.0f);
    EXPECT_EQ(UserSetting::GetCameraMode(), "orthogonal");
    EXPECT_EQ(UserSetting::GetRegionSelected(), "unknown");
    EXPECT_EQ(UserSetting::GetLastContinent(), "unknown");
    EXPECT_EQ(UserSetting::GetLastCountry(), "unknown");
    EXPECT_EQ(UserSetting::GetLanguage(), "en");
    EXPECT_TRUE(store.Values().empty()) << "reading a default writes nothing";

    // The getter above has already cached "medium", so the platform can only be switched by a new
    // start, not by a second read.
    Start(true);
    EXPECT_EQ(UserSetting::GetGraphic(), "high") << "iOS default";
}

TEST_F(UserSettingTest, EverySetterWritesItsKeyAndTypeThroughAtOnce) {
    struct Case {
        std::function<void()> set;
        const char* key;
        Value stored;
    };
    // The expected entries also fix the stored form: a bool goes in as the int 0 or 1, and an
    // effects volume of 1.5 is kept as given, without clamping. The last row uses a section that
    // has no constant and passes a literal, which must end up as text and not as a bool.
    const Case cases[] = {
        {[] { UserSetting::SetVolume(0.5f); }, "UserSetting.audio.volume_level", 0.5f},
        {[] { UserSetting::SetMusicVolume(0.75f); }, "UserSetting.audio.music_volume", 0.75f},
        {[] { UserSetting::SetSfxVolume(1.5f); }, "UserSetting.audio.sfx_volume", 1.5f},
        {[] { UserSetting::SetEffect(false); }, "UserSetting.audio.effect_on", 0},
        {[] { UserSetting::SetEffect(true); }, "UserSetting.audio.effect_on", 1},
        {[] { UserSetting::SetGraphic("Low"); }, "UserSetting.visual.graphic_quality", std::string("Low")},
        {[] { UserSetting::SetColorSkinCode("red"); }, "UserSetting.visual.color_skin_code",
         std::string("red")},
        {[] { UserSetting::SetCameraZoom(1.5f); }, "UserSetting.visual.camera_zoom", 1.5f},
        {[] { UserSetting::SetCameraMode("perspective"); }, "UserSetting.visual.camera_mode",
         std::string("perspective")},
        {[] { UserSetting::SetRegionSelected("asia"); }, "UserSetting.gameplay.region_selected",
         std::string("asia")},
        {[] { UserSetting::SetLastContinent("europe"); }, "UserSetting.gameplay.last_continent",
         std::string("europe")},
        {[] { UserSetting::SetLastCountry("VN"); }, "UserSetting.gameplay.last_country", std::string("VN")},
        {[] { UserSetting::SetLanguage("ko"); }, "UserSetting.localization.language", std::string("ko")},
        {[] { UserSetting::SaveSetting("store", "x", "text"); }, "UserSetting.store.x", std::string("text")},
    };
    LogCapture quiet;
    for (const Case& c : cases) {
        // All rows share one store, so each is judged by the difference it makes. For SetLanguage
        // this also means that applying the locale adds no second save.
        const int savesBefore = store.saves;
        c.set();
        // ASSERT stops the test here because at() on the next line throws for a missing key.
        ASSERT_TRUE(store.Values().count(c.key)) << c.key;
        EXPECT_EQ(store.Values().at(c.key), c.stored) << c.key;
        EXPECT_EQ(store.saves, savesBefore + 1) << c.key << " is written through once";
    }
}

TEST_F(UserSettingTest, ValuesSurviveARestart) {
    UserSetting::SetEffect(false);
    UserSetting::SetMusicVolume(0.6f);
    UserSetting::SetCameraMode("perspective");
    // This read can be answered from the cache; the same check after Start has to come from the
    // store.
    EXPECT_FALSE(UserSetting::GetEffect());

    Start(false);
    EXPECT_FALSE(UserSetting::GetEffect());
    EXPECT_FLOAT_EQ(UserSetting::GetMusicVolume(), 0.6f);
    EXPECT_EQ(UserSetting::GetCameraMode(), "perspective");

    // Any non-zero int reads as on.
    store.SetInt("UserSetting.audio.effect_on", 7);
    // The cache still holds false from the read above, so the 7 is only seen after another start.
    Start(false);
    EXPECT_TRUE(UserSetting::GetEffect());
}

TEST_F(UserSettingTest, GraphicQualityChangeIsRaisedOnlyWhenTheTextChanges) {
    std::vector<std::string> raised;
    // The handler refers to a local and stays subscribed until TearDown resets the statics, so
    // nothing may change the quality once the test body has ended.
    UserSetting::SubscribeGraphicQualityChanged([&raised](const std::string& q) { raised.push_back(q); });
    LogCapture log;

    UserSetting::SetGraphic("High");
    EXPECT_EQ(raised, (std::vector<std::string>{"High"})) << "the platform default was medium";
    EXPECT_TRUE(log.Contains("UserSetting: Graphic quality changed from 'medium' to 'High'"));

    UserSetting::SetGraphic("High");
    EXPECT_EQ(raised.size(), 1u) << "saving the same value again raises nothing";

    UserSetting::SetGraphic("high");
    EXPECT_EQ(raised, (std::vector<std::string>{"High", "high"})) << "letter case counts";
    EXPECT_EQ(store.GetString("UserSetting.visual.graphic_quality", ""), "high");
}

TEST_F(UserSettingTest, GraphicQualityHandlersCanLeaveAndOneFailingHandlerDoesNotStopTheOthers) {
    int first = 0;
    int last = 0;
    const int firstId =
        UserSetting::SubscribeGraphicQualityChanged([&first](const std::string&) { ++first; });
    // The throwing handler is subscribed between the two that count, so whether the handlers run
    // in order or in reverse, one of them comes after it and shows that the round went on.
    UserSetting::SubscribeGraphicQualityChanged(
        [](const std::string&) { throw std::runtime_error("camera gone"); });
    UserSetting::SubscribeGraphicQualityChanged([&last](const std::string&) { ++last; });
    LogCapture log;

    UserSetting::SetGraphic("Low");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(log.Contains("camera gone", LogLevel::Error));
    // The exception from the handler neither leaves SetGraphic nor undoes the new value.
    EXPECT_EQ(UserSetting::GetGraphic(), "Low");

    UserSetting::UnsubscribeGraphicQualityChanged(firstId);
    UserSetting::SetGraphic("High");
    EXPECT_EQ(first, 1) << "unsubscribed";
    EXPECT_EQ(last, 2);

    UserSetting::ResetStatics();
    // "Medium" differs from the stored "High", so this is a real change that a surviving handler
    // would have counted.
    UserSetting::SetGraphic("Medium");
    EXPECT_EQ(last, 2) << "a reset drops every handler";
}

TEST_F(UserSettingTest, LanguageIsAppliedOnFirstUseAndOnEverySet) {
    store.SetString("UserSetting.localization.language", "ja");
    Start(false);
    EXPECT_TRUE(appliedLocales.empty()) << "nothing happens before the settings are used";

    // A setting from another section is read on purpose: the saved language is applied by the
    // first use of the settings, not just by GetLanguage.
    EXPECT_FLOAT_EQ(UserSetting::GetMusicVolume(), 0.25f);
    EXPECT_EQ(appliedLocales, (std::vector<std::string>{"ja"})) << "the first use applies the saved language";
    UserSetting::GetSfxVolume();
    EXPECT_EQ(appliedLocales.size(), 1u) << "only the first use";

    UserSetting::SetLanguage("vi");
    EXPECT_EQ(appliedLocales.back(), "vi") << "applied before SetLanguage returns";
    UserSetting::SetLanguage("xx_YY");
    EXPECT_EQ(appliedLocales.back(), "xx_YY") << "codes outside the list are stored and applied unchanged";
    EXPECT_EQ(UserSetting::GetLanguage(), "xx_YY");
    EXPECT_EQ(store.GetString("UserSetting.localization.language", ""), "xx_YY");
}

TEST_F(UserSettingTest, ReadsAreCachedUntilTheNextStart) {
    store.SetFloat("UserSetting.visual.camera_zoom", 1.5f);
    EXPECT_FLOAT_EQ(UserSetting::GetCameraZoom(), 1.5f);
    // The entry is removed behind the class's back, so 1.5 can now only come from the cache.
    store.DeleteKey("UserSetting.visual.camera_zoom");
    EXPECT_FLOAT_EQ(UserSetting::GetCameraZoom(), 1.5f) << "served from the cache";

    EXPECT_EQ(UserSetting::GetCameraMode(), "orthogonal");
    store.SetString("UserSetting.visual.camera_mode", "perspective");
    EXPECT_EQ(UserSetting::GetCameraMode(), "orthogonal") << "the fallback is cached too";

    // The restart turns both results around: the zoom entry is gone, so its default 1.0 returns,
    // and the camera mode written directly is read at last.
    Start(false);
    EXPECT_FLOAT_EQ(UserSetting::GetCameraZoom(), 1.0f);
    EXPECT_EQ(UserSetting::GetCameraMode(), "perspective");
}

TEST_F(UserSettingTest, AFailedWriteThroughIsReportedAndTheValueIsKept) {
    // Only the write-through fails from here on; the store still accepts the value itself.
    store.saveSucceeds = false;
    LogCapture log;
    UserSetting::SetSfxVolume(0.3f);
    EXPECT_TRUE(log.Contains("UserSetting.audio.sfx_volume", LogLevel::Warning));
    // The new value is not rolled back to the default of 1.0 when the save fails.
    EXPECT_FLOAT_EQ(UserSetting::GetSfxVolume(), 0.3f);
}

TEST_F(UserSettingTest, SettingsWithoutAStoreLiveInMemory) {
    UserSetting::ResetStatics();
    // This replaces the fixture's environment with a null store and an empty SetLocale, so the
    // language calls below also have to work without a locale callback.
    UserSetting::Install({});
    EXPECT_EQ(UserSetting::GetLanguage(), "en");
    UserSetting::SetLanguage("de");
    EXPECT_EQ(UserSetting::GetLanguage(), "de");
    // The fixture's store is no longer installed, and the language set above must not reach it.
    EXPECT_TRUE(store.Values().empty());
}

TEST(UserSettingRules, KeysAndLocales) {
    EXPECT_EQ(UserSetting::PrefKey("audio", "music_volume"), "UserSetting.audio.music_volume");
    EXPECT_EQ(UserSetting::PrefKey(UserSetting::SectionLocalization, UserSetting::KeyLanguage),
              "UserSetting.localization.language");
    // The array holds char pointers; turning them into strings makes the comparison go by text
    // instead of by address. The order is compared as well.
    const std::vector<std::string> locales(UserSetting::SUPPORTED_LOCALES.begin(),
                                           UserSetting::SUPPORTED_LOCALES.end());
    EXPECT_EQ(locales, (std::vector<std::string>{"en", "zh_TW", "th", "ja", "vi", "ko", "zh_CN", "tr", "id",
                                                 "es", "pt_BR", "de", "fr", "ru"}));
}

TEST(UserSettingRules, DirectVolumeReadersKeepVolumesInZeroToOne) {
    struct Case {
        float value;
        float clamped;
    };
    // Infinities end at the nearer limit like other values out of range. NaN compares false with
    // both limits and needs the fallback; 0.25 lies strictly between them, so that result cannot
    // be mistaken for a clamped one.
    const Case cases[] = {{0.25f, 0.25f},
                          {-0.5f, 0.0f},
                          {1.5f, 1.0f},
                          {0.0f, 0.0f},
                          {1.0f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {-std::numeric_limits<float>::infinity(), 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.25f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UserSetting::ClampUnitVolume(c.value, 0.25f), c.clamped) << c.value;
    }
}

}  // namespace
}  // namespace Hobnook::Save
