#pragma once

#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// What the settings popup asks of services that live above it: the match
// exit of the app flow and the camera settings applier. The owner installs
// them at start-up; a missing one is logged by the control that needed it,
// and the control does nothing else. Main thread only.
class SettingPopupHooks {
public:
    struct MatchExit {
        // A match exit runs (or has just navigated away).
        std::function<bool()> IsExitInFlight;
        // Starts the ordered exit from the running match; the popup does not await it.
        std::function<Platform::Async::Task<void>()> RequestExitAsync;
        // What the in-match openers pass: whether to offer the exit row and its question.
        std::function<bool()> ShouldShowInGameExit;
        std::function<std::string()> BuildConfirmMessage;
    };
    struct Camera {
        std::function<void(float multiplier)> ApplyCameraZoom;
        std::function<void(const std::string& mode)> ApplyCameraMode;
    };

    static void SetMatchExit(MatchExit hooks);
    static void SetCamera(Camera hooks);
    static const MatchExit& GetMatchExit();
    static const Camera& GetCamera();
    // Both sets of hooks empty again.
    static void ResetStatics();

    // The calls the popup makes; each logs when its hook is missing.
    static bool IsExitInFlight();
    static void StartMatchExit();
    static bool ShouldShowInGameExit();
    static std::string BuildConfirmMessage();
    static void ApplyCameraZoom(float multiplier);
    static void ApplyCameraMode(const std::string& mode);
};

}  // namespace HN::UI::Screens
