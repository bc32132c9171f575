/*
 * Keeps one process-wide list of named hooks and runs those of a requested phase in the order they
 * were added. Register appends to the list, while Run and Names filter it by phase. Clear empties
 * it for all phases at once.
 */
#include "platform/engine/StartupPhases.h"

#include "platform/engine/Log.h"

namespace Platform::Engine {

namespace {

struct Registered {
    StartupPhase phase;
    std::string name;
    StartupPhases::Hook hook;
};

// Built on first call, so a hook can be registered before this file's own statics would have been
// initialised.
std::vector<Registered>& Hooks() {
    static std::vector<Registered> hooks;
    return hooks;
}

}  // namespace

void StartupPhases::Register(StartupPhase phase, std::string name, Hook hook) {
    Hooks().push_back({phase, std::move(name), std::move(hook)});
}

void StartupPhases::Run(StartupPhase phase) {
    // Looping over a copy keeps the iteration valid if a hook calls Register or Clear; a hook
    // added meanwhile waits for a later Run.
    const std::vector<Registered> snapshot = Hooks();
    for (const Registered& entry : snapshot) {
        if (entry.phase != phase || !entry.hook) {
            continue;
        }
        try {
            entry.hook();
        } catch (const std::exception& error) {
            Log::Error("start-up hook " + entry.name + " failed: " + error.what());
        } catch (...) {
            Log::Error("start-up hook " + entry.name + " failed with an unknown exception");
        }
    }
}

std::vector<std::string> StartupPhases::Names(StartupPhase phase) {
    std::vector<std::string> names;
    for (const Registered& entry : Hooks()) {
        if (entry.phase == phase) {
            names.push_back(entry.name);
        }
    }
    return names;
}

void StartupPhases::Clear() {
    Hooks().clear();
}

}  // namespace Platform::Engine
