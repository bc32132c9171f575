/*
 * Passes a room id between two processes through one small file. Publish writes a private
 * temporary file and renames it into place, so a reader sees the old content or the complete new
 * id, never half of one. Read inspects the path, opens it, confirms that it opened the same file,
 * and only then reads, trims and checks the text. Both report problems through their result, with
 * the system's error text where a system call failed.
 */
#include "shell/AutoPilotRendezvous.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/AsciiText.h"
#include "platform/engine/TemporaryFileRules.h"
#include "shell/AutoPilotRules.h"

namespace Hobnook::Core {

namespace {

using Platform::Engine::FileResult;

// Reads errno, so call it before anything else that may change errno, clean-up calls included.
std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it on every way out of a function. Copying is disabled because
// two owners would close the same number twice, and by then it might belong to another file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Closes early so that the caller sees a failure, which the destructor would swallow. The
    // member is cleared first, so the destructor does not close again even when this close fails.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// write may take only part of the text, so the rest is offered again until nothing is left; a call
// interrupted by a signal is simply repeated. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string AutoPilotRendezvous::DefaultPath() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return PathIn(error ? std::string("/tmp") : folder.string());
}

std::string AutoPilotRendezvous::PathIn(std::string_view folder) {
    return Platform::Engine::Files::Join(folder, FileName);
}

FileResult AutoPilotRendezvous::Publish(const std::string& path, std::string_view lobbyId) {
    // Together with the process id this gives each call its own temporary name, also across
    // threads.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        Platform::Engine::TemporaryFileRules::NameFor(path, static_cast<long>(::getpid()), ++counter);
    // O_EXCL makes the open fail if the name already exists, so a file or link put there
    // beforehand is not written to.
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        return FileResult::Failure(ErrnoText("cannot create the temporary file"));
    }
    // The creation mode is filtered by the umask; owner-only is set outright.
    if (::fchmod(file.Get(), 0600) != 0 || !WriteAll(file.Get(), lobbyId) || ::fsync(file.Get()) != 0) {
        // Built before the unlink, which could overwrite errno and with it the reason reported.
        const FileResult failure = FileResult::Failure(ErrnoText("cannot write the temporary file"));
        ::unlink(temporary.c_str());
        return failure;
    }
    if (!file.Close()) {
        const FileResult failure = FileResult::Failure(ErrnoText("cannot close the temporary file"));
        ::unlink(temporary.c_str());
        return failure;
    }
    // rename swaps the directory entry in one step. A link at the path is itself replaced and its
    // target left alone; the old file's mode goes with the old file.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const FileResult failure = FileResult::Failure(ErrnoText("cannot rename onto the rendezvous file"));
        ::unlink(temporary.c_str());
        return failure;
    }
    return FileResult::Success();
}

AutoPilotRendezvous::ReadResult AutoPilotRendezvous::Read(const std::string& path) {
    ReadResult result;
    struct stat before {};
    // lstat does not follow links, so a link fails the regular-file check below even if its target
    // is a fine file.
    if (::lstat(path.c_str(), &before) != 0) {
        if (errno == ENOENT) {
            return result;
        }
        result.status = ReadStatus::Refused;
        result.reason = ErrnoText("cannot inspect the rendezvous file");
        return result;
    }
    // From here on Refused is the default: each early return only fills in a reason, and the other
    // statuses are set explicitly.
    result.status = ReadStatus::Refused;
    if (!S_ISREG(before.st_mode)) {
        result.reason = "the rendezvous file is not a regular file";
        return result;
    }
    if (before.st_uid != ::geteuid()) {
        result.reason = "the rendezvous file belongs to another user";
        return result;
    }
    if (static_cast<std::uint64_t>(before.st_size) >= MaxFileBytes) {
        result.reason = "the rendezvous file is too large";
        return result;
    }
    // O_NOFOLLOW covers a link put in place since the lstat. O_NONBLOCK keeps the open from
    // hanging if the path has become a pipe without a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        // The file was there for lstat and has gone since, as when a starting host deletes it; the
        // reader should go on waiting, not fail.
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
            return result;
        }
        result.reason = ErrnoText("cannot open the rendezvous file");
        return result;
    }
    // The checks above named a path; these make sure the file opened is the file checked.
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() ||
        opened.st_dev != before.st_dev || opened.st_ino != before.st_ino) {
        result.reason = "the rendezvous file changed while it was opened";
        return result;
    }
    char buffer[MaxFileBytes];
    std::size_t length = 0;
    while (length < sizeof(buffer)) {
        const ssize_t got = ::read(file.Get(), buffer + length, sizeof(buffer) - length);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.reason = ErrnoText("cannot read the rendezvous file");
            return result;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    // The size was checked before the open, but the file may have grown. A completely filled
    // buffer of 256 bytes means too large, so 255 bytes is the most that gets through.
    if (length >= MaxFileBytes) {
        result.reason = "the rendezvous file is too large";
        return result;
    }
    const std::string_view trimmed = Platform::Engine::AsciiText::Trim(std::string_view(buffer, length));
    if (trimmed.empty()) {
        result.status = ReadStatus::Empty;
        return result;
    }
    if (!AutoPilotRules::LooksLikeLobbyId(trimmed)) {
        result.reason = "the rendezvous file does not hold a lobby id";
        return result;
    }
    result.status = ReadStatus::Ready;
    result.id = std::string(trimmed);
    return result;
}

FileResult AutoPilotRendezvous::Delete(const std::string& path) {
    return Platform::Engine::Files::Delete(path);
}

}  // namespace Hobnook::Core
