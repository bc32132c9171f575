/*
 * Checks the result names, the mapping of failures to codes and the retry decision, each with a
 * table of cases and one loop. The tables hold literal numbers instead of the class's constants,
 * so a renumbered constant fails here. The last test feeds MapTransportFailure's code into
 * ShouldRetry and so covers the two together.
 */
#include "backend/TransportFailureRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Backend {
namespace {

using Platform::Http::HttpFailureKind;
using R = TransportFailureRules;

TEST(TransportFailureRules, NamesAndRetryableCodes) {
    struct Case {
        int code;
        const char* name;
        bool retryable;
    };
    // Codes 0 and 7 lie just outside the retryable range and 1 and 6 at its ends, so a bound that
    // is off by one shows up.
    const Case cases[] = {
        {0, "SUCCESS", false},         {1, "CANT_CONNECT", true},        {2, "CANT_RESOLVE", true},
        {3, "CONNECTION_ERROR", true}, {4, "TLS_HANDSHAKE_ERROR", true}, {5, "NO_RESPONSE", true},
        {6, "TIMEOUT", true},          {7, "REQUEST_FAILED", false},     {8, "RESULT_8", false},
        {-1, "RESULT_-1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::HttpResultName(c.code), c.name) << c.code;
        EXPECT_EQ(R::IsRetryableHttpResult(c.code), c.retryable) << c.code;
    }
}

TEST(TransportFailureRules, FailureKindsAndTextsGiveCodes) {
    struct Case {
        HttpFailureKind kind;
        const char* text;
        int code;
    };
    // The Connect row has "timeout" in its text yet expects 1, which holds explicit kinds above
    // the text. The Other rows vary upper and lower case, and the Canceled row ends at the default
    // 1 because its text matches none of the searched words.
    const Case cases[] = {
        {HttpFailureKind::Timeout, "", 6},
        {HttpFailureKind::Resolve, "", 2},
        {HttpFailureKind::Tls, "", 4},
        {HttpFailureKind::Connect, "timeout while connecting", 1},
        {HttpFailureKind::ReceiverRefused, "", 7},
        {HttpFailureKind::TooLarge, "", 7},
        {HttpFailureKind::Other, "Operation TIMEOUT reached", 6},
        {HttpFailureKind::Other, "could not Resolve host", 2},
        {HttpFailureKind::Other, "DNS lookup failed", 2},
        {HttpFailureKind::Other, "SSL peer shut down", 4},
        {HttpFailureKind::Other, "tls alert", 4},
        {HttpFailureKind::Other, "connection reset by peer", 1},
        {HttpFailureKind::Other, "", 1},
        {HttpFailureKind::Canceled, "the request was cancelled", 1},
    };
    for (const Case& c : cases) {
        // The kind and text are printed because a failure in the loop names the same source line
        // for every row.
        EXPECT_EQ(R::MapTransportFailure(c.kind, c.text), c.code)
            << ToString(c.kind) << " '" << c.text << "'";
    }
}

TEST(TransportFailureRules, RetryOnlyWhatSurelyNeverReachedTheServer) {
    struct Case {
        const char* name;
        int attempt;
        int allowed;
        HttpFailureKind kind;
        bool retry;
    };
    // The time-out and reset rows get codes 6 and 1, both retryable, so only the kind refuses
    // them. The last two rows use Connect, which may be repeated, so only the attempt count
    // refuses them.
    const Case cases[] = {
        {"connect refused, first of two", 1, 2, HttpFailureKind::Connect, true},
        {"name not resolved", 1, 2, HttpFailureKind::Resolve, true},
        {"TLS handshake failed", 1, 2, HttpFailureKind::Tls, true},
        {"time-out: the body may have arrived", 1, 2, HttpFailureKind::Timeout, false},
        {"reset mid-exchange", 1, 2, HttpFailureKind::Other, false},
        {"answer not processed", 1, 2, HttpFailureKind::ReceiverRefused, false},
        {"last attempt", 2, 2, HttpFailureKind::Connect, false},
        {"single-attempt action", 1, 1, HttpFailureKind::Connect, false},
    };
    for (const Case& c : cases) {
        const int code = R::MapTransportFailure(c.kind, "");
        EXPECT_EQ(R::ShouldRetry(c.attempt, c.allowed, code, c.kind), c.retry) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::Backend
