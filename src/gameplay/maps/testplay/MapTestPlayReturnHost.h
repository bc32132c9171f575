#pragma once

namespace Hobnook::Gameplay::MapEditor {

// Keeps the test play's return object "[MapTestPlayReturn]" (the Escape
// hotkey and the "Stop" button) across scene loads while a test play runs.
// Only a test play has an editor session to return to; catalog and room
// runs get no stop button.
class MapTestPlayReturnHost {
public:
    static constexpr const char* HostName = "[MapTestPlayReturn]";

    // Nothing without a recorded editor session; keeps a host bound to the
    // current session, replaces any other.
    static void Ensure();
    static void DestroyHost();
    // Every hotkey's object of that session, inactive ones included.
    static void DestroySessionHost(int sessionId);
};

}  // namespace Hobnook::Gameplay::MapEditor
