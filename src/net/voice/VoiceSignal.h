#pragma once

#include "platform/engine/EngineEvent.h"

namespace Hobnook::Net::Voice {

// The handlers of one voice event: an engine event whose failing handlers are
// logged under "[Voice] ".
template <typename... Args>
class VoiceSignal : public Platform::Engine::EngineEvent<Args...> {
public:
    VoiceSignal() : Platform::Engine::EngineEvent<Args...>("[Voice] ") {}
};

}  // namespace Hobnook::Net::Voice
