#pragma once

#include "platform/engine/Component.h"

namespace Platform::Physics {

// A path-following agent. Nothing here navigates: callers only test for one
// and switch it off while they place the object themselves.
class NavMeshAgent : public Platform::Engine::Component {};

}  // namespace Platform::Physics
