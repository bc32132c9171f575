/*
 * Keeps two sets of hooks in globals and passes the settings popup's calls on to them. Every
 * forwarding call first tests its own std::function, because calling an empty one would throw
 * std::bad_function_call. Installing a set replaces the old one whole, so a hook left empty in the
 * new set is empty even if the previous set had it.
 */
#include "ui/screens/settings/SettingPopupHooks.h"

#include "core/Utils.h"
#include "platform/async/DetachedTask.h"

namespace HN::UI::Screens {

namespace {

SettingPopupHooks::MatchExit g_matchExit;
SettingPopupHooks::Camera g_camera;

void LogMissing(const char* what) {
    Hobnook::Core::Utils::AttentionLog(std::string("[SettingPopup] no ") + what +
                                       " installed; nothing applied");
}

}  // namespace

void SettingPopupHooks::SetMatchExit(MatchExit hooks) {
    g_matchExit = std::move(hooks);
}

void SettingPopupHooks::SetCamera(Camera hooks) {
    g_camera = std::move(hooks);
}

// The reference is to the live set, so a later install or reset shows through it.
const SettingPopupHooks::MatchExit& SettingPopupHooks::GetMatchExit() {
    return g_matchExit;
}

const SettingPopupHooks::Camera& SettingPopupHooks::GetCamera() {
    return g_camera;
}

void SettingPopupHooks::ResetStatics() {
    g_matchExit = {};
    g_camera = {};
}

// With no hook the answer is that no exit is running.
bool SettingPopupHooks::IsExitInFlight() {
    return g_matchExit.IsExitInFlight ? g_matchExit.IsExitInFlight() : false;
}

// Returns without waiting for the exit, whose task runs detached under the name given here.
void SettingPopupHooks::StartMatchExit() {
    if (!g_matchExit.RequestExitAsync) {
        LogMissing("match exit");
        return;
    }
    Platform::Async::DetachedTask::Start("MatchExitService.RequestExitAsync", g_matchExit.RequestExitAsync);
}

bool SettingPopupHooks::ShouldShowInGameExit() {
    if (!g_matchExit.ShouldShowInGameExit) {
        LogMissing("match exit");
        return false;
    }
    return g_matchExit.ShouldShowInGameExit();
}

// Without a hook the question is an empty string.
std::string SettingPopupHooks::BuildConfirmMessage() {
    return g_matchExit.BuildConfirmMessage ? g_matchExit.BuildConfirmMessage() : std::string();
}

void SettingPopupHooks::ApplyCameraZoom(float multiplier) {
    if (!g_camera.ApplyCameraZoom) {
        LogMissing("camera zoom applier");
        return;
    }
    g_camera.ApplyCameraZoom(multiplier);
}

void SettingPopupHooks::ApplyCameraMode(const std::string& mode) {
    if (!g_camera.ApplyCameraMode) {
        LogMissing("camera mode applier");
        return;
    }
    g_camera.ApplyCameraMode(mode);
}

}  // namespace HN::UI::Screens
