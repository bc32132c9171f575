#pragma once

#include <string>

namespace Platform::Engine {

enum class RuntimePlatform : int { Linux = 0, Android = 1, IPhone = 2, Other = 3 };

// Facts about the running application. Set by the entry point, or by tests to
// stand for another platform; read by anyone on the main thread.
class Application {
public:
    static std::string Version();      // e.g. "0.1.0"
    static std::string BuildNumber();  // e.g. "1"
    static RuntimePlatform Platform();
    static std::string PlatformName();  // "Linux", "Android", "IPhonePlayer", "Other"
    static bool IsMobilePlatform();     // Android or iOS
    static bool IsIos();
    // Always true here: the game runs headless, without a graphics device.
    static bool IsBatchMode();

    // Game time, as opposed to tools that build scenes without running them:
    // decides, among others, whether destroying waits for the end of the frame.
    static bool IsPlaying();
    static bool HasFocus();
    // True once something asked the application to quit; the main loop then ends.
    static bool QuitRequested();
    static void Quit();

    static void SetVersion(std::string version, std::string buildNumber);
    static void SetPlatform(RuntimePlatform platform);
    static void SetIsPlaying(bool playing);
    static void SetFocus(bool focused);
    // Everything back to the start-up values (tests).
    static void Reset();
};

}  // namespace Platform::Engine
