/*
 * Sends passed co-op results to the backend and keeps those that did not get through for a later
 * flush. A submit records the stars locally, skips what this run has already sent, and then either
 * accepts the answer or queues the clear under the account that made it. The flush sends that
 * account's queued clears one after another and stops at the first failure. The last accepted
 * level and stars are shared by all submits, and a failed send leaves them alone so that it does
 * not block a retry.
 */
#include "backend/LevelProgressionService.h"

#include <exception>

#include "ads/rules/MatchBonusOfferPolicy.h"
#include "backend/BackendAccountTicket.h"
#include "backend/IBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "gameplay/kitchen/progression/LevelProgressionPolicy.h"
#include "gameplay/levels/LevelSession.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "save/LevelProgressStore.h"
#include "save/LevelWireIndex.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Backend {

using Gameplay::Kitchen::LevelProgressionPolicy;
using Platform::Async::Task;
using Platform::Engine::Log;
using Save::LevelProgressStore;

namespace {

// The last result that the backend accepted, with -1 for none yet. It is one pair for the whole
// service and not a record per level.
int g_lastSubmittedLevel = -1;
int g_lastSubmittedStars = -1;

std::string Level(int level) {
    return std::to_string(level);
}

std::string Describe(const std::exception& error) {
    return error.what();
}

// Sends a level's stars. What the send threw, as text; nothing when the backend answered, and
// `reply` then holds the answer (which may be an error).
Task<std::optional<std::string>> SendScoreAsync(LambdaAPI& api, int wireLevel, int stars,
                                                ServerResponse& reply) {
    // A failure is turned into a value here, so both callers can handle a throw and an error
    // answer in ordinary branches. `api` and `reply` are references held across the await, so the
    // caller must keep both alive until it ends.
    std::optional<std::string> thrown;
    try {
        // The stars come first and the level second. Both are plain ints, so swapping them would
        // still compile.
        reply = co_await api.AddScoreLevel(stars, wireLevel);
    } catch (const std::exception& error) {
        thrown = Describe(error);
    } catch (...) {
        thrown = "unknown error";
    }
    co_return thrown;
}

}  // namespace

int LevelProgressionService::LastSubmittedLevel() {
    return g_lastSubmittedLevel;
}

int LevelProgressionService::LastSubmittedStars() {
    return g_lastSubmittedStars;
}

void LevelProgressionService::ResetStatics() {
    g_lastSubmittedLevel = -1;
    g_lastSubmittedStars = -1;
}

// The store, the policy and the log use the 1-based number. The conversion belongs only at the
// point of sending, as doing it earlier would mix the two numberings.
int LevelProgressionService::ToWireLevel(int level1Based) {
    return Save::LevelWireIndex::ToWire(level1Based);
}

void LevelProgressionService::TrackProgressSaved(bool success, int levelIndex1Based, int stars,
                                                 const std::string& error) {
    // Worked out for failures too, so a failed save also reports the level that this result would
    // unlock.
    const int unlocked = LevelProgressionPolicy::ResolveUnlockedLevel(levelIndex1Based, stars,
                                                                      Core::LevelSession::CoopLevelCount());
    Telemetry::AnalyticsEvents::TrackLevelProgressSaved(success, levelIndex1Based, stars, unlocked, error);
}

void LevelProgressionService::Queue(int level, int stars, const std::string& uid, const std::string& reason) {
    // The de-dup fields stay as they are, so a replay of the level in this
    // run is sent again. The clear keeps the account that made it, so only
    // that account's sign-in sends it.
    LevelProgressStore::EnqueuePending(level, stars, uid);
    TrackProgressSaved(false, level, stars, reason);
}

// Runs after the network wait, when another account may have signed in. It therefore works from
// the ticket taken before the send and not from whoever is signed in now.
std::optional<Config::LevelSubmitOutcome> LevelProgressionService::Accept(int level, int stars,
                                                                          const BackendAccountTicket& asked,
                                                                          const ServerResponse& reply) {
    g_lastSubmittedLevel = level;
    g_lastSubmittedStars = stars;
    // A better clear of the level still waiting in the queue (a 3-star
    // result that failed to send, then a 1-star replay that got through)
    // stays there for the flush, so its stars and reward still arrive.
    if (LevelProgressStore::PendingStars(level, asked.Uid()) <= stars) {
        LevelProgressStore::ResolvePending(level, asked.Uid());
    }
    Save::SaveData::RecordClearedStoryLevel(level);

    const int unlocked =
        LevelProgressionPolicy::ResolveUnlockedLevel(level, stars, Core::LevelSession::CoopLevelCount());
    const std::string head = "[Progression] level " + Level(level) + " cleared with " +
                             std::to_string(stars) + "\xE2\x98\x85 \xE2\x80\x94 ";
    if (unlocked >= 1) {
        // Null when the account has changed since the submit, so the unlocked level is not given
        // to somebody else. The log line and the tracking below still happen.
        if (IBackendAccount* account = asked.CurrentIfSame()) {
            account->EnsureLevelOwnedLocally(unlocked, 0);
        }
        Log::Info(head + "unlocked level " + Level(unlocked));
    } else {
        Log::Info(head + "no further level to unlock");
    }
    TrackProgressSaved(true, level, stars, "");
    return Config::MatchBonusOfferPolicy::ReadAddScoreResponse(reply.GetData(), level, stars);
}

Task<std::optional<Config::LevelSubmitOutcome>> LevelProgressionService::SubmitCoopResultWithOutcomeAsync(
    int levelIndex1Based, int stars) {
    const int level = levelIndex1Based;
    // A result that is not a pass ends here: it is neither recorded nor queued.
    if (!LevelProgressionPolicy::IsPass(stars)) {
        Log::Info("[Progression] level " + Level(level) + " not cleared (" + std::to_string(stars) +
                  " stars) \xE2\x80\x94 nothing unlocked");
        co_return std::nullopt;
    }
    // Comes before the duplicate check and the send, so local progress is kept even when nothing
    // reaches the backend.
    LevelProgressStore::RecordStars(level, stars);
    // Taken before the await. If the player signs out during the send, a failed clear is still
    // queued under the uid that earned it.
    const BackendAccountTicket asked = BackendAccountTicket::OfCurrent();
    if (!LevelProgressionPolicy::ShouldSubmit(level, stars, g_lastSubmittedLevel, g_lastSubmittedStars)) {
        Log::Info("[Progression] skip submit level=" + Level(level) + " stars=" + std::to_string(stars) +
                  " (already sent " + std::to_string(g_lastSubmittedStars) + " stars this session)");
        // The caller sees the same empty result for a duplicate, a failed level and a queued one.
        // Only the log tells them apart.
        co_return std::nullopt;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Warning("[Progression] LambdaAPI.Instance is null \xE2\x80\x94 queued for later submit");
        Queue(level, stars, asked.Uid(), "no_api");
        co_return std::nullopt;
    }

    ServerResponse reply;
    const std::optional<std::string> thrown = co_await SendScoreAsync(*api, ToWireLevel(level), stars, reply);
    if (thrown) {
        Log::Warning("[Progression] addScoreLevel threw for level=" + Level(level) +
                     " \xE2\x80\x94 queued for later submit: " + *thrown);
        Queue(level, stars, asked.Uid(), "exception");
        co_return std::nullopt;
    }
    // The backend answered, but with an error. The clear is kept just as after a throw, under a
    // different reason for the tracking.
    if (reply.IsError()) {
        Log::Warning("[Progression] addScoreLevel failed for level=" + Level(level) +
                     " \xE2\x80\x94 queued for later submit: " + reply.ErrorMessage());
        Queue(level, stars, asked.Uid(), "request_failed");
        co_return std::nullopt;
    }
    co_return Accept(level, stars, asked, reply);
}

// False does not mean that the result is lost: it also covers a clear that was queued or had
// already been sent.
Task<bool> LevelProgressionService::SubmitCoopResultAsync(int levelIndex1Based, int stars) {
    const std::optional<Config::LevelSubmitOutcome> outcome =
        co_await SubmitCoopResultWithOutcomeAsync(levelIndex1Based, stars);
    co_return outcome.has_value();
}

// For callers that do not wait for the result. The catch covers a failure to create or start the
// task, so it ends in the log and does not reach the caller.
void LevelProgressionService::SubmitCoopResult(int levelIndex1Based, int stars) {
    const char* name = "LevelProgressionService.SubmitCoopResult";
    try {
        Platform::Async::DetachedTask::Start(name, SubmitCoopResultAsync(levelIndex1Based, stars));
    } catch (...) {
        Log::Error(std::string(name) +
                   " could not start: " + Platform::Async::DetachedTask::Describe(std::current_exception()));
    }
}

Task<void> LevelProgressionService::FlushPendingAsync() {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr || !LevelProgressStore::HasPending()) {
        co_return;
    }
    // Only the signed-in account's clears (and those queued without an
    // account) go out; another account's wait for its own sign-in.
    const BackendAccountTicket asked = BackendAccountTicket::OfCurrent();
    // Held in a local for the whole loop, because ResolvePending below removes entries from the
    // store while the loop is still counting through them.
    const auto pending = LevelProgressStore::PendingFor(asked.Uid());
    bool stopped = false;
    for (std::size_t index = 0; index < pending.size() && !stopped; ++index) {
        const int level = pending[index].level;
        const int stars = pending[index].stars;
        // The client taken at the start may have been shut down during an
        // earlier send, or the account signed out; what is left stays
        // queued for the next sign-in.
        if (LambdaAPI::Instance() != api || (!asked.IsEmpty() && !asked.IsStillCurrent())) {
            break;
        }
        ServerResponse reply;
        const std::optional<std::string> thrown =
            co_await SendScoreAsync(*api, ToWireLevel(level), stars, reply);
        if (thrown) {
            Log::Warning("[Progression] pending flush threw at level=" + Level(level) + ": " + *thrown);
            // The first failure ends the flush. This clear and those after it were not resolved,
            // so they all stay queued.
            stopped = true;
        } else if (reply.IsError()) {
            Log::Warning("[Progression] pending flush failed at level=" + Level(level) +
                         " \xE2\x80\x94 keeping the queue for the next attempt");
            stopped = true;
        } else {
            // Uses the uid stored with the entry and not the one signed in, because a clear queued
            // without an account has to be found under its own key.
            LevelProgressStore::ResolvePending(level, pending[index].uid);
            Log::Info("[Progression] pending clear submitted: level=" + Level(level) +
                      " stars=" + std::to_string(stars));
        }
    }
}

}  // namespace Hobnook::Backend
