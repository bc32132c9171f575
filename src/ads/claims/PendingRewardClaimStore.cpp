/*
 * Keeps at most one pending reward claim and moves it through its states, from a click or a reward
 * to the claim being sent and cleared. Public methods take the lock, load the record through
 * LoadLocked, decide with the rules of PendingRewardClaimPolicy and write the whole record back.
 * Loading also retries a write that did not last and clears text that cannot be used, so even a
 * read may write. The methods ending in Locked expect the caller to hold the lock. A write that
 * fails stays in _unsaved and overrides the persistence until it succeeds.
 */
#include "ads/claims/PendingRewardClaimStore.h"

#include <algorithm>
#include <stdexcept>

#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimProvenance.h"
#include "ads/claims/PendingRewardClaimStates.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace Hobnook::Ads {

namespace {

using Decision = PendingRewardClaimDecision;
using Policy = PendingRewardClaimPolicy;
using Lock = std::lock_guard<std::recursive_mutex>;
using Platform::Engine::Log;

constexpr std::string_view LogPrefix = "[PendingRewardClaimStore] ";

// The state alone does not identify a click, since a reward can also be in state claiming; both
// members are compared.
bool IsClickInState(const PendingRewardClaimRecord& record, std::string_view state) {
    return record.Provenance == PendingRewardClaimProvenance::Click && record.State == state;
}

// The record a new eligibility gives a click: claimable from ten seconds after the app was left.
void MakeEligible(PendingRewardClaimRecord& record, std::string_view processSessionId) {
    record.ProcessSessionId = std::string(processSessionId);
    // Callers must have set BackgroundedAtUtc before this: left at 1700000006 gives eligible at
    // 1700000016. The sum saturates, so a time near the int64 maximum cannot wrap into the past.
    record.EligibleAtUtc = Policy::SaturatingAdd(record.BackgroundedAtUtc, Policy::RecoveryDelaySeconds);
    record.State = std::string(PendingRewardClaimStates::Eligible);
    record.ClockRollbackDetected = false;
}

}  // namespace

PendingRewardClaimStore::PendingRewardClaimStore(std::shared_ptr<IPendingRewardClaimPersistence> persistence)
    : _persistence(std::move(persistence)) {
    // Checked once here, so the other methods can use the persistence without a null test.
    if (!_persistence) {
        throw std::invalid_argument("persistence");
    }
}

std::optional<PendingRewardClaimRecord> PendingRewardClaimStore::LoadLocked() {
    // A write that did not last is tried again first; until it lasts, what it wrote is the
    // store's truth, whatever the persistence still holds.
    SettleLocked();
    // A pending clear is held as an empty text, so it reads as "no claim" even while the old
    // record is still in the persistence.
    const std::string text = _unsaved ? *_unsaved : _persistence->Load();
    if (Platform::Engine::AsciiText::Trim(text).empty()) {
        return std::nullopt;
    }
    PendingRewardClaimRecord::ParseResult parsed = PendingRewardClaimRecord::Parse(text);
    if (!parsed.record) {
        // Unusable text is removed as well as refused; otherwise each later load would meet it
        // again and it would never make room for a new claim.
        Log::Warning(std::string(LogPrefix) + "Stored claim cleared: " + parsed.error);
        ClearLocked();
        return std::nullopt;
    }
    // Being readable is not enough: members may be missing or contradict each other. Callers of
    // LoadLocked therefore work on a record that has passed the policy's rules.
    if (!Policy::IsStructurallyValid(*parsed.record)) {
        Log::Warning(std::string(LogPrefix) + "Stored claim cleared: the record is not consistent");
        ClearLocked();
        return std::nullopt;
    }
    return std::move(parsed.record);
}

// The single way to the persistence. An empty text means clear, and the result tells whether the
// change lasted. On false the change still holds for this store, because the text is kept in
// _unsaved.
bool PendingRewardClaimStore::WriteLocked(const std::string& text) {
    const bool lasting = text.empty() ? _persistence->Clear() : _persistence->Save(text);
    if (lasting) {
        // A newer write that lasts also replaces an older pending one, which must not be written
        // over it later.
        _unsaved.reset();
    } else {
        _unsaved = text;
        Log::Error(std::string(LogPrefix) +
                   "The claim did not reach the disk; it is kept in memory and written again");
    }
    return lasting;
}

bool PendingRewardClaimStore::SettleLocked() {
    if (!_unsaved) {
        return true;
    }
    // Copied first, because WriteLocked resets or reassigns _unsaved while it still holds a
    // reference to its argument.
    const std::string text = *_unsaved;
    return WriteLocked(text);
}

bool PendingRewardClaimStore::SaveLocked(const PendingRewardClaimRecord& record) {
    return WriteLocked(record.ToJson());
}

bool PendingRewardClaimStore::ClearLocked() {
    return WriteLocked(std::string());
}

bool PendingRewardClaimStore::HasUnsavedWrite() {
    Lock lock(_lock);
    // Only reports; it does not try the write again as loading does.
    return _unsaved.has_value();
}

bool PendingRewardClaimStore::RetryUnsavedWrite() {
    Lock lock(_lock);
    // True also when nothing was waiting to be written.
    return SettleLocked();
}

std::optional<PendingRewardClaimRecord> PendingRewardClaimStore::Load() {
    Lock lock(_lock);
    return LoadLocked();
}

bool PendingRewardClaimStore::Clear() {
    Lock lock(_lock);
    return ClearLocked();
}

// A click may take the single slot only when it is free or its holder no longer counts. True means
// that the claim is stored lastingly, so false can mean either refused or so far kept in memory
// only.
bool PendingRewardClaimStore::TryCreateClicked(const PendingRewardClaimRecord& candidate,
                                               std::int64_t nowUtcSeconds) {
    if (!Policy::IsStructurallyValid(candidate)) {
        return false;
    }
    Lock lock(_lock);
    const std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored) {
        return SaveLocked(candidate);
    }
    // Repeating the call for the same claim keeps the stored record, which may already be past the
    // clicked state, and only reports whether it has reached the persistence.
    if (stored->ClaimId == candidate.ClaimId) {
        return !_unsaved;
    }
    // Judged with the candidate's uid as the current account, so a record of someone else gives
    // AccountMismatch, even when it has expired too.
    const Decision decision = Policy::Evaluate(&*stored, candidate.Uid, nowUtcSeconds).decision;
    if (decision != Decision::Expired && decision != Decision::AccountMismatch &&
        decision != Decision::Invalid) {
        return false;
    }
    if (decision == Decision::AccountMismatch &&
        stored->Provenance == PendingRewardClaimProvenance::Rewarded) {
        // Another account's earned reward waits for that account to sign in again; a mere click
        // must not throw it away before it expires (judged as its own account would see it).
        const Decision forItsAccount = Policy::Evaluate(&*stored, stored->Uid, nowUtcSeconds).decision;
        if (forItsAccount != Decision::Expired && forItsAccount != Decision::Invalid) {
            return false;
        }
    }
    return SaveLocked(candidate);
}

// Stores a reward, or promotes the click with the same claim id. The members that have to fit a
// reward are set here, whatever the candidate holds, and another claim in the slot is never
// overwritten. Calling it for a claim that is already being sent puts the state back to rewarded
// but keeps its attempt count.
bool PendingRewardClaimStore::EnsureRewarded(const PendingRewardClaimRecord& candidate) {
    PendingRewardClaimRecord promoted = candidate;
    promoted.Provenance = std::string(PendingRewardClaimProvenance::Rewarded);
    promoted.State = std::string(PendingRewardClaimStates::Rewarded);
    // A reward time before the display would make the record invalid. A missing one (0) becomes
    // the display time.
    promoted.RewardedAtUtc = std::max(candidate.RewardedAtUtc, candidate.DisplayedAtUtc);
    promoted.ClockRollbackDetected = false;
    promoted.AwayIntervalVerifiedByMonotonic = false;
    if (!Policy::IsStructurallyValid(promoted)) {
        return false;
    }

    Lock lock(_lock);
    const std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (stored && stored->ClaimId != candidate.ClaimId) {
        return false;
    }
    if (!stored) {
        promoted.AttemptCount = 0;
        return SaveLocked(promoted);
    }
    // Keeps the attempts already made, so a repeated reward report does not restart the count.
    promoted.AttemptCount = stored->AttemptCount;
    PendingRewardClaimRecord withClick = promoted;
    withClick.ClickedAtUtc = stored->ClickedAtUtc;
    withClick.BackgroundedAtUtc = stored->BackgroundedAtUtc;
    // The click times only describe the claim; the reward itself must never be lost to a pair
    // of times that do not fit the candidate's display time.
    if (Policy::IsStructurallyValid(withClick)) {
        return SaveLocked(withClick);
    }
    Log::Warning(std::string(LogPrefix) + "Click times dropped from the rewarded claim: they do not fit it");
    return SaveLocked(promoted);
}

// Records when the player left the game. Works on clicks in state clicked or backgrounded; a later
// state is left alone, so leaving again cannot take an eligible claim back.
bool PendingRewardClaimStore::MarkBackgrounded(std::string_view claimId, std::int64_t nowUtcSeconds) {
    Lock lock(_lock);
    std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored || stored->ClaimId != claimId || stored->Provenance != PendingRewardClaimProvenance::Click) {
        return false;
    }
    const bool clicked = stored->State == PendingRewardClaimStates::Clicked;
    if (!clicked && stored->State != PendingRewardClaimStates::Backgrounded) {
        return false;
    }
    // The first time is kept, so a second call does not shorten the away interval. If the clock
    // went back since the click, the click time is used, because a background time before the
    // click is invalid.
    if (stored->BackgroundedAtUtc < 1) {
        stored->BackgroundedAtUtc = std::max(nowUtcSeconds, stored->ClickedAtUtc);
    }
    if (clicked) {
        stored->State = std::string(PendingRewardClaimStates::Backgrounded);
        stored->ClockRollbackDetected = false;
        stored->AwayIntervalVerifiedByMonotonic = false;
    }
    return SaveLocked(*stored);
}

// Called with the time of return, it decides whether the player was away long enough. A valid
// monotonic duration is preferred to the wall clock, which can be changed while away. With a
// background time of 1700000006, a return at 1700000015 is 9 s and drops the click; 1700000016 is
// 10 s and makes it eligible.
PendingRewardClaimDecision PendingRewardClaimStore::CompleteAwayInterval(
    std::string_view processSessionId, std::int64_t resumedAtUtc, std::optional<double> monotonicAwaySeconds,
    std::optional<double> monotonicClaimAgeSeconds) {
    Lock lock(_lock);
    std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored) {
        return Decision::Missing;
    }
    // Comes before the state check, so a claim of any state or provenance is dropped once the
    // monotonic age reaches the lifetime.
    if (Policy::IsValidMonotonicDuration(monotonicClaimAgeSeconds) &&
        *monotonicClaimAgeSeconds >= static_cast<double>(Policy::TimeToLiveSeconds)) {
        ClearLocked();
        return Decision::Expired;
    }
    // Other states have no away interval to complete; they are judged and left unchanged.
    if (!IsClickInState(*stored, PendingRewardClaimStates::Backgrounded)) {
        return Policy::Evaluate(&*stored, stored->Uid, resumedAtUtc, monotonicClaimAgeSeconds).decision;
    }

    const bool monotonic = Policy::IsValidMonotonicDuration(monotonicAwaySeconds);
    double awaySeconds = 0.0;
    if (monotonic) {
        awaySeconds = *monotonicAwaySeconds;
    } else if (stored->ClockRollbackDetected) {
        // The clock was already seen going back, so a later wall-clock difference proves nothing.
        // The record stays until a monotonic duration settles it or another rule ends it.
        return Decision::Wait;
    } else if (resumedAtUtc < stored->BackgroundedAtUtc) {
        // The wall clock went back while the player was away: the away time is unknown.
        stored->ProcessSessionId = std::string(processSessionId);
        // Saved so that later calls know it too, even when the wall clock has moved past the
        // background time again.
        stored->ClockRollbackDetected = true;
        SaveLocked(*stored);
        return Decision::Wait;
    } else {
        // Both times are converted before subtracting, since a difference of two 64-bit integers
        // could overflow.
        awaySeconds = static_cast<double>(resumedAtUtc) - static_cast<double>(stored->BackgroundedAtUtc);
    }

    if (awaySeconds < static_cast<double>(Policy::RecoveryDelaySeconds)) {
        // Too short a stay ends the claim for good: Wait is returned, but the store is empty
        // afterwards.
        ClearLocked();
        return Decision::Wait;
    }
    MakeEligible(*stored, processSessionId);
    // Set after MakeEligible gave the record its eligible state, as the flag is refused on a
    // record still in state clicked. It lets the policy accept the claim when the wall clock later
    // reads earlier than the display.
    stored->AwayIntervalVerifiedByMonotonic = monotonic;
    SaveLocked(*stored);
    return Decision::Eligible;
}

// Takes over a claim left by an earlier run of the game. No monotonic duration is available here,
// so a click is judged by the wall clock alone, and one that cannot be shown to have lasted is
// cleared.
PendingRewardClaimDecision PendingRewardClaimStore::PrepareForProcess(std::string_view processSessionId,
                                                                      std::int64_t nowUtcSeconds) {
    Lock lock(_lock);
    std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored) {
        return Decision::Missing;
    }
    // A claim of this same run needs no recovery; it is only judged, and its away interval is left
    // to CompleteAwayInterval.
    if (stored->ProcessSessionId == processSessionId) {
        return Policy::Evaluate(&*stored, stored->Uid, nowUtcSeconds).decision;
    }
    if (nowUtcSeconds < stored->DisplayedAtUtc) {
        ClearLocked();
        return Decision::Expired;
    }
    if (stored->Provenance == PendingRewardClaimProvenance::Rewarded) {
        return Policy::Evaluate(&*stored, stored->Uid, nowUtcSeconds).decision;
    }

    // A run may end before the background time is saved. The click time then stands in for it, as
    // the last moment known.
    const std::int64_t reference = stored->State == PendingRewardClaimStates::Backgrounded
                                       ? stored->BackgroundedAtUtc
                                       : stored->ClickedAtUtc;
    if (reference < 1 || stored->Provenance != PendingRewardClaimProvenance::Click) {
        ClearLocked();
        return Decision::Wait;
    }
    if (nowUtcSeconds < reference) {
        ClearLocked();
        return Decision::Expired;
    }
    // Clicked at 1700000005, a new run at 1700000014 clears the claim, and one at 1700000015
    // recovers it.
    if (nowUtcSeconds < Policy::SaturatingAdd(reference, Policy::RecoveryDelaySeconds)) {
        ClearLocked();
        return Decision::Wait;
    }
    // Must precede MakeEligible, which derives the eligible time from it.
    stored->BackgroundedAtUtc = std::max(reference, stored->ClickedAtUtc);
    MakeEligible(*stored, processSessionId);
    stored->AwayIntervalVerifiedByMonotonic = false;
    SaveLocked(*stored);
    return Decision::Eligible;
}

// Marks the claim as being sent and counts the try. A claim already in state claiming is accepted
// again, so a retry after a failure or restart uses the same path and raises the count that the
// backoff is based on.
bool PendingRewardClaimStore::MarkClaiming(std::string_view claimId) {
    Lock lock(_lock);
    std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored || stored->ClaimId != claimId) {
        return false;
    }
    // A reward may be claimed in whatever state it is, while a click must first have become
    // eligible.
    const bool claimable = stored->Provenance == PendingRewardClaimProvenance::Rewarded ||
                           stored->State == PendingRewardClaimStates::Eligible ||
                           stored->State == PendingRewardClaimStates::Claiming;
    if (!claimable) {
        return false;
    }
    stored->State = std::string(PendingRewardClaimStates::Claiming);
    stored->AttemptCount = std::max(0, stored->AttemptCount);
    // Stops at the maximum, since going past it would overflow a signed integer. A negative stored
    // count was raised to 0 above, so the first try gives 1.
    if (stored->AttemptCount < INT32_MAX) {
        ++stored->AttemptCount;
    }
    return SaveLocked(*stored);
}

// Comparing the id keeps a late answer for an old claim from removing a newer one.
bool PendingRewardClaimStore::ClearIfMatches(std::string_view claimId) {
    Lock lock(_lock);
    const std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored || stored->ClaimId != claimId) {
        return false;
    }
    return ClearLocked();
}

// The same claim id can turn from click to reward. Naming the expected provenance keeps a cleanup
// meant for the click from removing the reward.
bool PendingRewardClaimStore::ClearIfMatches(std::string_view claimId, std::string_view expectedProvenance) {
    Lock lock(_lock);
    const std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored || stored->ClaimId != claimId || stored->Provenance != expectedProvenance) {
        return false;
    }
    return ClearLocked();
}

// Removes a click only while the app has not been left since. Once it is backgrounded or further
// on, it may still earn the reward and stays.
bool PendingRewardClaimStore::ClearUnqualifiedClick(std::string_view claimId) {
    Lock lock(_lock);
    const std::optional<PendingRewardClaimRecord> stored = LoadLocked();
    if (!stored || stored->ClaimId != claimId ||
        !IsClickInState(*stored, PendingRewardClaimStates::Clicked)) {
        return false;
    }
    return ClearLocked();
}

}  // namespace Hobnook::Ads
