/*
 * Keeps the facts about the running application in one process-wide record that the static methods
 * read and write. The setters change single fields, and Reset swaps in a fresh record. There is no
 * lock, so access has to stay on one thread.
 */
#include "platform/engine/Application.h"

namespace Platform::Engine {

namespace {

struct ApplicationState {
    std::string version = "0.1.0";
    std::string buildNumber = "1";
    RuntimePlatform platform = RuntimePlatform::Linux;
    // Stays false until SetIsPlaying(true) is called, so code running before that sees a
    // non-playing application.
    bool playing = false;
    bool focused = true;
    bool quitRequested = false;
};

ApplicationState& State() {
    // Built on the first call, so static initialisers elsewhere can use it whatever their order.
    static ApplicationState state;
    return state;
}

}  // namespace

std::string Application::Version() {
    return State().version;
}

std::string Application::BuildNumber() {
    return State().buildNumber;
}

RuntimePlatform Application::Platform() {
    return State().platform;
}

std::string Application::PlatformName() {
    switch (State().platform) {
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhonePlayer";
        // Leaves the switch for the shared return below, which also answers a value outside the
        // enumerators.
        case RuntimePlatform::Other:
            break;
    }
    return "Other";
}

bool Application::IsMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhone;
}

bool Application::IsIos() {
    return State().platform == RuntimePlatform::IPhone;
}

bool Application::IsBatchMode() {
    return true;
}

bool Application::IsPlaying() {
    return State().playing;
}

bool Application::HasFocus() {
    return State().focused;
}

bool Application::QuitRequested() {
    return State().quitRequested;
}

void Application::Quit() {
    // Records the request only; nothing stops here, and the flag holds until Reset.
    State().quitRequested = true;
}

void Application::SetVersion(std::string version, std::string buildNumber) {
    State().version = std::move(version);
    State().buildNumber = std::move(buildNumber);
}

void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

void Application::SetIsPlaying(bool playing) {
    State().playing = playing;
}

void Application::SetFocus(bool focused) {
    State().focused = focused;
}

void Application::Reset() {
    State() = ApplicationState{};
}

}  // namespace Platform::Engine
