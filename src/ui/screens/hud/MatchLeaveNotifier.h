#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Engine {
class Runtime;
}

namespace HN::UI::Screens {

class IMatchLeaveEnvironment;

// Watches every match without a screen owning it. Armed while a gameplay
// scene is the active scene and the device is in a lobby or a room, it
// compares the room's roster with the players it has seen and toasts each
// one who left ("%s left the match", or "The room was closed by the host"
// when the host went), and it sends a client whose link to the host stopped,
// or whose re-dial gave up, home with "The room was closed by the host":
// through the ordered match exit while a room shell runs, else to the main
// menu. When the room itself goes under the match (no member left: closed,
// or the online services lost) it says so ("Connection lost \u2014 returning
// to menu") and goes to the main menu. It routes at most once per armed
// match, so a second stop or give-up during the exit or the scene load does
// nothing. Disarmed in any other scene. Static; main thread only.
class MatchLeaveNotifier {
public:
    static constexpr float ToastSeconds = 3.0f;
    static constexpr const char* PlayerLeftKey = "%s left the match";
    static constexpr const char* HostClosedKey = "The room was closed by the host";
    static constexpr const char* UnnamedPlayerKey = "A player";

    // After the first scene: follows the current runtime's active scene.
    // Safe to run again: the previous hook and any armed watch are dropped.
    static void Hook();
    static void Hook(Platform::Engine::Runtime& runtime);
    static void Unhook();

    // What the watcher reads; none restores the live one. Must outlive its use.
    static void SetEnvironment(IMatchLeaveEnvironment* environment);
    static IMatchLeaveEnvironment& Environment();

    // True only when none of the five holds.
    static bool ShouldHandleStopped(bool localExitInFlight, bool sceneRouteInFlight, bool localWasServer,
                                    bool serverStarted, bool reconnectInFlight = false);

    // The active scene became this one (what the hook calls).
    static void OnSceneChanged(std::string_view newSceneName);

    static bool IsArmed() { return _armed; }
    static bool LocalWasServer() { return _localWasServer; }
    static int SeenCount();
    // How often a stranded client was sent home since start-up (or the last reset).
    static int RouteCount() { return _routeCount; }

    // Unhooked and disarmed, the live environment back (between tests).
    static void ResetStatics();

private:
    static void Arm();
    static void Disarm();
    static void RecordRoster();
    static void OnRoomUpdated();
    static void OnClientStateChanged(int state);
    static void OnClientReconnectGaveUp();
    static void OnLobbyMemberCountDecreased(int previous, int current);
    static void RouteStrandedClientHome();

    static inline bool _armed = false;
    static inline bool _localWasServer = false;
    static inline bool _routedThisMatch = false;
    static inline int _routeCount = 0;
};

}  // namespace HN::UI::Screens
