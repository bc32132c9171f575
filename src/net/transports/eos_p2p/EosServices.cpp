/*
 * Starts a routine on the host component while that is alive, and otherwise on the current runtime
 * without an owner.
 */
#include "net/transports/eos_p2p/EosServices.h"

#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Net::Transports {

Platform::Engine::RoutineHandle EosServices::StartRoutine(Platform::Engine::Routine routine) const {
    if (RoutineHost != nullptr && RoutineHost->IsAlive()) {
        return RoutineHost->StartRoutine(std::move(routine));
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        // Nothing could drive the routine, so it is dropped; callers can tell by the empty handle.
        return {};
    }
    return runtime->Routines().Start(nullptr, std::move(routine));
}

}  // namespace Hobnook::Net::Transports
