#pragma once

#include "platform/engine/EngineEvent.h"

namespace Hobnook::Net::Lobby {

// The handlers of one lobby event: an engine event whose failing handlers are
// logged under "[Lobby] ". Main thread only.
template <typename... Args>
class LobbySignal : public Platform::Engine::EngineEvent<Args...> {
public:
    LobbySignal() : Platform::Engine::EngineEvent<Args...>("[Lobby] ") {}
};

}  // namespace Hobnook::Net::Lobby
