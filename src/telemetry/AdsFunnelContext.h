#pragma once

#include <string>

#include "telemetry/AnalyticsText.h"

namespace Hobnook::Telemetry {

// The way out of a results screen: the results flow opens a funnel with a
// fresh "ads_" id before deciding on a level-complete interstitial, marks
// the interstitial shown or skipped, and the first screen reached afterwards
// reports the funnel once ("lobby_shown_after_results"). The next level
// start and the playtime milestones read its id and outcome. Main thread.
class AdsFunnelContext {
public:
    static const std::string& AdSessionId();
    static void SetAdSessionId(std::string value);
    static const std::string& Surface();
    static void SetSurface(std::string value);
    static const std::string& LastSkipReason();
    static void SetLastSkipReason(std::string value);
    static bool AfterInterstitial();
    static void SetAfterInterstitial(bool value);
    static bool HasPendingResultsLeave();
    static void SetHasPendingResultsLeave(bool value);

    // Opens (or replaces) the funnel and returns its new id.
    static std::string BeginResultsLeave(AnalyticsText surface);
    static void MarkSkipped(AnalyticsText reason);
    static void MarkShown();
    // Reports the open funnel once; false when none is open.
    static bool TryNotifyDestination(AnalyticsText destination);

    static void Reset();
    static void ResetStatics() { Reset(); }
};

}  // namespace Hobnook::Telemetry
