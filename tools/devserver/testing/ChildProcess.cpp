#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Hobnook::DevServer::Testing {

ChildProcess::ChildProcess(std::vector<std::string> arguments, bool discardErrors)
    : _arguments(std::move(arguments)) {
    int out[2];
    if (_arguments.empty() || pipe(out) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (discardErrors) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (std::string& argument : _arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    _output = out[0];
}

ChildProcess::~ChildProcess() {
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
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ChildProcess::ReadMore(std::chrono::steady_clock::time_point deadline) {
    if (_eof || _output < 0) {
        return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd descriptor{_output, POLLIN, 0};
    if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char buffer[256];
    const ssize_t count = read(_output, buffer, sizeof buffer);
    if (count <= 0) {
        _eof = true;
        return false;
    }
    _buffered.append(buffer, static_cast<std::size_t>(count));
    return true;
}

}  // namespace Hobnook::DevServer::Testing
