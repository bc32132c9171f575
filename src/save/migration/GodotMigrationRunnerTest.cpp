/*
 * Drives the runner through simulated starts of the game and checks the stored markers, the save
 * file and the log. The fixture replaces the platform services with lambdas that read its fields
 * when called, so a test can change report, ids or lookup between boots without installing the
 * functions again. Markers last from one Boot to the next, which lets a test count attempts across
 * starts. Where the content of the save matters, another Restart comes before the reads, so that
 * they see what reached the disk and not values left in memory.
 */
#include "save/migration/GodotMigrationRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/PreferenceStore.h"
#include "save/SaveTestFixture.h"

namespace Hobnook::Save::Migration {
namespace {

using Platform::Engine::LogLevel;
using Platform::Engine::MemoryPreferenceStore;

constexpr const char* Folder = "/data/user/0/com.hobnook/files";
// Spelled out rather than built from the runner's constants, so a changed suffix fails here:
// markers already stored under the old name would no longer be found.
constexpr const char* CompletedKey = "GodotMigration.completed";
constexpr const char* AttemptsKey = "GodotMigration.attempts";
constexpr const char* SettingsKey = "GodotMigration.settingsApplied";

// HasSession stays false, so the runner treats this as a partial result: flags were read, but no
// id and token.
GodotSessionImport FlagsAndAdminKey() {
    GodotSessionImport session;
    session.RateMePopupShown = true;
    session.AdminKey = "admin-5";
    return session;
}

GodotSessionImport FullSession() {
    GodotSessionImport session;
    session.UserId = "u-9";
    session.UserName = "Chef";
    session.UserToken = "tok-9";
    session.ForceTutorialReplay = true;
    session.HasSession = true;
    return session;
}

// Each Boot is one start of the game: the save is loaded afresh, the
// preference store keeps what was flushed.
class GodotMigrationRunnerTest : public Save::Testing::SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        env.Store = &store;
        env.FindLegacyDir = [this] {
            ++lookups;
            return lookup;
        };
        env.BuildDeviceIds = [this](const std::string&) { return ids; };
        env.MigrateOverride = [this](const std::string& folder, const GodotDeviceIds&) {
            migratedFolder = folder;
            if (migrateThrows) {
                throw std::runtime_error("disk on fire");
            }
            return report;
        };
        env.ApplySettings = [this](const GodotSettingsImport&) { ++settingsApplied; };
        env.HasExistingSettings = [this] { return existingSettings; };
    }

    void Boot() {
        Restart();
        GodotMigrationRunner::RunOnce(env);
    }

    // The default of -1 tells an absent marker from a stored 0.
    int Marker(const char* key) const { return store.GetInt(key, -1); }

    MemoryPreferenceStore store;
    GodotMigrationEnv env;
    GodotLegacyLookup lookup{std::string(Folder), true};
    GodotDeviceIds ids{{"android-1", Folder}, true};
    GodotMigrationReport report;
    bool migrateThrows = false;
    bool existingSettings = false;
    int lookups = 0;
    int settingsApplied = 0;
    std::string migratedFolder;
};

TEST_F(GodotMigrationRunnerTest, ACurrentSaveMarksDoneWithoutLookingForTheEarlierFolder) {
    // Setting an id is enough to leave a save file, and the runner checks for one before it calls
    // FindLegacyDir.
    SaveData::SetUserId("u-current");
    Boot();
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(Marker(CompletedKey), 1);
    EXPECT_FALSE(store.HasKey(AttemptsKey));
    EXPECT_TRUE(log.Contains("[GodotMigration] Completed: a save of the current edition is already present"));
    Boot();
    EXPECT_EQ(lookups, 0);
}

TEST_F(GodotMigrationRunnerTest, NoEarlierFolderMarksDoneWithoutCountingAnAttempt) {
    // Ok with no folder is a definite answer and ends the import at once; Ok false, as in the next
    // test, is not and gets retried.
    lookup = {std::nullopt, true};
    Boot();
    EXPECT_EQ(Marker(CompletedKey), 1);
    EXPECT_FALSE(store.HasKey(AttemptsKey));
    EXPECT_FALSE(SaveData::SaveFileExists());
    EXPECT_TRUE(log.Contains("[GodotMigration] Completed: no godot data found"));
}

TEST_F(GodotMigrationRunnerTest, ALookupThatCannotRunCountsFourAttemptsAndGivesUpAtTheFifth) {
    lookup = {std::nullopt, false};
    for (int boot = 1; boot <= 4; ++boot) {
        Boot();
        EXPECT_EQ(Marker(AttemptsKey), boot);
        EXPECT_EQ(Marker(CompletedKey), -1) << boot;
        EXPECT_TRUE(log.Contains("[GodotMigration] Will retry next boot (" + std::to_string(boot) +
                                 "/5): legacy dir lookup unavailable"));
    }
    Boot();
    EXPECT_EQ(Marker(AttemptsKey), 5);
    EXPECT_EQ(Marker(CompletedKey), 1);
    EXPECT_TRUE(
        log.Contains("[GodotMigration] Completed: gave up after 5 attempts: legacy dir lookup unavailable"));
    // A sixth boot stops at the completed marker, so lookups stays at 5.
    Boot();
    EXPECT_EQ(lookups, 5);
    EXPECT_FALSE(SaveData::SaveFileExists());
}

TEST_F(GodotMigrationRunnerTest, AnIncompleteAttemptWritesNothingUntilTheFifthSalvagesFlagsAndAdminKey) {
    // A found save file, incomplete ids and no session are needed together to reach the retry
    // branch; change one of them and the first boot would complete the import.
    ids.Complete = false;
    report.FoundSaveFile = true;
    report.Session = FlagsAndAdminKey();
    report.Notes = "flags recovered, session not recoverable; ";
    for (int boot = 1; boot <= 4; ++boot) {
        Boot();
        EXPECT_EQ(Marker(AttemptsKey), boot);
        // A save file here would make the next boot mark the import done as already present, and
        // the salvage would not be reached.
        EXPECT_FALSE(SaveData::SaveFileExists()) << boot;
    }
    Boot();
    EXPECT_EQ(Marker(CompletedKey), 1);
    EXPECT_TRUE(log.Contains(
        "[GodotMigration] Completed: gave up after 5 attempts: incomplete attempt "
        "(idsComplete=False, hadErrors=False) notes=flags recovered, session not recoverable; "));
    Restart();
    EXPECT_TRUE(SaveData::IsRateMePopupShown());
    EXPECT_EQ(SaveData::GetAdminKey(), "admin-5");
    EXPECT_EQ(SaveData::GetUserId(), "null");
}

TEST_F(GodotMigrationRunnerTest, OutcomesOfOneAttempt) {
    struct Case {
        const char* name;
        bool idsComplete;
        bool foundSaveFile;
        bool hadErrors;
        std::optional<GodotSessionImport> session;
        bool settings;
        // In completed and attempts, -1 means that the marker was not written.
        int completed;
        int attempts;
        bool saveWritten;
        std::string logLine;
    };
    const std::string dir = std::string("dir=") + Folder;
    // The settings-only case has incomplete ids and still completes, because no save file was
    // found that a retry could open. The last two cases differ just in hadErrors, which turns a
    // completed import with a written save into a counted retry without one.
    const Case cases[] = {
        {"session recovered", true, true, false, FullSession(), true, 1, -1, true,
         dir + " session=true settings=True notes=n; "},
        // The session counts even when the ids were not complete.
        {"session with ids incomplete", false, true, true, FullSession(), false, 1, -1, true,
         dir + " session=true settings=False notes=n; "},
        {"only settings, no save file", false, false, false, std::nullopt, true, 1, -1, false,
         dir + " session=false settings=True notes=n; "},
        {"unopenable save, complete ids", true, true, false, std::nullopt, false, 1, -1, false,
         dir + " session=false settings=False notes=n; "},
        {"flags only, complete ids", true, true, false, FlagsAndAdminKey(), false, 1, -1, true,
         dir + " session=false settings=False notes=n; "},
        {"errors while reading", true, true, true, FlagsAndAdminKey(), false, -1, 1, false,
         "Will retry next boot (1/5): incomplete attempt (idsComplete=True, hadErrors=True) notes=n; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case must start like a first boot: a leftover completed marker would end RunOnce at
        // once, and a save from an earlier case would mark the import done before the folder is
        // looked up.
        store.DeleteAll();
        files = std::make_shared<MemorySaveFileSystem>();
        files->CreateDirectories(DataPath);
        log.Clear();
        ids.Complete = c.idsComplete;
        report = {};
        report.FoundSaveFile = c.foundSaveFile;
        report.HadErrors = c.hadErrors;
        report.Session = c.session;
        if (c.settings) {
            report.Settings = GodotSettingsImport{};
        }
        report.Notes = "n; ";
        Boot();
        EXPECT_EQ(migratedFolder, Folder);
        EXPECT_EQ(Marker(CompletedKey), c.completed);
        EXPECT_EQ(Marker(AttemptsKey), c.attempts);
        EXPECT_EQ(SaveData::SaveFileExists(), c.saveWritten);
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    Restart();
    EXPECT_EQ(SaveData::GetUserId(), "null");  // the last case wrote nothing
}

TEST_F(GodotMigrationRunnerTest, ASessionThatDoesNotReachTheDiskIsRetried) {
    report.FoundSaveFile = true;
    report.Session = FullSession();
    // The session is still applied, but no save file appears, and the runner goes by the file.
    files->FailWrites(true);
    Boot();
    EXPECT_EQ(Marker(AttemptsKey), 1);
    EXPECT_EQ(Marker(CompletedKey), -1);
    EXPECT_TRUE(log.Contains("Will retry next boot (1/5): session write did not reach disk"));

    // The failed boot left neither a save file nor a completed marker, so the second one reads the
    // same report again and can finish.
    files->FailWrites(false);
    Boot();
    EXPECT_EQ(Marker(CompletedKey), 1);
    Restart();
    EXPECT_EQ(SaveData::GetUserToken(), "tok-9");
}

TEST_F(GodotMigrationRunnerTest, AnErrorInsideAnAttemptIsLoggedAndCountedByItsType) {
    migrateThrows = true;
    EXPECT_NO_THROW(Boot());
    EXPECT_TRUE(
        log.Contains("[GodotMigration] Attempt threw: std::runtime_error: disk on fire", LogLevel::Warning));
    // The retry reason holds the type alone; the message is in the warning.
    EXPECT_TRUE(log.Contains("Will retry next boot (1/5): std::runtime_error"));
    EXPECT_EQ(Marker(AttemptsKey), 1);

    // Even a throwing lookup is counted and start-up goes on.
    env.FindLegacyDir = []() -> GodotLegacyLookup { throw std::logic_error("no"); };
    EXPECT_NO_THROW(Boot());
    // Errors from different steps share one count, so this one brings it from 1 to 2.
    EXPECT_EQ(Marker(AttemptsKey), 2);
}

TEST_F(GodotMigrationRunnerTest, SettingsApplyOnceAndNeverOverCurrentOnes) {
    ids.Complete = false;
    report.FoundSaveFile = true;  // keeps the import retrying
    report.Settings = GodotSettingsImport{};
    existingSettings = true;
    Boot();
    EXPECT_EQ(settingsApplied, 0);
    // The marker is set although nothing was applied, so the earlier settings do not come back if
    // the current ones disappear later.
    EXPECT_EQ(Marker(SettingsKey), 1);
    EXPECT_TRUE(log.Contains("settings already exist", LogLevel::Info));

    store.DeleteKey(SettingsKey);
    existingSettings = false;
    Boot();
    EXPECT_EQ(settingsApplied, 1);
    EXPECT_EQ(Marker(SettingsKey), 1);
    // A later attempt does not apply them again.
    Boot();
    EXPECT_EQ(settingsApplied, 1);
    EXPECT_EQ(Marker(AttemptsKey), 3);

    // Without settings in the report the marker is left alone; a failing apply still sets it.
    store.DeleteKey(SettingsKey);
    report.Settings.reset();
    Boot();
    EXPECT_FALSE(store.HasKey(SettingsKey));
    report.Settings = GodotSettingsImport{};
    env.ApplySettings = [](const GodotSettingsImport&) { throw std::runtime_error("bad value"); };
    // This is the fifth boot, so the import also gives up here. A further Boot would stop at the
    // completed marker and not reach the settings; a step added after this one has to clear that
    // marker first.
    Boot();
    EXPECT_TRUE(log.Contains("[GodotMigration] Settings apply failed: std::runtime_error: bad value"));
    EXPECT_EQ(Marker(SettingsKey), 1);
}

TEST_F(GodotMigrationRunnerTest, WithoutAStoreNothingRuns) {
    env.Store = nullptr;
    // RunOnce returns before its first marker read, so the null store is not used.
    Boot();
    EXPECT_EQ(lookups, 0);
    EXPECT_TRUE(log.Contains("No preference store", LogLevel::Warning));
}

TEST_F(GodotMigrationRunnerTest, TheMarkerPrefixNamesEveryMarker) {
    env.MarkerPrefix = "Other.";
    // A lookup that cannot run makes the boot write the attempts marker, which shows the prefix in
    // use.
    lookup = {std::nullopt, false};
    Boot();
    EXPECT_EQ(store.GetInt("Other.attempts", 0), 1);
    EXPECT_FALSE(store.HasKey(AttemptsKey));
}

}  // namespace
}  // namespace Hobnook::Save::Migration
