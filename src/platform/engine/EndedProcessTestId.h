#pragma once

// For tests of files that name the process that wrote them.

#include <sys/wait.h>
#include <unistd.h>

namespace Platform::Engine::Testing {

// The id of a process that has ended and been reaped: no process has it now.
inline long EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<long>(child);
}

}  // namespace Platform::Engine::Testing
