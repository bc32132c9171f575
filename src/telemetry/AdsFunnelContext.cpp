/*
 * Keeps one process-wide funnel from leaving the results to the next screen. BeginResultsLeave
 * opens it, MarkShown or MarkSkipped records the ad outcome, and TryNotifyDestination reports it.
 * The outcome has to be marked before the destination is notified, because the event takes the
 * values held at that moment.
 */
#include "telemetry/AdsFunnelContext.h"

#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsIds.h"

namespace Hobnook::Telemetry {
namespace {

struct FunnelState {
    std::string adSessionId;
    std::string surface;
    std::string lastSkipReason;
    bool afterInterstitial = false;
    bool hasPendingResultsLeave = false;
};

FunnelState& State() {
    static FunnelState state;
    return state;
}

}  // namespace

const std::string& AdsFunnelContext::AdSessionId() {
    return State().adSessionId;
}
void AdsFunnelContext::SetAdSessionId(std::string value) {
    State().adSessionId = std::move(value);
}
const std::string& AdsFunnelContext::Surface() {
    return State().surface;
}
void AdsFunnelContext::SetSurface(std::string value) {
    State().surface = std::move(value);
}
const std::string& AdsFunnelContext::LastSkipReason() {
    return State().lastSkipReason;
}
void AdsFunnelContext::SetLastSkipReason(std::string value) {
    State().lastSkipReason = std::move(value);
}
bool AdsFunnelContext::AfterInterstitial() {
    return State().afterInterstitial;
}
void AdsFunnelContext::SetAfterInterstitial(bool value) {
    State().afterInterstitial = value;
}
bool AdsFunnelContext::HasPendingResultsLeave() {
    return State().hasPendingResultsLeave;
}
void AdsFunnelContext::SetHasPendingResultsLeave(bool value) {
    State().hasPendingResultsLeave = value;
}

std::string AdsFunnelContext::BeginResultsLeave(AnalyticsText surface) {
    FunnelState& state = State();
    // Everything is overwritten, so a funnel still pending is replaced without being reported, and
    // its outcome does not carry over.
    state.adSessionId = AnalyticsIds::NewPrefixedId("ads_");
    state.surface = surface.OrEmpty();
    state.lastSkipReason.clear();
    state.afterInterstitial = false;
    state.hasPendingResultsLeave = true;
    return state.adSessionId;
}

// The pending flag is left alone, so a skipped ad still gets its funnel reported. An absent reason
// is stored as empty.
void AdsFunnelContext::MarkSkipped(AnalyticsText reason) {
    State().lastSkipReason = reason.OrEmpty();
    State().afterInterstitial = false;
}

void AdsFunnelContext::MarkShown() {
    State().lastSkipReason = "none";
    State().afterInterstitial = true;
}

bool AdsFunnelContext::TryNotifyDestination(AnalyticsText destination) {
    FunnelState& state = State();
    if (!state.hasPendingResultsLeave) {
        return false;
    }
    // Closed before the event is sent, so a nested or later call returns false. The id, surface
    // and outcome stay for later readers.
    state.hasPendingResultsLeave = false;
    AnalyticsEvents::TrackLobbyShownAfterResults(state.afterInterstitial, destination, state.adSessionId,
                                                 state.surface);
    return true;
}

// Assigning a fresh state also drops a pending funnel unreported.
void AdsFunnelContext::Reset() {
    State() = FunnelState();
}

}  // namespace Hobnook::Telemetry
