#pragma once

#include <memory>
#include <string>

#include "platform/http/IHttpClient.h"

namespace Platform::Http {

// The HTTP client on libcurl. Each exchange runs on one of the client's
// worker threads, so up to that many run at once and the rest queue;
// callers that must bound their own concurrency hold a semaphore slot
// around Send. Destroying the client aborts the exchanges in flight (they
// end Canceled) and waits for its workers: a transfer waiting on the
// network, also while it connects or in its TLS handshake, stops at once;
// one inside a step of its own (loading the trust store, a TLS computation,
// a chunk handed to its receiver) stops when that step ends. So no transfer
// or callback of a destroyed client runs, and the client must not be
// destroyed from one of its own callbacks.
class CurlHttpClient : public IHttpClient {
public:
    static constexpr int DefaultParallelTransfers = 16;

    struct Options {
        int ParallelTransfers = DefaultParallelTransfers;
        // A development trust setting: the certificates of this PEM file are
        // trusted beside the system's own (a local server's development
        // CA). Empty: only the system's. A file that cannot be read fails
        // every https exchange as a TLS failure rather than trusting less.
        std::string ExtraCaFile;
    };

    explicit CurlHttpClient(int parallelTransfers = DefaultParallelTransfers);
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    Async::Task<HttpResult> Send(HttpRequest request, Async::CancellationToken token = {}) override;

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
};

}  // namespace Platform::Http
