#pragma once

#include "ads/manager/InterstitialCompletion.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Hobnook::Ads {

// One shown interstitial: how it ended, as the results flow waits for it. The first answer
// wins, so a close racing a display failure or an abandonment keeps whichever came first.
// Main thread only.
class InterstitialPresentationSession {
public:
    void Complete(InterstitialCompletion result);
    // Only after a timed-out wait, with the app focused and no answer yet: Abandoned, true.
    bool AcknowledgeReturnFromUserInput(bool applicationFocused);
    // The completion, or Pending (and TimedOut) when the deadline ends first.
    Platform::Async::Task<InterstitialCompletion> WaitAsync(Platform::Async::Task<void> deadline);

    bool IsComplete() const { return _completion.IsCompleted(); }
    bool TimedOut() const { return _timedOut; }

private:
    Platform::Async::TaskCompletionSource<InterstitialCompletion> _completion;
    bool _timedOut = false;
};

}  // namespace Hobnook::Ads
