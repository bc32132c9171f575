/*
 * Keeps the process's one current application state in an atomic shared pointer and answers
 * queries through it. The holder is made on first use with an IdeApplicationState already
 * installed, so queries work before anyone sets a state. Replacing the state swaps the pointer
 * first and tells the subscribers afterwards.
 */
#include "net/transports/reliable_udp/kit/ApplicationStateService.h"

#include "net/transports/reliable_udp/kit/IdeApplicationState.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace Plumwise::Environment {
namespace {

struct ServiceState {
    std::atomic<ApplicationStateService::StatePointer> Current;
    Types::HandlerList<const ApplicationStateService::StatePointer&,
                       const ApplicationStateService::StatePointer&>
        ApplicationStateSet;
};

// Never destroyed: log calls on other threads may still ask while statics are torn down.
ServiceState& State() {
    static ServiceState* state = [] {
        auto* made = new ServiceState();
        made->Current.store(std::make_shared<IdeApplicationState>());
        return made;
    }();
    return *state;
}

// Returns an owning pointer, so the state stays alive for the whole call even if another thread
// replaces it meanwhile.
ApplicationStateService::StatePointer Require() {
    ApplicationStateService::StatePointer current = State().Current.load();
    if (!current) {
        throw std::runtime_error(std::string(ApplicationStateService::ApplicationStateIsNullMessage));
    }
    return current;
}

}  // namespace

void ApplicationStateService::UseApplicationState(StatePointer applicationState) {
    // The exchange hands each caller exactly the state it replaced, even when two replace at once.
    // Handlers run after it, so Current no longer gives them the previous state.
    const StatePointer previous = State().Current.exchange(applicationState);
    State().ApplicationStateSet.Raise(previous, applicationState);
}

ApplicationStateService::StatePointer ApplicationStateService::Current() {
    return State().Current.load();
}

bool ApplicationStateService::IsQuitting() { return Require()->IsQuitting(); }
bool ApplicationStateService::IsPlaying() { return Require()->IsPlaying(); }
void ApplicationStateService::Quit() { Require()->Quit(); }
bool ApplicationStateService::IsEditor() { return Require()->IsEditor(); }
bool ApplicationStateService::IsDevelopmentBuild() { return Require()->IsDevelopment(); }
bool ApplicationStateService::IsGuiBuild() { return Require()->IsGuiBuild(); }
bool ApplicationStateService::IsHeadlessBuild() { return Require()->IsHeadlessBuild(); }

Types::HandlerList<const ApplicationStateService::StatePointer&,
                   const ApplicationStateService::StatePointer&>&
ApplicationStateService::ApplicationStateSet() {
    return State().ApplicationStateSet;
}

}  // namespace Plumwise::Environment
