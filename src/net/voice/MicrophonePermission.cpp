/*
 * Checks and requests the recording permission through the platform set by the app. The request
 * gives no answer of its own, so RequestAsync polls HasPermission on the main dispatcher's clock
 * until it sees a grant or the time runs out. Every failure counts as not granted.
 */
#include "net/voice/MicrophonePermission.h"

#include <chrono>
#include <exception>
#include <string>

#include "net/voice/VoiceDevicePolicy.h"
#include "platform/async/Delay.h"
#include "platform/async/Dispatcher.h"
#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {

bool MicrophonePermission::HasPermission() {
    if (_platform == nullptr) {
        return false;
    }
    try {
        return _platform->IsGranted(PermissionName);
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string("[Voice] permission check failed: ") + error.what());
    } catch (...) {
        Platform::Engine::Log::Warning("[Voice] permission check failed");
    }
    return false;
}

// A request that throws is only logged; RequestAsync still polls afterwards and ends with a
// refusal unless the permission turns up.
void MicrophonePermission::StartPlatformRequest() {
    if (_platform == nullptr) {
        return;
    }
    try {
        _platform->Request(PermissionName);
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string("[Voice] permission request failed: ") + error.what());
    } catch (...) {
        Platform::Engine::Log::Warning("[Voice] permission request failed");
    }
}

Platform::Async::Task<bool> MicrophonePermission::RequestAsync() {
    // Cleared before anything else, so an old denial does not outlast a new request.
    _lastRequestDenied = false;
    if (HasPermission()) {
        co_return true;
    }
    StartPlatformRequest();
    const Platform::Async::IClock& clock = Platform::Async::Dispatcher::Main().Clock();
    const std::chrono::milliseconds start = clock.Now();
    while (clock.Now() - start < std::chrono::milliseconds(RequestTimeoutMs)) {
        if (HasPermission()) {
            co_return true;
        }
        co_await Platform::Async::Delay(std::chrono::milliseconds(PollIntervalMs));
    }
    // Looks come at 0, 200 and so on to 7800 ms; at 8000 the loop ends, and this last look catches
    // a grant made since.
    const bool granted = HasPermission();
    _lastRequestDenied = !granted;
    co_return granted;
}

const char* MicrophonePermission::DeniedUserMessage() {
    return VoiceDevicePolicy::PermissionDeniedUserMessage;
}

}  // namespace Hobnook::Net::Voice
