#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/ServerResponse.h"
#include "platform/async/Task.h"

namespace Hobnook::Backend {

// Tells the backend once per match session that a match ended, so that the
// day's missions advance once. Two attempts 350 ms apart with the same event
// id, match id and end time; a later report in the same session reuses the
// ids; a session that has been replaced touches nothing any more. Owned by
// the app root; main thread only. Reports in flight keep their state alive
// when the reporter goes.
class DailyMissionMatchReporter {
public:
    static constexpr int MaxAttempts = 2;
    static constexpr std::chrono::milliseconds RetryDelay{350};
    static constexpr int ReasonLimit = 120;
    static constexpr int EventIdRandomMax = 999999;

    // (totalPlayers, matchId, endedAt unix seconds, eventId, gameMode, isWin, score).
    using ReportSender = std::function<Platform::Async::Task<ServerResponse>(
        int, std::string, std::int64_t, std::string, std::string, bool, int)>;
    // Gives the sender for one report, or an empty one when there is none.
    using SenderSource = std::function<ReportSender()>;
    using DelayFunction = std::function<Platform::Async::Task<void>(std::chrono::milliseconds)>;
    using UtcClock = std::function<std::int64_t()>;
    using RandomInt = std::function<int(int minInclusive, int maxInclusive)>;

    // Empty arguments take the defaults: ResolveSender, the platform's
    // delay, the system clock and a seeded generator.
    explicit DailyMissionMatchReporter(SenderSource resolveSender = {}, DelayFunction delay = {},
                                       UtcClock utcNow = {}, RandomInt random = {});

    // The live backend client's match report, or none without a client.
    static ReportSender ResolveSender();

    // A new match session: idle, no ids, a new generation.
    void NotifyMatchSessionStarted();
    // At most one accepted report per session. Never fails for a failed send.
    Platform::Async::Task<void> ReportAsync(int score, int stars);
    // ReportAsync without waiting; every fault is logged, none escapes.
    void Report(int score, int stars);

    bool IsReportInFlight() const;
    bool IsReportSentThisMatch() const;
    int SessionGeneration() const;

private:
    struct State;
    static Platform::Async::Task<void> RunAttempts(std::shared_ptr<State> state, int generation, int score,
                                                   int stars);

    std::shared_ptr<State> _state;
};

}  // namespace Hobnook::Backend
