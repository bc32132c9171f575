#pragma once

namespace Hobnook::Net::Voice {

// What an audio device change and the headphone state mean for voice.
class VoiceDevicePolicy {
public:
    static constexpr const char* PermissionDeniedUserMessage =
        "Microphone permission is required to unmute. Enable it in system settings.";
    static constexpr const char* DeviceSwitchMutedUserMessage =
        "Audio output changed \u2014 microphone muted. Unmute again when ready.";

    // A device change ends the player's headphone consent: the new output
    // may be a speaker that feeds the microphone.
    static bool InvalidateHeadphoneConsentOnDeviceSwitch() { return true; }
    static bool ShouldForceMuteOnDeviceSwitch(bool voiceReady) { return voiceReady; }
    static bool ShouldShowHeadphoneWarning(bool headphonesConnected) { return !headphonesConnected; }
};

}  // namespace Hobnook::Net::Voice
