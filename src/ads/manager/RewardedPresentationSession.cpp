/*
 * Settles one rewarded attempt from events that may arrive in different orders. Normally it takes
 * both the close and the claim's end, and whichever comes second settles the session; a close with
 * no claim started opens a window for a late reward, while Complete and Cleanup can settle
 * directly. Each path decides under the gate through SettleLocked and hands the result to Deliver
 * once the lock is released. The detached coroutines hold a shared pointer, so the session lives
 * on while one of them runs.
 */
#include "ads/manager/RewardedPresentationSession.h"

#include <exception>
#include <utility>

#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"

namespace Hobnook::Ads {
namespace {

std::optional<std::string> NoneWhenBlank(std::optional<std::string> value) {
    if (!value || value->find_first_not_of(" \t\r\n") == std::string::npos) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::shared_ptr<RewardedPresentationSession> RewardedPresentationSession::Create(
    std::optional<std::string> skinId, DelayFn delay, std::optional<std::string> mapId, bool matchBonus) {
    return std::shared_ptr<RewardedPresentationSession>(
        new RewardedPresentationSession(std::move(skinId), std::move(delay), std::move(mapId), matchBonus));
}

RewardedPresentationSession::RewardedPresentationSession(std::optional<std::string> skinId, DelayFn delay,
                                                         std::optional<std::string> mapId, bool matchBonus)
    : _delay(delay ? std::move(delay)
                   : DelayFn([](std::chrono::milliseconds span) { return Platform::Async::Delay(span); })),
      _skinId(NoneWhenBlank(std::move(skinId))),
      _mapId(NoneWhenBlank(std::move(mapId))),
      _matchBonus(matchBonus) {}

std::optional<std::string> RewardedPresentationSession::ClaimId() const {
    std::lock_guard lock(_gate);
    return _claimId;
}

std::int64_t RewardedPresentationSession::DisplayedAtUtc() const {
    std::lock_guard lock(_gate);
    return _displayedAtUtc;
}

bool RewardedPresentationSession::IsTerminal() const {
    std::lock_guard lock(_gate);
    return _terminal;
}

bool RewardedPresentationSession::ClaimStarted() const {
    std::lock_guard lock(_gate);
    return _claimStarted;
}

// Repeating the stored id returns true but keeps the first display time. A different id is
// refused, and so is any id once the session is terminal.
bool RewardedPresentationSession::MarkDisplayed(const std::string& claimId, std::int64_t displayedAtUtc) {
    if (displayedAtUtc < 1 || claimId.find_first_not_of(" \t\r\n") == std::string::npos) {
        return false;
    }
    std::lock_guard lock(_gate);
    if (_terminal) {
        return false;
    }
    if (!_claimId) {
        _claimId = claimId;
        _displayedAtUtc = displayedAtUtc;
        return true;
    }
    return *_claimId == claimId;
}

bool RewardedPresentationSession::TryBeginClaim(const ClaimFactory& factory) {
    Platform::Async::Task<RewardedAdResult> claim;
    {
        std::lock_guard lock(_gate);
        if (_terminal || _claimStarted) {
            return false;
        }
        // Set before the factory runs, so a factory that throws still uses up the session's one
        // claim.
        _claimStarted = true;
        try {
            claim = factory(_skinId, _claimId.value_or(""));
        } catch (...) {
            claim = {};
        }
        // A throw or an invalid task becomes a finished indeterminate claim, so the session can
        // still settle at the close instead of waiting for a claim that has no end.
        if (!claim.IsValid()) {
            claim = Platform::Async::FromResult(RewardedAdResult::IndeterminateShown());
        }
    }
    // Started outside the lock because ObserveClaim takes the same gate, and std::mutex is not
    // recursive.
    Platform::Async::DetachedTask::Start("[AdsManager] rewarded claim",
                                         ObserveClaim(shared_from_this(), claim));
    return true;
}

Platform::Async::Task<void> RewardedPresentationSession::ObserveClaim(
    std::shared_ptr<RewardedPresentationSession> self, Platform::Async::Task<RewardedAdResult> claim) {
    RewardedAdResult result = RewardedAdResult::IndeterminateShown();
    try {
        result = co_await claim;
    } catch (...) {
        result = RewardedAdResult::IndeterminateShown();
    }
    std::optional<RewardedAdResult> deliver;
    {
        std::lock_guard lock(self->_gate);
        if (!self->_terminal) {
            // Stored even while the ad is still open, so that a later Close can settle with it.
            self->_claimResult = result;
            if (self->_closed) {
                deliver = self->SettleLocked(result);
            }
        }
    }
    self->Deliver(deliver);
}

void RewardedPresentationSession::Close(std::chrono::milliseconds lateRewardWindow) {
    std::optional<RewardedAdResult> deliver;
    bool waitForLateReward = false;
    {
        std::lock_guard lock(_gate);
        if (_terminal || _closed) {
            return;
        }
        _closed = true;
        // A claim that has started but not ended matches neither branch: nothing is delivered and
        // no window opens, and ObserveClaim settles the session when the claim ends, however long
        // that takes.
        if (_claimResult) {
            deliver = SettleLocked(*_claimResult);
        } else if (!_claimStarted) {
            waitForLateReward = true;
        }
    }
    Deliver(deliver);
    if (waitForLateReward) {
        Platform::Async::DetachedTask::Start("[AdsManager] late reward window",
                                             AwaitLateReward(shared_from_this(), lateRewardWindow));
    }
}

Platform::Async::Task<void> RewardedPresentationSession::AwaitLateReward(
    std::shared_ptr<RewardedPresentationSession> self, std::chrono::milliseconds window) {
    try {
        co_await self->_delay(window);
    } catch (...) {
        // A cancelled wait still ends the window.
    }
    std::optional<RewardedAdResult> deliver;
    {
        std::lock_guard lock(self->_gate);
        // A reward that came within the window has set the claim flag, so settling is left to the
        // claim. Otherwise the attempt ends as shown with a failed claim.
        if (!self->_terminal && self->_closed && !self->_claimStarted) {
            deliver = self->SettleLocked(RewardedAdResult(true, RewardClaimResolution::Failed));
        }
    }
    self->Deliver(deliver);
}

void RewardedPresentationSession::Complete(const RewardedAdResult& result) {
    std::optional<RewardedAdResult> deliver;
    {
        std::lock_guard lock(_gate);
        if (_terminal) {
            return;
        }
        deliver = SettleLocked(result);
    }
    Deliver(deliver);
}

void RewardedPresentationSession::Cleanup() {
    std::optional<RewardedAdResult> deliver;
    {
        std::lock_guard lock(_gate);
        if (_terminal) {
            return;
        }
        // Lets a running claim settle the session when it ends, since ObserveClaim only settles a
        // closed one.
        _closed = true;
        if (_claimResult) {
            deliver = SettleLocked(*_claimResult);
        } else if (!_claimStarted) {
            deliver = SettleLocked(RewardedAdResult::NotShown());
        }
    }
    Deliver(deliver);
}

// The caller must hold the gate and have checked that the session is not terminal, as neither is
// tested here.
std::optional<RewardedAdResult> RewardedPresentationSession::SettleLocked(const RewardedAdResult& result) {
    _terminal = true;
    return result;
}

// Does nothing for an empty result, so callers can pass theirs on whether or not they settled the
// session.
void RewardedPresentationSession::Deliver(const std::optional<RewardedAdResult>& result) {
    if (result) {
        _completion.TrySetResult(*result);
    }
}

}  // namespace Hobnook::Ads
