/*
 * Gives the match one place to report to: the installed hooks object, or a default built on first
 * use. The default's analytics methods forward their arguments unchanged to the telemetry classes,
 * while its recorder methods do nothing and answer false. Installing an object replaces both
 * halves at once, so one that overrides only the recorder methods still inherits the telemetry
 * forwarding.
 */
#include "gameplay/kitchen/MatchReportHooks.h"

#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsService.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// Returns a reference to the pointer itself, so Install can assign through it and Current can read
// it. Being a function-local static, it is ready even when first used during another file's static
// initialization.
MatchReportHooks*& Installed() {
    static MatchReportHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

MatchReportHooks& MatchReportHooks::Current() {
    static MatchReportHooks defaults;
    // The pointer is looked up on every call, so a reference kept from before an Install still
    // names the earlier object.
    return Installed() != nullptr ? *Installed() : defaults;
}

void MatchReportHooks::Install(MatchReportHooks* hooks) {
    Installed() = hooks;
}

// The analytics events go to telemetry unless other hooks are installed.
using Hobnook::Gameplay::Analytics::AnalyticsService;
using Hobnook::Telemetry::AnalyticsEvents;

void MatchReportHooks::TrackOrderFailed(int orderId, std::string_view reason) {
    AnalyticsService::TrackOrderFailed(orderId, reason);
}
void MatchReportHooks::TrackDeliveryRejected(std::string_view reason, const std::string& orderId,
                                             std::string_view team) {
    // The view borrows the characters of orderId without copying them, so it is valid only while
    // the caller's string lives.
    AnalyticsEvents::TrackDeliveryRejected(reason, std::string_view(orderId), team);
}
void MatchReportHooks::TrackOrderCompleted(int orderId, int orderValue, bool isPerfect, float completeTimeSec) {
    AnalyticsEvents::TrackOrderCompleted(orderId, orderValue, isPerfect, completeTimeSec);
}
void MatchReportHooks::TrackEarnVirtualCurrency(std::string_view currencyType, int value, std::string_view source,
                                                int balanceAfter) {
    AnalyticsEvents::TrackEarnVirtualCurrency(currencyType, value, source, balanceAfter);
}
void MatchReportHooks::TrackMatchStart(int players, const std::string& levelId) {
    AnalyticsService::TrackMatchStart(players, std::string_view(levelId));
}
void MatchReportHooks::TrackMatchTimeoutResolved(std::string_view result, int score, int targetScore,
                                                 int ordersFailed) {
    AnalyticsEvents::TrackMatchTimeoutResolved(result, score, targetScore, ordersFailed);
}
void MatchReportHooks::TrackMatchEnd(int score, int stars) {
    AnalyticsService::TrackMatchEnd(score, stars);
}
void MatchReportHooks::TrackStoryLevelCompleted(int levelIndex, int stars, int prevBestStars, bool isNewBest,
                                                int coinsRewarded) {
    AnalyticsEvents::TrackStoryLevelCompleted(levelIndex, stars, prevBestStars, isNewBest, coinsRewarded);
}
void MatchReportHooks::TrackLevelPlaytimeReached(int thresholdSec, bool afterInterstitial, const std::string& levelId,
                                                 const std::string& adSessionId) {
    AnalyticsEvents::TrackLevelPlaytimeReached(thresholdSec, afterInterstitial, std::string_view(levelId),
                                               std::string_view(adSessionId));
}
// False here agrees with BeginMatchRecording below: the default never starts a recording, so it
// never reports one as active.
bool MatchReportHooks::IsRecordingActive() const { return false; }
bool MatchReportHooks::BeginMatchRecording(const MatchRecordingContext&) { return false; }
void MatchReportHooks::CaptureInitialSceneSnapshot() {}
void MatchReportHooks::TickTransformSampler(float) {}
// The payload is ignored, but the caller has already built it by the time this runs.
void MatchReportHooks::RecordTimelineEvent(std::string_view, const MatchTimelinePayload&) {}
void MatchReportHooks::FinalizeMatchRecording(std::string_view, std::string_view, bool) {}
void MatchReportHooks::OnOrderCreated(const OrderState&) {}
void MatchReportHooks::OnOrderRemoved(int, TeamType, bool) {}

}  // namespace Hobnook::Gameplay::Kitchen
