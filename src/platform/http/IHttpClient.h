#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/http/HttpResult.h"

namespace Platform::Http {

// Sends HTTP exchanges. The task always succeeds with a result that tells
// an answer from a transport failure; it never throws for network trouble.
// The awaiting caller resumes on the main thread. Cancelling the token
// aborts the exchange (failure Canceled).
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual Async::Task<HttpResult> Send(HttpRequest request, Async::CancellationToken token = {}) = 0;
};

}  // namespace Platform::Http
