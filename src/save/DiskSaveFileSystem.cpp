/*
 * Puts the save system's file operations on the engine's file functions and turns their results
 * into the save layer's own result types. Failures come back as values with an error text, and the
 * object holds no state between calls.
 */
#include "save/DiskSaveFileSystem.h"

#include <vector>

#include "platform/engine/Files.h"

namespace Hobnook::Save {

using Platform::Engine::Files;

bool DiskSaveFileSystem::Exists(const std::string& path) const {
    return Files::Exists(path);
}

FileReadResult DiskSaveFileSystem::ReadAll(const std::string& path) const {
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadAllBytes(path);
    // A failed read returns no bytes and an error that names the path.
    if (!bytes) {
        return {false, {}, "cannot read '" + path + "'"};
    }
    return {true, std::move(*bytes), {}};
}

FileWriteResult DiskSaveFileSystem::ReplaceAtomically(const std::string& path,
                                                      Platform::Crypto::ByteView data) {
    // The engine writes a temporary file, syncs it and renames it over the target.
    const Platform::Engine::FileResult written =
        Files::WriteAllBytes(path, std::vector<std::uint8_t>(data.begin(), data.end()));
    return {written.ok, written.error};
}

FileWriteResult DiskSaveFileSystem::MoveAside(const std::string& from, const std::string& to) {
    // An existing target is refused before the move, so a file set aside earlier is kept.
    if (Files::Exists(to)) {
        return {false, "cannot move '" + from + "' to '" + to + "': the target exists"};
    }
    const Platform::Engine::FileResult moved = Files::Move(from, to);
    return {moved.ok, moved.error};
}

FileWriteResult DiskSaveFileSystem::CreateDirectories(const std::string& path) {
    const Platform::Engine::FileResult created = Files::CreateDirectory(path);
    return {created.ok, created.error};
}

int DiskSaveFileSystem::RemoveLeftoverTemporaryFiles(const std::string& path) {
    return Files::RemoveLeftoverTemporaryFiles(path);
}

}  // namespace Hobnook::Save
