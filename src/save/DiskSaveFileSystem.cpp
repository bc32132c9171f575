#include "save/DiskSaveFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Hobnook::Save {

namespace {

std::string SystemError(std::string_view what, const std::string& path, int error) {
    return std::string(what) + " '" + path + "': " + std::strerror(error);
}

bool WriteAll(int descriptor, Platform::Crypto::ByteView data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t count = ::write(descriptor, data.data() + written, data.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened or synced
// does not fail the write, the data is already in place.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

bool DiskSaveFileSystem::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

FileReadResult DiskSaveFileSystem::ReadAll(const std::string& path) const {
    FileReadResult result;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        result.Error = SystemError("cannot open", path, errno);
        return result;
    }
    result.Data.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        result.Data.clear();
        result.Error = "cannot read '" + path + "'";
        return result;
    }
    result.Ok = true;
    return result;
}

FileWriteResult DiskSaveFileSystem::ReplaceAtomically(const std::string& path,
                                                      Platform::Crypto::ByteView data) {
    const std::string temporaryPath = path + ".tmp";
    const int descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return {false, SystemError("cannot create", temporaryPath, errno)};
    }
    const bool written = WriteAll(descriptor, data) && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        std::remove(temporaryPath.c_str());
        return {false, SystemError("cannot write", temporaryPath, written ? errno : writeError)};
    }
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        std::remove(temporaryPath.c_str());
        return {false, SystemError("cannot replace", path, renameError)};
    }
    SyncFolderOf(path);
    return {true, {}};
}

FileWriteResult DiskSaveFileSystem::MoveAside(const std::string& from, const std::string& to) {
    std::error_code error;
    if (std::filesystem::exists(to, error)) {
        return {false, "cannot move '" + from + "' to '" + to + "': the target exists"};
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return {false, SystemError("cannot move", from, errno)};
    }
    SyncFolderOf(to);
    return {true, {}};
}

FileWriteResult DiskSaveFileSystem::CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return {false, "cannot create folder '" + path + "': " + error.message()};
    }
    return {true, {}};
}

}  // namespace Hobnook::Save
