/*
 * Suspends one frame at a time until a polled condition holds or the game clock passes a deadline
 * fixed when the routine first runs.
 */
#include "net/transports/eos_p2p/AnswerWait.h"

#include "platform/engine/Time.h"

namespace Hobnook::Net::Transports {

Platform::Engine::Routine AnswerWait::Until(std::function<bool()> answered, float timeoutSeconds) {
    const double deadline = Platform::Engine::Time::TimeAsDouble() + timeoutSeconds;
    // The condition is asked before the clock, so an answer that arrives on a late frame still
    // ends the wait as answered.
    while (!answered() && Platform::Engine::Time::TimeAsDouble() <= deadline) {
        co_await Platform::Engine::NextFrame{};
    }
}

}  // namespace Hobnook::Net::Transports
