/*
 * Runs SaveData over DiskSaveFileSystem with real files in a test folder, and checks both the
 * values read back and the exact set of names left on disk. The fixture configures SaveData for
 * that folder before each test. Restart configures it again over the same files, so a value read
 * afterwards has to come from the disk. Every test but the fast-login one depends on that step.
 */
#include "save/DiskSaveFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "platform/engine/EndedProcessTestId.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemporaryFileRules.h"
#include "platform/engine/TestFolder.h"
#if HOBNOOK_DEV_TOOLS
#include "save/FastLoginStore.h"
#endif
#include "save/LocalInstance.h"
#include "save/SaveData.h"

namespace Hobnook::Save {
namespace {

using Platform::Engine::TemporaryFileRules;

using Platform::Engine::Testing::EndedProcessId;

// The walk is recursive and lists folders as well as files, with names relative to the start: a
// file in "saves" gives both "saves" and "saves/" plus its name. Comparing whole sets therefore
// also catches files that should not be there.
std::set<std::string> FileNamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return names;
}

class DiskSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalInstance::ResetStatics();
        Restart("disk-device");
    }
    // The fixture's members are destroyed after TearDown, so the statics are reset while the
    // folder object still exists.
    void TearDown() override { SaveData::ResetStatics(); }

    // The device id takes part in opening the save: the same id reads the old file back, while
    // another id makes it unreadable.
    void Restart(const std::string& deviceId) {
        SaveDataEnvironment environment;
        environment.Files = std::make_shared<DiskSaveFileSystem>();
        environment.PersistentDataPath = folder.Path();
        environment.DeviceUniqueId = deviceId;
        SaveData::Configure(environment);
    }

    Platform::Engine::TestFolder folder;
    Platform::Engine::LogCapture log;
};

TEST_F(DiskSaveTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    SaveData::SetUserId("disk-user");
    SaveData::SetLevelStars("1:3,2:2");
    Restart("disk-device");

    EXPECT_EQ(SaveData::GetUserId(), "disk-user");
    EXPECT_EQ(SaveData::GetLevelStars(), "1:3,2:2");
    EXPECT_EQ(FileNamesIn(folder.Path()), (std::set<std::string>{"save_data.json"}));
}

TEST_F(DiskSaveTest, UnreadableSaveIsRenamedAsideOnDisk) {
    SaveData::SetUserId("first-device-user");
    // Taken before the restart, because the next write puts a new file under this name.
    const auto original = Platform::Engine::Files::ReadAllBytes(folder.File("save_data.json"));
    Restart("other-device");

    SaveData::SetUserId("second");

    EXPECT_EQ(Platform::Engine::Files::ReadAllBytes(folder.File("save_data.json.bad")), original);
    EXPECT_EQ(FileNamesIn(folder.Path()), (std::set<std::string>{"save_data.json", "save_data.json.bad"}));
    // A second restart with the new id shows that the replacement file opens from disk.
    Restart("other-device");
    EXPECT_EQ(SaveData::GetUserId(), "second");
}

#if HOBNOOK_DEV_TOOLS
TEST_F(DiskSaveTest, FastLoginFileGoesIntoItsOwnFolder) {
    FastLoginStore::Save({{"uid", "tok", "", "name", ""}});

    EXPECT_TRUE(Platform::Engine::Files::Exists(folder.File("saves/fastLogin_data.json")));
    ASSERT_EQ(FastLoginStore::Load().size(), 1u);
    EXPECT_EQ(FastLoginStore::Load()[0].Token, "tok");
}
#endif

TEST_F(DiskSaveTest, FirstLoadRemovesTemporaryFilesOfWritesThatWereKilled) {
    SaveData::SetUserId("kept-user");
    const long ended = EndedProcessId();
    const long running = static_cast<long>(::getpid());
    // The process id in the name decides its fate: this one belongs to an ended process, the next
    // to the test itself, which is still running.
    const std::string killedWrite = TemporaryFileRules::NameFor("save_data.json", ended, 4);
    const std::string ongoingWrite = TemporaryFileRules::NameFor("save_data.json", running, 900);
    // Three names the cleaning must not touch: an ordinary file, a ".tmp" name not built by
    // NameFor, and an ended process's temporary file for a different target.
    const std::set<std::string> unrelated = {"notes.txt", "save_data.json.tmp",
                                             TemporaryFileRules::NameFor("save_data_2.json", ended, 0)};
    for (const std::string& name : unrelated) {
        ASSERT_TRUE(Platform::Engine::Files::WriteAllText(folder.File(name), "x"));
    }
    ASSERT_TRUE(Platform::Engine::Files::WriteAllText(folder.File(killedWrite), "half"));
    ASSERT_TRUE(Platform::Engine::Files::WriteAllText(folder.File(ongoingWrite), "mid-write"));
#if HOBNOOK_DEV_TOOLS
    const std::string killedFastLogin = "saves/" + TemporaryFileRules::NameFor("fastLogin_data.json", ended, 1);
    ASSERT_TRUE(Platform::Engine::Files::CreateDirectory(folder.File("saves")));
    ASSERT_TRUE(Platform::Engine::Files::WriteAllText(folder.File(killedFastLogin), "half"));
#endif

    Restart("disk-device");
    EXPECT_EQ(SaveData::GetUserId(), "kept-user");

    std::set<std::string> expected = unrelated;
    expected.insert({"save_data.json", ongoingWrite});
#if HOBNOOK_DEV_TOOLS
    // Only the folder is expected, not the killed file inside it. FastLoginStore is never called
    // here, so the save's own first load must clean that folder too.
    expected.insert("saves");
#endif
    EXPECT_EQ(FileNamesIn(folder.Path()), expected)
        << "the killed writes' files go; a running writer's file and other names stay";

    // Only the first load looks: a write that is killed later is cleaned at the next start.
    ASSERT_TRUE(Platform::Engine::Files::WriteAllText(folder.File(killedWrite), "half"));
    SaveData::SetUserId("still-running");
    EXPECT_TRUE(Platform::Engine::Files::Exists(folder.File(killedWrite)));
}

}  // namespace
}  // namespace Hobnook::Save
