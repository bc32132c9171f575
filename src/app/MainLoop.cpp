/*
 * Boots the first scene, then runs frames until a quit or the frame limit, pacing unlimited runs
 * against a deadline that FramePacing moves on after each frame.
 */
#include "app/MainLoop.h"

#include "app/FramePacing.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::App {

using Platform::Engine::Application;
using Platform::Engine::Log;
using Platform::Engine::Runtime;

MainLoop::MainLoop(Runtime& runtime, Sleep sleep) : _runtime(runtime), _sleep(std::move(sleep)) {}

int MainLoop::Run(std::optional<int> frameLimit) {
    if (!_runtime.Boot(FirstScene)) {
        Log::Error(std::string("cannot start: the first scene \"") + FirstScene + "\" did not load");
        return 1;
    }
    const double period = 1.0 / FramesPerSecond;
    double deadline = _runtime.Clock().NowSeconds() + period;
    while (!Application::QuitRequested()) {
        // Checked before the frame, so a limit of 0 runs none and still returns 0.
        if (frameLimit && _framesRun >= *frameLimit) {
            break;
        }
        _runtime.RunFrame();
        ++_framesRun;
        // A quit raised inside the frame skips the wait, so leaving is not held up by a last
        // sleep.
        if (frameLimit || Application::QuitRequested()) {
            continue;  // a frame limit runs as fast as it can
        }
        const FrameWait wait = FramePacing::AfterFrame(_runtime.Clock().NowSeconds(), deadline, period);
        deadline = wait.nextDeadline;
        if (wait.waitSeconds > 0.0 && _sleep) {
            _sleep(wait.waitSeconds);
        }
    }
    return 0;
}

}  // namespace Hobnook::App
