#pragma once

#include "platform/engine/Routine.h"

namespace Platform::Engine {
class Component;
}
namespace Platform::Eos {
class PlatformInterface;
}

namespace Hobnook::Net::Transports {

// Where a login or a peer reaches the online services: the platform whose
// interfaces it calls, and the object whose routines wait for the answers.
// The game takes both from the EOS utility; a test with several devices in
// one process gives each transport its own.
struct EosServices {
    Platform::Eos::PlatformInterface* Platform = nullptr;
    // Routines die with their host; without one they belong to the runtime.
    Platform::Engine::Component* RoutineHost = nullptr;

    // Starts the routine on the host (or the runtime); an empty handle
    // without a running runtime.
    Platform::Engine::RoutineHandle StartRoutine(Platform::Engine::Routine routine) const;
};

}  // namespace Hobnook::Net::Transports
