/*
 * Tests the store's round trip, its rewriting of plain files, and its behaviour on unreadable
 * input and failed writes. The tests look at the stored file through the fixture's file system as
 * well as at what Load returns, because a list that reads back correctly does not prove the file
 * is encrypted.
 */
#include "save/FastLoginStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save/SaveTestFixture.h"

namespace Hobnook::Save {
namespace {

using Platform::Engine::LogLevel;
using ::testing::HasSubstr;
using ::testing::Not;

// Written out in full instead of being built from the store's constants, so a change to the folder
// or file name fails the first test.
constexpr const char* FastLoginFile = "/data/hobnook/saves/fastLogin_data.json";

class FastLoginStoreTest : public Testing::SaveTestFixture {
protected:
    // DecryptOrPlaintext accepts both forms, so Ok alone would also be true for a plain file.
    bool FileIsEncrypted() const {
        const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(files->File(FastLoginFile));
        return opened.Ok && opened.WasEncrypted;
    }
};

TEST_F(FastLoginStoreTest, FirstSaveCreatesTheFolderAndAnEncryptedFile) {
    EXPECT_EQ(FastLoginStore::SaveFilePath(), FastLoginFile);
    EXPECT_TRUE(FastLoginStore::Load().empty());
    // Loading must not create the folder; only a save does.
    EXPECT_FALSE(files->HasFolder("/data/hobnook/saves"));

    const std::vector<FastLoginEntry> entries = {
        {"uid-1", "tok-1", "pw-SECRET", "ana", "duck.red"},
        {"uid-2", "", "", "", ""},
    };
    FastLoginStore::Save(entries);

    EXPECT_TRUE(files->HasFolder("/data/hobnook/saves"));
    EXPECT_TRUE(FileIsEncrypted());
    EXPECT_THAT(files->Text(FastLoginFile), Not(HasSubstr("pw-SECRET")));
    EXPECT_EQ(FastLoginStore::Load(), entries);
}

TEST_F(FastLoginStoreTest, PlainFileOfAnEarlierBuildIsReadAndSealedAtOnce) {
    files->PutText(FastLoginFile, R"([
        {"Uid":"a","Token":"t","Password":"pw-SECRET","Name":"n","Skin":"duck.blue"},
        {"Uid":"b","Token":"","Password":"","Name":"m"}
    ])");

    // This load is the only call between the plain file and the checks, so the encryption seen
    // below was done by it. The load at the end then reads the encrypted form.
    const std::vector<FastLoginEntry> entries = FastLoginStore::Load();

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (FastLoginEntry{"a", "t", "pw-SECRET", "n", "duck.blue"}));
    EXPECT_EQ(entries[1].Skin, "") << "a missing member stays empty";
    EXPECT_TRUE(FileIsEncrypted()) << "the password does not stay on disk in the clear";
    EXPECT_EQ(FastLoginStore::Load(), entries);
}

TEST_F(FastLoginStoreTest, UnreadableFilesGiveAnEmptyList) {
    struct Case {
        const char* text;
        bool warns;
    };
    // Blank text and null are silent. The rest warn: an object as root, JSON cut off right after a
    // password, an array where a text belongs, and a number as an entry.
    const Case cases[] = {
        {"  \n\t ", false},           {"null", false},
        {R"({"Uid":"a"})", true},     {R"([{"Uid":"a","Password":"pw-SECRET" )", true},
        {R"([{"Uid":["a"]}])", true}, {"[1]", true},
    };
    for (const Case& c : cases) {
        files->PutText(FastLoginFile, c.text);
        // Without this, a warning from an earlier case would satisfy the check for a later one.
        log.Clear();
        EXPECT_TRUE(FastLoginStore::Load().empty()) << c.text;
        EXPECT_EQ(log.Contains("[FastLoginStore] Failed to load fast-login data, starting empty: ",
                               LogLevel::Warning),
                  c.warns)
            << c.text;
        // Lines of every level are checked, since the password must not reach the log in any
        // message.
        for (const auto& line : log.Lines()) {
            EXPECT_THAT(line.text, Not(HasSubstr("SECRET")));
        }
    }
}

TEST_F(FastLoginStoreTest, FailedSaveKeepsTheOldFile) {
    FastLoginStore::Save({{"uid-1", "", "", "", ""}});
    // The bytes are kept so the check after the failed save covers the file itself, not just the
    // entries it holds.
    const auto previous = files->File(FastLoginFile);
    files->FailWrites(true);

    FastLoginStore::Save({{"uid-2", "", "", "", ""}});

    EXPECT_TRUE(log.Contains("[FastLoginStore] Failed to save fast-login data: ", LogLevel::Error));
    EXPECT_EQ(files->File(FastLoginFile), previous);
    files->FailWrites(false);
    ASSERT_EQ(FastLoginStore::Load().size(), 1u);
    EXPECT_EQ(FastLoginStore::Load()[0].Uid, "uid-1");
}

}  // namespace
}  // namespace Hobnook::Save
