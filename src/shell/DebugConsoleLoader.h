#pragma once

namespace Hobnook::Core {

// Whether the in-game debug console is created. This configuration never loads it, so the
// debug commands (the client-side wallet grant and the save wipe among them) stay unreachable
// from a running game.
class DebugConsoleLoader {
public:
    // The console's ready-made object in the resources, for a build that ships one.
    static constexpr const char* ConsoleResourcePath = "DebugConsole/DebugConsole";

    static bool ShouldLoadConsole();
    // Start-up hook after the first scene: creates nothing.
    static void SpawnConsole();
};

}  // namespace Hobnook::Core
