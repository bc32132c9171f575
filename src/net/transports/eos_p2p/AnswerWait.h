#pragma once

#include <functional>

#include "platform/engine/Routine.h"

namespace Hobnook::Net::Transports {

// The wait every login step shares: frame after frame until the services'
// answer is in or the step's timeout has run out on the game clock. An
// answer that is already in ends the wait at once.
class AnswerWait {
public:
    static Platform::Engine::Routine Until(std::function<bool()> answered, float timeoutSeconds);
};

}  // namespace Hobnook::Net::Transports
