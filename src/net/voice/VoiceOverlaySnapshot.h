#pragma once

namespace Hobnook::Net::Voice {

// The microphone and incoming-voice mutes voice goes to around an overlay.
struct VoiceOverlaySnapshot {
    bool MicMuted = false;
    bool VolumeMuted = false;  // all incoming voice muted

    bool operator==(const VoiceOverlaySnapshot&) const = default;
};

}  // namespace Hobnook::Net::Voice
