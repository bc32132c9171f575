#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "ads/claims/IPendingRewardClaimPersistence.h"
#include "ads/claims/PendingRewardClaimDecision.h"
#include "ads/claims/PendingRewardClaimRecord.h"

namespace Hobnook::Ads {

// Owns the one pending reward claim. Every operation holds the store's (re-entrant) lock for
// its whole read-modify-write and ends with a save, so the SDK's callbacks, the focus events
// and the recovery loop never see a half-done change. The stored text is read afresh by every
// operation and trusted by none: text that cannot be read, or a record that breaks the
// validity rules, is cleared with a logged reason and counts as no record. An exception of the
// persistence reaches the caller after the lock is released.
//
// A write that did not reach the disk makes its operation report false (a kill would lose
// it): the store keeps what it wrote in memory, answers from it, and writes it again before
// its next operation or on RetryUnsavedWrite, so the caller keeps the claim and retries.
//
// The ads manager creates one store per run:
//
//     PendingRewardClaimStore store(std::make_shared<SaveDataPendingRewardClaimPersistence>());
//     store.PrepareForProcess(processSessionId, nowUtc);   // adopt what an earlier run left
//     store.EnsureRewarded(candidate);                     // on the reward, before the network
class PendingRewardClaimStore {
public:
    // Throws std::invalid_argument naming "persistence" when it is missing.
    explicit PendingRewardClaimStore(std::shared_ptr<IPendingRewardClaimPersistence> persistence);

    std::optional<PendingRewardClaimRecord> Load();
    // False when the cleared record did not reach the disk.
    bool Clear();
    // Whether a write of this store has not reached the disk yet.
    bool HasUnsavedWrite();
    // Writes again what did not reach the disk; true when nothing waits any more.
    bool RetryUnsavedWrite();

    // Stores a click; true when it is (or already was) the stored claim on disk. Another
    // stored claim is only replaced when it is expired, of another account or invalid.
    bool TryCreateClicked(const PendingRewardClaimRecord& candidate, std::int64_t nowUtcSeconds);
    // Makes the claim a rewarded one, keeping the attempts, click and background times of a
    // stored record of the same claim; never overwrites another claim. True only when the
    // rewarded claim reached the disk.
    bool EnsureRewarded(const PendingRewardClaimRecord& candidate);
    // The app lost the foreground after a click.
    bool MarkBackgrounded(std::string_view claimId, std::int64_t nowUtcSeconds);
    // The app came back: a click followed by at least 10 s away becomes eligible, a shorter
    // absence drops it.
    PendingRewardClaimDecision CompleteAwayInterval(
        std::string_view processSessionId, std::int64_t resumedAtUtc,
        std::optional<double> monotonicAwaySeconds = std::nullopt,
        std::optional<double> monotonicClaimAgeSeconds = std::nullopt);
    // Called with the new run's id: a click left by an earlier run becomes this run's eligible
    // claim when the app was left at least 10 s after it.
    PendingRewardClaimDecision PrepareForProcess(std::string_view processSessionId,
                                                 std::int64_t nowUtcSeconds);
    // Before each network attempt; a click that has not qualified is never claimed.
    bool MarkClaiming(std::string_view claimId);

    bool ClearIfMatches(std::string_view claimId);
    bool ClearIfMatches(std::string_view claimId, std::string_view expectedProvenance);
    // Drops a click that never qualified (still "clicked").
    bool ClearUnqualifiedClick(std::string_view claimId);

private:
    std::optional<PendingRewardClaimRecord> LoadLocked();
    // Each false when the text did not reach the disk.
    bool WriteLocked(const std::string& text);
    bool SettleLocked();
    bool SaveLocked(const PendingRewardClaimRecord& record);
    bool ClearLocked();

    std::recursive_mutex _lock;
    std::shared_ptr<IPendingRewardClaimPersistence> _persistence;
    // What the last write put down when it did not last (empty for a clear); none when the
    // disk holds the store's state.
    std::optional<std::string> _unsaved;
};

}  // namespace Hobnook::Ads
