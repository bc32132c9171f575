#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace Hobnook::Net::Session {

// Tears a failed match start down exactly once per arming: the host's round
// controller arms it for (lobby, epoch) and asks for the exit when the
// loaded quorum cannot be reached; the registered exit route (the match
// exit service) then leaves the room, stops the networking and leaves the
// scene. Main thread only.
class MatchBarrierExitCoordinator {
public:
    using ExitHandler = std::function<Platform::Async::Task<void>(const std::string& reason)>;
    using HandlerId = std::uint64_t;

    static MatchBarrierExitCoordinator& Instance();

    // Sets the one exit route; ids are never 0.
    HandlerId Register(ExitHandler handler);
    // Removes the route when it is still the one registered under the id.
    void Unregister(HandlerId id);

    // Unless an exit runs: remembers the key, forgets the previous exit and
    // starts a new arming.
    void Arm(const std::string& lobbyId, std::int32_t epoch);
    const std::string& ArmedKey() const { return _armedKey; }

    // The running exit when one runs; otherwise, once per arming, runs the
    // route. A repeat in the same arming, or a request without a route,
    // gets a finished task.
    Platform::Async::Task<void> RequestExitAsync(const std::string& reason);
    bool IsExitRunning() const { return _running.IsValid() && !_running.IsCompleted(); }

private:
    ExitHandler _handler;
    HandlerId _handlerId = 0;
    HandlerId _lastHandlerId = 0;
    std::string _armedKey;
    std::uint64_t _arming = 0;
    std::uint64_t _exitedArming = 0;
    bool _exitedOnce = false;
    Platform::Async::Task<void> _running;
};

}  // namespace Hobnook::Net::Session
