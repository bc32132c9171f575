/*
 * Checks that the configured peppers reach SaveKeySettings and that they really decide whether a
 * save can be read. One stored file is opened twice through SaveData: with the build's own
 * settings, which must succeed if they are the shipped ones, and with other peppers, which must
 * fail.
 */
#include "save/SaveKeySettings.h"

#include <gtest/gtest.h>

#include "save/SaveTestFixture.h"

namespace Hobnook::Save {
namespace {

// The values every build used before the peppers became build settings.
constexpr std::string_view ShippedFilePepper = "quiet_kettle_amber_pantry_one";
constexpr std::string_view ShippedMaskPepper = "velvet_spoon_harbor_cellar_ok";

// A save written by an earlier build with the shipped peppers on device
// "device-A-1234": {"user_id":"u-golden","user_token":<"tok-golden" masked>}.
const Platform::Crypto::Bytes SaveWrittenWithShippedPeppers = {
    0x48, 0x4e, 0x53, 0x31, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a,
    0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x5a, 0x4c, 0x39, 0xdd, 0x2e,
    0xde, 0xba, 0x2d, 0x8e, 0x03, 0x72, 0x61, 0xf4, 0x33, 0xe1, 0x70, 0x77,
    0x20, 0x88, 0xc7, 0xac, 0xd3, 0x9a, 0x9b, 0xb9, 0xac, 0x4f, 0xcd, 0xf2,
    0xbb, 0x94, 0xd6, 0x49, 0x78, 0xd9, 0x80, 0xcf, 0x12, 0x71, 0x64, 0xfd,
    0xc5, 0x15, 0x74, 0x5a, 0xdb, 0xca, 0x2c, 0x65, 0x13, 0xaf, 0x45, 0x76,
    0x94, 0x3a, 0x5a, 0xe4, 0x30, 0x96, 0x09, 0x36, 0xca, 0xfa, 0xea, 0x9e,
};

// Both peppers have to match, since the stored file depends on one for its encryption and on the
// other for its masked token.
bool BuildUsesTheShippedPeppers() {
    const SaveKeySettings defaults = SaveKeySettings::Defaults();
    return defaults.FilePepper == ShippedFilePepper && defaults.MaskPepper == ShippedMaskPepper;
}

TEST(SaveKeySettings, DefaultsAreTheValuesTheBuildWasConfiguredWith) {
    const SaveKeySettings defaults = SaveKeySettings::Defaults();
    EXPECT_EQ(defaults.FilePepper, HOBNOOK_SAVE_FILE_PEPPER);
    EXPECT_EQ(defaults.MaskPepper, HOBNOOK_SAVE_MASK_PEPPER);
    EXPECT_FALSE(defaults.FilePepper.empty());
    EXPECT_NE(defaults.FilePepper, defaults.MaskPepper) << "the two keys must not share a pepper";
}

class SaveKeySettingsSaveTest : public Testing::SaveTestFixture {};

TEST_F(SaveKeySettingsSaveTest, ASaveWrittenWithTheShippedPeppersStillOpens) {
    if (!BuildUsesTheShippedPeppers()) {
        GTEST_SKIP() << "this build is configured with peppers of its own";
    }
    files->PutFile(SaveData::SaveFilePath(), SaveWrittenWithShippedPeppers);
    // Restart configures SaveData again under the default device id, the one the file was written
    // for, so the getters below load the file just put in place.
    Restart();

    EXPECT_EQ(SaveData::GetUserId(), "u-golden");
    // The user id needs only the file pepper. The token is masked as well, so a changed mask
    // pepper would show here even though the file still opens.
    EXPECT_EQ(SaveData::GetUserToken(), "tok-golden") << "the masking pepper is unchanged too";
    EXPECT_TRUE(log.Lines().empty()) << "the file opened without a warning";
}

TEST_F(SaveKeySettingsSaveTest, OtherPeppersCannotOpenTheSave) {
    files->PutFile(SaveData::SaveFilePath(), SaveWrittenWithShippedPeppers);
    // Files, path and device stay as in the fixture and only the peppers differ, so the failure
    // can come from nothing else. The test sets its own keys and therefore needs no skip.
    SaveDataEnvironment environment;
    environment.Files = files;
    environment.PersistentDataPath = DataPath;
    environment.DeviceUniqueId = DeviceA;
    environment.Keys = {"another_file_pepper_of_a_build", "another_mask_pepper_of_a_build"};
    SaveData::Configure(std::move(environment));

    // "null" is what the getter gives when no user id could be loaded.
    EXPECT_EQ(SaveData::GetUserId(), "null") << "the peppers are really part of the key";
}

}  // namespace
}  // namespace Hobnook::Save
