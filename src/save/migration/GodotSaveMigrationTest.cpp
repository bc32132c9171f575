/*
 * Plays the import end to end against a test folder, an in-memory preference store and a fake
 * Android platform, then checks the save, settings, markers and log it leaves. Helpers write the
 * earlier edition's files, and a boot is played by dropping the loaded state, installing the
 * settings again and calling RunOnce. The store and the folder belong to the fixture, so markers
 * and files carry over from one played boot to the next within a test. Other tests call the folder
 * lookup, the candidate list and the settings hand-over directly, without a whole run.
 */
#include "save/migration/GodotSaveMigration.h"

#include <gtest/gtest.h>

#include "platform/engine/Files.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/TestFolder.h"
#include "save/SaveTestFixture.h"
#include "save/UserSetting.h"
#include "save/migration/FakeAndroidPlatform.h"
#include "save/migration/GodotMigrationRunner.h"
#include "save/migration/GodotSaveImporter.h"
#include "save/migration/GodotTestFiles.h"

namespace Hobnook::Save {
namespace {

using Migration::GodotDeviceIds;
using Migration::GodotLegacyLookup;
using Migration::GodotSettingsImport;
using Migration::Testing::FakeAndroidPlatform;
using Platform::Engine::Files;
using Platform::Engine::LogLevel;
using Platform::Engine::MemoryPreferenceStore;
using namespace Migration::Testing;

// Serves both as the fake platform's android_id and as the candidate the earlier save is keyed
// with, so the import can open the file.
constexpr const char* AndroidId = "9774d56d682e549c";
constexpr const char* EngineId = "engine-device-1";

// Holds the earlier folder, the preference store and the fake platform for one test. UserSetting
// and the services get plain pointers to the store, so it has to outlive their use of it.
class GodotSaveMigrationTest : public Save::Testing::SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        android = std::make_shared<FakeAndroidPlatform>();
        // Points the platform's files folder at the test folder, so whatever the WriteLegacy
        // helpers put there is what the lookup finds.
        android->filesFolder = legacy.Path();
        android->androidId = AndroidId;
        InstallSettings();
    }

    void TearDown() override {
        // Replaces the environment first, because the installed one points at this fixture's store
        // and its locale callback captures this; both go away with the fixture.
        UserSetting::Install({});
        UserSetting::ResetStatics();
        SaveTestFixture::TearDown();
    }

    // A new run of the game: the settings cache and the loaded save are gone.
    void InstallSettings() {
        // Clears the cached values before installing, so later getters read from the store instead
        // of returning what an earlier played boot had cached. The store itself is kept, which is
        // how settings survive the restart.
        UserSetting::ResetStatics();
        UserSetting::Environment environment;
        environment.Store = &store;
        environment.SetLocale = [this](const std::string& locale) { appliedLocale = locale; };
        UserSetting::Install(environment);
    }

    // Leaves Keys at its default, the same SaveKeySettings::Defaults() that WriteLegacySave takes
    // its peppers from. If the two differed, no candidate would open the file.
    GodotSaveMigration::Services MakeServices() {
        GodotSaveMigration::Services services;
        services.Store = &store;
        services.Android = android;
        services.EngineDeviceId = [] { return std::string(EngineId); };
        return services;
    }

    // Settings must be installed before RunOnce, since the import hands its values to the
    // UserSetting setters. Use the separate steps instead when something has to happen between the
    // two.
    void Boot() {
        Restart();
        InstallSettings();
        GodotSaveMigration::RunOnce(MakeServices());
    }

    // Keys both layers with the same candidate: the token is masked with it and the mask pepper,
    // and the whole text is then encrypted with it and the file pepper. A failed write ends only
    // this helper, not the calling test, though the test is still marked as failed.
    void WriteLegacySave(const std::string& keyedWith, const std::string& token) {
        const SaveKeySettings keys = SaveKeySettings::Defaults();
        const std::string text =
            "[user_info]\n"
            "user_id=\"u-legacy-3\"\n"
            "user_name=\"Old Chef\"\n"
            "user_token=\"" +
            Masked(token, keyedWith, keys.MaskPepper) +
            "\"\n"
            "admin_key=\"enc:v1:\"\n"
            "force_sign_up_only=true\n";
        ASSERT_TRUE(Files::WriteAllBytes(legacy.File("save_data.cfg"),
                                         MakeContainer(text, ContainerPassword(keyedWith, keys.FilePepper))));
    }

    // Gives a value for each of the twelve settings, so a full import can be checked setting by
    // setting. This file is plain text, with no candidate or pepper involved.
    void WriteLegacySettings() {
        ASSERT_TRUE(Files::WriteAllText(legacy.File("user_settings.cfg"),
                                        "[audio]\nvolume_level=0.5\nmusic_volume=0.1\nsfx_volume=0.75\n"
                                        "effect_on=false\n"
                                        "[visual]\ngraphic_quality=\"high\"\ncolor_skin_code=\"green\"\n"
                                        "camera_zoom=1.5\ncamera_mode=\"perspective\"\n"
                                        "[gameplay]\nregion_selected=\"sea\"\nlast_continent=\"Asia\"\n"
                                        "last_country=\"VN\"\n"
                                        "[localization]\nlanguage=\"vi\"\n"));
    }

    Platform::Engine::TestFolder legacy;
    MemoryPreferenceStore store;
    std::shared_ptr<FakeAndroidPlatform> android;
    std::string appliedLocale;
};

TEST_F(GodotSaveMigrationTest, AnEarlierFolderBecomesTheCurrentSaveAndSettingsAtFirstBootOnly) {
    WriteLegacySave(AndroidId, "tok-legacy-3");
    WriteLegacySettings();
    // Taken before the import and compared afterwards, to prove that the earlier save is read but
    // not rewritten.
    const Platform::Crypto::Bytes earlierSave = Files::ReadAllBytes(legacy.File("save_data.cfg")).value();
    Restart();
    InstallSettings();
    std::vector<std::string> graphicEvents;
    // The subscription has to sit between installing the settings and running the import, which is
    // why this test spells out the steps of Boot.
    UserSetting::SubscribeGraphicQualityChanged(
        [&graphicEvents](const std::string& quality) { graphicEvents.push_back(quality); });
    GodotSaveMigration::RunOnce(MakeServices());
    // The import goes through the setters: the camera hears of the new quality.
    EXPECT_EQ(graphicEvents, std::vector<std::string>{"high"});

    // Success sets both markers and leaves no attempt count behind.
    EXPECT_EQ(store.GetInt("GodotMigration.completed", 0), 1);
    EXPECT_EQ(store.GetInt("GodotMigration.settingsApplied", 0), 1);
    EXPECT_FALSE(store.HasKey("GodotMigration.attempts"));
    EXPECT_TRUE(log.Contains("[GodotMigration] Completed: dir=" + legacy.Path() +
                             " session=true settings=True notes=session recovered; settings parsed; "));
    EXPECT_EQ(appliedLocale, "vi");
    EXPECT_EQ(Files::ReadAllBytes(legacy.File("save_data.cfg")), earlierSave);
    // The log may name the folder, but neither the session token nor the device id that unlocks
    // the file may show up in any line.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("tok-legacy-3"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(AndroidId), std::string::npos) << line.text;
    }

    // The next boot reads what the import left behind, and imports nothing again.
    WriteLegacySave(AndroidId, "tok-changed");
    // The earlier file now carries another token. Still reading "tok-legacy-3" afterwards shows
    // that the completed marker stopped a second import.
    Boot();
    EXPECT_EQ(SaveData::GetUserId(), "u-legacy-3");
    EXPECT_EQ(SaveData::GetUserName(), "Old Chef");
    EXPECT_EQ(SaveData::GetUserToken(), "tok-legacy-3");
    EXPECT_TRUE(SaveData::IsForceSignUpOnly());
    // The earlier file did contain an admin_key entry, so this checks that the import leaves it
    // out of the current save.
    EXPECT_EQ(StoredJson().find("admin_key"), std::string::npos);
    EXPECT_EQ(android->contextsTaken, 2);  // the folder and the android id, at the first boot only
    EXPECT_EQ(android->contextsReleased, android->contextsTaken);

    EXPECT_FLOAT_EQ(UserSetting::GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(UserSetting::GetMusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(UserSetting::GetSfxVolume(), 0.75f);
    EXPECT_FALSE(UserSetting::GetEffect());
    EXPECT_EQ(UserSetting::GetGraphic(), "high");
    EXPECT_EQ(UserSetting::GetColorSkinCode(), "green");
    EXPECT_FLOAT_EQ(UserSetting::GetCameraZoom(), 1.5f);
    EXPECT_EQ(UserSetting::GetCameraMode(), "perspective");
    EXPECT_EQ(UserSetting::GetRegionSelected(), "sea");
    EXPECT_EQ(UserSetting::GetLastContinent(), "Asia");
    EXPECT_EQ(UserSetting::GetLastCountry(), "VN");
    EXPECT_EQ(UserSetting::GetLanguage(), "vi");
}

// Services without an Android platform fall back to one that has no context. The earlier save
// exists on disk but is never found, so each of the five boots adds one attempt, and the fifth
// also sets the completed marker so that later boots stop trying.
TEST_F(GodotSaveMigrationTest, OnLinuxTheLookupCannotRunAndTheFifthBootGivesUp) {
    WriteLegacySave(AndroidId, "tok");
    GodotSaveMigration::Services services;
    services.Store = &store;
    for (int boot = 1; boot <= 5; ++boot) {
        // Only the loaded save is dropped between boots; the attempt count lives in the store and
        // so keeps growing from 1 to 5.
        Restart();
        GodotSaveMigration::RunOnce(services);
    }
    EXPECT_EQ(store.GetInt("GodotMigration.attempts", 0), 5);
    EXPECT_EQ(store.GetInt("GodotMigration.completed", 0), 1);
    EXPECT_TRUE(
        log.Contains("[GodotMigration] No Android context available: not running on Android", LogLevel::Info))
        << "off Android the missing context is no fault";
    EXPECT_FALSE(log.Contains("No Android context available", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("gave up after 5 attempts: legacy dir lookup unavailable"));
    // Giving up counts as completed, yet it must not create a save out of nothing.
    EXPECT_FALSE(SaveData::SaveFileExists());
}

// The candidate here is the folder with its final "/", one of the spellings the list adds even
// when the android_id call fails. The list is then not Complete, but that does not matter once a
// candidate has opened the file.
TEST_F(GodotSaveMigrationTest, ASaveKeyedWithTheFolderOpensWithoutTheAndroidId) {
    WriteLegacySave(legacy.Path() + "/", "tok-folder");
    android->androidIdError = "SecurityException";
    Boot();
    // Opened and the session read, so the import is done although the id was missing.
    EXPECT_EQ(store.GetInt("GodotMigration.completed", 0), 1);
    EXPECT_TRUE(
        log.Contains("[GodotMigration] ANDROID_ID lookup failed: SecurityException", LogLevel::Warning));
    // Drops the loaded save, so the token below has to come from what the import stored.
    Restart();
    EXPECT_EQ(SaveData::GetUserToken(), "tok-folder");
}

TEST_F(GodotSaveMigrationTest, FindLegacyDirNeedsAContextAFolderAndOneOfTheEarlierFiles) {
    const std::string saveFile = legacy.File("save_data.cfg");
    // The folder exists but is still empty. That is a lookup that ran and found nothing, so Ok is
    // true while Dir stays empty; a lookup that could not run reports Ok as false.
    EXPECT_FALSE(GodotSaveMigration::FindLegacyDir(*android).Dir.has_value());
    EXPECT_TRUE(GodotSaveMigration::FindLegacyDir(*android).Ok);

    // The settings file alone is enough for the folder to count; no save file has been written in
    // this test.
    ASSERT_TRUE(Files::WriteAllText(legacy.File("user_settings.cfg"), "[audio]\n"));
    const GodotLegacyLookup found = GodotSaveMigration::FindLegacyDir(*android);
    EXPECT_TRUE(found.Ok);
    EXPECT_EQ(found.Dir, legacy.Path());

    // A folder that does not exist and an empty path both give no Dir.
    android->filesFolder = legacy.File("missing");
    EXPECT_FALSE(GodotSaveMigration::FindLegacyDir(*android).Dir.has_value());
    android->filesFolder = "";
    EXPECT_FALSE(GodotSaveMigration::FindLegacyDir(*android).Dir.has_value());

    // An error from the call itself makes the lookup not Ok, unlike the cases above where the call
    // answered.
    android->filesFolderError = "NullPointerException";
    EXPECT_FALSE(GodotSaveMigration::FindLegacyDir(*android).Ok);
    EXPECT_TRUE(log.Contains("[GodotMigration] getFilesDir failed: NullPointerException", LogLevel::Warning));

    android->hasContext = false;
    EXPECT_FALSE(GodotSaveMigration::FindLegacyDir(*android).Ok);
    // Holds across the successful, empty and failing lookups above: whichever way a lookup ends,
    // it gives its context back.
    EXPECT_EQ(android->contextsReleased, android->contextsTaken);
}

// Order matters as much as content, so the whole vectors are compared. The folder starts with
// "/data/user/0/", which brings in the "/data/data/" spelling: "/data/user/0/com.hobnook/files"
// also yields "/data/data/com.hobnook/files", each with and without the final "/".
TEST_F(GodotSaveMigrationTest, DeviceIdCandidatesComeInTheirOrderWithoutRepeats) {
    const std::string folder = "/data/user/0/com.hobnook/files";
    const GodotDeviceIds ids = GodotSaveMigration::BuildDeviceIdCandidates(folder, *android, EngineId);
    EXPECT_TRUE(ids.Complete);
    const std::vector<std::string> expected = {
        AndroidId, folder + "/", folder, "/data/data/com.hobnook/files/", "/data/data/com.hobnook/files",
        EngineId};
    EXPECT_EQ(ids.Ids, expected);

    struct Case {
        const char* name;
        std::string androidId;
        bool throws;
        std::string engineId;
        bool complete;
        std::vector<std::string> ids;
    };
    // "/x" lacks the "/data/user/0/" prefix, so it adds just two entries. In the first two rows
    // the engine ids "n/a" and "" are dropped, and without an android id the list is not Complete.
    // In the third, the engine id "/x" is already listed and is not added again.
    const Case cases[] = {
        {"empty android id", "", false, "n/a", false, {"/x/", "/x"}},
        {"android id call throws", "", true, "", false, {"/x/", "/x"}},
        {"engine id repeats the folder", "a-1", false, "/x", true, {"a-1", "/x/", "/x"}},
    };
    for (const Case& c : cases) {
        android->androidId = c.androidId;
        android->androidIdThrows = c.throws;
        const GodotDeviceIds got = GodotSaveMigration::BuildDeviceIdCandidates("/x", *android, c.engineId);
        EXPECT_EQ(got.Complete, c.complete) << c.name;
        EXPECT_EQ(got.Ids, c.ids) << c.name;
    }
    EXPECT_TRUE(log.Contains("ANDROID_ID lookup failed: resolver gone", LogLevel::Warning));

    // Cleared so that the empty-log check below covers only the call without a context, not the
    // warning from the throwing case.
    log.Clear();
    // Without a context there is no android_id to ask for; the folder and engine ids are still
    // listed, and here nothing is logged.
    android->hasContext = false;
    const GodotDeviceIds withoutContext =
        GodotSaveMigration::BuildDeviceIdCandidates("/x", *android, EngineId);
    EXPECT_FALSE(withoutContext.Complete);
    EXPECT_EQ(withoutContext.Ids, (std::vector<std::string>{"/x/", "/x", EngineId}));
    EXPECT_TRUE(log.Lines().empty());
}

// One current setting is enough to block all the earlier ones, so old and new values are never
// mixed. The session is imported all the same.
TEST_F(GodotSaveMigrationTest, CurrentSettingsKeepTheEarlierOnesOutButTheImportGoesOn) {
    WriteLegacySave(AndroidId, "tok-3");
    WriteLegacySettings();
    EXPECT_FALSE(GodotSaveMigration::HasAnyUserSettingKey(store));
    // A fresh store holding a single key for each round shows that every one of the twelve keys is
    // detected by itself.
    for (const std::string& key : GodotSaveMigration::SettingKeys()) {
        MemoryPreferenceStore one;
        one.SetString(key, "x");
        EXPECT_TRUE(GodotSaveMigration::HasAnyUserSettingKey(one)) << key;
    }
    // Writes the camera zoom key to the store before the boot, which makes the player's settings
    // count as already present.
    UserSetting::SetCameraZoom(1.0f);
    Boot();
    // The marker is set although nothing was applied: the settings question is decided and must
    // not come up again on a later boot.
    EXPECT_EQ(store.GetInt("GodotMigration.settingsApplied", 0), 1);
    EXPECT_EQ(store.GetInt("GodotMigration.completed", 0), 1);
    // The earlier file says "vi", so "en" together with the absent volume key shows that none of
    // its settings came through.
    EXPECT_EQ(UserSetting::GetLanguage(), "en");
    EXPECT_FALSE(store.HasKey("UserSetting.audio.volume_level"));
    Restart();
    EXPECT_EQ(SaveData::GetUserToken(), "tok-3");
}

// Fields left unset must not reach their setters. Otherwise defaults would be written to the store
// and look like choices of the player.
TEST_F(GodotSaveMigrationTest, ApplySettingsHandsOverOnlyThePresentValues) {
    GodotSettingsImport settings;
    settings.MusicVolume = 0.3f;
    settings.GraphicQuality = "Low";
    GodotSaveMigration::ApplySettings(settings);
    EXPECT_FLOAT_EQ(store.GetFloat("UserSetting.audio.music_volume", -1.0f), 0.3f);
    EXPECT_EQ(store.GetString("UserSetting.visual.graphic_quality", ""), "Low");
    // Counts by prefix, so a stray write to any other setting fails the test. Two fields were set,
    // so exactly two keys are expected.
    std::size_t settingKeys = 0;
    for (const auto& [key, value] : store.Values()) {
        settingKeys += key.starts_with("UserSetting.") ? 1 : 0;
    }
    EXPECT_EQ(settingKeys, 2u);
}

}  // namespace
}  // namespace Hobnook::Save
