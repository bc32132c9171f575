/*
 * Runs tables of stored values and option texts through the setting rules and compares the index,
 * number or text that comes back. The rows concentrate on the edges: unknown values, letter case,
 * ties, malformed numbers and wrapping. The language test also walks the real list of supported
 * locales, so changes to that list can make it fail.
 */
#include "ui/screens/settings/SettingOptionRules.h"

#include <gtest/gtest.h>

#include <string>

#include "save/UserSetting.h"

namespace HN::UI::Screens {
namespace {

TEST(SettingOptionRules, AStoredTierIsFoundInAnyCaseAndAnUnknownOneShowsMedium) {
    struct Case {
        const char* stored;
        int index;
    };
    // "ultra", the empty text and " high" with its leading blank are all unknown and land on index
    // 1, Medium. "low" gives 0, so that fallback is not simply the first entry.
    for (const Case c : {Case{"low", 0}, Case{"medium", 1}, Case{"MEDIUM", 1}, Case{"MeDiUm", 1},
                         Case{"High", 2}, Case{"ultra", 1}, Case{"", 1}, Case{" high", 1}}) {
        EXPECT_EQ(SettingOptionRules::GraphicIndex(c.stored), c.index) << c.stored;
    }
}

TEST(SettingOptionRules, TheZoomNearestToTheStoredValueWinsAndATieGoesToTheFirst) {
    struct Case {
        float stored;
        int index;
    };
    // 1.25 lies exactly between 1 and 1.5 and goes to the earlier option; 1.2499 and 1.2501 check
    // both sides of that midpoint. Values beyond the ends, 0 and 4, take the nearest end.
    for (const Case c : {Case{1.0f, 0}, Case{1.25f, 0}, Case{1.3f, 1}, Case{1.5f, 1}, Case{4.0f, 1},
                         Case{0.0f, 0}, Case{1.2499f, 0}, Case{1.2501f, 1}}) {
        EXPECT_EQ(SettingOptionRules::NearestZoomIndex(c.stored), c.index) << c.stored;
    }
}

TEST(SettingOptionRules, ZoomTextsReadAsPlainDecimalsAndAnythingElseAsOne) {
    struct Case {
        const char* text;
        float value;
    };
    // Since bad text also reads as 1, the rows giving 1.5 and 2 are the ones that prove real
    // parsing.
    for (const Case c :
         {Case{"1x", 1.0f}, Case{"1.5x", 1.5f}, Case{"2XX", 2.0f}, Case{" 1.5 x", 1.5f}, Case{"abc", 1.0f},
          Case{"", 1.0f}, Case{"x", 1.0f}, Case{"1,5x", 1.0f}, Case{"1.5.0", 1.0f}}) {
        EXPECT_FLOAT_EQ(SettingOptionRules::ParseZoom(c.text), c.value) << c.text;
    }
}

TEST(SettingOptionRules, LanguagesAreMatchedExactlyAndAnUnknownOneIsEnglish) {
    EXPECT_EQ(SettingOptionRules::LanguageIndex("en"), 0);
    // These positions depend on the order of SUPPORTED_LOCALES; moving an entry there means
    // changing the numbers here.
    EXPECT_EQ(SettingOptionRules::LanguageIndex("zh_TW"), 1);
    EXPECT_EQ(SettingOptionRules::LanguageIndex("ru"), 13);
    EXPECT_EQ(SettingOptionRules::LanguageIndex("ZH_TW"), 0) << "locale codes are exact";
    EXPECT_EQ(SettingOptionRules::LanguageIndex("klingon"), 0);
    EXPECT_EQ(SettingOptionRules::LanguageLabel("zh_TW"), "語言：繁體中文");
    EXPECT_EQ(SettingOptionRules::LanguageLabel("fr"), "Langue : Français");
    EXPECT_EQ(SettingOptionRules::LanguageLabel("klingon"), "Language: English");
    // Every supported locale other than "en" must have its own label, so a locale added without
    // one fails here.
    for (const char* locale : Hobnook::Save::UserSetting::SUPPORTED_LOCALES) {
        const bool english = std::string(locale) == "en";
        EXPECT_EQ(SettingOptionRules::LanguageLabel(locale) == "Language: English", english) << locale;
    }
}

TEST(SettingOptionRules, ModesIgnoreCaseAndAreSavedLowerCase) {
    EXPECT_EQ(SettingOptionRules::ModeIndex("perspective"), 1);
    EXPECT_EQ(SettingOptionRules::ModeIndex("ORTHOGONAL"), 0);
    EXPECT_EQ(SettingOptionRules::ModeIndex("fisheye"), 0);
    // The saved form is lower case and ModeIndex ignores case, so a saved mode finds its option
    // again.
    EXPECT_EQ(SettingOptionRules::StoredMode(0), "orthogonal");
    EXPECT_EQ(SettingOptionRules::StoredMode(1), "perspective");
}

TEST(SettingOptionRules, CyclingWrapsAfterTheLast) {
    EXPECT_EQ(SettingOptionRules::Next(0, 3), 1);
    EXPECT_EQ(SettingOptionRules::Next(2, 3), 0);
    EXPECT_EQ(SettingOptionRules::Next(13, 14), 0);
    // A count of 0 must give 0 whatever the index is.
    EXPECT_EQ(SettingOptionRules::Next(5, 0), 0);
}

TEST(SettingOptionRules, ValuesAreReportedInTheirShortestForm) {
    EXPECT_EQ(SettingOptionRules::FormatValue(0.5f), "0.5");
    EXPECT_EQ(SettingOptionRules::FormatValue(1.0f), "1");
    EXPECT_EQ(SettingOptionRules::FormatValue(0.25f), "0.25");
    // 0.3 has no exact float value; the shortest form still prints "0.3" and not a longer run of
    // digits.
    EXPECT_EQ(SettingOptionRules::FormatValue(0.3f), "0.3");
}

}  // namespace
}  // namespace HN::UI::Screens
