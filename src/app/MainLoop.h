#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform::Engine {
class Runtime;
}

namespace Hobnook::App {

// The game's main loop: boots the runtime's start-up phases around the first
// scene, then runs frames until the application quits (or, with a frame limit,
// for that many frames as fast as possible).
class MainLoop {
public:
    static constexpr double FramesPerSecond = 60.0;
    static constexpr const char* FirstScene = "Boot";

    using Sleep = std::function<void(double seconds)>;
    // sleep waits real time between frames; tests pass one that steps a fake clock.
    MainLoop(Platform::Engine::Runtime& runtime, Sleep sleep);

    // Returns the process exit code: 0, or 1 when the first scene cannot load.
    int Run(std::optional<int> frameLimit);
    int FramesRun() const { return _framesRun; }

private:
    Platform::Engine::Runtime& _runtime;
    Sleep _sleep;
    int _framesRun = 0;
};

}  // namespace Hobnook::App
