/*
 * Checks SaveData through its static calls against a file system held in memory, with log lines
 * and random bytes also under the test's control. A typical test sets values or plants a file,
 * calls Restart() so that the next getter must load from the file again, then compares getters,
 * file bytes and log. The load happens on the first read or write after a restart, and an
 * unreadable file is moved aside at the next write, not at the load. Tests therefore clear the log
 * after Restart() and look for the backup only after a setter has run.
 */
#include "save/SaveData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "save/SaveFileCodec.h"
#include "save/SaveKeySettings.h"
#include "save/SaveTestFixture.h"

namespace Hobnook::Save {
namespace {

using Platform::Crypto::Bytes;
using Platform::Engine::LogLevel;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* SaveFile = "/data/hobnook/save_data.json";
constexpr const char* BackupFile = "/data/hobnook/save_data.json.bad";

// Compares raw bytes, so it works on cipher text that holds zero bytes. An empty needle would be
// found in a file that has any bytes, so pass a real text.
bool ContainsBytes(const Bytes& haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Adds nothing of its own and serves to name the suite. The members files, log and fillRandom and
// the helpers such as Restart() and StoredJson() are inherited.
class SaveDataTest : public Testing::SaveTestFixture {};

TEST_F(SaveDataTest, FirstChangeCreatesAnEncryptedFileThatReadsBackAfterRestart) {
    EXPECT_EQ(SaveData::GetUserId(), "null");
    EXPECT_FALSE(SaveData::SaveFileExists()) << "reading alone writes nothing";

    SaveData::SetUserId("u-77");

    const Bytes file = files->File(SaveFile);
    // The header takes 20 bytes and the padded text at least one 16-byte block, 36 in all. This
    // one is an ASSERT because the next check reads the first four bytes. Here {"user_id":"u-77"}
    // is 18 characters, padded to 32, which makes a file of 52 bytes.
    ASSERT_GE(file.size(), SaveFileCodec::HeaderSize + 16);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "HNS1");
    // PKCS#7 padding adds 1 to 16 bytes, so whatever follows the header is a whole number of
    // blocks.
    EXPECT_EQ((file.size() - SaveFileCodec::HeaderSize) % 16, 0u);
    EXPECT_FALSE(ContainsBytes(file, "u-77"));

    Restart();
    EXPECT_EQ(SaveData::GetUserId(), "u-77");
}

TEST_F(SaveDataTest, EveryStoredValueSurvivesARestart) {
    SaveData::SetUserId("uid-1");
    SaveData::SetUserName("Chef Ana");
    SaveData::SetUserToken("token-abc.def");
    // Counted right before the password setter, so that the comparison after it isolates that one
    // call from the setters around it.
    const int writesBeforePassword = files->ReplaceCount();
    SaveData::SetUserPassword("hunter2");
    EXPECT_EQ(files->ReplaceCount(), writesBeforePassword) << "a password never reaches the file";
    SaveData::SetAdminKey("admin-key-9");
    SaveData::SetLastRoomId("room-5");
    EXPECT_TRUE(SaveData::SetPendingAdRewardClaim(R"({"claimId":"c1"})"));
    SaveData::SetTaughtRecipes("fish_soup,salad");
    SaveData::SetRateMePopupShown(true);
    SaveData::RecordClearedStoryLevel(4);
    SaveData::SetForceSignUpOnly(true);
    SaveData::SetForceTutorialReplay(true);
    SaveData::SetPassTutorial(true);
    SaveData::SetLevelStars("1:3,2:1");
    SaveData::SetPendingLevelResults("2:1");

    Restart();

    EXPECT_EQ(SaveData::GetUserId(), "uid-1");
    EXPECT_TRUE(SaveData::IsInited());
    EXPECT_EQ(SaveData::GetUserName(), "Chef Ana");
    EXPECT_EQ(SaveData::GetUserToken(), "token-abc.def");
    EXPECT_EQ(SaveData::GetAdminKey(), "admin-key-9");
    EXPECT_EQ(SaveData::GetLastRoomId(), "room-5");
    EXPECT_EQ(SaveData::GetPendingAdRewardClaim(), R"({"claimId":"c1"})");
    EXPECT_EQ(SaveData::GetTaughtRecipes(), "fish_soup,salad");
    EXPECT_TRUE(SaveData::IsRateMePopupShown());
    // Counts the levels recorded, not the highest one: level 4 alone gives 1.
    EXPECT_EQ(SaveData::GetClearedStoryLevelCount(), 1);
    EXPECT_TRUE(SaveData::IsForceSignUpOnly());
    EXPECT_TRUE(SaveData::IsForceTutorialReplay());
    EXPECT_TRUE(SaveData::IsPassTutorial());
    EXPECT_EQ(SaveData::GetLevelStars(), "1:3,2:1");
    EXPECT_EQ(SaveData::GetPendingLevelResults(), "2:1");

    // The getters return unmasked values, so masking can only be seen in the stored JSON. It is a
    // second layer inside the file encryption: even the decrypted text must not show the token or
    // the admin key.
    const nlohmann::json stored = nlohmann::json::parse(StoredJson());
    EXPECT_THAT(stored.at("user_token").get<std::string>(), HasSubstr("enc:v1:"));
    EXPECT_THAT(stored.at("admin_key").get<std::string>(), HasSubstr("enc:v1:"));
    EXPECT_THAT(StoredJson(), Not(HasSubstr("token-abc.def")));
    EXPECT_THAT(StoredJson(), Not(HasSubstr("admin-key-9")));
    EXPECT_THAT(StoredJson(), Not(HasSubstr("hunter2")));
    EXPECT_FALSE(stored.contains("user_password"));
}

TEST_F(SaveDataTest, FreshSaveGivesEveryDefault) {
    // A missing user id, name or token reads as the four-letter text "null", while the admin key
    // and the reward claim default to an empty text. Callers that compare against these values
    // depend on the difference.
    EXPECT_EQ(SaveData::GetUserId(), "null");
    EXPECT_EQ(SaveData::GetUserName(), "null");
    EXPECT_EQ(SaveData::GetUserToken(), "null");
    EXPECT_EQ(SaveData::GetAdminKey(), "");
    EXPECT_FALSE(SaveData::IsInited());
    EXPECT_FALSE(SaveData::HasLastRoomId());
    EXPECT_EQ(SaveData::GetPendingAdRewardClaim(), "");
    EXPECT_FALSE(SaveData::IsRateMePopupShown());
    EXPECT_FALSE(SaveData::IsForceSignUpOnly());
    EXPECT_FALSE(SaveData::IsForceTutorialReplay());
    EXPECT_FALSE(SaveData::IsPassTutorial());
    EXPECT_EQ(SaveData::GetClearedStoryLevelCount(), 0);
}

TEST_F(SaveDataTest, MissingTextsReadAsTheirDefaults) {
    SaveData::SetUserId("uid");
    // Clearing follows a real value, so the "null" read back below comes from the second call and
    // not from an untouched save.
    SaveData::SetUserId(std::nullopt);
    SaveData::SetUserToken(std::nullopt);
    SaveData::SetPendingAdRewardClaim(std::nullopt);
    // Both spellings of "no room" have to count as absent, because "null" is also what other
    // missing texts read as.
    for (const char* roomId : {"null", ""}) {
        SaveData::SetLastRoomId(roomId);
        EXPECT_FALSE(SaveData::HasLastRoomId()) << "room id '" << roomId << "'";
    }
    EXPECT_EQ(SaveData::GetUserId(), "null");
    EXPECT_EQ(SaveData::GetUserToken(), "null");
    // Clearing the claim keeps the member and stores an empty text in it; at() would throw if the
    // member had been dropped.
    EXPECT_EQ(nlohmann::json::parse(StoredJson()).at("pending_ad_reward_claim"), "");
}

TEST_F(SaveDataTest, EachWriteUsesANewIvAndKeepsMemberOrder) {
    // The name is set before the id on purpose. Sorted keys would put user_id first, so the JSON
    // expected below only matches when members keep the order in which they were first set.
    SaveData::SetUserName("b");
    SaveData::SetUserId("a");
    const Bytes first = files->File(SaveFile);
    SaveData::SetUserName("b");  // the same value still rewrites the file
    const Bytes second = files->File(SaveFile);

    // Both files hold the same text under the same key, so the bytes can differ only through the
    // IV.
    EXPECT_NE(first, second);
    EXPECT_EQ(StoredJson(), R"({"user_name":"b","user_id":"a"})");
    EXPECT_EQ(files->ReplaceCount(), 3);
}

TEST_F(SaveDataTest, LoadCases) {
    // The field warns expects the load-failure warning, and keptAside expects the old file under
    // the backup name after the next change. They are separate because valid JSON of the wrong
    // shape is kept aside without that warning.
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* userId;
        bool warns;
        bool keptAside;
    };
    // The 19-byte case is one byte short of the 20-byte header, so it is taken for plain text and
    // fails as JSON. A text or flag member of the wrong type rejects the whole save, not just that
    // member: with a list in is_pass_tutorial, the good user_id "42" reads as "null" too. A list
    // of cleared levels is an accepted form, and unknown entries do no harm.
    const Case cases[] = {
        {"no file", std::nullopt, "null", false, false},
        {"plain object", std::string(R"({"user_id":"42"})"), "42", false, false},
        {"plain object with a number", std::string(R"({"user_id":42})"), "42", false, false},
        {"19 bytes starting with the magic", std::string("HNS1") + std::string(15, 'x'), "null", true, true},
        {"plain text that is not JSON", std::string("{\"user_id\":"), "null", true, true},
        {"JSON array", std::string("[1,2]"), "null", false, true},
        {"JSON string", std::string("\"text\""), "null", false, true},
        {"empty file", std::string(), "null", false, true},
        {"an object where a text belongs", std::string(R"({"user_id":{"id":"42"},"user_name":"x"})"), "null",
         false, true},
        {"a list where a flag belongs", std::string(R"({"user_id":"42","is_pass_tutorial":[true]})"), "null",
         false, true},
        {"cleared levels as a list", std::string(R"({"user_id":"42","rate_me_cleared_story_levels":[1,2]})"),
         "42", false, false},
        {"an entry the save does not know", std::string(R"({"user_id":"42","extra":{"a":1}})"), "42", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty file system. A backup left by an earlier case would already
        // hold the .bad name, and the next one would land under another name.
        files = std::make_shared<MemorySaveFileSystem>();
        files->CreateDirectories(DataPath);
        if (c.file) {
            files->PutText(SaveFile, *c.file);
        }
        Restart();
        // Cleared before the first getter, since that getter triggers the load and its warning is
        // what the case checks.
        log.Clear();

        EXPECT_EQ(SaveData::GetUserId(), c.userId);
        EXPECT_EQ(log.Contains("[SaveData] Failed to load save file, starting fresh: ", LogLevel::Warning),
                  c.warns);

        // The first change after an unreadable load is what moves the old file away, so the backup
        // can be checked only after this call.
        SaveData::SetUserName("after");
        EXPECT_EQ(files->Exists(BackupFile), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(files->Text(BackupFile), *c.file) << "the unreadable file is kept byte for byte";
        }
        Restart();
        EXPECT_EQ(SaveData::GetUserName(), "after") << "the next change is written encrypted";
        // The write above must carry over what was loaded: "42" is still there although only the
        // user name was changed.
        EXPECT_EQ(SaveData::GetUserId(), c.userId);
    }
}

TEST_F(SaveDataTest, SaveFromAnotherDeviceIsKeptAsideNotLost) {
    // A wrong key passes the padding check now and then; a fixed IV makes
    // this file one that fails it every time.
    UseFixedIv(0x11);
    SaveData::SetUserId("player-on-A");
    SaveData::SetLevelStars("1:3");
    // Copied before the device changes, so that the file and later its backup can be compared byte
    // for byte.
    const Bytes original = files->File(SaveFile);

    // Another device id leads to another key, under which the last block no longer ends in valid
    // padding.
    Restart("device-B-5678");
    EXPECT_EQ(SaveData::GetUserId(), "null");
    EXPECT_TRUE(log.Contains("another device's key or damaged data", LogLevel::Warning));
    EXPECT_EQ(files->File(SaveFile), original) << "reading never touches the file";

    SaveData::SetUserId("player-on-B");
    EXPECT_EQ(files->File(BackupFile), original);
    EXPECT_TRUE(log.Contains("[SaveData] Kept the unreadable save file aside as save_data.json.bad",
                             LogLevel::Warning));

    // The kept file still opens with the key of the device that wrote it.
    Restart(DeviceA);
    // Opens the backup directly rather than as the current save, which by now belongs to the other
    // device.
    const SaveFileOpenResult kept = SaveData::DecryptOrPlaintext(files->File(BackupFile));
    ASSERT_TRUE(kept.Ok);
    EXPECT_EQ(kept.Text, R"({"user_id":"player-on-A","level_stars":"1:3"})");
}

TEST_F(SaveDataTest, AnEarlierBackupIsNeverOverwritten) {
    files->PutText(BackupFile, "older backup");
    files->PutText(SaveFile, "not json");
    Restart();

    SaveData::SetUserId("x");

    EXPECT_EQ(files->Text(BackupFile), "older backup");
    // With save_data.json.bad taken, the next backup gets a 1 appended: save_data.json.bad1.
    EXPECT_EQ(files->Text(std::string(BackupFile) + "1"), "not json");
}

TEST_F(SaveDataTest, DamagedFilesAreRefusedWithAReason) {
    // A fixed IV gives the same cipher bytes on each run. The case that garbles the last block
    // relies on it, since random garbage could now and then end in valid padding.
    UseFixedIv(0x5A);
    SaveData::SetUserId("u-1");
    SaveData::SetUserToken("tok");
    const Bytes good = files->File(SaveFile);
    const std::size_t last = good.size() - 1;
    // In CBC, a flipped bit in one cipher block flips the same bit in the next plain block. The
    // byte 16 places before the last one thus changes the last plain byte, which is the padding
    // length: a 5 becomes 4 while its neighbours still say 5, so the padding is refused.
    const std::size_t endOfSecondLastBlock = good.size() - 17;

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    // Cutting a whole block passes the length check, but the text then ends in a printable
    // character, whose code is above 16 and so no padding length. Byte 4 is the first IV byte:
    // flipping its low bit turns the opening brace into a "z", which leaves the padding valid and
    // breaks only the JSON. A changed magic or a 19-byte rest has no header and is parsed as plain
    // text.
    const Case cases[] = {
        {"one byte cut off", [](Bytes& f) { f.pop_back(); }, "truncated"},
        {"last block cut off", [](Bytes& f) { f.resize(f.size() - 16); }, "bad padding"},
        {"only the header left", [](Bytes& f) { f.resize(SaveFileCodec::HeaderSize); }, "truncated"},
        {"cut inside the header", [](Bytes& f) { f.resize(19); }, "not valid JSON"},
        {"bit flipped in the IV", [](Bytes& f) { f[4] ^= 0x01; }, "not valid JSON"},
        {"bit flipped before the padding", [=](Bytes& f) { f[endOfSecondLastBlock] ^= 0x01; }, "bad padding"},
        {"bit flipped in the last block", [=](Bytes& f) { f[last] ^= 0x80; }, "bad padding"},
        {"bit flipped in the magic", [](Bytes& f) { f[0] ^= 0x01; }, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = good;
        c.damage(damaged);
        files->PutFile(SaveFile, damaged);
        Restart();
        log.Clear();

        EXPECT_EQ(SaveData::GetUserId(), "null");
        EXPECT_TRUE(log.Contains("[SaveData] Failed to load save file, starting fresh: ", LogLevel::Warning));
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Warning));
        // Checked before any setter runs, because the next change would move the damaged file
        // aside.
        EXPECT_EQ(files->File(SaveFile), damaged);
    }
}

TEST_F(SaveDataTest, FailedWriteKeepsThePreviousFileAndNeverWritesPlainText) {
    struct Case {
        const char* name;
        bool diskFails;
        bool randomFails;
        const char* logged;
    };
    const Case cases[] = {
        {"disk write fails", true, false, "[SaveData] Failed to persist save file: "},
        {"no random IV", false, true, "[SaveData] AES file encryption failed, keeping the previous file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the failing random source that an earlier case may have left, as the first write
        // below has to succeed to give a previous file.
        fillRandom = nullptr;
        files = std::make_shared<MemorySaveFileSystem>();
        files->CreateDirectories(DataPath);
        Restart();
        SaveData::SetUserId("kept-user");
        const Bytes previous = files->File(SaveFile);

        files->FailWrites(c.diskFails);
        if (c.randomFails) {
            fillRandom = [](std::span<std::uint8_t>) { return false; };
            // Loading must still work without random bytes: the IV for decryption comes from the
            // file, and only a write needs a new one.
            Restart();
            EXPECT_EQ(SaveData::GetUserId(), "kept-user");
        }
        log.Clear();
        SaveData::SetUserToken("secret-token-1");

        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        // Save() tries the write again with the fault still in place, so it has to fail as well.
        // The two claim calls below also report whether their change reached the file.
        EXPECT_FALSE(SaveData::Save()) << "the caller hears of the failed write";
        EXPECT_FALSE(SaveData::SetPendingAdRewardClaim(R"({"claimId":"c1"})"));
        EXPECT_FALSE(SaveData::ClearPendingAdRewardClaim());
        EXPECT_EQ(files->File(SaveFile), previous);
        // Looks through each path in the file system, not just the save file, so that a temporary
        // or fallback file with plain text would be found too.
        for (const std::string& path : files->Paths()) {
            EXPECT_FALSE(ContainsBytes(files->File(path), "secret-token-1")) << path;
            EXPECT_FALSE(ContainsBytes(files->File(path), "kept-user")) << path;
        }
        EXPECT_EQ(SaveData::GetUserToken(), "secret-token-1") << "the change lives on in memory";
    }
}

TEST_F(SaveDataTest, UnreadableFileThatCannotBeMovedAsideIsNotOverwritten) {
    files->PutText(SaveFile, "{broken");
    Restart();
    files->FailMoves(true);

    SaveData::SetUserId("x");
    // The refusal is not limited to the first attempt: while the move keeps failing, another save
    // must also leave the old file alone.
    EXPECT_FALSE(SaveData::Save());

    EXPECT_EQ(files->Text(SaveFile), "{broken");
    EXPECT_TRUE(log.Contains("cannot keep the unreadable file aside", LogLevel::Error));
    EXPECT_EQ(SaveData::GetUserId(), "x");
}

TEST_F(SaveDataTest, SaveBeforeAnyReadKeepsTheStoredValues) {
    SaveData::SetUserId("keep-me");
    Restart();

    // Nothing has been read since the restart, so Save() has to load the file before it writes.
    // Otherwise it would replace the stored user with an empty save.
    SaveData::Save();

    Restart();
    EXPECT_EQ(SaveData::GetUserId(), "keep-me");
}

TEST_F(SaveDataTest, NoSecretReachesALogLine) {
    const std::string token = "tok-SECRET-777";
    // The JSON breaks right after the admin key. A parser error from nlohmann can quote the text
    // it last read, so logging that message whole would put the key into the log.
    files->PutText(SaveFile, R"({"user_token":")" + token + R"(","admin_key":"adm-SECRET" oops)");
    Restart();
    EXPECT_EQ(SaveData::GetUserId(), "null");
    SaveData::SetUserToken(token);
    SaveData::SetAdminKey("adm-SECRET");
    // Failing writes bring the error lines into the log as well, on top of the load warning and
    // those from ClearUserData().
    files->FailWrites(true);
    SaveData::SetUserToken(token);
    SaveData::ClearUserData();

    const SaveKeySettings peppers = SaveKeySettings::Defaults();
    // Without any log lines the loop below would pass without checking anything.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) {
        EXPECT_THAT(line.text, Not(HasSubstr("SECRET")));
        EXPECT_THAT(line.text, Not(HasSubstr(peppers.FilePepper)));
        EXPECT_THAT(line.text, Not(HasSubstr(peppers.MaskPepper)));
    }
}

TEST_F(SaveDataTest, MembersOfOtherTypesAreConverted) {
    files->PutText(SaveFile,
                   R"({"a":true,"b":12,"c":"yes","d":" TRUE ","e":null,"f":[1],"g":0,"h":"False"})");
    Restart();

    struct Case {
        const char* key;
        const char* text;
        bool boolean;
    };
    // Defaults are "dflt" and true, so a default shows up as such.
    const Case cases[] = {
        {"a", "True", true},   {"b", "12", true},     {"c", "yes", true},
        {"d", " TRUE ", true}, {"e", "dflt", true},   {"f", "dflt", true},
        {"g", "0", false},     {"h", "False", false}, {"missing", "dflt", true},
    };
    // The boolean true reads as the text "True", and " TRUE " keeps its blanks as a text. Null and
    // lists give the default. With true as the default, the rows that prove a boolean conversion
    // are those giving false: the number 0 and the word "False".
    for (const Case& c : cases) {
        EXPECT_EQ(SaveData::GetString(c.key, "dflt"), c.text) << c.key;
        EXPECT_EQ(SaveData::GetBool(c.key, true), c.boolean) << c.key;
    }
    EXPECT_FALSE(SaveData::GetBool("c", false)) << "a word that is not a boolean gives the default";
}

// The load reads the decrypted text where it lies and checks its UTF-8 as it
// parses: stored texts read back as the repaired text always read, whether
// the file is encrypted or plain, flat or not.
TEST_F(SaveDataTest, StoredTextsReadAsTheRepairedTextReads) {
    struct Case {
        const char* name;
        std::string json;
        const char* key;
        std::string expected;
    };
    const std::string stars(50000, '3');
    // A broken byte reads as U+FFFD, the bytes EF BF BD: FF FE gives two of them, while the cut
    // sequence E2 82 gives one. Of a repeated key the last value wins. Literals such as "\xAB" "f"
    // are split because a hex escape would otherwise take the f as another digit.
    const Case cases[] = {
        {"escapes", R"({"user_name":"a\"b\\c\/d\n\u00e9\ud83c\udf54"})", "user_name",
         "a\"b\\c/d\n\xC3\xA9\xF0\x9F\x8D\x94"},
        {"raw multi-byte text", "{\"user_name\":\"Ch\xC3\xAB" "f \xE2\x9C\x93\"}", "user_name",
         "Ch\xC3\xAB" "f \xE2\x9C\x93"},
        {"an empty value", R"({"user_name":"","user_id":"u"})", "user_name", ""},
        {"a repeated key", R"({"user_name":"first","user_id":"u","user_name":"last"})", "user_name", "last"},
        {"a broken byte in a value", "{\"user_name\":\"Chef \xFF\xFE Bench\"}", "user_name",
         "Chef \xEF\xBF\xBD\xEF\xBF\xBD Bench"},
        {"a cut sequence before the quote", "{\"user_name\":\"x\xE2\x82\"}", "user_name", "x\xEF\xBF\xBD"},
        {"a broken byte beside a nested entry", "{\"extra\":[1],\"user_name\":\"\xC0z\"}", "user_name",
         "\xEF\xBF\xBDz"},
        {"a large save", "{\"user_id\":\"u\",\"level_stars\":\"" + stars + "\"}", "level_stars", stars},
    };
    for (const bool encrypted : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (encrypted ? ", encrypted" : ", plain"));
            if (encrypted) {
                // Sealing the raw JSON bypasses the setters, so broken bytes and repeated keys
                // reach the encrypted file exactly as written in the table.
                const SaveSealResult sealed = SaveData::SealText(c.json);
                ASSERT_TRUE(sealed.Ok) << sealed.Error;
                files->PutFile(SaveFile, sealed.File);
            } else {
                files->PutText(SaveFile, c.json);
            }
            const Bytes stored = files->File(SaveFile);
            Restart();
            log.Clear();

            EXPECT_EQ(SaveData::GetString(c.key, "dflt"), c.expected);
            EXPECT_FALSE(log.Contains("[SaveData] Failed to load save file", LogLevel::Warning));
            EXPECT_EQ(files->File(SaveFile), stored) << "reading never touches the file";
        }
    }
}

TEST_F(SaveDataTest, TokensAreMaskedInTheSave) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // A value without the prefix is returned as it is. The bare prefix stands for an empty text,
    // which is not the same as a token that cannot be unmasked and reads as "null".
    const Case cases[] = {
        {"plain-token", "plain-token"},  // older saves kept it unmasked
        {"enc:v1:***", "null"},          // not Base64
        {"enc:v1:", ""},
    };
    for (const Case& c : cases) {
        files->PutText(SaveFile, nlohmann::json{{"user_token", c.stored}}.dump());
        Restart();
        EXPECT_EQ(SaveData::GetUserToken(), c.read) << c.stored;
    }

    SaveData::SetUserToken("abcdefghijklmnop");
    const std::string masked = nlohmann::json::parse(StoredJson()).at("user_token");
    // The value already carries the mask prefix, so it has to be stored unchanged. Masking it
    // again would make the getter return the masked form.
    SaveData::SetUserToken(masked);
    EXPECT_EQ(nlohmann::json::parse(StoredJson()).at("user_token"), masked) << "never masked twice";
    EXPECT_EQ(SaveData::GetUserToken(), "abcdefghijklmnop");

    Restart("device-B-5678");
    // Planted as plain JSON so that the second device can read the file at all. An encrypted file
    // would already fail on its key, and the token's own mask would never be tested.
    files->PutText(SaveFile, nlohmann::json{{"user_token", masked}}.dump());
    Restart("device-B-5678");
    EXPECT_NE(SaveData::GetUserToken(), "abcdefghijklmnop") << "another device unmasks other text";
}

TEST_F(SaveDataTest, ClearUserDataWipesTheAccountInOneWrite) {
    SaveData::SetUserId("u");
    SaveData::SetUserName("n");
    SaveData::SetUserToken("t");
    SaveData::SetAdminKey("k");
    SaveData::SetLastRoomId("room-1");
    SaveData::SetForceTutorialReplay(true);
    SaveData::SetForceSignUpOnly(true);
    SaveData::SetPassTutorial(true);
    SaveData::SetLevelStars("1:3");
    SaveData::RecordClearedStoryLevel(2);
    // Taken after the ten setters, so the difference measures ClearUserData() alone, which must
    // not write once per member.
    const int writesBefore = files->ReplaceCount();

    SaveData::ClearUserData();

    EXPECT_EQ(files->ReplaceCount(), writesBefore + 1);
    EXPECT_TRUE(log.Contains("[SaveData] User data cleared", LogLevel::Info));
    Restart();
    const nlohmann::json stored = nlohmann::json::parse(StoredJson());
    // An empty admin key is still stored masked, which leaves just the prefix, and it reads back
    // as an empty text.
    EXPECT_EQ(stored.at("admin_key"), "enc:v1:");
    EXPECT_EQ(stored.at("user_id"), "null");
    EXPECT_EQ(SaveData::GetAdminKey(), "");
    EXPECT_EQ(SaveData::GetUserToken(), "null");
    EXPECT_EQ(SaveData::GetUserName(), "null");
    EXPECT_FALSE(SaveData::IsPassTutorial());
    EXPECT_EQ(SaveData::GetLevelStars(), "");
    EXPECT_EQ(SaveData::GetClearedStoryLevelCount(), 0);
    // The two force flags and the last room outlive the wipe; they are not treated as account
    // data.
    EXPECT_TRUE(SaveData::IsForceTutorialReplay());
    EXPECT_TRUE(SaveData::IsForceSignUpOnly());
    EXPECT_EQ(SaveData::GetLastRoomId(), "room-1");
}

TEST_F(SaveDataTest, ClearedStoryLevelsAreCountedOnce) {
    SaveData::RecordClearedStoryLevel(3);
    SaveData::RecordClearedStoryLevel(1);
    const int writes = files->ReplaceCount();
    // Level 3 is already recorded, and 0 and -2 are not valid levels, so none of the three calls
    // may cause a write.
    SaveData::RecordClearedStoryLevel(3);
    SaveData::RecordClearedStoryLevel(0);
    SaveData::RecordClearedStoryLevel(-2);

    EXPECT_EQ(files->ReplaceCount(), writes) << "nothing new, nothing written";
    EXPECT_EQ(SaveData::GetClearedStoryLevelCount(), 2);
    // Stored in ascending order, although 3 was recorded before 1.
    EXPECT_EQ(nlohmann::json::parse(StoredJson()).at("rate_me_cleared_story_levels"), "1,3");
}

TEST_F(SaveDataTest, ClearedStoryLevelsReadEveryStoredForm) {
    struct Case {
        const char* member;  // the JSON of the member
        int count;
    };
    // Only positive whole numbers count, each once. "2;4 5,,0" splits at semicolons, blanks and
    // commas into 2, 4 and 5, with the 0 dropped, which gives 3. " +3 , 3" is level 3 twice and
    // gives 1. A text that starts like a list but does not parse gives 0 instead of being split.
    const Case cases[] = {
        {R"("[2,4,-1,\"x\"]")", 2},
        {R"("2;4 5,,0")", 3},
        {R"([2,4,-1,"x"])", 2},
        {R"("[2,x")", 0},
        {R"("  ")", 0},
        {"null", 0},
        {"7", 1},
        {R"(" +3 , 3")", 1},
    };
    for (const Case& c : cases) {
        files->PutText(SaveFile, std::string(R"({"rate_me_cleared_story_levels":)") + c.member + "}");
        Restart();
        EXPECT_EQ(SaveData::GetClearedStoryLevelCount(), c.count) << c.member;
    }
}

TEST_F(SaveDataTest, InstanceSwitchNamesTheSaveFile) {
    // The empty first switch does not win over the later one, and the blanks around b-2 are
    // trimmed before it goes into the file name.
    LocalInstance::Configure({"game", "-hnInstance=", "-hnInstance=  b-2 "}, "/home/dev/.local/hobnook");
    Restart();
    EXPECT_EQ(SaveData::SaveFilePath(), "/data/hobnook/save_data_b-2.json");

    SaveData::SetUserId("instance-user");
    EXPECT_TRUE(files->Exists("/data/hobnook/save_data_b-2.json"));
    EXPECT_FALSE(files->Exists(SaveFile));
}

}  // namespace
}  // namespace Hobnook::Save
