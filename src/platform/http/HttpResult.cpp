/*
 * Builds and reads the outcome of an exchange. The two factories keep the split that Answered()
 * tests: Answer leaves the failure kind at None, while Failure sets a kind and a text and may keep
 * the status the server had sent.
 */
#include "platform/http/HttpResult.h"

#include <algorithm>
#include <cctype>

namespace Platform::Http {

// The switch has no default, so a compiler can warn when a new kind lacks a text. The return after
// it covers values outside the enum.
const char* ToString(HttpFailureKind kind) {
    switch (kind) {
        case HttpFailureKind::None:
            return "none";
        case HttpFailureKind::Timeout:
            return "time-out";
        case HttpFailureKind::Resolve:
            return "name not resolved";
        case HttpFailureKind::Tls:
            return "TLS failure";
        case HttpFailureKind::Connect:
            return "connection failed";
        case HttpFailureKind::ReceiverRefused:
            return "receiver refused the body";
        case HttpFailureKind::TooLarge:
            return "body too large";
        case HttpFailureKind::Canceled:
            return "cancelled";
        case HttpFailureKind::RefusedUrl:
            return "URL refused";
        case HttpFailureKind::TooManyRedirects:
            return "too many redirects";
        case HttpFailureKind::Other:
            return "transport failure";
    }
    return "transport failure";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    auto sameName = [name](const HttpHeader& header) {
        // The sizes must match before std::equal runs, because it takes its length from the first
        // range alone and would read past a shorter header name.
        return header.name.size() == name.size() &&
               std::equal(name.begin(), name.end(), header.name.begin(), [](char a, char b) {
                   // tolower is undefined for negative values, which a plain char can hold, hence
                   // the cast.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    auto found = std::find_if(headers.begin(), headers.end(), sameName);
    if (found == headers.end()) {
        return std::nullopt;
    }
    return found->value;
}

// A 404 or 500 is an answer too; the status plays no part in Answered().
HttpResult HttpResult::Answer(HttpResponse response) {
    HttpResult result;
    result.response = std::move(response);
    return result;
}

HttpResult HttpResult::Failure(HttpFailureKind kind, std::string error, int status) {
    HttpResult result;
    result.failure = kind;
    result.error = std::move(error);
    result.response.status = status;
    return result;
}

}  // namespace Platform::Http
