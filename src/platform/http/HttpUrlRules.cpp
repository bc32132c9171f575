/*
 * Decides which URLs may be requested and turns a redirect answer into the next request. A sending
 * loop passes each result to NextHop, sends what comes back and stops when nothing does. NextHop
 * applies RefusalReason to the target, so a redirect cannot reach a URL that a direct request
 * could not.
 */
#include "platform/http/HttpUrlRules.h"

#include "platform/uri/Uri.h"

#include <string>

namespace Platform::Http {

std::optional<std::string> HttpUrlRules::RefusalReason(std::string_view url) {
    const std::optional<Uri::Uri> uri = Uri::Uri::Parse(url);
    if (!uri) {
        return std::string("not an absolute URL");
    }
    if (uri->Scheme() == "https") {
        return std::nullopt;
    }
    if (uri->Scheme() == "http") {
        if (uri->IsLoopbackHost()) {
            return std::nullopt;
        }
        return "plain http is allowed only to a loopback host: " + uri->ToStringWithoutQuery();
    }
    return "scheme not allowed: " + uri->Scheme();
}

bool HttpUrlRules::IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpMethod HttpUrlRules::MethodAfterRedirect(int status, HttpMethod method) {
    if (status == 303) {
        return HttpMethod::Get;
    }
    if ((status == 301 || status == 302) && method == HttpMethod::Post) {
        return HttpMethod::Get;
    }
    return method;
}

std::optional<HttpRequest> HttpUrlRules::NextHop(const HttpRequest& request, HttpResult& result,
                                                 int hopsTaken) {
    // Failures, requests without a predicate and statuses such as 304 are final, and the result is
    // left untouched.
    if (!result.Answered() || !request.allowRedirect || !IsRedirectStatus(result.response.status)) {
        return std::nullopt;
    }
    const std::optional<std::string> location = result.response.Header("Location");
    const std::optional<Uri::Uri> from = Uri::Uri::Parse(request.url);
    if (!location || !from) {
        return std::nullopt;
    }
    const std::optional<Uri::Uri> to = Uri::Uri::Resolve(*from, *location);
    // The order matters: the caller's predicate is asked only about targets that have passed the
    // URL rules.
    if (!to || RefusalReason(to->ToString()) || !request.allowRedirect(request.url, to->ToString())) {
        return std::nullopt;
    }
    // With maxRedirects 5, hopsTaken 0 to 4 go on and 5 fails. The check comes after the
    // predicate, so a hop the caller refuses at the limit still ends with the 3xx answer.
    if (hopsTaken >= request.maxRedirects) {
        result = HttpResult::Failure(HttpFailureKind::TooManyRedirects,
                                     "more than " + std::to_string(request.maxRedirects) + " redirects",
                                     result.response.status);
        return std::nullopt;
    }
    // The copy keeps the predicate, callbacks and body cap, so they hold for the next hop as well.
    HttpRequest next = request;
    next.method = MethodAfterRedirect(result.response.status, request.method);
    if (next.method != request.method) {
        next.body.clear();
    }
    next.url = to->ToString();
    return next;
}

}  // namespace Platform::Http
