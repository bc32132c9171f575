#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "net/session/MatchExitPolicy.h"
#include "platform/async/Task.h"

namespace Hobnook::Core {

class IMatchExitEnvironment;

// Who the local player is in the match being left.
struct MatchSessionFlags {
    bool online = false;
    bool owner = true;
    bool replay = false;
    bool operator==(const MatchSessionFlags&) const = default;
};

// Takes the player out of a running match (or a replay) in one fixed order:
// finalize the replay recording, report analytics, end a custom-map run,
// unbind voice, leave the room, stop the match networking, and go to the
// lobby or the main menu. One exit runs at a time; each stage checks the
// exit's generation so that an exit overtaken by a newer one (or a reset)
// stops touching shared state. After an exit has navigated, a 2.5 s latch
// keeps further exits out while the next scene settles. A stage that throws
// is logged and the sequence goes on. Main thread only; the generation is
// atomic because stages resume after awaits.
class MatchExitService {
public:
    using Destination = Net::Session::MatchExitDestination;
    static constexpr double LatchSeconds = 2.5;

    // The surroundings the exit works on; null restores the live ones.
    // The environment must outlive its use.
    static void SetEnvironment(IMatchExitEnvironment* environment);
    static IMatchExitEnvironment& Environment();

    // An ordinary exit.
    static Platform::Async::Task<void> RequestExitAsync();
    // With forcedReplayTeardown the exit runs even while another is in
    // flight, and treats the match as a replay.
    static Platform::Async::Task<void> RequestExitAsync(bool forcedReplayTeardown);
    static Platform::Async::Task<void> RequestReplayExitAsync() { return RequestExitAsync(true); }

    // An exit runs, or the latch after the last one has not run out.
    static bool IsExitInFlight();
    static bool IsCurrent(std::int64_t generation);
    static std::int64_t CurrentGeneration() { return _generation.load(); }

    static MatchSessionFlags ResolveSessionFlags();
    static bool ShouldShowInGameExit();
    static std::string BuildConfirmMessage();

    // Steps of the sequence, public for the replay runner and the tests.
    static bool Navigate(Destination destination);
    static void ForceReplayTeardownAndClear(const std::string& reason);

    // At subsystem registration: no exit in flight, every running exit stale, no latch.
    static void ResetStatics();

private:
    static Platform::Async::Task<void> RunExitAsync(std::int64_t generation, bool forcedReplayTeardown);
    static Platform::Async::Task<void> RunSequenceAsync(std::int64_t generation, bool forcedReplayTeardown);
    static void ReleaseIfCurrent(std::int64_t generation);

    static inline bool _exitInFlight = false;
    static inline std::atomic<std::int64_t> _generation{0};
    static inline double _exitLatchUntilRealtime = 0.0;
};

}  // namespace Hobnook::Core
