#pragma once

#include <string_view>

namespace Hobnook::Net::Voice {

// The voice feature switch every voice entry point reads. Nothing turns it
// off in this build; the ship kill-switch exists for an emergency release.
class VoiceChatFeature {
public:
    static bool Enabled() { return _enabled && !_shipForcedOff; }
    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static bool IsShipForcedOff() { return _shipForcedOff; }
    static void DisableForShip(std::string_view reason);
    static void ClearShipForceForTests() { ResetStatics(); }
    static void ResetStatics() {
        _enabled = true;
        _shipForcedOff = false;
    }

private:
    static inline bool _enabled = true;
    static inline bool _shipForcedOff = false;
};

}  // namespace Hobnook::Net::Voice
