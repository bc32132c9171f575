/*
 * Turns a failed HTTP exchange into a small result code and decides whether it may be sent again.
 * MapTransportFailure yields the code; ShouldRetry takes that code together with the original
 * kind, because the code alone does not tell whether the request had already left. No state is
 * kept between calls.
 */
#include "backend/TransportFailureRules.h"

#include "backend/TextRules.h"

namespace Hobnook::Backend {

using Platform::Http::HttpFailureKind;

std::string TransportFailureRules::HttpResultName(int code) {
    switch (code) {
        case ResultSuccess:
            return "SUCCESS";
        case ResultCantConnect:
            return "CANT_CONNECT";
        case ResultCantResolve:
            return "CANT_RESOLVE";
        case ResultConnectionError:
            return "CONNECTION_ERROR";
        case ResultTlsHandshakeError:
            return "TLS_HANDSHAKE_ERROR";
        case ResultNoResponse:
            return "NO_RESPONSE";
        case ResultTimeout:
            return "TIMEOUT";
        case ResultRequestFailed:
            return "REQUEST_FAILED";
        default:
            return "RESULT_" + std::to_string(code);
    }
}

bool TransportFailureRules::IsRetryableHttpResult(int code) {
    // Rests on the numeric order of the constants: renumbering one, or giving a new meaning to a
    // number from 1 to 6, changes what counts as retryable.
    return code >= ResultCantConnect && code <= ResultTimeout;
}

int TransportFailureRules::MapTransportFailure(HttpFailureKind kind, std::string_view errorText) {
    switch (kind) {
        case HttpFailureKind::ReceiverRefused:
        case HttpFailureKind::TooLarge:
            return ResultRequestFailed;
        case HttpFailureKind::Timeout:
            return ResultTimeout;
        case HttpFailureKind::Resolve:
            return ResultCantResolve;
        case HttpFailureKind::Tls:
            return ResultTlsHandshakeError;
        case HttpFailureKind::Connect:
            return ResultCantConnect;
        // Kinds without a case, such as Other and Canceled, go on to the text search below.
        default:
            break;
    }
    // The first match wins: a text with both "timeout" and "dns" gives 6, not 2.
    if (TextRules::ContainsIgnoringCase(errorText, "timeout")) {
        return ResultTimeout;
    }
    if (TextRules::ContainsIgnoringCase(errorText, "resolve") ||
        TextRules::ContainsIgnoringCase(errorText, "dns")) {
        return ResultCantResolve;
    }
    if (TextRules::ContainsIgnoringCase(errorText, "ssl") ||
        TextRules::ContainsIgnoringCase(errorText, "tls")) {
        return ResultTlsHandshakeError;
    }
    return ResultCantConnect;
}

bool TransportFailureRules::FailedBeforeSending(HttpFailureKind kind) {
    return kind == HttpFailureKind::Resolve || kind == HttpFailureKind::Connect ||
           kind == HttpFailureKind::Tls;
}

bool TransportFailureRules::ShouldRetry(int attempt, int attemptsAllowed, int code, HttpFailureKind kind) {
    // Attempts count from 1: with two allowed, attempt 1 may be followed by another and attempt 2
    // may not. A time-out has code 6 and passes the range test, so it is the kind that stops it.
    return attempt < attemptsAllowed && IsRetryableHttpResult(code) && FailedBeforeSending(kind);
}

}  // namespace Hobnook::Backend
