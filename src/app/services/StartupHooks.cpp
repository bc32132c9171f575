/*
 * Adds idempotence and lookup on top of StartupPhases, which holds the hooks; this class keeps no
 * state of its own.
 */
#include "app/services/StartupHooks.h"

#include <algorithm>

namespace Hobnook::App {

using Platform::Engine::StartupPhase;
using Platform::Engine::StartupPhases;

// The name within its phase is the key: if it is taken, the earlier hook stays and the new one is
// dropped.
void StartupHooks::RegisterOnce(StartupPhase phase, const std::string& name, std::function<void()> hook) {
    if (!IsRegistered(phase, name)) {
        StartupPhases::Register(phase, name, std::move(hook));
    }
}

bool StartupHooks::IsRegistered(StartupPhase phase, const std::string& name) {
    const std::vector<std::string> names = StartupPhases::Names(phase);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Compares names only, and an empty list counts as registered.
bool StartupHooks::AllRegistered(const std::vector<NamedHook>& resets) {
    const std::vector<std::string> names = StartupPhases::Names(StartupPhase::SubsystemRegistration);
    return std::all_of(resets.begin(), resets.end(), [&names](const NamedHook& reset) {
        return std::find(names.begin(), names.end(), reset.first) != names.end();
    });
}

}  // namespace Hobnook::App
