/*
 * Forwards the backend client's four kinds of failure report to the telemetry singleton of the
 * same class name in the Telemetry namespace. Each method makes one call with its arguments in the
 * order they came and keeps nothing, so this layer adds no filtering, shortening or counting of
 * its own.
 */
#include "backend/TelemetryLambdaAnalytics.h"

#include "telemetry/TelemetryLambdaAnalytics.h"

namespace Hobnook::Backend {

namespace {

// Asked for again on each report instead of being stored, so building this adapter does not touch
// the telemetry object.
const Telemetry::TelemetryLambdaAnalytics& Events() {
    return Telemetry::TelemetryLambdaAnalytics::Instance();
}

}  // namespace

TelemetryLambdaAnalytics& TelemetryLambdaAnalytics::Instance() {
    // Built on the first call; the language makes that first construction thread-safe, and later
    // calls return the same object.
    static TelemetryLambdaAnalytics instance;
    return instance;
}

void TelemetryLambdaAnalytics::TrackNetworkTransportFailed(const std::string& funcName,
                                                           const std::string& resultName, int resultCode,
                                                           bool willRetry) {
    Events().TrackNetworkTransportFailed(funcName, resultName, resultCode, willRetry);
}

void TelemetryLambdaAnalytics::TrackNetworkHttpErrorStatus(const std::string& funcName, int responseCode,
                                                           const std::string& bucket) {
    Events().TrackNetworkHttpErrorStatus(funcName, responseCode, bucket);
}

void TelemetryLambdaAnalytics::TrackServerRequestFailed(const std::string& funcName,
                                                        const std::string& errorMessage, int responseCode,
                                                        bool isNetworkError) {
    Events().TrackServerRequestFailed(funcName, errorMessage, responseCode, isNetworkError);
}

void TelemetryLambdaAnalytics::TrackServerResponseParseFailed(const std::string& funcName,
                                                              const std::string& bodyPrefix,
                                                              bool hadRawErrorContent) {
    Events().TrackServerResponseParseFailed(funcName, bodyPrefix, hadRawErrorContent);
}

}  // namespace Hobnook::Backend
