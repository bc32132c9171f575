#include "save/migration/GodotSaveImporter.h"

#include <gtest/gtest.h>

#include "platform/engine/Files.h"
#include "platform/engine/TestFolder.h"
#include "save/SaveTestFixture.h"
#include "save/migration/GodotTestFiles.h"

namespace Hobnook::Save::Migration {
namespace {

using namespace Testing;
using Platform::Engine::Files;

const SaveKeySettings Keys{"file-pepper-for-the-tests-0001", "mask-pepper-for-the-tests-0002"};
const std::vector<std::string> Candidates = {"android-7f3a", "/data/user/0/com.hobnook/files/",
                                             "/data/user/0/com.hobnook/files"};

// Masking has no check value, so a wrong key may well unmask to some other
// sane text. Values here start with 'O': unmasked with the key of the first
// candidate instead of the second's (or the other way round) that letter
// becomes U+0001 ('O' ^ 'a' ^ '/'), so a try with the wrong key shows as a
// refusal instead of as garbage.
const std::string Token = "Otok-abc";
const std::string AdminKey = "Oadmin-9";

std::string SaveText(const std::string& tokenValue, const std::string& adminValue) {
    return "[user_info]\n"
           "user_id=\"u-1001\"\n"
           "user_name=\"Chef Bo\"\n"
           "user_token=\"" +
           tokenValue +
           "\"\n"
           "user_password=\"" +
           Masked("hunter2", Candidates[0], Keys.MaskPepper) +
           "\"\n"
           "admin_key=\"" +
           adminValue +
           "\"\n"
           "rate_me_popup_shown=true\n"
           "force_sign_up_only=false\n"
           "force_tutorial_replay=true\n";
}

TEST(GodotSaveImporter, TheTokenUnmasksOnlyWithTheCandidateThatOpenedTheContainer) {
    const std::string& opener = Candidates[1];
    struct Case {
        const char* name;
        std::string maskedWith;
        bool hasSession;
    };
    const Case cases[] = {
        {"masked with the opener", opener, true},
        // The first candidate is tried first everywhere else, but not here.
        {"masked with another candidate", Candidates[0], false},
    };
    for (const Case& c : cases) {
        const std::string text = SaveText(Masked(Token, c.maskedWith, Keys.MaskPepper),
                                          Masked(AdminKey, c.maskedWith, Keys.MaskPepper));
        const Bytes file = MakeContainer(text, ContainerPassword(opener, Keys.FilePepper));
        const std::optional<GodotSessionImport> session =
            GodotSaveImporter::TryImportSession(file, Candidates, Keys);
        ASSERT_TRUE(session.has_value()) << c.name;
        EXPECT_EQ(session->HasSession, c.hasSession) << c.name;
        EXPECT_EQ(session->UserToken, c.hasSession ? Token : "null") << c.name;
        EXPECT_EQ(session->AdminKey, c.hasSession ? AdminKey : "") << c.name;
        EXPECT_EQ(session->UserId, "u-1001");
        EXPECT_EQ(session->UserName, "Chef Bo");
        EXPECT_TRUE(session->RateMePopupShown);
        EXPECT_FALSE(session->ForceSignUpOnly);
        EXPECT_TRUE(session->ForceTutorialReplay);
    }
}

TEST(GodotSaveImporter, APlainSaveUnmasksOnlyWithTheFirstCandidate) {
    struct Case {
        const char* name;
        std::string token;
        bool hasSession;
        std::string expectedToken;
    };
    const Case cases[] = {
        {"masked with the first", Masked(Token, Candidates[0], Keys.MaskPepper), true, Token},
        {"masked with the second", Masked(Token, Candidates[1], Keys.MaskPepper), false, "null"},
        {"stored without the prefix", "tok-plain", true, "tok-plain"},
        {"\"null\" is no token", "null", false, "null"},
        {"bad Base64", "enc:v1:%%%", false, "null"},
    };
    for (const Case& c : cases) {
        const std::optional<GodotSessionImport> session =
            GodotSaveImporter::TryImportSession(BytesOf(SaveText(c.token, "")), Candidates, Keys);
        ASSERT_TRUE(session.has_value()) << c.name;
        EXPECT_EQ(session->HasSession, c.hasSession) << c.name;
        EXPECT_EQ(session->UserToken, c.expectedToken) << c.name;
    }
}

TEST(GodotSaveImporter, RefusesSavesThatDoNotOpenOrHaveNoUserInfo) {
    const std::string text = SaveText("tok", "");
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> candidates;
    };
    const Case cases[] = {
        {"no candidate opens it", MakeContainer(text, ContainerPassword("someone-else", Keys.FilePepper)),
         Candidates},
        {"no candidates at all", MakeContainer(text, ContainerPassword(Candidates[0], Keys.FilePepper)), {}},
        // A container that does not open is never read as a plain text.
        {"damaged container", Bytes{'G', 'D', 'E', 'C', 'x'}, Candidates},
        {"plain text not UTF-8", BytesOf("[user_info]\nuser_id=\"\xFF\"\n"), Candidates},
        {"no user_info section", BytesOf("[other]\nuser_id=\"u\"\n"), Candidates},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(GodotSaveImporter::TryImportSession(c.file, c.candidates, Keys).has_value()) << c.name;
    }
}

TEST(GodotSaveImporter, UnmaskingSkipsACandidateThatGivesAControlCharacter) {
    // The two candidates differ only in one letter's case, so the first
    // unmasks the token to the same text with '!' turned into U+0001: valid
    // UTF-8, but not sane, so the second candidate gets its turn.
    const std::vector<std::string> candidates = {"id-a", "id-A"};
    const std::string stored = Masked("abc!efgh", candidates[1], Keys.MaskPepper);
    EXPECT_EQ(GodotSaveImporter::TryDecodeSensitive(stored, candidates, Keys.MaskPepper), "abc!efgh");
    EXPECT_EQ(GodotSaveImporter::TryDecodeSensitive(stored, {candidates[0]}, Keys.MaskPepper), std::nullopt);

    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"no prefix", std::string("as-is\x01"), std::string("as-is\x01")},
        {"empty Base64", std::string("enc:v1:"), std::string()},
        {"bad Base64", std::string("enc:v1:abc"), std::nullopt},
        {"tab inside", Masked("a\tb", "id-a", Keys.MaskPepper), std::nullopt},
        {"delete inside", Masked("a\x7f", "id-a", Keys.MaskPepper), std::nullopt},
        {"invalid UTF-8", Masked("a\xC3", "id-a", Keys.MaskPepper), std::nullopt},
        {"non-ASCII is fine", Masked("caf\xC3\xA9", "id-a", Keys.MaskPepper), std::string("caf\xC3\xA9")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GodotSaveImporter::TryDecodeSensitive(c.stored, {"id-a"}, Keys.MaskPepper), c.expected)
            << c.name;
    }
}

TEST(GodotSaveImporter, ParseSettingsTakesEachValueOnlyOfItsKind) {
    const GodotSettingsImport settings = GodotSaveImporter::ParseSettings(
        "[audio]\nvolume_level=0.8\nmusic_volume=1\nsfx_volume=\"loud\"\neffect_on=false\n"
        "[visual]\ngraphic_quality=\"High\"\ncolor_skin_code=\"red\"\ncamera_zoom=1.5\ncamera_mode="
        "perspective\n"
        "[gameplay]\nregion_selected=\"asia\"\nlast_continent=\"Asia\"\nlast_country=\"TH\"\n"
        "[localization]\nlanguage=\"th\"\n");
    EXPECT_FLOAT_EQ(settings.VolumeLevel.value(), 0.8f);
    EXPECT_FLOAT_EQ(settings.MusicVolume.value(), 1.0f);
    EXPECT_FALSE(settings.SfxVolume.has_value());
    EXPECT_EQ(settings.EffectOn, false);
    EXPECT_EQ(settings.GraphicQuality, "High");
    EXPECT_EQ(settings.ColorSkinCode, "red");
    EXPECT_FLOAT_EQ(settings.CameraZoom.value(), 1.5f);
    EXPECT_FALSE(settings.CameraMode.has_value());  // an unquoted word is skipped
    EXPECT_EQ(settings.RegionSelected, "asia");
    EXPECT_EQ(settings.LastContinent, "Asia");
    EXPECT_EQ(settings.LastCountry, "TH");
    EXPECT_EQ(settings.Language, "th");
}

TEST(GodotSaveImporter, MigrateReadsBothFilesAndNeverTheOversizedOne) {
    Platform::Engine::TestFolder folder;
    const GodotDeviceIds ids{Candidates, true};
    const std::string settingsText = "[localization]\nlanguage=\"ja\"\n";

    {
        SCOPED_TRACE("a session and settings");
        const std::string text = SaveText(Masked("tok", Candidates[0], Keys.MaskPepper), "");
        const Bytes container = MakeContainer(text, ContainerPassword(Candidates[0], Keys.FilePepper));
        ASSERT_TRUE(Files::WriteAllBytes(folder.File("save_data.cfg"), container));
        ASSERT_TRUE(Files::WriteAllText(folder.File("user_settings.cfg"), settingsText));
        const GodotMigrationReport report = GodotSaveImporter::Migrate(folder.Path(), ids, Keys);
        EXPECT_TRUE(report.FoundSaveFile);
        EXPECT_TRUE(report.FoundSettingsFile);
        ASSERT_TRUE(report.Session.has_value());
        EXPECT_TRUE(report.Session->HasSession);
        ASSERT_TRUE(report.Settings.has_value());
        EXPECT_EQ(report.Settings->Language, "ja");
        EXPECT_FALSE(report.HadErrors);
        EXPECT_EQ(report.Notes, "session recovered; settings parsed; ");
        // The earlier files are left as they were.
        EXPECT_EQ(Files::ReadAllBytes(folder.File("save_data.cfg")), container);
    }
    {
        SCOPED_TRACE("a save no candidate opens; the settings are still read");
        const Bytes container =
            MakeContainer(SaveText("tok", ""), ContainerPassword("other", Keys.FilePepper));
        ASSERT_TRUE(Files::WriteAllBytes(folder.File("save_data.cfg"), container));
        const GodotMigrationReport report = GodotSaveImporter::Migrate(folder.Path(), ids, Keys);
        EXPECT_TRUE(report.FoundSaveFile);
        EXPECT_FALSE(report.Session.has_value());
        EXPECT_TRUE(report.Settings.has_value());
        EXPECT_EQ(report.Notes,
                  "save_data.cfg unreadable (all device-id candidates failed); settings parsed; ");
    }
    {
        SCOPED_TRACE("flags without a session, an oversized settings file");
        ASSERT_TRUE(
            Files::WriteAllText(folder.File("save_data.cfg"), "[user_info]\nrate_me_popup_shown=true\n"));
        ASSERT_TRUE(Files::WriteAllText(folder.File("user_settings.cfg"),
                                        std::string(GodotSaveImporter::MaxFileSize + 1, '#')));
        const GodotMigrationReport report = GodotSaveImporter::Migrate(folder.Path(), ids, Keys);
        ASSERT_TRUE(report.Session.has_value());
        EXPECT_FALSE(report.Session->HasSession);
        EXPECT_TRUE(report.Session->RateMePopupShown);
        EXPECT_TRUE(report.FoundSettingsFile);
        EXPECT_FALSE(report.Settings.has_value());
        EXPECT_FALSE(report.HadErrors);
        EXPECT_EQ(report.Notes,
                  "flags recovered, session not recoverable; user_settings.cfg too large, not read; ");
    }
    {
        SCOPED_TRACE("an empty save file is not found, no settings file");
        ASSERT_TRUE(Files::WriteAllText(folder.File("save_data.cfg"), ""));
        ASSERT_TRUE(Files::Delete(folder.File("user_settings.cfg")));
        const GodotMigrationReport report = GodotSaveImporter::Migrate(folder.Path(), ids, Keys);
        EXPECT_FALSE(report.FoundSaveFile);
        EXPECT_FALSE(report.FoundSettingsFile);
        EXPECT_EQ(report.Notes, "");
    }
}

class GodotSaveImporterWrite : public Save::Testing::SaveTestFixture {};

TEST_F(GodotSaveImporterWrite, WritesTheSessionThroughTheSaveAndAnEmptyAdminKeyNotAtAll) {
    GodotSessionImport flagsOnly;
    flagsOnly.RateMePopupShown = true;
    flagsOnly.UserId = "u-ignored";
    GodotSaveImporter::ApplySessionToSaveData(flagsOnly);
    EXPECT_TRUE(SaveData::IsRateMePopupShown());
    EXPECT_EQ(SaveData::GetUserId(), "null");
    const std::string stored = StoredJson();
    EXPECT_EQ(stored.find("admin_key"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("u-ignored"), std::string::npos) << stored;

    GodotSessionImport session;
    session.UserId = "u-77";
    session.UserName = "Chef";
    session.UserToken = "tok-secret-77";
    session.AdminKey = "admin-secret-77";
    session.HasSession = true;
    GodotSaveImporter::ApplySessionToSaveData(session);
    Restart();
    EXPECT_EQ(SaveData::GetUserId(), "u-77");
    EXPECT_EQ(SaveData::GetUserName(), "Chef");
    EXPECT_EQ(SaveData::GetUserToken(), "tok-secret-77");
    EXPECT_EQ(SaveData::GetAdminKey(), "admin-secret-77");
    // Encrypted on disk, and masked inside the container too.
    const Bytes file = files->File(SaveData::SaveFilePath());
    EXPECT_EQ(std::string(file.begin(), file.end()).find("tok-secret-77"), std::string::npos);
    EXPECT_EQ(StoredJson().find("tok-secret-77"), std::string::npos);
}

}  // namespace
}  // namespace Hobnook::Save::Migration
