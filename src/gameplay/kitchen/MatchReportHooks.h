#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

struct OrderState;

// What the level's recorder needs to start recording a match.
struct MatchRecordingContext {
    int players = 1;
    std::string levelId;
    std::string levelName;
    int levelIndex = 0;
    bool tutorial = false;
};

// Numeric fields of a recorded timeline event, in order.
using MatchTimelinePayload = std::vector<std::pair<std::string, double>>;

// What the order service and the round controller report on the host: the
// analytics events of orders and matches, and the replay recorder's
// timeline. The default sends the analytics events to telemetry and never
// records; the replay recorder (and tests) install their own.
class MatchReportHooks {
public:
    virtual ~MatchReportHooks() = default;

    static MatchReportHooks& Current();
    // nullptr restores the default. The caller keeps ownership.
    static void Install(MatchReportHooks* hooks);

    // ---- analytics ----
    // reason "timeout".
    virtual void TrackOrderFailed(int orderId, std::string_view reason);
    // team "red" or "blue"; orderId in decimal.
    virtual void TrackDeliveryRejected(std::string_view reason, const std::string& orderId, std::string_view team);
    virtual void TrackOrderCompleted(int orderId, int orderValue, bool isPerfect, float completeTimeSec);
    virtual void TrackEarnVirtualCurrency(std::string_view currencyType, int value, std::string_view source,
                                          int balanceAfter);
    virtual void TrackMatchStart(int players, const std::string& levelId);
    virtual void TrackMatchTimeoutResolved(std::string_view result, int score, int targetScore, int ordersFailed);
    virtual void TrackMatchEnd(int score, int stars);
    virtual void TrackStoryLevelCompleted(int levelIndex, int stars, int prevBestStars, bool isNewBest,
                                          int coinsRewarded);
    virtual void TrackLevelPlaytimeReached(int thresholdSec, bool afterInterstitial, const std::string& levelId,
                                           const std::string& adSessionId);

    // ---- replay recorder ----
    virtual bool IsRecordingActive() const;
    // False when this match is not recorded.
    virtual bool BeginMatchRecording(const MatchRecordingContext& context);
    virtual void CaptureInitialSceneSnapshot();
    virtual void TickTransformSampler(float seconds);
    virtual void RecordTimelineEvent(std::string_view type, const MatchTimelinePayload& payload);
    virtual void FinalizeMatchRecording(std::string_view result, std::string_view reason, bool discard);
    virtual void OnOrderCreated(const OrderState& order);
    virtual void OnOrderRemoved(int orderId, TeamType team, bool completed);
};

}  // namespace Hobnook::Gameplay::Kitchen
