#pragma once

#include "save/ISaveFileSystem.h"

namespace Hobnook::Save {

// The save's files on the local disk, through the engine's file layer.
class DiskSaveFileSystem : public ISaveFileSystem {
public:
    bool Exists(const std::string& path) const override;
    FileReadResult ReadAll(const std::string& path) const override;
    FileWriteResult ReplaceAtomically(const std::string& path, Platform::Crypto::ByteView data) override;
    FileWriteResult MoveAside(const std::string& from, const std::string& to) override;
    FileWriteResult CreateDirectories(const std::string& path) override;
    int RemoveLeftoverTemporaryFiles(const std::string& path) override;
};

}  // namespace Hobnook::Save
