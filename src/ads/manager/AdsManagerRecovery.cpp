// Recovery of pending reward claims: a claim left by a crash, a kill, a lost network or a click
// that took the player out of the game is claimed again per frame, with back-off, for the same
// player only.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include "ads/claims/PendingRewardClaimDecision.h"
#include "ads/claims/PendingRewardClaimMonotonicTracker.h"
#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimProvenance.h"
#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStates.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/PendingRewardClickCloseCoordinator.h"
#include "ads/claims/RewardClaimSources.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "platform/engine/Log.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Platform::Engine::Log;
using Telemetry::AnalyticsEvents;

// Infinity is later than any finite clock reading, so as a due time in milliseconds it stands for
// no retry by timer.
constexpr double Never = std::numeric_limits<double>::infinity();
constexpr double SignInWaitSeconds = 2.0;

// An id made of whitespace alone comes back empty, which RecoverOnce takes as nobody signed in.
// Inner characters are kept: " u1\n" becomes "u1".
std::string TrimmedUid() {
    const std::string uid = Save::UserData::GetCurrentUid();
    const auto first = uid.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = uid.find_last_not_of(" \t\r\n");
    return uid.substr(first, last - first + 1);
}

// Gives the text reported to analytics. The return after the switch covers a value that matches no
// enumerator.
std::string LowerName(PendingRewardClaimDecision decision) {
    switch (decision) {
        case PendingRewardClaimDecision::Missing:
            return "missing";
        case PendingRewardClaimDecision::Wait:
            return "wait";
        case PendingRewardClaimDecision::Eligible:
            return "eligible";
        case PendingRewardClaimDecision::Expired:
            return "expired";
        case PendingRewardClaimDecision::AccountMismatch:
            return "accountmismatch";
        case PendingRewardClaimDecision::Invalid:
            return "invalid";
    }
    return "invalid";
}

// Empty when the tracker has no observation for this claim; the policy then gets no age rather
// than a zero, which would read as a brand-new claim.
std::optional<double> ClaimAge(const PendingRewardClaimMonotonicTracker& tracker, const std::string& claimId,
                               double nowMs) {
    const auto observed = tracker.TryObserve(claimId, nowMs);
    return observed ? std::optional<double>(observed->claimAgeSeconds) : std::nullopt;
}

}  // namespace

// More than a query: when no claim flow is present it prepares the stored record for this process
// and may delete it. ShowRewardedAdWithResult calls it before each show that passes the feature
// checks.
bool AdsManager::HasBlockingPendingRewardClaim() {
    if (const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow()) {
        return flow->HasBlockingPendingClaim();
    }
    if (!_pendingRewardClaims->Load()) {
        return false;
    }
    // Preparing may change what is stored, so the record is read again below and the decision
    // rests on that second read, which may also find nothing.
    _pendingRewardClaims->PrepareForProcess(_processSessionId, UtcNowSeconds());
    const std::optional<PendingRewardClaimRecord> record = _pendingRewardClaims->Load();
    if (!record) {
        return false;
    }
    const PendingRewardClaimDecision decision =
        PendingRewardClaimPolicy::Evaluate(&*record, TrimmedUid(), UtcNowSeconds(),
                                           ClaimAge(*_pendingRewardMonotonic, record->ClaimId, NowMs()))
            .decision;
    switch (decision) {
        case PendingRewardClaimDecision::Missing:
        case PendingRewardClaimDecision::Wait:
        case PendingRewardClaimDecision::Eligible:
            return true;
        default:
            // The local copy outlives the stored record, so its placement can still be reported
            // after the clear.
            _pendingRewardClaims->Clear();
            AnalyticsEvents::TrackAdRecoveryResult(record->Placement, LowerName(decision), false);
            return false;
    }
}

// Wraps one recovery pass so that two cannot overlap. Without a claim flow it also stays out while
// a reward is being claimed or a session is active, because the stored record may belong to that
// show. Exceptions end here in the log and do not reach the awaiting caller.
Platform::Async::Task<void> AdsManager::RecoverPendingRewardClaimAsync() {
    const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow();
    if (_pendingRecoveryInFlight || (!flow && (_rewardClaimInFlight || _activeRewardedSession))) {
        co_return;
    }
    _pendingRecoveryInFlight = true;
    // Taken before the await, because the manager may be destroyed while this coroutine is
    // suspended. Members may be touched again only after this pointer shows it still lives.
    const std::weak_ptr<int> life = _life;
    try {
        if (flow) {
            co_await flow->RecoverPendingAsync();
        } else {
            co_await RecoverOnce();
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("[AdsManager] Pending reward recovery failed: ") + error.what());
    } catch (...) {
        Log::Error("[AdsManager] Pending reward recovery failed with an unknown error");
    }
    // Reached after success and after a caught error alike. A flag left set would turn away every
    // later recovery.
    if (!life.expired()) {
        _pendingRecoveryInFlight = false;
    }
}

// One pass over the stored record: settle who is playing, let the policy decide, claim, then
// choose the next due time. Each return sets that time, except the one taken once the manager is
// gone.
Platform::Async::Task<void> AdsManager::RecoverOnce() {
    // A record that did not reach the disk earlier is written now, before it is relied on.
    RetryUnsavedPendingWrite();
    if (!_pendingRewardClaims->Load()) {
        SetNextPendingRecovery(Never);
        co_return;
    }
    const std::string uid = TrimmedUid();
    // Without a player id the record is left as it is and looked at again in two seconds, so a
    // claim is not judged against an empty account.
    if (uid.empty()) {
        SetNextPendingRecovery(NowMs() + SignInWaitSeconds * 1000.0);
        co_return;
    }
    // One clock reading serves the preparation, the evaluation and the reported age, so they
    // cannot disagree.
    const std::int64_t now = UtcNowSeconds();
    _pendingRewardClaims->PrepareForProcess(_processSessionId, now);
    std::optional<PendingRewardClaimRecord> record = _pendingRewardClaims->Load();
    if (!record) {
        SetNextPendingRecovery(Never);
        co_return;
    }
    const PendingRewardClaimPolicy::Evaluation evaluation = PendingRewardClaimPolicy::Evaluate(
        &*record, uid, now, ClaimAge(*_pendingRewardMonotonic, record->ClaimId, NowMs()));
    switch (evaluation.decision) {
        case PendingRewardClaimDecision::Wait:
            // A negative wait means that no time will make the claim ready, so no timer is set.
            // Otherwise at least one second passes: 0 gives 1000 ms from now, 30 gives 30000 ms.
            SetNextPendingRecovery(
                evaluation.waitSeconds < 0
                    ? Never
                    : NowMs() +
                          static_cast<double>(std::max<std::int64_t>(1, evaluation.waitSeconds)) * 1000.0);
            co_return;
        case PendingRewardClaimDecision::Eligible:
            break;
        default:
            _pendingRewardClaims->Clear();
            AnalyticsEvents::TrackAdRecoveryResult(record->Placement, LowerName(evaluation.decision), false);
            SetNextPendingRecovery(Never);
            co_return;
    }

    // The mark is stored before the request goes out. The reload then picks up what the store
    // changed, so the attempt count reported below is the stored one; if it finds nothing, the
    // earlier copy is used.
    _pendingRewardClaims->MarkClaiming(record->ClaimId);
    if (std::optional<PendingRewardClaimRecord> reloaded = _pendingRewardClaims->Load()) {
        record = std::move(reloaded);
    }
    // A wall clock set back would give a negative age, so it is held at 0: displayed at 1300 and
    // now 1000 reports 0. The upper bound keeps the cast to int in range.
    const std::int64_t age = std::clamp<std::int64_t>(now - record->DisplayedAtUtc, 0, 2147483647);
    AnalyticsEvents::TrackAdRecoveryAttempt(record->Placement, record->AttemptCount, static_cast<int>(age));
    const std::string claimId = record->ClaimId;
    const bool isClick = record->Provenance == PendingRewardClaimProvenance::Click;
    const std::weak_ptr<int> life = _life;
    const RewardedAdResult result = co_await ClaimRewardedFromServerAsync(
        record->SkinId, claimId, true, std::string(RewardClaimSources::ForPending(&*record)), record->MapId,
        record->MatchBonus);
    if (life.expired()) {
        co_return;
    }
    if (result.ClaimResolution == RewardClaimResolution::Succeeded) {
        SetNextPendingRecovery(Never);
        co_return;
    }
    const std::optional<PendingRewardClaimRecord> stored = _pendingRewardClaims->Load();
    // The store may have changed during the await. If it no longer holds this claim, there is
    // nothing left for this pass to retry.
    if (!stored || stored->ClaimId != claimId) {
        SetNextPendingRecovery(Never);
        co_return;
    }
    // Uses the attempt count as stored after the claim. The retry hint from the result counts for
    // click claims; others pass 0 and leave the delay to the attempt count.
    const std::int32_t backoff = PendingRewardClaimPolicy::RecoveryBackoffSeconds(
        stored->AttemptCount, isClick ? result.RetryAfterSeconds : 0);
    SetNextPendingRecovery(NowMs() + static_cast<double>(backoff) * 1000.0);
}

// ----- leaving and returning to the game -----

void AdsManager::MarkAppBackgrounded() {
    if (const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow()) {
        flow->OnAppBackgrounded();
        return;
    }
    // A repeated notice keeps the first departure time: notices at 1000 ms and 4000 ms leave 1000,
    // so the time away is not cut short.
    if (!_appIsBackgrounded) {
        _appBackgroundedAtUtc = UtcNowSeconds();
        _appBackgroundedAtMonotonicMs = NowMs();
    }
    _appIsBackgrounded = true;
    const std::optional<PendingRewardClaimRecord> record = _pendingRewardClaims->Load();
    // The order matters: the coordinator is asked only about a clicked record, and the tracker
    // starts timing the absence only if the coordinator accepts it.
    if (record && record->State == PendingRewardClaimStates::Clicked &&
        _pendingClickClose->OnBackgrounded(record->ClaimId, UtcNowSeconds()) &&
        _appBackgroundedAtMonotonicMs) {
        _pendingRewardMonotonic->OnBackgrounded(record->ClaimId, *_appBackgroundedAtMonotonicMs);
    }
}

void AdsManager::OnAppResumedCheck() {
    if (const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow()) {
        flow->OnAppResumed();
    } else {
        if (const std::optional<PendingRewardClaimRecord> record = _pendingRewardClaims->Load()) {
            const auto observed = _pendingRewardMonotonic->TryObserve(record->ClaimId, NowMs());
            // The time away is written to the record before recovery is scheduled below, so that
            // the next evaluation can take it into account.
            _pendingRewardClaims->CompleteAwayInterval(
                _processSessionId, UtcNowSeconds(), observed ? observed->awaySeconds : std::nullopt,
                observed ? std::optional<double>(observed->claimAgeSeconds) : std::nullopt);
        }
        _appIsBackgrounded = false;
        _appBackgroundedAtMonotonicMs.reset();
    }
    SchedulePendingRewardRecovery(0);
    // A reward was earned but no close has arrived. The running watchdog is replaced by one with
    // the resume grace period, which ends the show as a normal close if the callback stays away.
    if (UseAdsFeature && _isShowingRewardedAd && _didEarnRewardThisShow) {
        ArmRewardedWatchdog(RewardedResumeGraceSeconds);
    }
}

}  // namespace Hobnook::Ads
