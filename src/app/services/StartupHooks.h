#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/StartupPhases.h"

namespace Hobnook::App {

// The services' start-up hooks. Each is registered once per process: the
// hooks outlive a game, so a later start finds the ones an earlier start
// left and needs them again, once.
class StartupHooks {
public:
    using NamedHook = std::pair<std::string, std::function<void()>>;

    static void RegisterOnce(Platform::Engine::StartupPhase phase, const std::string& name,
                             std::function<void()> hook);
    static bool IsRegistered(Platform::Engine::StartupPhase phase, const std::string& name);
    // Whether every one of these resets is registered at subsystem registration.
    static bool AllRegistered(const std::vector<NamedHook>& resets);
};

}  // namespace Hobnook::App
