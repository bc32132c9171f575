/*
 * Passes application queries straight on to the service and keeps one lasting list of focus
 * handlers. The forwarder behind that list is built on the first call of FocusChanged. It
 * subscribes to the service's state changes, moves its own subscription to each new state and
 * re-raises that state's focus events. Subscribers therefore need not subscribe again when the
 * state is replaced.
 */
#include "net/transports/reliable_udp/kit/ApplicationState.h"

#include "net/transports/reliable_udp/kit/ApplicationStateService.h"

#include <mutex>

namespace Plumwise::Environment {
namespace {

// Follows the current state: listens to the focus changes of exactly the state last installed.
class FocusForwarder {
public:
    FocusForwarder() {
        // Held from subscribing to the first follow: a replacement arriving in between waits in
        // Follow and is applied last, so the older state cannot overwrite it.
        std::lock_guard lock(_lock);
        ApplicationStateService::ApplicationStateSet().Subscribe(
            [this](const ApplicationStateService::StatePointer&,
                   const ApplicationStateService::StatePointer& next) { Follow(next); });
        FollowLocked(ApplicationStateService::Current());
    }

    Types::HandlerList<bool> FocusChanged;

private:
    void Follow(const ApplicationStateService::StatePointer& next) {
        std::lock_guard lock(_lock);
        FollowLocked(next);
    }

    // The caller holds `_lock`, which keeps `_listened` and `_token` a matching pair. A null state
    // only ends the old subscription.
    void FollowLocked(const ApplicationStateService::StatePointer& next) {
        if (_listened == next) {
            return;
        }
        if (_listened) {
            _listened->UnsubscribeFocusChanged(_token);
        }
        _listened = next;
        if (_listened) {
            _token = _listened->SubscribeFocusChanged(
                [this](bool isFocused) { FocusChanged.Raise(isFocused); });
        }
    }

    std::mutex _lock;
    ApplicationStateService::StatePointer _listened;
    int _token = 0;
};

// Never destroyed: it stays subscribed to the service for the life of the process.
FocusForwarder& Forwarder() {
    static FocusForwarder* forwarder = new FocusForwarder();
    return *forwarder;
}

}  // namespace

bool ApplicationState::IsQuitting() { return ApplicationStateService::IsQuitting(); }
bool ApplicationState::IsPlaying() { return ApplicationStateService::IsPlaying(); }
void ApplicationState::Quit() { ApplicationStateService::Quit(); }
bool ApplicationState::IsEditor() { return ApplicationStateService::IsEditor(); }
bool ApplicationState::IsDevelopmentBuild() { return ApplicationStateService::IsDevelopmentBuild(); }
bool ApplicationState::IsGuiBuild() { return ApplicationStateService::IsGuiBuild(); }
bool ApplicationState::IsHeadlessBuild() { return ApplicationStateService::IsHeadlessBuild(); }

Types::HandlerList<bool>& ApplicationState::FocusChanged() { return Forwarder().FocusChanged; }

}  // namespace Plumwise::Environment
