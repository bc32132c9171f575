// hobnook: the game, headless.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/LaunchOptions.h"
#include "app/MainLoop.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Runtime.h"

namespace {

// A signal handler may safely write little more than a volatile sig_atomic_t, so the handler
// stores 1 here and leaves the quitting to the frame hook in main.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
    stopSignal = 1;
}

}  // namespace

int main(int argc, char** argv) {
    using Hobnook::App::Game;
    using Hobnook::App::GameSettings;
    using Hobnook::App::LaunchOptionsParser;
    using Hobnook::App::LaunchParseResult;
    using Hobnook::App::MainLoop;
    namespace Engine = Platform::Engine;

    const std::vector<std::string> args(argv + 1, argv + argc);
    const LaunchParseResult parsed = LaunchOptionsParser::Parse(args);
    // Bad arguments end the run with 2 and the usage on stderr, help with 0 on stdout, both before
    // a runtime exists. A game that fails to start returns 1.
    if (!parsed.ok) {
        std::fprintf(stderr, "hobnook: %s\n%s", parsed.error.c_str(), LaunchOptionsParser::Usage().c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::printf("%s", LaunchOptionsParser::Usage().c_str());
        return 0;
    }
    Engine::CommandLine::Set(args);
    // From here a signal no longer kills the process at once: one that arrives during start-up
    // stays in the flag until the first frame start reads it.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    Engine::Runtime runtime;
    // The app flow fills the first scene with its screens; until then it boots empty.
    runtime.RegisterScene(MainLoop::FirstScene, nullptr);
    // A signal only sets a flag; the frame loop turns it into an orderly quit.
    runtime.AddFrameHook(Engine::FramePhase::FrameStart, "stop signal", [] {
        if (stopSignal != 0) {
            Engine::Application::Quit();
        }
    });

    GameSettings settings;
    settings.options = parsed.options;
    settings.arguments = args;
    // The settings are moved away here, so the frame count below is read from the parsed options.
    // The game is declared after the runtime and is therefore destroyed before it.
    Game game(runtime, std::move(settings));
    if (!game.Start()) {
        std::fprintf(stderr, "hobnook: %s\n", game.StartError().c_str());
        return 1;
    }
    MainLoop loop(
        runtime, [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
    const int exitCode = loop.Run(parsed.options.frames);
    game.Stop();
    std::printf("hobnook: ran %d frames\n", loop.FramesRun());
    return exitCode;
}
