/*
 * Holds the outcome of one interstitial as a one-shot completion and lets a waiter race it against
 * a deadline. A wait that loses the race sets the timed-out flag, and only that flag lets a later
 * return to the app settle the session as abandoned.
 */
#include "ads/manager/InterstitialPresentationSession.h"

#include <vector>

#include "platform/async/WhenAny.h"

namespace Hobnook::Ads {

void InterstitialPresentationSession::Complete(InterstitialCompletion result) {
    if (result == InterstitialCompletion::Pending) {
        return;
    }
    _completion.TrySetResult(result);
}

bool InterstitialPresentationSession::AcknowledgeReturnFromUserInput(bool applicationFocused) {
    if (!_timedOut || !applicationFocused || IsComplete()) {
        return false;
    }
    Complete(InterstitialCompletion::Abandoned);
    return true;
}

Platform::Async::Task<InterstitialCompletion> InterstitialPresentationSession::WaitAsync(
    Platform::Async::Task<void> deadline) {
    // The caller keeps the session alive for the wait (the manager holds it until the wait ends).
    const Platform::Async::Task<InterstitialCompletion> completion = _completion.Task();
    if (!completion.IsCompleted()) {
        std::vector<Platform::Async::TaskHandle> racers;
        racers.push_back(completion);
        racers.push_back(deadline);
        co_await Platform::Async::WhenAny(racers);
    }
    // The completion is checked again after the race instead of asking which racer ended, so an
    // answer that lands together with the deadline still wins.
    if (completion.IsCompleted()) {
        co_return completion.Result();
    }
    _timedOut = true;
    co_return InterstitialCompletion::Pending;
}

}  // namespace Hobnook::Ads
