/*
 * Keeps files as a map from path to bytes and folders as a set of path strings, and reports
 * failures as result values with a message. ReadAll, ReplaceAtomically and MoveAside each check
 * their failure switch first, while PutFile and PutText place data directly, past the write switch
 * and without raising the replace count. Paths are compared as plain text, so callers must spell
 * them the same way throughout.
 */
#include "save/MemorySaveFileSystem.h"

#include <filesystem>

namespace Hobnook::Save {

namespace {

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

bool MemorySaveFileSystem::Exists(const std::string& path) const {
    return _files.contains(path);
}

FileReadResult MemorySaveFileSystem::ReadAll(const std::string& path) const {
    if (_failReads) {
        return {false, {}, "cannot read '" + path + "': input/output error"};
    }
    const auto found = _files.find(path);
    if (found == _files.end()) {
        return {false, {}, "cannot open '" + path + "': no such file"};
    }
    return {true, found->second, {}};
}

FileWriteResult MemorySaveFileSystem::ReplaceAtomically(const std::string& path,
                                                        Platform::Crypto::ByteView data) {
    if (_failWrites) {
        return {false, "cannot write '" + path + ".tmp': no space left on device"};
    }
    const std::string folder = FolderOf(path);
    // A bare file name has no folder part and needs none. The write is refused before the map is
    // touched, so old contents survive.
    if (!folder.empty() && !_folders.contains(folder)) {
        return {false, "cannot create '" + path + ".tmp': no such folder"};
    }
    _files[path].assign(data.begin(), data.end());
    ++_replaceCount;
    return {true, {}};
}

FileWriteResult MemorySaveFileSystem::MoveAside(const std::string& from, const std::string& to) {
    if (_failMoves) {
        return {false, "cannot move '" + from + "': permission denied"};
    }
    const auto found = _files.find(from);
    // An existing target is not overwritten, so a file set aside earlier is kept.
    if (found == _files.end() || _files.contains(to)) {
        return {false, "cannot move '" + from + "' to '" + to + "'"};
    }
    // Inserting into a std::map does not invalidate iterators, so found still points at the source
    // here.
    _files[to] = std::move(found->second);
    _files.erase(from);
    return {true, {}};
}

FileWriteResult MemorySaveFileSystem::CreateDirectories(const std::string& path) {
    // Records the folder and its parents: "/data/hobnook" adds itself and "/data", then stops at
    // the root. A relative path ends at the empty parent.
    for (std::filesystem::path folder = path; !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        _folders.insert(folder.string());
    }
    return {true, {}};
}

void MemorySaveFileSystem::PutFile(const std::string& path, Platform::Crypto::Bytes data) {
    CreateDirectories(FolderOf(path));
    _files[path] = std::move(data);
}

void MemorySaveFileSystem::PutText(const std::string& path, std::string_view text) {
    PutFile(path, Platform::Crypto::Bytes(text.begin(), text.end()));
}

Platform::Crypto::Bytes MemorySaveFileSystem::File(const std::string& path) const {
    const auto found = _files.find(path);
    // A missing file reads the same as an empty one; Exists tells them apart.
    return found == _files.end() ? Platform::Crypto::Bytes() : found->second;
}

std::string MemorySaveFileSystem::Text(const std::string& path) const {
    const Platform::Crypto::Bytes bytes = File(path);
    return std::string(bytes.begin(), bytes.end());
}

bool MemorySaveFileSystem::HasFolder(const std::string& path) const {
    return _folders.contains(path);
}

std::set<std::string> MemorySaveFileSystem::Paths() const {
    std::set<std::string> paths;
    for (const auto& [path, data] : _files) {
        paths.insert(path);
    }
    return paths;
}

}  // namespace Hobnook::Save
