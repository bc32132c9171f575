/*
 * Holds the fixed texts for a failed microphone toggle as compile-time constants. Each text is its
 * constant's name in snake case. Interruptions by a leave or a device change get separate texts,
 * so the receiver can tell at which step the toggle stopped; editing a text changes what telemetry
 * receives.
 */
#pragma once

namespace Hobnook::Net::Voice {

// Why a microphone toggle failed, as telemetry receives it (the empty text
// on success).
struct VoiceToggleFailureReason {
    static constexpr const char* SetMuteMicFailed = "set_mute_mic_failed";
    static constexpr const char* OverlayBlocked = "overlay_blocked";
    static constexpr const char* MicrophonePermissionDenied = "microphone_permission_denied";
    static constexpr const char* HeadphoneConfirmMissing = "headphone_confirm_missing";
    static constexpr const char* HeadphoneCancelled = "headphone_cancelled";
    static constexpr const char* LeaveOrDeviceDuringPermission = "leave_or_device_during_permission";
    static constexpr const char* LeaveOrDeviceDuringHeadphone = "leave_or_device_during_headphone";
    static constexpr const char* DeviceSwitchBeforeUnmute = "device_switch_before_unmute";
    static constexpr const char* LeaveOrDeviceAfterUnmute = "leave_or_device_after_unmute";
};

}  // namespace Hobnook::Net::Voice
