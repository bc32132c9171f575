#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http/IHttpClient.h"

namespace Platform::Http {

// One scripted answer (or failure) of the fake client.
struct FakeHttpReply {
    int status = 200;
    std::vector<HttpHeader> headers;
    // The body in the pieces a streaming receiver gets; joined otherwise.
    std::vector<std::string> chunks;
    // How long the answer takes, on the main dispatcher's clock.
    std::chrono::milliseconds delay{0};
    HttpFailureKind failure = HttpFailureKind::None;
    std::string error;

    static FakeHttpReply Answer(int status, std::string body, std::vector<HttpHeader> headers = {});
    static FakeHttpReply Failure(HttpFailureKind kind, std::string error = "scripted failure");
};

// An HTTP client for tests: answers are scripted per exact URL and every
// request is kept for inspection. Replies for one URL are used in order;
// the last one keeps answering. An unscripted URL fails with Other. It
// follows the same URL, redirect, cap and receiver rules as the real client.
class FakeHttpClient : public IHttpClient {
public:
    void Script(const std::string& url, FakeHttpReply reply);

    Async::Task<HttpResult> Send(HttpRequest request, Async::CancellationToken token = {}) override;

    // Every request as sent, redirect hops included.
    std::vector<HttpRequest> Requests() const;
    std::size_t RequestCount() const;

private:
    Async::Task<HttpResult> AnswerOneHop(HttpRequest request, Async::CancellationToken token);
    FakeHttpReply TakeReply(const std::string& url, bool* found);
    void Record(const HttpRequest& request);

    mutable std::mutex _mutex;
    std::map<std::string, std::deque<FakeHttpReply>> _replies;
    std::vector<HttpRequest> _requests;
};

}  // namespace Platform::Http
