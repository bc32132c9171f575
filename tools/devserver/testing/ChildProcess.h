#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Hobnook::DevServer::Testing {

// A built executable as a process of its own, its standard output read
// line by line through a pipe. Every wait on it is bounded; a process
// still running at the end is stopped with SIGTERM.
class ChildProcess {
public:
    // Where the child's standard error goes: this process's, nowhere, or
    // into the same pipe as its standard output (read with ReadLine).
    enum class ErrorOutput { Inherit, Discard, Merge };

    struct Launch {
        // The executable's path first.
        std::vector<std::string> arguments;
        ErrorOutput errors = ErrorOutput::Inherit;
        // "NAME=value" entries set over this process's environment.
        std::vector<std::string> environment;
    };

    explicit ChildProcess(Launch launch);
    // discardErrors sends the child's standard error to /dev/null.
    ChildProcess(std::vector<std::string> arguments, bool discardErrors);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsStarted() const { return _pid > 0; }
    // The child's process id; -1 when it did not start.
    pid_t Pid() const { return _pid; }

    // The next line of output without its end; none when the process
    // printed no whole line within the limit.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
    // Waits for the process to end by itself; its exit status, or none
    // when it did not end within the limit or was ended by a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    // Stops the process; true when it then ended by itself with status 0.
    bool Stop();
    // Asks the process to end (SIGTERM) and waits for it within the limit;
    // its exit status, or none when it had to be killed or was ended by a
    // signal. What it printed meanwhile stays readable.
    std::optional<int> Terminate(std::chrono::milliseconds limit);

private:
    // Reads what is there, waiting at most until the deadline; false at
    // the end of the output or when the deadline passed.
    bool ReadMore(std::chrono::steady_clock::time_point deadline);

    std::vector<std::string> _arguments;
    pid_t _pid = -1;
    int _output = -1;
    std::string _buffered;
    bool _eof = false;
};

}  // namespace Hobnook::DevServer::Testing
