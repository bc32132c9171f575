/*
 * Exercises the file-backed credential store on a real folder and checks the bytes and mode on
 * disk as well as the answers of the API. The fixture gives each test its own folder and deletes
 * it before and after the run. A restart is played by building a second store on the same folder.
 */
#include "platform/device/FileCredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace Platform::Device {
namespace {

class FileCredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps tests of one run
        // apart.
        _folder = std::filesystem::temp_directory_path() /
                  ("hn-credentials-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that crashed before TearDown may have left the same folder; a missing
        // folder is no error here.
        std::filesystem::remove_all(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string FileText() const {
        std::ifstream in(_folder / FileCredentialStore::FileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path _folder;
};

TEST_F(FileCredentialStoreTest, SecretsSurviveARestartInAPrivateFile) {
    // The newline, quotes and non-ASCII bytes would break a file format that did not escape or
    // length-mark its values.
    const std::string token = "eyJhbGciOi.session\n\"quoted\"\xc3\xa9";
    {
        FileCredentialStore store(_folder);
        EXPECT_TRUE(store.Put("user_token", token));
        EXPECT_TRUE(store.Put("fast_login.42.password", "hunter2"));
        EXPECT_TRUE(store.Delete("fast_login.42.password"));
        EXPECT_TRUE(store.Delete("never-there"));
    }
    // The first store is destroyed by now, so the token can only come from the file.
    FileCredentialStore reopened(_folder);
    EXPECT_EQ(reopened.Get("user_token"), token);
    EXPECT_FALSE(reopened.Get("fast_login.42.password").has_value());

    struct stat info {};
    ASSERT_EQ(::stat(reopened.Path().c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FileText().find("hunter2"), std::string::npos);
}

TEST_F(FileCredentialStoreTest, InvalidKeysAreRefused) {
    FileCredentialStore store(_folder);
    // The last key has 129 characters, one over the limit of 128.
    for (const std::string& key :
         {std::string(), std::string("with space"), std::string("line\nbreak"), std::string(129, 'k')}) {
        EXPECT_FALSE(store.Put(key, "x")) << '"' << key << '"';
    }
}

TEST_F(FileCredentialStoreTest, UnreadableFileIsSetAsideNotOverwritten) {
    std::filesystem::create_directories(_folder);
    {
        std::ofstream out(_folder / FileCredentialStore::FileName);
        out << "{ this is not the store";
    }
    // Must exist before the store, so that a warning logged during construction is captured.
    Engine::LogCapture log;
    FileCredentialStore store(_folder);
    EXPECT_FALSE(store.Get("user_token").has_value());
    EXPECT_TRUE(log.Contains("could not be read", Engine::LogLevel::Warning));
    EXPECT_TRUE(store.Put("user_token", "fresh-secret"));
    EXPECT_TRUE(std::filesystem::exists(_folder / "credentials.store.unreadable"));
    for (const Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find("fresh-secret"), std::string::npos);
    }
}

}  // namespace
}  // namespace Platform::Device
