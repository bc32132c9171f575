#pragma once

#include <map>
#include <set>

#include "save/ISaveFileSystem.h"

namespace Hobnook::Save {

// Files in memory, for tests: a folder must exist before a file is written
// into it, and reads and writes can be made to fail.
class MemorySaveFileSystem : public ISaveFileSystem {
public:
    bool Exists(const std::string& path) const override;
    FileReadResult ReadAll(const std::string& path) const override;
    FileWriteResult ReplaceAtomically(const std::string& path, Platform::Crypto::ByteView data) override;
    FileWriteResult MoveAside(const std::string& from, const std::string& to) override;
    FileWriteResult CreateDirectories(const std::string& path) override;

    void PutFile(const std::string& path, Platform::Crypto::Bytes data);
    void PutText(const std::string& path, std::string_view text);
    Platform::Crypto::Bytes File(const std::string& path) const;
    std::string Text(const std::string& path) const;
    bool HasFolder(const std::string& path) const;
    std::set<std::string> Paths() const;

    void FailWrites(bool fail) { _failWrites = fail; }
    void FailReads(bool fail) { _failReads = fail; }
    void FailMoves(bool fail) { _failMoves = fail; }
    int ReplaceCount() const { return _replaceCount; }

private:
    std::map<std::string, Platform::Crypto::Bytes> _files;
    std::set<std::string> _folders;
    bool _failWrites = false;
    bool _failReads = false;
    bool _failMoves = false;
    int _replaceCount = 0;
};

}  // namespace Hobnook::Save
