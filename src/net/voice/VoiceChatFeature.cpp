/*
 * Turns voice off through both static flags, so a later SetEnabled(true) cannot bring it back, and
 * logs the reason.
 */
#include "net/voice/VoiceChatFeature.h"

#include <string>

#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {

void VoiceChatFeature::DisableForShip(std::string_view reason) {
    _enabled = false;
    _shipForcedOff = true;
    Platform::Engine::Log::Info("[Voice] ship kill-switch ON reason=" + std::string(reason));
}

}  // namespace Hobnook::Net::Voice
