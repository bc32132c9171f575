#include "gameplay/maps/MapDraftFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Hobnook::Gameplay::Maps {

namespace {

[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " '" + path + "': " + std::strerror(error));
}

}  // namespace

bool MapDraftFiles::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> MapDraftFiles::ReadText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

void MapDraftFiles::WriteText(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ThrowFileError("Cannot open", path, errno);
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            ThrowFileError("Cannot write", path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowFileError("Cannot flush", path, error);
    }
    if (::close(fd) != 0) {
        ThrowFileError("Cannot close", path, errno);
    }
}

void MapDraftFiles::ReplaceWith(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        ThrowFileError("Cannot replace", to, errno);
    }
}

void MapDraftFiles::Delete(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        ThrowFileError("Cannot delete", path, error.value());
    }
}

void MapDraftFiles::CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        ThrowFileError("Cannot create folder", path, error.value());
    }
}

void MapDraftFiles::WriteAtomically(IMapDraftFiles& files, const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    files.WriteText(temporary, text);
    files.ReplaceWith(temporary, path);
}

}  // namespace Hobnook::Gameplay::Maps
