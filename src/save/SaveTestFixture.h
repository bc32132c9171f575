#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "save/LocalInstance.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"

namespace Hobnook::Save::Testing {

// A save over in-memory files. Restart keeps the files and forgets the
// loaded object, as a new run of the game would.
class SaveTestFixture : public ::testing::Test {
protected:
    static constexpr const char* DataPath = "/data/hobnook";
    static constexpr const char* DeviceA = "device-A-1234";

    void SetUp() override {
        LocalInstance::ResetStatics();
        files = std::make_shared<MemorySaveFileSystem>();
        files->CreateDirectories(DataPath);
        Restart(DeviceA);
    }

    void TearDown() override {
        SaveData::ResetStatics();
        LocalInstance::ResetStatics();
    }

    void Restart(std::optional<std::string> deviceId = DeviceA) {
        SaveDataEnvironment environment;
        environment.Files = files;
        environment.PersistentDataPath = DataPath;
        environment.DeviceUniqueId = std::move(deviceId);
        environment.FillRandom = fillRandom;
        SaveData::Configure(std::move(environment));
    }

    // Every IV byte is the same value, so damaged files behave the same way
    // on every run.
    void UseFixedIv(std::uint8_t value) {
        fillRandom = [value](std::span<std::uint8_t> buffer) {
            std::fill(buffer.begin(), buffer.end(), value);
            return true;
        };
        Restart();
    }

    // The JSON text inside the save file, opened with this device's key.
    std::string StoredJson() const {
        const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(files->File(SaveData::SaveFilePath()));
        EXPECT_TRUE(opened.Ok) << opened.Error;
        EXPECT_TRUE(opened.WasEncrypted);
        return opened.Text;
    }

    std::shared_ptr<MemorySaveFileSystem> files;
    std::function<bool(std::span<std::uint8_t>)> fillRandom;
    Platform::Engine::LogCapture log;
};

}  // namespace Hobnook::Save::Testing
