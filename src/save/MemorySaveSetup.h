#pragma once

// For tests: the save pointed at a fresh in-memory file system.

#include <memory>
#include <string>

#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"

namespace Hobnook::Save::Testing {

// Configures the save over a new in-memory file system with the data folder
// "/data/hobnook" made, for that device; returns the file system for tests
// that read what was written.
inline std::shared_ptr<MemorySaveFileSystem> ConfigureMemorySave(const std::string& deviceId = "device-A") {
    auto files = std::make_shared<MemorySaveFileSystem>();
    files->CreateDirectories("/data/hobnook");
    SaveDataEnvironment environment;
    environment.Files = files;
    environment.PersistentDataPath = "/data/hobnook";
    environment.DeviceUniqueId = deviceId;
    SaveData::Configure(std::move(environment));
    return files;
}

}  // namespace Hobnook::Save::Testing
