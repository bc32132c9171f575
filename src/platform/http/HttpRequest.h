#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Http {

enum class HttpMethod : int { Get = 0, Post = 1, Put = 2 };

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

// One exchange as the caller wants it. The client adds no headers, cookies
// or credentials of its own and sends the caller's headers in order.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;

    // The whole exchange, connect to last byte.
    std::chrono::milliseconds timeout{120000};

    // Redirects are not followed unless this is set; then every hop is
    // checked against the URL rules and offered to it (from, to) before it
    // is taken. A refused hop ends with the 3xx answer itself.
    std::function<bool(const std::string& fromUrl, const std::string& toUrl)> allowRedirect;
    int maxRedirects = 5;

    // The most body bytes taken; more ends the exchange as TooLarge. 0: no cap.
    std::uint64_t maxBodyBytes = 0;

    // Streamed download: when onChunk is set, the body of a 2xx answer goes
    // to it in pieces of at most ChunkSize bytes instead of into the result,
    // and onContentLength hears the declared length first (-1 when none).
    // Either returning false ends the exchange as ReceiverRefused. Both run
    // on the client's worker thread.
    std::function<bool(std::int64_t declaredLength)> onContentLength;
    std::function<bool(const std::uint8_t* data, std::size_t size)> onChunk;

    static constexpr std::size_t ChunkSize = 32768;
};

}  // namespace Platform::Http
