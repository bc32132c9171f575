/*
 * Drives LocalizationManager through in-memory tables and checks lookups, table order, formatting,
 * locale announcements and loading. Fixture tests add tables first and then call the manager,
 * because its first use loads them and later additions wait for Reload. Log lines serve as
 * evidence for failures that the manager absorbs. The last two tests stand apart: one races
 * threads on the first load, the other reads the packaged CSV files from disk.
 */
#include "core/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/AppLogger.h"
#include "core/TextAssetSource.h"
#include "platform/engine/Log.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Core {
namespace {

// Must equal ResourcesFolder, the folder the manager asks its source for.
constexpr const char* Folder = "Localization";

// A manager over tables handed in directly, with its own logger.
class LocalizationFixture : public ::testing::Test {
protected:
    // The manager keeps a pointer to source and a reference to logger, so both are declared before
    // it and outlive it.
    LocalizationFixture()
        : logger(AppLogger::Options{true, std::vector<std::string>{"--id=test"}, 1}),
          manager(&source, logger) {}

    void AddTable(const std::string& name, const std::string& text) { source.Add(Folder, name, text); }

    // Text and tag must stand in the same line, so an error logged under another tag does not
    // count.
    bool ErrorLogged(const std::string& text) const {
        for (const std::string& line : logger.ErrorLogs()) {
            if (line.find(text) != std::string::npos && line.find("[Localization] ") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Platform::Engine::LogCapture capture;
    MemoryTextAssetSource source;
    AppLogger logger;
    LocalizationManager manager;
};

TEST_F(LocalizationFixture, LookupFallsBackFromLocaleToEnglishToKey) {
    // "Empty Row" has no commas at all; the short record still makes a key, just without texts.
    AddTable("localizations",
             "keys,en,zh_TW,zh_CN,vi\n"
             "Play,Play,PlayTW,,\n"
             "Shop,Shop,,ShopCN,\n"
             "Only Vietnamese,,,,Chi tieng Viet\n"
             "Empty Row\n");
    struct Case {
        const char* locale;
        const char* key;
        const char* expected;
    };
    // "vi" with "Play" finds an empty cell and takes "en". "ja" has no column and "Only
    // Vietnamese" has no English text, so that lookup ends at the key.
    const Case cases[] = {
        {"en", "Play", "Play"},
        {"zh_CN", "Play", "PlayTW"},  // zh_CN borrows zh_TW
        {"zh_TW", "Shop", "Shop"},    // zh_TW never borrows zh_CN
        {"zh_CN", "Shop", "ShopCN"},
        {"vi", "Play", "Play"},
        {"vi", "Only Vietnamese", "Chi tieng Viet"},
        {"ja", "Only Vietnamese", "Only Vietnamese"},
        {"vi", "Empty Row", "Empty Row"},
        {"vi", "Missing key", "Missing key"},
        {"vi", "", ""},
    };
    for (const Case& c : cases) {
        manager.SetLocale(c.locale);
        EXPECT_EQ(manager.Tr(c.key), c.expected) << c.locale << " / " << c.key;
    }
    EXPECT_TRUE(manager.HasKey("Empty Row"));
    EXPECT_FALSE(manager.HasKey("Missing key"));
    EXPECT_FALSE(manager.HasKey(""));
    // Rows without an English text count too: Play, Shop, Only Vietnamese and Empty Row.
    EXPECT_EQ(manager.EntryCount(), 4);
}

TEST_F(LocalizationFixture, TableNamedLocalizationsAppliesFirst) {
    // The tables go in against their order of use. For "vi", "Chao base" is replaced by "Chao a",
    // and b_extra has no such column; for "en", b_extra comes last and wins.
    AddTable("b_extra", "keys,en\nHello,From b\n");
    AddTable("a_extra", "keys,en,vi\nHello,From a,Chao a\n");
    AddTable("localizations", "keys,vi,en\nHello,Chao base,From base\nBase only,Chi base,\n");
    manager.SetLocale("vi");
    EXPECT_EQ(manager.Tr("Hello"), "Chao a");
    EXPECT_EQ(manager.Tr("Base only"), "Chi base");
    manager.SetLocale("en");
    EXPECT_EQ(manager.Tr("Hello"), "From b");
    // "vi" leads because the header of "localizations" is read first and names it first.
    EXPECT_EQ(manager.AvailableLocales(), (std::vector<std::string>{"vi", "en"}));
    EXPECT_TRUE(capture.Contains("LocalizationManager: table 'localizations' contributed 2 rows"));
    EXPECT_TRUE(capture.Contains("LocalizationManager: loaded 2 keys, locales=[vi,en] from 3 table(s)"));
}

TEST_F(LocalizationFixture, WithoutTablesEveryLookupReturnsItsKey) {
    // This lookup triggers the load that logs the error checked below.
    EXPECT_EQ(manager.Tr("Watch Ad"), "Watch Ad");
    EXPECT_EQ(manager.EntryCount(), 0);
    EXPECT_TRUE(ErrorLogged("LocalizationManager: no CSV tables found"));
}

TEST_F(LocalizationFixture, ASourceInstalledAfterAnEarlyLocaleIsReadAtTheNextLookup) {
    // Start-up may set the locale (an imported setting) before the text source is installed.
    LocalizationManager early(nullptr, logger);
    std::vector<std::string> changes;
    early.AddLocaleChangedHandler([&](const std::string& code) { changes.push_back(code); });
    // Loads with no source, which leaves an empty table marked as loaded; SetSource has to undo
    // that state.
    early.SetLocale("de");
    EXPECT_EQ(early.Tr("Audio"), "Audio");
    EXPECT_TRUE(ErrorLogged("LocalizationManager: no CSV tables found"));
    // Drops the announcement made by SetLocale, so the next check sees just the one from
    // SetSource.
    changes.clear();

    AddTable("localizations", "keys,en,de\nAudio,Audio,Ton\n");
    early.SetSource(&source);
    EXPECT_EQ(changes, std::vector<std::string>{"de"}) << "bound texts re-translate";
    EXPECT_EQ(early.Tr("Audio"), "Ton");
    EXPECT_EQ(early.CurrentLocale(), "de");

    early.SetSource(&source);
    EXPECT_EQ(changes.size(), 1u) << "the same source changes nothing";
}

TEST_F(LocalizationFixture, FillsArgumentsAfterTranslating) {
    // The password row has no texts, so its key is what gets formatted.
    AddTable("localizations",
             "keys,en,vi\n"
             "Score: %d,,Diem: %d\n"
             "Password must be between %d and %d characters.,,\n");
    manager.SetLocale("vi");
    struct Case {
        const char* key;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // The password text needs {0} and {1} but gets one argument; the formatter throws, and the
    // text comes back with both "%d" in place. 1.25 is exact in binary, so "1.3" shows a half
    // rounded up.
    const Case cases[] = {
        {"Score: %d", {5}, "Diem: 5"},
        {"Stars: {0}/3", {2}, "Stars: 2/3"},
        {"%s scored %d%%", {"Ann", 40}, "Ann scored 40%"},
        {"100%% sure", {}, "100%% sure"},  // no arguments: left as written
        {"}{0} %s", {"x"}, "}{0} x"},      // first } before first {: braces literal
        {"{0:F1} s", {1.25}, "1.3 s"},
        {"Password must be between %d and %d characters.",
         {6},
         "Password must be between %d and %d characters."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager.Tr(c.key, c.args), c.expected) << c.key;
    }
    EXPECT_TRUE(
        ErrorLogged("LocalizationManager: format failed for key 'Password must be between %d and %d "
                    "characters.': "));
}

TEST_F(LocalizationFixture, SampleNumbersReplaceStandAloneZerosInOrder) {
    struct Case {
        const char* key;
        std::vector<int> values;
        const char* expected;
    };
    // No table is added, so each key is its own text. With 0 and 7 the first value puts a zero
    // back where the second finds it again, giving "7 of 0 stars".
    const Case cases[] = {
        {"0 of 0 stars", {2, 7}, "2 of 7 stars"},
        {"0 of 0 stars", {0, 7}, "7 of 0 stars"},
        {"Level 10: 0a 0", {3}, "Level 10: 0a 3"},
        {"x_0 (0)", {4}, "x_0 (4)"},
        {"0/3", {}, "0/3"},
        {"no zero", {1}, "no zero"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager.TrSample(c.key, c.values), c.expected) << c.key;
    }
}

TEST_F(LocalizationFixture, SetLocaleTrimsAndAnnouncesOnlyRealChanges) {
    std::vector<std::string> announced;
    const int token =
        manager.AddLocaleChangedHandler([&](const std::string& code) { announced.push_back(code); });
    // Starting from "en", this announces "vi" and the repeat does not. The blank code means "en"
    // and is announced, the explicit "en" is then no change, and "xx" is announced although no
    // table has it.
    manager.SetLocale("  vi ");
    manager.SetLocale("vi");
    manager.SetLocale("   ");
    manager.SetLocale("en");
    manager.SetLocale("xx");
    EXPECT_EQ(announced, (std::vector<std::string>{"vi", "en", "xx"}));
    EXPECT_EQ(manager.CurrentLocale(), "xx");
    EXPECT_TRUE(capture.Contains("LocalizationManager: locale set to 'vi'"));

    manager.RemoveLocaleChangedHandler(token);
    manager.SetLocale("vi");
    // The list still holds the three earlier codes, as the removed handler missed the last change.
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(LocalizationFixture, HandlersMayUnsubscribeWhileBeingToldAndOneFailureSparesTheRest) {
    int told = 0;
    int selfRemoving = 0;
    // The token is captured by reference because it is known only after the call returns. The
    // handler removes itself while the manager walks its snapshot, then throws.
    selfRemoving = manager.AddLocaleChangedHandler([&](const std::string&) {
        manager.RemoveLocaleChangedHandler(selfRemoving);
        throw std::runtime_error("binding gone");
    });
    manager.AddLocaleChangedHandler([&](const std::string&) { ++told; });
    manager.SetLocale("vi");
    manager.SetLocale("en");
    // One call per locale change: the first handler's exception did not stop the first, and the
    // second round had this handler alone.
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(ErrorLogged("binding gone"));
}

TEST_F(LocalizationFixture, ReloadForgetsOldTables) {
    AddTable("localizations", "keys,en,vi\nHi,Hello,Chao\n");
    manager.SetLocale("vi");
    EXPECT_EQ(manager.Tr("Hi"), "Chao");
    source.Clear();
    AddTable("localizations", "keys,en\nBye,Goodbye\n");
    EXPECT_EQ(manager.Tr("Hi"), "Chao");  // loaded once until Reload
    manager.Reload();
    // The old row is gone, so the key itself comes back. "Bye" has no "vi" text and falls to
    // English, as the locale survived the reload.
    EXPECT_EQ(manager.Tr("Hi"), "Hi");
    EXPECT_EQ(manager.Tr("Bye"), "Goodbye");
    EXPECT_EQ(manager.CurrentLocale(), "vi");
}

// Counts how often the tables are read.
class CountingSource : public ITextAssetSource {
public:
    std::vector<TextAsset> LoadTextAssets(std::string_view) const override {
        ++loads;
        return {TextAsset{"localizations", "keys,en,vi\nHi,Hello,Chao\n"}};
    }
    // Mutable because the counting happens in a const method, atomic because several threads may
    // get there.
    mutable std::atomic<int> loads{0};
};

TEST(LocalizationLoading, ConcurrentFirstUsesLoadOnce) {
    Platform::Engine::LogCapture capture;
    CountingSource source;
    AppLogger logger(AppLogger::Options{true, std::vector<std::string>{}, 1});
    LocalizationManager manager(&source, logger);
    std::atomic<bool> go{false};
    std::vector<std::thread> readers;
    std::atomic<int> translated{0};
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&] {
            // All threads spin here until released together, so that their first uses overlap.
            while (!go.load()) {
                std::this_thread::yield();
            }
            translated += manager.HasKey("Hi") ? 1 : 0;
        });
    }
    go = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    // Read after the joins, when no thread can still be loading.
    EXPECT_EQ(source.loads.load(), 1);
    EXPECT_EQ(translated.load(), 8);
    manager.Reload();
    EXPECT_EQ(source.loads.load(), 2);
}

// The packaged tables must load cleanly and carry every language the settings offer.
TEST(PackagedLocalization, TablesLoadWithEveryOfferedLocale) {
    MemoryTextAssetSource packaged;
    const std::filesystem::path folder = std::filesystem::path(HOBNOOK_RESOURCE_DIR) / "Localization";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv") {
            continue;
        }
        // Binary mode keeps line endings and bytes as they are on disk.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // The name without extension is what the manager sorts by, so "localizations.csv" applies
        // first whatever order the directory gives.
        packaged.Add("Localization", entry.path().stem().string(), text.str());
    }
    Platform::Engine::LogCapture capture;
    AppLogger logger(AppLogger::Options{true, {}, 1});
    LocalizationManager manager(&packaged, logger);

    // This first use loads the tables; the error check below means nothing before it.
    EXPECT_GT(manager.EntryCount(), 10);
    EXPECT_TRUE(logger.ErrorLogs().empty());
    for (const char* code :
         {"en", "zh_TW", "th", "ja", "vi", "ko", "zh_CN", "tr", "id", "es", "pt_BR", "de", "fr", "ru"}) {
        const auto locales = manager.AvailableLocales();
        EXPECT_NE(std::find(locales.begin(), locales.end(), code), locales.end()) << code;
    }
    manager.SetLocale("vi");
    EXPECT_EQ(manager.Tr("Score: %d", {12}).find("12") != std::string::npos, true);
    // A missing translation would return the key, so a different text proves that a translation
    // was found.
    EXPECT_NE(manager.Tr("Retry"), "Retry");
}

}  // namespace
}  // namespace Hobnook::Core
