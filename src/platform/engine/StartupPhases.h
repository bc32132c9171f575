#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform::Engine {

// When a start-up hook runs during Runtime::Boot.
enum class StartupPhase : int {
    SubsystemRegistration = 0,  // first: reset static state left from an earlier run
    BeforeFirstScene = 1,       // settings and services the first scene needs
    AfterFirstScene = 2,        // after the first scene's objects have woken
};

// Hooks registered by the game's areas, run in registration order within a
// phase. The entry point registers them explicitly (a static registrar in a
// static library may be dropped by the linker).
class StartupPhases {
public:
    using Hook = std::function<void()>;

    static void Register(StartupPhase phase, std::string name, Hook hook);
    // Runs every hook of a phase; a hook that throws is logged and the others still run.
    static void Run(StartupPhase phase);
    static std::vector<std::string> Names(StartupPhase phase);
    static void Clear();
};

}  // namespace Platform::Engine
