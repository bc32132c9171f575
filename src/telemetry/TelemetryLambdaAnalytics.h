#pragma once

#include "telemetry/AnalyticsText.h"

namespace Hobnook::Telemetry {

// The backend client's failure reporter: each report goes unchanged to its
// analytics event. Stateless; one shared instance. The backend client's
// reporter interface can derive an adapter from this or call it directly.
class TelemetryLambdaAnalytics {
public:
    static TelemetryLambdaAnalytics& Instance();

    void TrackNetworkTransportFailed(AnalyticsText funcName, AnalyticsText resultName, int resultCode,
                                     bool willRetry) const;
    // bucket: "4xx" or "5xx", sent as "status_class".
    void TrackNetworkHttpErrorStatus(AnalyticsText funcName, int responseCode, AnalyticsText bucket) const;
    // errorMessage is sent as "reason".
    void TrackServerRequestFailed(AnalyticsText funcName, AnalyticsText errorMessage, int responseCode,
                                  bool isNetworkError) const;
    // bodyPrefix is sent as "raw_prefix".
    void TrackServerResponseParseFailed(AnalyticsText funcName, AnalyticsText bodyPrefix,
                                        bool hadRawErrorContent) const;
};

}  // namespace Hobnook::Telemetry
