#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ads/manager/RewardedAdResult.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Hobnook::Ads {

// One rewarded attempt: turns the ad's display, reward, close and the server claim into one
// result for the caller. The reward, the close and the claim's end may interleave, so every
// field sits behind the gate; the result is delivered outside it and its waiters always resume
// later, never inside the call that decided it. Once terminal, nothing changes the result.
class RewardedPresentationSession : public std::enable_shared_from_this<RewardedPresentationSession> {
public:
    using DelayFn = std::function<Platform::Async::Task<void>(std::chrono::milliseconds)>;
    using ClaimFactory = std::function<Platform::Async::Task<RewardedAdResult>(
        const std::optional<std::string>& skinId, const std::string& claimId)>;

    // A blank skin or map id is kept as none. Without a delay the real-time one is used.
    static std::shared_ptr<RewardedPresentationSession> Create(std::optional<std::string> skinId,
                                                               DelayFn delay = {},
                                                               std::optional<std::string> mapId = {},
                                                               bool matchBonus = false);

    const std::optional<std::string>& SkinId() const { return _skinId; }
    const std::optional<std::string>& MapId() const { return _mapId; }
    bool MatchBonus() const { return _matchBonus; }

    std::optional<std::string> ClaimId() const;
    std::int64_t DisplayedAtUtc() const;
    bool IsTerminal() const;
    bool ClaimStarted() const;
    Platform::Async::Task<RewardedAdResult> Completion() const { return _completion.Task(); }

    // False for a blank id or a time before 1; true when the id is (now) this session's.
    bool MarkDisplayed(const std::string& claimId, std::int64_t displayedAtUtc);
    // Starts the claim once. The factory runs under the gate: it must only start its work.
    bool TryBeginClaim(const ClaimFactory& factory);
    void Close(std::chrono::milliseconds lateRewardWindow);
    void Complete(const RewardedAdResult& result);
    void FailPresentation() { Complete(RewardedAdResult::NotShown()); }
    // The manager is going away: settle with what is known, or leave a running claim to end it.
    void Cleanup();

private:
    RewardedPresentationSession(std::optional<std::string> skinId, DelayFn delay,
                                std::optional<std::string> mapId, bool matchBonus);
    static Platform::Async::Task<void> ObserveClaim(std::shared_ptr<RewardedPresentationSession> self,
                                                    Platform::Async::Task<RewardedAdResult> claim);
    static Platform::Async::Task<void> AwaitLateReward(std::shared_ptr<RewardedPresentationSession> self,
                                                       std::chrono::milliseconds window);
    // Under the gate: marks terminal and hands back the result to deliver outside it.
    std::optional<RewardedAdResult> SettleLocked(const RewardedAdResult& result);
    void Deliver(const std::optional<RewardedAdResult>& result);

    mutable std::mutex _gate;
    Platform::Async::TaskCompletionSource<RewardedAdResult> _completion;
    DelayFn _delay;
    bool _closed = false;
    bool _claimStarted = false;
    bool _terminal = false;
    std::optional<RewardedAdResult> _claimResult;
    std::optional<std::string> _claimId;
    std::int64_t _displayedAtUtc = 0;
    const std::optional<std::string> _skinId;
    const std::optional<std::string> _mapId;
    const bool _matchBonus;
};

}  // namespace Hobnook::Ads
