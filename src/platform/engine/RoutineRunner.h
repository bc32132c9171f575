#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Platform::Engine {

class Component;

// Runs the routines of one Runtime. Routines resume in the order they were
// started; one started during the resumption pass first resumes next frame.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. host may be nullptr for a
    // routine that belongs to no component.
    RoutineHandle Start(Component* host, Routine routine);
    // Destroys the routine (its cleanup runs). A routine may stop itself; it then
    // ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    // Resumes every routine whose wait is over.
    void ResumeReady();

private:
    struct Entry {
        std::uint64_t id = 0;
        Handle<Component> host;
        bool hasHost = false;
        Routine routine;
        bool running = false;
        bool finished = false;
        bool stopRequested = false;
    };

    void Advance(Entry& entry);
    void Finish(Entry& entry);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _lastId = 0;
    int _passDepth = 0;
};

}  // namespace Platform::Engine
