#pragma once

#include <optional>
#include <string>

#include "ads/rules/LevelSubmitOutcome.h"
#include "platform/async/Task.h"

namespace Hobnook::Backend {

class BackendAccountTicket;
class ServerResponse;

// Tells the backend that the player cleared a co-op level, and with how
// many stars. The stars are kept locally first; an accepted clear unlocks
// the next level locally and hands back the reply's rewards; a clear that
// did not reach the backend waits in the save's queue of pending results
// until its account's next sign-in flushes it. Levels count from 1 here; the backend
// gets them from 0. Main thread only; failed requests are logged and never
// thrown.
class LevelProgressionService {
public:
    // The rewards of an accepted clear; none on every other path.
    static Platform::Async::Task<std::optional<Config::LevelSubmitOutcome>> SubmitCoopResultWithOutcomeAsync(
        int levelIndex1Based, int stars);
    // True when the clear was accepted.
    static Platform::Async::Task<bool> SubmitCoopResultAsync(int levelIndex1Based, int stars);
    // Starts the submission without waiting; every fault is logged.
    static void SubmitCoopResult(int levelIndex1Based, int stars);
    // Sends the queued clears in ascending level order, one at a time, and
    // stops at the first one not accepted.
    static Platform::Async::Task<void> FlushPendingAsync();

    static void TrackProgressSaved(bool success, int levelIndex1Based, int stars, const std::string& error);
    static int ToWireLevel(int level1Based);

    // The last clear accepted in this run, -1 for none.
    static int LastSubmittedLevel();
    static int LastSubmittedStars();
    static void ResetStatics();

private:
    static void Queue(int level, int stars, const std::string& uid, const std::string& reason);
    static std::optional<Config::LevelSubmitOutcome> Accept(int level, int stars,
                                                            const BackendAccountTicket& asked,
                                                            const ServerResponse& reply);
};

}  // namespace Hobnook::Backend
