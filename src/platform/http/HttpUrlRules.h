#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResult.h"

namespace Platform::Http {

// Which URLs the client may reach and how a redirect changes the request.
class HttpUrlRules {
public:
    // Empty when the URL may be used; else why not. https anywhere; plain
    // http only to a loopback host (a local development server), since a
    // session token or presigned link must never cross a network in clear.
    static std::optional<std::string> RefusalReason(std::string_view url);

    static bool IsRedirectStatus(int status);
    // 303, and 301/302 after a POST, go on as a GET without a body; 307 and
    // 308 keep method and body.
    static HttpMethod MethodAfterRedirect(int status, HttpMethod method);

    // The request for the next hop when the result is a redirect the
    // request allows (URL rules, then the caller's predicate); empty when
    // the result is final. Past the request's hop limit the result is
    // turned into a TooManyRedirects failure and the answer is final.
    static std::optional<HttpRequest> NextHop(const HttpRequest& request, HttpResult& result, int hopsTaken);
};

}  // namespace Platform::Http
