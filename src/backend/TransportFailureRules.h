#pragma once

#include <string>
#include <string_view>

#include "platform/http/HttpResult.h"

namespace Hobnook::Backend {

// The backend client's transport result codes and what may be retried.
class TransportFailureRules {
public:
    static constexpr int ResultSuccess = 0;
    static constexpr int ResultCantConnect = 1;
    static constexpr int ResultCantResolve = 2;
    static constexpr int ResultConnectionError = 3;
    static constexpr int ResultTlsHandshakeError = 4;
    static constexpr int ResultNoResponse = 5;
    static constexpr int ResultTimeout = 6;
    static constexpr int ResultRequestFailed = 7;

    // "SUCCESS" ... "REQUEST_FAILED"; any other code "RESULT_<n>".
    static std::string HttpResultName(int code);
    // Codes 1 to 6.
    static bool IsRetryableHttpResult(int code);

    // The code of a transport failure. A body that arrived but could not be
    // taken (refused by the receiver, over the cap) is 7; explicit kinds map
    // directly; otherwise the error text decides, ignoring case: "timeout"
    // 6, "resolve" or "dns" 2, "ssl" or "tls" 4, anything else 1.
    static int MapTransportFailure(Platform::Http::HttpFailureKind kind, std::string_view errorText);

    // True when the failure surely happened before any byte of the request
    // reached the server: the name did not resolve, no connection was made,
    // or the TLS handshake failed.
    static bool FailedBeforeSending(Platform::Http::HttpFailureKind kind);

    // Whether another attempt follows a failed one. Only an action allowed
    // several attempts retries, and only a retryable failure that surely
    // never reached the server: repeating a request the server may have
    // carried out (a time-out after the body went out) would make it act
    // twice, and account creation would then report the account it had
    // just made as a taken name.
    static bool ShouldRetry(int attempt, int attemptsAllowed, int code, Platform::Http::HttpFailureKind kind);
};

}  // namespace Hobnook::Backend
