#pragma once

#include "net/voice/IRecordingPermission.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Voice {

// The recording permission as voice sees it. Without a platform set, the
// permission counts as not granted: voice fails closed.
class MicrophonePermission {
public:
    static constexpr const char* PermissionName = "android.permission.RECORD_AUDIO";
    static constexpr int RequestTimeoutMs = 8000;
    static constexpr int PollIntervalMs = 200;

    // The platform is owned by the app shell and outlives every voice call.
    static void SetPlatform(IRecordingPermission* platform) { _platform = platform; }
    static bool HasPlatform() { return _platform != nullptr; }

    static bool HasPermission();
    // Asks for the permission and watches for the grant for up to 8 s of
    // real time; true once granted. A refusal is only known at the end.
    static Platform::Async::Task<bool> RequestAsync();
    static bool LastRequestDenied() { return _lastRequestDenied; }

    static bool ShouldShowDeniedFeedback(bool hadPermissionBefore, bool grantedAfterRequest) {
        return !hadPermissionBefore && !grantedAfterRequest;
    }
    static const char* DeniedUserMessage();

    static void ResetForTests() { _lastRequestDenied = false; }
    static void ResetStatics() { _lastRequestDenied = false; }

private:
    static void StartPlatformRequest();

    static inline IRecordingPermission* _platform = nullptr;
    static inline bool _lastRequestDenied = false;
};

}  // namespace Hobnook::Net::Voice
