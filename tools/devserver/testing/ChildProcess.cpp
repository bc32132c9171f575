/*
 * Spawns an executable and reads what it prints through a pipe. The constructor starts the child;
 * ReadMore is the one place that reads the pipe, and ReadLine, WaitForExit and Terminate loop on
 * it, sharing _buffered and _eof. A _pid above 0 marks a child not yet waited for, so WaitForExit,
 * Stop and Terminate set it back to -1 once they have waited.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Hobnook::DevServer::Testing {

namespace {

std::string_view NameOf(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// This process's environment with the launch's entries set over it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = NameOf(*entry);
        // With two entries of one name it would be up to the child which value it sees, so the
        // inherited one is left out: HOME=/a here and HOME=/b in the launch leave only HOME=/b.
        const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                          [name](const std::string& item) { return NameOf(item) == name; });
        if (!replaced) {
            entries.emplace_back(*entry);
        }
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// The pointers borrow the strings' own storage, so texts must stay alive and unchanged until the
// spawn is done. The closing null is how posix_spawn finds the end of argv and envp.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, bool discardErrors)
    : ChildProcess(Launch{std::move(arguments), discardErrors ? ErrorOutput::Discard : ErrorOutput::Inherit, {}}) {}

ChildProcess::ChildProcess(Launch launch) : _arguments(std::move(launch.arguments)) {
    int out[2];
    if (_arguments.empty() || pipe(out) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they were added.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (launch.errors == ErrorOutput::Merge) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    }
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (launch.errors == ErrorOutput::Discard) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv = PointersTo(_arguments);
    std::vector<std::string> environment = ChildEnvironment(launch.environment);
    std::vector<char*> envp = PointersTo(environment);
    // posix_spawn does not search PATH, so the first argument has to be a path. After a failure
    // _output is still kept; with the write end closed below, the first read meets the end of the
    // output.
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // If this process kept the write end open, read would never report the end of the output, and
    // WaitForExit and Terminate would run to their limits.
    close(out[1]);
    _output = out[0];
}

ChildProcess::~ChildProcess() {
    // A pid of -1 must not reach kill, which would then signal every process this one is allowed
    // to signal.
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    if (_output >= 0) {
        close(_output);
    }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Buffered lines can still be read after the child has ended. With "up\nrea" buffered the call
    // returns up and keeps rea; a last piece without a newline is never returned.
    while (_buffered.find('\n') == std::string::npos) {
        if (!ReadMore(deadline)) {
            return std::nullopt;
        }
    }
    const std::size_t end = _buffered.find('\n');
    std::string line = _buffered.substr(0, end);
    _buffered.erase(0, end + 1);
    return line;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The output closes when the process ends.
    while (ReadMore(deadline)) {
    }
    // When the limit passes first, _pid is kept, so the child can still be waited for or stopped
    // later.
    if (_eof && _pid > 0) {
        int status = 0;
        const bool waited = waitpid(_pid, &status, 0) == _pid;
        _pid = -1;
        if (waited && WIFEXITED(status)) {
            return WEXITSTATUS(status);
        }
    }
    return std::nullopt;
}

bool ChildProcess::Stop() {
    if (_pid <= 0) {
        return false;
    }
    kill(_pid, SIGTERM);
    int status = 0;
    const bool waited = waitpid(_pid, &status, 0) == _pid;
    _pid = -1;
    // A child that dies of the SIGTERM itself has no exit status, so it gives false.
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<int> ChildProcess::Terminate(std::chrono::milliseconds limit) {
    if (_pid <= 0) {
        return std::nullopt;
    }
    kill(_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The output closes when the process ends; what it printed stays buffered.
    while (ReadMore(deadline)) {
    }
    // Output still open at the limit is taken as a child that did not quit. SIGKILL cannot be
    // caught or ignored, so the waitpid below is not left waiting on a stubborn child.
    if (!_eof) {
        kill(_pid, SIGKILL);
    }
    int status = 0;
    const bool waited = waitpid(_pid, &status, 0) == _pid;
    _pid = -1;
    if (_eof && waited && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return std::nullopt;
}

bool ChildProcess::ReadMore(std::chrono::steady_clock::time_point deadline) {
    if (_eof || _output < 0) {
        return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd descriptor{_output, POLLIN, 0};
    // The time left is cut to whole milliseconds, so 0.4 ms counts as passed. poll also wakes when
    // the write end closes, and read then returns 0.
    if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char buffer[256];
    const ssize_t count = read(_output, buffer, sizeof buffer);
    // A read error is treated like the end of the output. Both this and a passed deadline return
    // false, and callers tell them apart by _eof.
    if (count <= 0) {
        _eof = true;
        return false;
    }
    _buffered.append(buffer, static_cast<std::size_t>(count));
    return true;
}

}  // namespace Hobnook::DevServer::Testing
