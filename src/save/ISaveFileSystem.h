#pragma once

#include <string>

#include "platform/crypto/Bytes.h"

namespace Hobnook::Save {

struct FileReadResult {
    bool Ok = false;
    Platform::Crypto::Bytes Data;
    std::string Error;
};

struct FileWriteResult {
    bool Ok = false;
    std::string Error;
};

// The few file operations the save needs. Paths are full paths. Errors come
// back as values with a message that names the operation and the path, never
// the file's content.
class ISaveFileSystem {
public:
    virtual ~ISaveFileSystem() = default;

    virtual bool Exists(const std::string& path) const = 0;
    virtual FileReadResult ReadAll(const std::string& path) const = 0;
    // Writes the bytes to a temporary file beside the target, flushes it to
    // the disk and renames it over the target: a reader finds the old file or
    // the new one, never a part of either. The old file is untouched on failure.
    virtual FileWriteResult ReplaceAtomically(const std::string& path, Platform::Crypto::ByteView data) = 0;
    // Renames a file; fails when the target already exists.
    virtual FileWriteResult MoveAside(const std::string& from, const std::string& to) = 0;
    virtual FileWriteResult CreateDirectories(const std::string& path) = 0;
    // Removes the temporary files beside path that a write of path stopped
    // before its rename left, only those whose writer has ended; nothing else.
    // Returns how many were removed. Files that a write never leaves behind
    // (in memory) have none.
    virtual int RemoveLeftoverTemporaryFiles(const std::string& path) {
        (void)path;
        return 0;
    }
};

}  // namespace Hobnook::Save
