#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Ads {

// Follows the current ad's claim on the monotonic clock (milliseconds of real time since the
// app started, counting on in the background), so that a device clock set back or forward can
// neither fake nor hide the time the player spent away after a click. Memory only: a new run
// starts without it. Main thread only.
class PendingRewardClaimMonotonicTracker {
public:
    struct Observation {
        double claimAgeSeconds = 0.0;
        // Only once the app was left after a click.
        std::optional<double> awaySeconds;
    };

    // Finite and not negative.
    static bool IsValidTimestamp(double value);

    void BeginPresentation(std::string_view claimId, double displayedAtMs);
    void OnClicked(std::string_view claimId, double clickedAtMs,
                   std::optional<double> lifecycleLossAtMs = std::nullopt);
    void OnBackgrounded(std::string_view claimId, double lifecycleLossAtMs);
    // None for another claim or an invalid now.
    std::optional<Observation> TryObserve(std::string_view claimId, double nowMs) const;

    const std::string& ClaimId() const { return _claimId; }

private:
    void StartAway(double lifecycleLossAtMs);

    std::string _claimId;
    double _displayedAtMs = 0.0;
    std::optional<double> _clickedAtMs;
    std::optional<double> _awayStartMs;
};

}  // namespace Hobnook::Ads
