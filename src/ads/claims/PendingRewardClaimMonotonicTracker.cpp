/*
 * Keeps the marks of one claim at a time: its display, its first click and the start of its time
 * away. The calls for display, click and backgrounding set them, and TryObserve turns them into
 * seconds without changing anything. A new claim id wipes the marks of the old one.
 */
#include "ads/claims/PendingRewardClaimMonotonicTracker.h"

#include <algorithm>
#include <cmath>

namespace Hobnook::Ads {

bool PendingRewardClaimMonotonicTracker::IsValidTimestamp(double value) {
    return std::isfinite(value) && value >= 0.0;
}

void PendingRewardClaimMonotonicTracker::BeginPresentation(std::string_view claimId, double displayedAtMs) {
    if (claimId.empty() || !IsValidTimestamp(displayedAtMs)) {
        return;
    }
    if (claimId == _claimId) {
        _displayedAtMs = std::min(_displayedAtMs, displayedAtMs);
        return;
    }
    _claimId = std::string(claimId);
    _displayedAtMs = displayedAtMs;
    _clickedAtMs.reset();
    _awayStartMs.reset();
}

// Needs _clickedAtMs to be set, as it is read unchecked: OnClicked fills it first and
// OnBackgrounded returns without it.
void PendingRewardClaimMonotonicTracker::StartAway(double lifecycleLossAtMs) {
    // Leaving the app before the click cannot count as time away after it.
    const double start = std::max(lifecycleLossAtMs, *_clickedAtMs);
    // The earliest start wins, so a repeated loss cannot shorten the time away: with a start at
    // 3000, a loss at 6000 changes nothing.
    _awayStartMs = _awayStartMs ? std::min(*_awayStartMs, start) : start;
}

void PendingRewardClaimMonotonicTracker::OnClicked(std::string_view claimId, double clickedAtMs,
                                                   std::optional<double> lifecycleLossAtMs) {
    if (claimId.empty() || !IsValidTimestamp(clickedAtMs)) {
        return;
    }
    if (claimId != _claimId) {
        // A claim not presented before takes its click time as its display time.
        BeginPresentation(claimId, clickedAtMs);
    }
    if (!_clickedAtMs) {
        _clickedAtMs = clickedAtMs;
    }
    // A loss known at click time must come in here, because OnBackgrounded ignores losses before
    // the click.
    if (lifecycleLossAtMs && IsValidTimestamp(*lifecycleLossAtMs)) {
        StartAway(*lifecycleLossAtMs);
    }
}

void PendingRewardClaimMonotonicTracker::OnBackgrounded(std::string_view claimId, double lifecycleLossAtMs) {
    if (claimId.empty() || claimId != _claimId || !_clickedAtMs || !IsValidTimestamp(lifecycleLossAtMs)) {
        return;
    }
    StartAway(lifecycleLossAtMs);
}

std::optional<PendingRewardClaimMonotonicTracker::Observation> PendingRewardClaimMonotonicTracker::TryObserve(
    std::string_view claimId, double nowMs) const {
    if (claimId.empty() || claimId != _claimId || !IsValidTimestamp(nowMs)) {
        return std::nullopt;
    }
    Observation observation;
    observation.claimAgeSeconds = std::max(0.0, nowMs - _displayedAtMs) / 1000.0;
    if (_awayStartMs) {
        observation.awaySeconds = std::max(0.0, nowMs - *_awayStartMs) / 1000.0;
    }
    return observation;
}

}  // namespace Hobnook::Ads
