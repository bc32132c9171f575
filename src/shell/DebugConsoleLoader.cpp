#include "shell/DebugConsoleLoader.h"

namespace Hobnook::Core {

bool DebugConsoleLoader::ShouldLoadConsole() {
    return false;
}

void DebugConsoleLoader::SpawnConsole() {
    // No console ships with this configuration, so there is nothing to create; the commands
    // stay plain functions that only code can call.
}

}  // namespace Hobnook::Core
