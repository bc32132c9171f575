/*
 * Runs the registered exit handler at most once per arming and shares its task with callers that
 * ask while it is still going. Arm advances a counter, and RequestExitAsync copies that counter
 * before calling the handler; while the two stay equal, later requests get a finished task. A
 * failing handler ends in the log, not with the caller.
 */
#include "net/session/MatchBarrierExitCoordinator.h"

#include <exception>

#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"

namespace Hobnook::Net::Session {

namespace {

constexpr const char* LogPrefix = "[MatchBarrierExit] ";

// The route's end, whatever it was: a failed exit is logged here, never
// handed to whoever asked for the teardown.
Platform::Async::Task<void> RunRouteAsync(Platform::Async::Task<void> route) {
    try {
        co_await route;
    } catch (...) {
        Platform::Engine::Log::Error(std::string(LogPrefix) + "match teardown failed: " +
                                     Platform::Async::DetachedTask::Describe(std::current_exception()));
    }
}

}  // namespace

MatchBarrierExitCoordinator& MatchBarrierExitCoordinator::Instance() {
    static MatchBarrierExitCoordinator coordinator;
    return coordinator;
}

MatchBarrierExitCoordinator::HandlerId MatchBarrierExitCoordinator::Register(ExitHandler handler) {
    // A later registration replaces the earlier handler and its id, so the former owner's
    // Unregister no longer matches and cannot remove the newer route.
    _handler = std::move(handler);
    _handlerId = ++_lastHandlerId;
    return _handlerId;
}

void MatchBarrierExitCoordinator::Unregister(HandlerId id) {
    if (id != 0 && id == _handlerId) {
        _handler = nullptr;
        _handlerId = 0;
    }
}

void MatchBarrierExitCoordinator::Arm(const std::string& lobbyId, std::int32_t epoch) {
    if (IsExitRunning()) {
        return;
    }
    _armedKey = lobbyId + "\n" + std::to_string(epoch);
    _running = {};
    ++_arming;
}

Platform::Async::Task<void> MatchBarrierExitCoordinator::RequestExitAsync(const std::string& reason) {
    if (IsExitRunning()) {
        return _running;
    }
    // Both counters start at 0, so the flag is what lets a first request through before any Arm.
    if (_exitedOnce && _exitedArming == _arming) {
        return Platform::Async::CompletedTask();
    }
    // Tested before the arming is marked as used, so a request without a route still leaves room
    // for one after Register.
    if (!_handler) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "no exit route registered; reason=" + reason);
        return Platform::Async::CompletedTask();
    }
    // Marked before the call, so a handler that requests an exit from inside itself gets a
    // finished task, not a second run.
    _exitedOnce = true;
    _exitedArming = _arming;
    Platform::Engine::Log::Info(std::string(LogPrefix) + "requesting match teardown; reason=" + reason);
    Platform::Async::Task<void> route;
    try {
        route = _handler(reason);
    } catch (...) {
        // A throw before the handler returns a task becomes a failed task and is logged the same
        // way as a later failure.
        route = Platform::Async::Task<void>::FromException(std::current_exception());
    }
    if (!route.IsValid()) {
        return Platform::Async::CompletedTask();
    }
    _running = RunRouteAsync(route);
    return _running;
}

}  // namespace Hobnook::Net::Session
