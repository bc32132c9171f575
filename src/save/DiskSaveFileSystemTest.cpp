#include "save/DiskSaveFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/TestFolder.h"
#if HOBNOOK_DEV_TOOLS
#include "save/FastLoginStore.h"
#endif
#include "save/LocalInstance.h"
#include "save/SaveData.h"

namespace Hobnook::Save {
namespace {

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
    void TearDown() override { SaveData::ResetStatics(); }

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
    const auto original = Platform::Engine::Files::ReadAllBytes(folder.File("save_data.json"));
    Restart("other-device");

    SaveData::SetUserId("second");

    EXPECT_EQ(Platform::Engine::Files::ReadAllBytes(folder.File("save_data.json.bad")), original);
    EXPECT_EQ(FileNamesIn(folder.Path()), (std::set<std::string>{"save_data.json", "save_data.json.bad"}));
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

}  // namespace
}  // namespace Hobnook::Save
