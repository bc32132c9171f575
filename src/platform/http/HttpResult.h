#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace Platform::Http {

// Why no answer arrived. The layer reports facts; callers decide what is
// retried and what a status means.
enum class HttpFailureKind : int {
    None = 0,          // an HTTP answer arrived, whatever its status
    Timeout,           // the whole-exchange time-out ran out
    Resolve,           // the host name could not be resolved
    Tls,               // TLS handshake or certificate check failed
    Connect,           // no connection could be made
    ReceiverRefused,   // the caller's receiver refused the body
    TooLarge,          // the body went over the request's cap
    Canceled,          // the caller's token or the client's shutdown ended it
    RefusedUrl,        // the URL or a redirect hop broke the URL rules
    TooManyRedirects,  // more hops than the request allows
    Other,
};

const char* ToString(HttpFailureKind kind);

struct HttpResponse {
    int status = 0;
    std::vector<HttpHeader> headers;
    std::string body;
    // The URL that gave this answer (the last hop), without its query.
    std::string url;

    // The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

// Either an answer (failure None: status, headers, body) or a transport
// failure with a kind and a text. The text never holds the URL's query,
// where presigned links and tokens travel. After a failure the response
// still carries the status the server had sent, if any (0 otherwise).
struct HttpResult {
    HttpFailureKind failure = HttpFailureKind::None;
    std::string error;
    HttpResponse response;

    bool Answered() const { return failure == HttpFailureKind::None; }

    static HttpResult Answer(HttpResponse response);
    static HttpResult Failure(HttpFailureKind kind, std::string error, int status = 0);
};

}  // namespace Platform::Http
