/*
 * Reads, replaces, moves and deletes whole files through POSIX calls, and offers path helpers that
 * work on the text of a path. Both write methods go through ReplaceWithContent, which fills a
 * temporary file, syncs it, renames it over the target and then syncs the folder; that order is
 * what makes a replacement atomic and durable. Both read methods share ReadWholeFile. Failures
 * come back as a FileResult or an empty optional, with errno captured before cleanup calls can
 * overwrite it. Temporary files left by ended processes are cleared separately by
 * RemoveLeftoverTemporaryFiles.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/TemporaryFileRules.h"

namespace Platform::Engine {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument because errno may have changed by the time the message is
// built; callers save it first where cleanup comes in between.
std::string Describe(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + std::strerror(error);
}

// A name beside the target that no other writer in this process or another picks.
std::string TemporaryNameFor(const std::string& path) {
    // The process id separates processes and the counter separates calls within one, also across
    // threads. For process 41, the first two writes of save.json use save.json.tmp-41-0 and
    // save.json.tmp-41-1.
    static std::atomic<unsigned> counter{0};
    return TemporaryFileRules::NameFor(path, static_cast<long>(::getpid()), counter++);
}

// True unless the process surely no longer exists: a process of another user
// (EPERM) or any doubt keeps its temporary file, which may be mid-write.
bool MayStillBeWriting(int processId) {
    // Signal 0 delivers nothing and only tests whether the process can be signalled. An id since
    // reused by another process also counts as running, so that leftover stays.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

// One write may accept fewer bytes than asked: if 4096 of 10000 are taken, the pointer advances by
// 4096 and the loop goes on with 5904. Size 0 succeeds without a call.
bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // An interrupted call wrote nothing, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A rename is a change to the folder, so the folder needs its own fsync to survive a power loss.
// Failure is ignored, because the new content is already in place.
void SyncDirectoryOf(const std::string& path) {
    const std::string folder = Files::DirectoryName(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

FileResult ReplaceWithContent(const std::string& path, const char* data, size_t size) {
    const std::string temporary = TemporaryNameFor(path);
    // O_TRUNC clears a leftover that happens to have the same name, which is possible once a
    // process id is reused. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return FileResult::Failure(Describe("cannot create", temporary, errno));
    }
    const bool written = WriteFully(fd, data, size);
    // Each error number is saved at once, since fsync, close and unlink may overwrite errno. Which
    // one counts depends on the step that failed: if the write succeeded, it was the sync.
    const int writeError = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!written || !synced) {
        ::unlink(temporary.c_str());
        return FileResult::Failure(Describe("cannot write", path, written ? syncError : writeError));
    }
    // The temporary file sits in the target's folder, so the rename stays within one file system.
    // It fails if the target is a folder, and then the temporary file is removed.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return FileResult::Failure(Describe("cannot replace", path, renameError));
    }
    SyncDirectoryOf(path);
    return FileResult::Success();
}

}  // namespace

// The error_code overload answers false where the other would throw. Symbolic links are followed,
// and a folder gives false.
bool Files::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::uint64_t> Files::Size(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // On failure file_size returns the largest uintmax_t value, so the error must be checked
    // before the size is used.
    if (error) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size);
}

namespace {

// read(2) again after an interruption.
ssize_t ReadSome(int descriptor, void* into, std::size_t size) {
    // Returns a positive count, 0 at the end of the file, or a negative value for a real error.
    while (true) {
        const ssize_t got = ::read(descriptor, into, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

// The whole file in one buffer sized from its length, read straight into
// it; a file that grows meanwhile (or reports no length) is read on to its end.
template <typename Buffer>
std::optional<Buffer> ReadWholeFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    Buffer buffer;
    // If the length is unknown or zero, the buffer stays empty and the second loop reads the whole
    // content in blocks.
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
        buffer.resize(static_cast<std::size_t>(status.st_size));
    }
    std::size_t filled = 0;
    bool failed = false;
    while (filled < buffer.size()) {
        const ssize_t got = ReadSome(descriptor, buffer.data() + filled, buffer.size() - filled);
        failed = got < 0;
        // Zero here means the file shrank after fstat; the resize below then cuts off the unfilled
        // tail.
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    buffer.resize(filled);
    std::array<char, 4096> more{};
    // For a file of unchanged length this takes a single read that returns 0. After a failed first
    // loop it is skipped.
    while (!failed) {
        const ssize_t got = ReadSome(descriptor, more.data(), more.size());
        failed = got < 0;
        if (got <= 0) {
            break;
        }
        buffer.insert(buffer.end(), more.data(), more.data() + got);
    }
    ::close(descriptor);
    if (failed) {
        return std::nullopt;
    }
    return buffer;
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    // Turns away folders, which open accepts for reading, and pipes, on which open could block.
    if (!Exists(path)) {
        return std::nullopt;
    }
    return ReadWholeFile<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
    if (!Exists(path)) {
        return std::nullopt;
    }
    return ReadWholeFile<std::vector<std::uint8_t>>(path);
}

FileResult Files::WriteAllText(const std::string& path, std::string_view text) {
    return ReplaceWithContent(path, text.data(), text.size());
}

FileResult Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return ReplaceWithContent(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

FileResult Files::Move(const std::string& from, const std::string& to) {
    // rename would also move a folder, so this check limits Move to regular files.
    if (!Exists(from)) {
        return FileResult::Failure("cannot move \"" + from + "\": no such file");
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        SyncDirectoryOf(to);
        return FileResult::Success();
    }
    // EXDEV means the two paths lie on different file systems, where rename cannot work and a copy
    // is needed; other errors are final.
    if (errno != EXDEV) {
        return FileResult::Failure(Describe("cannot move onto", to, errno));
    }
    const std::optional<std::string> content = ReadAllText(from);
    if (!content) {
        return FileResult::Failure("cannot read \"" + from + "\" to move it");
    }
    FileResult copied = WriteAllText(to, *content);
    if (!copied) {
        return copied;
    }
    // The source goes only after the copy is complete. If this delete fails, the failure is
    // returned and both files exist.
    return Delete(from);
}

FileResult Files::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return FileResult::Success();
    }
    return FileResult::Failure(Describe("cannot delete", path, errno));
}

int Files::RemoveLeftoverTemporaryFiles(const std::string& path) {
    const std::string target = FileName(path);
    const std::string folder = DirectoryName(path);
    // Error codes throughout: a folder that cannot be listed removes nothing
    // and never throws into the caller's start-up.
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : fs::path(folder),
                                      fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::optional<int> writer = TemporaryFileRules::WriterOf(entry->path().filename().string(), target);
        std::error_code statusError;
        // The order matters: writer is dereferenced only once it is known to hold a value.
        // symlink_status does not follow links, so a link bearing a temporary name is left alone.
        if (!writer || !fs::is_regular_file(entry->symlink_status(statusError)) || MayStillBeWriting(*writer)) {
            continue;
        }
        // A file that cannot be removed stays; the next start tries again.
        if (::unlink(entry->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

FileResult Files::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // What is on disk decides, not the error alone: an error does not matter if the folder is
    // there, and a call without an error still fails below if it is not.
    if (error && !DirectoryExists(path)) {
        return FileResult::Failure("cannot create folder \"" + path + "\": " + error.message());
    }
    if (!DirectoryExists(path)) {
        return FileResult::Failure("cannot create folder \"" + path + "\": a file is in the way");
    }
    return FileResult::Success();
}

std::string Files::Join(std::string_view left, std::string_view right) {
    if (left.empty()) {
        return std::string(right);
    }
    if (right.empty()) {
        return std::string(left);
    }
    // A rooted right side replaces the left one entirely, so "a" and "/abs" give "/abs".
    if (IsRooted(right)) {
        return std::string(right);
    }
    std::string joined(left);
    // back() needs a non-empty string, which the early return for an empty left side guarantees.
    if (joined.back() != DirectorySeparator) {
        joined += DirectorySeparator;
    }
    joined += right;
    return joined;
}

// A path ending in a slash gives an empty name: "a/b/" yields "".
std::string Files::FileName(std::string_view path) {
    const size_t slash = path.find_last_of(DirectorySeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Files::DirectoryName(std::string_view path) {
    const size_t slash = path.find_last_of(DirectorySeparator);
    if (slash == std::string_view::npos) {
        return "";
    }
    // Without this case "/c" would yield an empty string, which the callers above take for the
    // current folder instead of the root.
    if (slash == 0) {
        return "/";
    }
    return std::string(path.substr(0, slash));
}

bool Files::IsRooted(std::string_view path) {
    return !path.empty() && path.front() == DirectorySeparator;
}

// Resolves against the current folder and then removes "." and ".." by text alone, without looking
// up links: in /w, "x/../y" becomes /w/y. If that fails, the path comes back unchanged.
std::string Files::FullPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        return path;
    }
    return absolute.lexically_normal().string();
}

}  // namespace Platform::Engine
