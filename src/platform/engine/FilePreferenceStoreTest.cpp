/*
 * Checks that preferences written to a JSON file come back after a restart, and that damaged
 * content costs no more than the part that cannot be read. A restart is played by constructing
 * another FilePreferenceStore on the same path, so its getters show what Save put on disk and not
 * what the first store held in memory. Damaged files are planted with Files::WriteAllText before
 * the store is constructed, since the load result is examined straight afterwards. The last test
 * works on the process-wide Preferences store and has to restore it.
 */
#include "platform/engine/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/TestFolder.h"

namespace Platform::Engine {
namespace {

TEST(FilePreferenceStore, SurvivesARestartWithKindsKept) {
    TestFolder folder;
    // Nothing creates the data folder beforehand, so Save has to: Files::WriteAllText fails when
    // the parent folder is missing.
    const std::string path = folder.File("data/preferences.json");
    {
        FilePreferenceStore store(path);
        store.SetFloat("UserSetting.audio.sfx_volume", 0.35f);
        store.SetInt("UserSetting.visual.camera_mode", 2);
        // A float without a fraction could be written as a plain integer; the file must still
        // record its kind, so GetInt on this key falls back to -1 below.
        store.SetFloat("whole.float", 2.0f);
        // The quotes inside the value must be escaped in the JSON and unescaped again on load.
        store.SetString("UserData.skin", "duck.chef \"red\"");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save()) << store.SaveError();
    }
    FilePreferenceStore reopened(path);
    EXPECT_TRUE(reopened.LoadError().empty());
    EXPECT_EQ(reopened.GetFloat("UserSetting.audio.sfx_volume", 1.0f), 0.35f);
    EXPECT_EQ(reopened.GetInt("UserSetting.visual.camera_mode", 0), 2);
    EXPECT_EQ(reopened.GetFloat("whole.float", 0.0f), 2.0f);
    EXPECT_EQ(reopened.GetInt("whole.float", -1), -1) << "a float stays a float";
    EXPECT_EQ(reopened.GetString("UserData.skin", ""), "duck.chef \"red\"");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST(FilePreferenceStore, UnreadableFileGivesDefaultsAndIsKeptAside) {
    // Covers text that does not parse as well as valid JSON whose root is an array instead of an
    // object.
    const std::string badContents[] = {"{not json", "[1, 2]", ""};
    for (const std::string& bad : badContents) {
        TestFolder folder;
        const std::string path = folder.File("preferences.json");
        ASSERT_TRUE(Files::WriteAllText(path, bad));
        // Set up before the store, so that a warning logged during construction is captured.
        LogCapture log;
        FilePreferenceStore store(path);
        EXPECT_FALSE(store.LoadError().empty()) << bad;
        EXPECT_TRUE(log.Contains("preferences", LogLevel::Warning)) << bad;
        EXPECT_EQ(store.GetFloat("UserSetting.audio.music_volume", 0.8f), 0.8f);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save()) << store.SaveError();
        // By now Save has put a new file at path, so the old bytes can only be found under the
        // .corrupt name.
        EXPECT_EQ(Files::ReadAllText(path + ".corrupt"), bad) << "the unreadable file is kept";
        EXPECT_EQ(FilePreferenceStore(path).GetInt("k", 0), 1);
    }
}

TEST(FilePreferenceStore, WrongKindEntriesAreSkippedNotFatal) {
    TestFolder folder;
    const std::string path = folder.File("preferences.json");
    // "bad" has the wrong type, "huge" exceeds the largest 32-bit int (2147483647), and "strings"
    // is a number instead of an object. The integer 1 under "floats" is acceptable and reads as
    // 1.0f.
    ASSERT_TRUE(Files::WriteAllText(
        path,
        R"({"ints": {"good": 3, "bad": "three", "huge": 9999999999}, "floats": {"f": 1}, "strings": 5})"));
    LogCapture log;
    FilePreferenceStore store(path);
    // Skipped entries produce warnings, while LoadError is kept for a file that gives nothing
    // usable.
    EXPECT_TRUE(store.LoadError().empty());
    EXPECT_EQ(store.GetInt("good", 0), 3);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(store.GetFloat("f", 0.0f), 1.0f);
    EXPECT_TRUE(log.Contains("\"bad\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"strings\"", LogLevel::Warning));
}

TEST(FilePreferenceStore, AFileReadInPartIsKeptAsideBeforeTheFirstSave) {
    struct Case {
        const char* name;
        std::string text;
        bool keptAside;
    };
    const Case cases[] = {
        {"a section of the wrong kind", R"({"ints": {"good": 3}, "strings": ["UserData.skin"]})", true},
        {"an entry of the wrong kind", R"({"ints": {"good": 3, "bad": "three"}})", true},
        {"every part readable", R"({"version": 1, "ints": {"good": 3}, "strings": {}})", false},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        const std::string path = folder.File("preferences.json");
        ASSERT_TRUE(Files::WriteAllText(path, c.text));
        FilePreferenceStore store(path);
        // The readable entry survives in all three cases, whatever is wrong beside it.
        EXPECT_EQ(store.GetInt("good", 0), 3) << c.name;
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save()) << store.SaveError();
        // Saving writes only what was loaded, so skipped parts would be lost without the copy; a
        // file read in full needs none.
        EXPECT_EQ(Files::Exists(path + ".corrupt"), c.keptAside) << c.name;
        if (c.keptAside) {
            EXPECT_EQ(Files::ReadAllText(path + ".corrupt"), c.text) << c.name;
        }
        EXPECT_EQ(FilePreferenceStore(path).GetInt("k", 0), 1) << c.name;
    }
}

TEST(FilePreferenceStore, SaveFailureIsReportedAndLogged) {
    TestFolder folder;
    // A regular file in place of the parent folder makes the save fail for every user, root
    // included, which a permission change would not.
    ASSERT_TRUE(Files::WriteAllText(folder.File("blocker"), "a file where the folder should be"));
    FilePreferenceStore store(folder.File("blocker/preferences.json"));
    store.SetInt("k", 1);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SaveError().empty());
    EXPECT_TRUE(log.Contains("save failed", LogLevel::Error));
    EXPECT_EQ(store.GetInt("k", 0), 1) << "the value stays in memory";
}

TEST(Preferences, DefaultStoreLivesUnderThePersistentDataPath) {
    TestFolder folder;
    ApplicationPaths::SetPersistentDataPath(folder.File("data"));
    // Drops the current store, so the next Store() call builds the default one from the path set
    // just above; the path must therefore be set first.
    Preferences::SetStore(nullptr);
    Preferences::Store().SetString("UserData.skin", "duck.default");
    ASSERT_TRUE(Preferences::Store().Save());
    EXPECT_TRUE(Files::Exists(folder.File("data/preferences.json")));
    Preferences::SetStore(nullptr);  // as after a restart
    EXPECT_EQ(Preferences::Store().GetString("UserData.skin", ""), "duck.default");

    auto memory = std::make_shared<MemoryPreferenceStore>();
    Preferences::SetStore(memory);
    Preferences::Store().SetInt("k", 4);
    EXPECT_EQ(memory->GetInt("k", 0), 4);
    // The store and the data path outlive this test, so both are put back for the tests that
    // follow.
    Preferences::SetStore(nullptr);
    ApplicationPaths::Reset();
}

}  // namespace
}  // namespace Platform::Engine
