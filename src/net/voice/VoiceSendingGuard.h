#pragma once

#include <chrono>
#include <functional>

#include "platform/async/Task.h"

namespace Hobnook::Net::Voice {

// Confirms a change of the microphone's sending state. Voice fails closed:
// an answer that never comes, or comes when it may no longer be taken,
// leaves the room's voice input so that an uncertain microphone cannot stay
// open.
class VoiceSendingGuard {
public:
    static constexpr int DefaultTimeoutMs = 3000;

    // nativeCompletion: the platform's answer to the input update (true when
    //   applied); a fault in it passes to the caller.
    // mayApply: whether the answer may still be taken (binding current, and
    //   for an unmute, the microphone may still be opened).
    // accept: takes the answer into the caller's state.
    // disconnectUncertainInput: leaves the room's voice input.
    static Platform::Async::Task<bool> ApplyAsync(
        Platform::Async::Task<bool> nativeCompletion, std::function<bool()> mayApply,
        std::function<void()> accept, std::function<Platform::Async::Task<void>()> disconnectUncertainInput,
        int timeoutMs = DefaultTimeoutMs);

    // Up to maxRetries attempts to mute the microphone, retryDelay apart,
    // while the session stays active; true once a mute is confirmed.
    static Platform::Async::Task<bool> ConfirmMuteAsync(std::function<Platform::Async::Task<bool>()> mute,
                                                        std::function<bool()> sessionActive, int maxRetries,
                                                        std::chrono::milliseconds retryDelay);
};

}  // namespace Hobnook::Net::Voice
