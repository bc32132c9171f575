/*
 * Lets code that knows only the ILambdaAnalytics interface report failures to telemetry, through
 * one shared object without data members.
 */
#pragma once

#include "backend/ILambdaAnalytics.h"

namespace Hobnook::Backend {

// Hands each failure report unchanged to the telemetry catalogue's events
// ("network_transport_failed", "network_http_error_status",
// "server_request_failed", "server_response_parse_failed").
class TelemetryLambdaAnalytics : public ILambdaAnalytics {
public:
    // Returns a reference to a function-local static, so callers must not delete it.
    static TelemetryLambdaAnalytics& Instance();

    // With override on these methods, a signature changed in the interface is a compile error here
    // instead of a separate method that interface calls never reach.
    void TrackNetworkTransportFailed(const std::string& funcName, const std::string& resultName,
                                     int resultCode, bool willRetry) override;
    void TrackNetworkHttpErrorStatus(const std::string& funcName, int responseCode,
                                     const std::string& bucket) override;
    void TrackServerRequestFailed(const std::string& funcName, const std::string& errorMessage,
                                  int responseCode, bool isNetworkError) override;
    void TrackServerResponseParseFailed(const std::string& funcName, const std::string& bodyPrefix,
                                        bool hadRawErrorContent) override;
};

}  // namespace Hobnook::Backend
