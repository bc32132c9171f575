/*
 * Answers requests from scripted replies instead of a network. Send takes one hop per turn of its
 * loop: it checks the URL, lets AnswerOneHop record the request and play its reply, then asks
 * HttpUrlRules::NextHop whether a redirect leads on. The scripts and the recorded requests share
 * one mutex, which is held for each single access and not while a coroutine is suspended. A reply
 * has to be scripted before the request that needs it is sent.
 */
#include "platform/http/FakeHttpClient.h"

#include "platform/async/CanceledError.h"
#include "platform/async/Delay.h"
#include "platform/http/HttpUrlRules.h"
#include "platform/uri/Uri.h"

namespace Platform::Http {

namespace {

// A URL that does not parse is replaced by fixed text, so its query cannot slip into a message.
std::string WithoutQuery(const std::string& url) {
    const std::optional<Uri::Uri> uri = Uri::Uri::Parse(url);
    return uri ? uri->ToStringWithoutQuery() : std::string("an unreadable URL");
}

// Hands the scripted body to the request as the real client would.
HttpResult Deliver(const HttpRequest& request, const FakeHttpReply& reply) {
    HttpResponse response;
    response.status = reply.status;
    response.headers = reply.headers;
    response.url = WithoutQuery(request.url);

    // The whole body is measured before any of it is handed out, so a receiver gets nothing of a
    // body over the cap. With a cap of 1000, 1000 bytes pass and 1001 fail; 0 means no cap.
    std::uint64_t total = 0;
    for (const std::string& chunk : reply.chunks) {
        total += chunk.size();
    }
    if (request.maxBodyBytes != 0 && total > request.maxBodyBytes) {
        return HttpResult::Failure(
            HttpFailureKind::TooLarge,
            "the body is larger than " + std::to_string(request.maxBodyBytes) + " bytes", reply.status);
    }
    // Only a 2xx body is streamed. The body of a 404, for instance, is collected in the response
    // even if the request has a receiver.
    const bool streaming = request.onChunk != nullptr && reply.status >= 200 && reply.status < 300;
    if (!streaming) {
        for (const std::string& chunk : reply.chunks) {
            response.body += chunk;
        }
        return HttpResult::Answer(std::move(response));
    }
    // -1 tells the receiver that no length was declared. The length is read from the scripted
    // header and not computed from the chunks.
    std::int64_t declared = -1;
    if (std::optional<std::string> length = response.Header("Content-Length")) {
        declared = std::atoll(length->c_str());
    }
    if (request.onContentLength && !request.onContentLength(declared)) {
        return HttpResult::Failure(HttpFailureKind::ReceiverRefused, "the receiver refused the body",
                                   reply.status);
    }
    for (const std::string& chunk : reply.chunks) {
        if (!request.onChunk(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size())) {
            return HttpResult::Failure(HttpFailureKind::ReceiverRefused, "the receiver refused the body",
                                       reply.status);
        }
    }
    return HttpResult::Answer(std::move(response));
}

}  // namespace

FakeHttpReply FakeHttpReply::Answer(int status, std::string body, std::vector<HttpHeader> headers) {
    FakeHttpReply reply;
    reply.status = status;
    reply.headers = std::move(headers);
    // An empty body still makes one chunk, so a streaming receiver is called once with size 0.
    reply.chunks.push_back(std::move(body));
    return reply;
}

FakeHttpReply FakeHttpReply::Failure(HttpFailureKind kind, std::string error) {
    FakeHttpReply reply;
    reply.status = 0;
    reply.failure = kind;
    reply.error = std::move(error);
    return reply;
}

void FakeHttpClient::Script(const std::string& url, FakeHttpReply reply) {
    std::lock_guard lock(_mutex);
    _replies[url].push_back(std::move(reply));
}

// The flag is needed because a default reply, with its status of 200, would look like a scripted
// answer.
FakeHttpReply FakeHttpClient::TakeReply(const std::string& url, bool* found) {
    std::lock_guard lock(_mutex);
    auto it = _replies.find(url);
    if (it == _replies.end() || it->second.empty()) {
        *found = false;
        return {};
    }
    *found = true;
    FakeHttpReply reply = it->second.front();
    // The last reply stays in the queue: after scripting A and B, the calls get A, B, B and so on.
    if (it->second.size() > 1) {
        it->second.pop_front();
    }
    return reply;
}

void FakeHttpClient::Record(const HttpRequest& request) {
    std::lock_guard lock(_mutex);
    _requests.push_back(request);
}

std::vector<HttpRequest> FakeHttpClient::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t FakeHttpClient::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

Async::Task<HttpResult> FakeHttpClient::AnswerOneHop(HttpRequest request, Async::CancellationToken token) {
    // Recorded before the lookup, so unscripted requests are kept too.
    Record(request);
    bool found = false;
    const FakeHttpReply reply = TakeReply(request.url, &found);
    if (!found) {
        co_return HttpResult::Failure(HttpFailureKind::Other,
                                      "no scripted reply for " + WithoutQuery(request.url));
    }
    bool canceled = false;
    try {
        co_await Async::Delay(reply.delay, token);
    } catch (const Async::CanceledError&) {
        // Cancellation becomes a result rather than an exception for the caller. The reply was
        // taken before the delay, so a cancelled request has used it up unless it was the last
        // one.
        canceled = true;
    }
    if (canceled) {
        co_return HttpResult::Failure(HttpFailureKind::Canceled, "the request was cancelled");
    }
    if (reply.failure != HttpFailureKind::None) {
        co_return HttpResult::Failure(reply.failure, Uri::RemoveQueryFromText(reply.error, request.url));
    }
    co_return Deliver(request, reply);
}

// Without a co_return inside the loop: GCC 12 destroys loop-scope locals twice on that path.
Async::Task<HttpResult> FakeHttpClient::Send(HttpRequest request, Async::CancellationToken token) {
    HttpResult result;
    int hopsTaken = 0;
    while (true) {
        // Checked on each turn, so redirect targets are covered as well. A refused URL is neither
        // recorded nor answered.
        if (std::optional<std::string> refusal = HttpUrlRules::RefusalReason(request.url)) {
            result = HttpResult::Failure(HttpFailureKind::RefusedUrl, *refusal);
            break;
        }
        // Passes a copy, because NextHop still needs the request to build the following one.
        result = co_await AnswerOneHop(request, token);
        std::optional<HttpRequest> next = HttpUrlRules::NextHop(request, result, hopsTaken);
        if (!next) {
            break;
        }
        request = std::move(*next);
        ++hopsTaken;
    }
    co_return result;
}

}  // namespace Platform::Http
