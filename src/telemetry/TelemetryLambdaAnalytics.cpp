/*
 * Passes the backend client's failure reports on to the AnalyticsEvents functions of the same
 * names, within the caller's own call. The object holds no data, so callers can share the one from
 * Instance.
 */
#include "telemetry/TelemetryLambdaAnalytics.h"

#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Telemetry {

TelemetryLambdaAnalytics& TelemetryLambdaAnalytics::Instance() {
    // Built on the first call; the language guarantees a single construction even when several
    // threads call at once.
    static TelemetryLambdaAnalytics instance;
    return instance;
}

// The texts are views passed on by value, so an absent text is still distinct from an empty one
// when it reaches the event, and nothing is copied here.
void TelemetryLambdaAnalytics::TrackNetworkTransportFailed(AnalyticsText funcName, AnalyticsText resultName,
                                                           int resultCode, bool willRetry) const {
    AnalyticsEvents::TrackNetworkTransportFailed(funcName, resultName, resultCode, willRetry);
}

void TelemetryLambdaAnalytics::TrackNetworkHttpErrorStatus(AnalyticsText funcName, int responseCode,
                                                           AnalyticsText bucket) const {
    AnalyticsEvents::TrackNetworkHttpErrorStatus(funcName, responseCode, bucket);
}

void TelemetryLambdaAnalytics::TrackServerRequestFailed(AnalyticsText funcName, AnalyticsText errorMessage,
                                                        int responseCode, bool isNetworkError) const {
    AnalyticsEvents::TrackServerRequestFailed(funcName, errorMessage, responseCode, isNetworkError);
}

void TelemetryLambdaAnalytics::TrackServerResponseParseFailed(AnalyticsText funcName,
                                                              AnalyticsText bodyPrefix,
                                                              bool hadRawErrorContent) const {
    AnalyticsEvents::TrackServerResponseParseFailed(funcName, bodyPrefix, hadRawErrorContent);
}

}  // namespace Hobnook::Telemetry
