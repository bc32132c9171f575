/*
 * Decides whether a microphone change can be taken as done. ApplyAsync races the platform's answer
 * against a timer, then asks the caller again before accepting it. ConfirmMuteAsync repeats a mute
 * while the session lasts.
 */
#include "net/voice/VoiceSendingGuard.h"

#include <utility>
#include <vector>

#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/WhenAny.h"

namespace Hobnook::Net::Voice {

Platform::Async::Task<bool> VoiceSendingGuard::ApplyAsync(
    Platform::Async::Task<bool> nativeCompletion, std::function<bool()> mayApply,
    std::function<void()> accept, std::function<Platform::Async::Task<void>()> disconnectUncertainInput,
    int timeoutMs) {
    Platform::Async::CancellationSource timer;
    Platform::Async::Task<void> timeout =
        Platform::Async::Delay(std::chrono::milliseconds(timeoutMs), timer.Token());
    std::vector<Platform::Async::TaskHandle> racers;
    racers.push_back(nativeCompletion);
    racers.push_back(timeout);
    const std::size_t first = co_await Platform::Async::WhenAny(racers);
    // The answer was pushed first, so index 0 means it won; any other index is the timeout.
    if (first != 0) {
        co_await disconnectUncertainInput();
        co_return false;
    }
    timer.Cancel();

    // Already complete here, so this yields the value at once or rethrows the platform's fault,
    // without disconnecting.
    const bool applied = co_await nativeCompletion;
    if (!applied) {
        co_return false;
    }
    if (!mayApply()) {
        co_await disconnectUncertainInput();
        co_return false;
    }
    accept();
    co_return true;
}

Platform::Async::Task<bool> VoiceSendingGuard::ConfirmMuteAsync(
    std::function<Platform::Async::Task<bool>()> mute, std::function<bool()> sessionActive, int maxRetries,
    std::chrono::milliseconds retryDelay) {
    for (int attempt = 0; attempt < maxRetries; ++attempt) {
        if (!sessionActive()) {
            co_return false;
        }
        const bool muted = co_await mute();
        // The session may have ended during the await, so a successful mute alone is not enough.
        if (muted && sessionActive()) {
            co_return true;
        }
        const bool anotherTryRemains = attempt + 1 < maxRetries;
        if (anotherTryRemains && sessionActive()) {
            co_await Platform::Async::Delay(retryDelay);
        }
    }
    co_return false;
}

}  // namespace Hobnook::Net::Voice
