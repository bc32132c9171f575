#pragma once

#include <string>

namespace Hobnook::Backend {

// The backend client's failure reports.
class ILambdaAnalytics {
public:
    virtual ~ILambdaAnalytics() = default;

    virtual void TrackNetworkTransportFailed(const std::string& funcName, const std::string& resultName,
                                             int resultCode, bool willRetry) = 0;
    // bucket: "4xx" or "5xx".
    virtual void TrackNetworkHttpErrorStatus(const std::string& funcName, int responseCode,
                                             const std::string& bucket) = 0;
    virtual void TrackServerRequestFailed(const std::string& funcName, const std::string& errorMessage,
                                          int responseCode, bool isNetworkError) = 0;
    virtual void TrackServerResponseParseFailed(const std::string& funcName, const std::string& bodyPrefix,
                                                bool hadRawErrorContent) = 0;
};

// Reports nothing; the client starts with it.
class NullLambdaAnalytics : public ILambdaAnalytics {
public:
    static NullLambdaAnalytics& Instance();

    void TrackNetworkTransportFailed(const std::string&, const std::string&, int, bool) override {}
    void TrackNetworkHttpErrorStatus(const std::string&, int, const std::string&) override {}
    void TrackServerRequestFailed(const std::string&, const std::string&, int, bool) override {}
    void TrackServerResponseParseFailed(const std::string&, const std::string&, bool) override {}
};

}  // namespace Hobnook::Backend
