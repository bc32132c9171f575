/*
 * Passes a short message to one process-wide hook, or to the log when none is installed, and turns
 * whatever the hook throws into a warning.
 */
#include "profile/ProfileToast.h"

#include <exception>

#include "platform/engine/Log.h"

namespace Hobnook::Save {

using Platform::Engine::Log;

namespace {

ProfileToast::Hook& Installed() {
    static ProfileToast::Hook hook;
    return hook;
}

}  // namespace

void ProfileToast::Install(Hook hook) {
    Installed() = std::move(hook);
}

void ProfileToast::Show(const std::string& text, float seconds) {
    // Works on a copy, so a hook that installs another hook or resets the statics does not destroy
    // itself while it runs.
    const Hook hook = Installed();
    if (!hook) {
        Log::Info("[Toast] " + text);
        return;
    }
    try {
        hook(text, seconds);
    } catch (const std::exception& error) {
        Log::Warning("[Toast] could not show \"" + text + "\": " + error.what());
    } catch (...) {
        Log::Warning("[Toast] could not show \"" + text + "\"");
    }
}

void ProfileToast::ResetStatics() {
    Installed() = nullptr;
}

}  // namespace Hobnook::Save
