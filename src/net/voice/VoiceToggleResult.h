#pragma once

#include <cstdint>

namespace Hobnook::Net::Voice {

// The outcome of a microphone or speaker toggle, as the lobby screen and the
// match HUDs receive it.
enum class VoiceToggleResult : std::int32_t {
    Success = 0,
    FeatureOff = 1,
    NotConnected = 2,
    Busy = 3,
    PermissionDenied = 4,
    Cancelled = 5,
    Failed = 6,
    OverlayBlocked = 7,
};

}  // namespace Hobnook::Net::Voice
