/*
 * Reports one process-wide exit flag: the first object built registers an exit handler that sets
 * it, IsQuitting reads it and IsPlaying negates it. Quit goes through std::exit, so that handler
 * runs.
 */
#include "net/transports/reliable_udp/kit/IdeApplicationState.h"

#include <atomic>
#include <cstdlib>

namespace Plumwise::Environment {
namespace {

std::atomic<bool> processIsQuitting{false};

void MarkQuitting() { processIsQuitting.store(true); }

void WatchProcessExit() {
    // The static local runs its initializer once per process, however many objects are built.
    static const bool registered = [] {
        std::atexit(&MarkQuitting);
        return true;
    }();
    (void)registered;
}

}  // namespace

IdeApplicationState::IdeApplicationState() { WatchProcessExit(); }

int IdeApplicationState::SubscribeFocusChanged(FocusChangeEventHandler handler) {
    return _focusChanged.Subscribe(std::move(handler));
}

void IdeApplicationState::UnsubscribeFocusChanged(int token) { _focusChanged.Unsubscribe(token); }

bool IdeApplicationState::IsQuitting() { return processIsQuitting.load(); }

bool IdeApplicationState::IsPlaying() { return !IsQuitting(); }

void IdeApplicationState::Quit() { std::exit(0); }

}  // namespace Plumwise::Environment
