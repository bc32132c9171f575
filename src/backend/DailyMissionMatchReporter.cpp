/*
 * Reports a finished match to the daily missions, at most one successful report per match session.
 * ReportAsync guards against repeats and marks the report as in flight, then RunAttempts builds
 * the fields once and sends them until one attempt succeeds or the attempts run out.
 * NotifyMatchSessionStarted has to run at the start of each match, since it clears the flags and
 * ids and raises the session generation. Runs share the state with the reporter and compare
 * generations, so one left over from an earlier match stops without touching the newer match's
 * flags.
 */
#include "backend/DailyMissionMatchReporter.h"

#include <exception>
#include <random>

#include "backend/DailyMissionMatchReportPolicy.h"
#include "backend/LambdaAPI.h"
#include "backend/TextRules.h"
#include "gameplay/levels/LevelSession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "save/DailyLoginRewardParser.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Backend {

using Platform::Async::Task;

namespace {

using Policy = DailyMissionMatchReportPolicy;

constexpr const char* NoBackendClient = "no backend client";

std::int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string AttemptText(int attempt) {
    return std::to_string(attempt) + "/" + std::to_string(DailyMissionMatchReporter::MaxAttempts);
}

std::string Sanitized(const std::string& reason) {
    return Save::DailyLoginRewardParser::SanitizeAnalyticsReason(reason,
                                                                 DailyMissionMatchReporter::ReasonLimit);
}

}  // namespace

// Held through a shared pointer by the reporter and by each running coroutine, so a report still
// waiting for a reply can finish after the reporter is destroyed.
struct DailyMissionMatchReporter::State {
    SenderSource resolveSender;
    DelayFunction delay;
    UtcClock utcNow;
    RandomInt random;
    bool dailyMissionReportInFlight = false;
    bool dailyMissionReportSentThisMatch = false;
    // Both ids are kept for the whole match, so a second ReportAsync after a failed one sends the
    // same ids again.
    std::string dailyMissionEventIdThisMatch;
    std::string dailyMissionMatchIdThisMatch;
    int dailyMissionReportSessionGen = 0;
};

DailyMissionMatchReporter::DailyMissionMatchReporter(SenderSource resolveSender, DelayFunction delay,
                                                     UtcClock utcNow, RandomInt random)
    : _state(std::make_shared<State>()) {
    // An empty function argument selects the default, here and for the three below.
    _state->resolveSender = resolveSender ? std::move(resolveSender) : SenderSource(&ResolveSender);
    _state->delay =
        delay ? std::move(delay)
              : DelayFunction([](std::chrono::milliseconds wait) { return Platform::Async::Delay(wait); });
    _state->utcNow = utcNow ? std::move(utcNow) : UtcClock(&SystemUnixSeconds);
    if (random) {
        _state->random = std::move(random);
    } else {
        // The engine sits behind a shared pointer because std::function needs a copyable target,
        // and so that copies of the function advance one sequence instead of repeating it.
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        _state->random = [engine](int minInclusive, int maxInclusive) {
            return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(*engine);
        };
    }
}

DailyMissionMatchReporter::ReportSender DailyMissionMatchReporter::ResolveSender() {
    if (LambdaAPI::Instance() == nullptr) {
        return {};
    }
    // The client is looked up again at each attempt: it may be gone by the
    // retry.
    return [](int totalPlayers, std::string matchId, std::int64_t endedAt, std::string eventId,
              std::string gameMode, bool isWin, int score) {
        LambdaAPI* api = LambdaAPI::Instance();
        if (api == nullptr) {
            // Answering with a failure instead of throwing makes a missing client an ordinary
            // failed attempt, which is logged and retried.
            return Platform::Async::FromResult(ServerResponse::Failure(NoBackendClient));
        }
        return api->ReportDailyMissionMatchCompleted(totalPlayers, std::move(matchId), endedAt,
                                                     std::move(eventId), std::move(gameMode), isWin, score);
    };
}

void DailyMissionMatchReporter::NotifyMatchSessionStarted() {
    // Cleared even if an older run is still waiting, so the new match can report at once. The
    // raised generation below makes that older run stop.
    _state->dailyMissionReportInFlight = false;
    _state->dailyMissionReportSentThisMatch = false;
    _state->dailyMissionEventIdThisMatch.clear();
    _state->dailyMissionMatchIdThisMatch.clear();
    ++_state->dailyMissionReportSessionGen;
}

bool DailyMissionMatchReporter::IsReportInFlight() const {
    return _state->dailyMissionReportInFlight;
}

bool DailyMissionMatchReporter::IsReportSentThisMatch() const {
    return _state->dailyMissionReportSentThisMatch;
}

int DailyMissionMatchReporter::SessionGeneration() const {
    return _state->dailyMissionReportSessionGen;
}

Task<void> DailyMissionMatchReporter::ReportAsync(int score, int stars) {
    // The local copy lives in the coroutine frame. After the co_await the reporter itself may be
    // gone, so nothing from here on goes through this.
    const std::shared_ptr<State> state = _state;
    if (!Policy::MayStartReport(state->dailyMissionReportSentThisMatch, state->dailyMissionReportInFlight)) {
        co_return;
    }
    const int generation = state->dailyMissionReportSessionGen;
    // Set before the first suspension, so a second call made while this one waits returns at once.
    state->dailyMissionReportInFlight = true;
    std::exception_ptr fault;
    try {
        co_await RunAttempts(state, generation, score, stars);
    } catch (...) {
        // The exception is held back until the flag is cleared. If it left here directly, the flag
        // would stay set and block further reports for this match.
        fault = std::current_exception();
    }
    // A newer session's flag is its own.
    if (state->dailyMissionReportSessionGen == generation) {
        state->dailyMissionReportInFlight = false;
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
}

void DailyMissionMatchReporter::Report(int score, int stars) {
    const char* name = "DailyMissionMatchReporter.Report";
    // Faults inside the running report belong to the detached task; this catch covers a failure to
    // create or start it, so Report does not throw that at its caller.
    try {
        Platform::Async::DetachedTask::Start(name, ReportAsync(score, stars));
    } catch (...) {
        Platform::Engine::Log::Error(std::string(name) + " could not start: " +
                                     Platform::Async::DetachedTask::Describe(std::current_exception()));
    }
}

Task<void> DailyMissionMatchReporter::RunAttempts(std::shared_ptr<State> state, int generation, int score,
                                                  int stars) {
    const ReportSender sender = state->resolveSender();
    // With no sender the run ends quietly and the match stays unsent, so a later ReportAsync can
    // try again.
    if (!sender) {
        co_return;
    }
    const auto stillCurrent = [&state, generation] {
        return state->dailyMissionReportSessionGen == generation;
    };
    // Read once, so all attempts of this run carry the same end time. Ids kept from an earlier run
    // still hold that run's seconds.
    const std::int64_t now = state->utcNow();

    // Retries must repeat the event id: if the server counted an attempt whose reply was lost, the
    // next one is then recognised as the same event.
    std::string eventId = state->dailyMissionEventIdThisMatch;
    if (eventId.empty()) {
        eventId = Policy::BuildEventId(now, state->random(0, EventIdRandomMax));
        if (stillCurrent()) {
            state->dailyMissionEventIdThisMatch = eventId;
        }
    }
    // Copied, because the selected level can change while an attempt is waiting.
    const std::string levelId = Core::LevelSession::SelectedLevelId;
    std::string matchId = state->dailyMissionMatchIdThisMatch;
    if (matchId.empty()) {
        // Level "level_1_1_1" at 1735700000 gives "match_level_1_1_1_1735700000".
        matchId = Policy::BuildMatchId(now, levelId);
        if (stillCurrent()) {
            state->dailyMissionMatchIdThisMatch = matchId;
        }
    }

    using Net::Session::LobbySessionIntent;
    // A reference is enough here, as the label is read only before the first co_await.
    const std::string& modeLabel = LobbySessionIntent::ModeLabel;
    const bool isPvpLevel =
        LobbySessionIntent::ResolveIsPvpMatch(LobbySessionIntent::IsPvpModeSelected, levelId);
    const bool isKelvoSession = TextRules::ContainsIgnoringCase(levelId, "kelvo") ||
                                TextRules::ContainsIgnoringCase(modeLabel, "kelvo");
    const std::string gameMode = Policy::DeriveGameMode(levelId, isPvpLevel, isKelvoSession, modeLabel);
    const int totalPlayers = Policy::ClampTotalPlayers(Telemetry::AnalyticsEvents::PlayerCount());
    const int clampedScore = Policy::ClampScore(score);
    const bool isWin = Policy::InferWinFromStars(stars);

    bool finished = false;
    for (int attempt = 1; attempt <= MaxAttempts && !finished; ++attempt) {
        // Catches a match that began during the retry delay, before anything more is sent for the
        // old one.
        if (!stillCurrent()) {
            break;
        }
        ServerResponse reply;
        // A catch block cannot contain co_await, so the handlers only keep the text, and the
        // logging and the delay follow after them.
        std::optional<std::string> thrown;
        try {
            reply = co_await sender(totalPlayers, matchId, now, eventId, gameMode, isWin, clampedScore);
        } catch (const std::exception& error) {
            thrown = error.what();
        } catch (...) {
            thrown = "unknown error";
        }
        // A reply can arrive after the next match has begun. Without this second check an old
        // success would mark the new match as sent and suppress its report.
        if (!stillCurrent()) {
            break;
        }
        if (!thrown && reply.IsSuccess()) {
            // Set on success only. When every attempt fails it stays false, and a later call may
            // report the match again.
            state->dailyMissionReportSentThisMatch = true;
            finished = true;
        } else {
            if (thrown) {
                Platform::Engine::Log::Warning("[AppConfig] Daily mission report threw (attempt " +
                                               AttemptText(attempt) + "): " + Sanitized(*thrown));
            } else {
                Platform::Engine::Log::Warning("[AppConfig] Daily mission report failed (attempt " +
                                               AttemptText(attempt) +
                                               "): " + Sanitized(reply.ErrorMessage()));
            }
            // There is no wait after the last attempt, so the in-flight flag is released without a
            // needless delay.
            if (attempt < MaxAttempts) {
                co_await state->delay(RetryDelay);
            }
        }
    }
}

}  // namespace Hobnook::Backend
