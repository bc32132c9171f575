/*
 * Splits and resolves URLs through libcurl's URL API. Parse and Resolve first screen the
 * characters, then load a temporary handle and give it to FromHandle, which copies the parts into
 * plain strings, so no handle outlives the call. The remaining methods work on those strings
 * alone. RemoveQueryFromText parses nothing and edits messages as text.
 */
#include "platform/uri/Uri.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Platform::Uri {

namespace {

struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the part and frees curl's own string. A part the URL lacks comes back empty as an
// optional, which leaves the fallback to the caller.
std::optional<std::string> Part(CURLU* handle, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    curl_free(value);
    return text;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7f can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only whole URIs of printable ASCII: a control character or space inside a
// URL is a sign of injected text, never of a real address.
bool HasOnlyUrlCharacters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Through unsigned char, bytes of 0x80 and up compare as large values and are refused, so
        // non-ASCII text must arrive percent-encoded.
        const unsigned char u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
}

// The library knows the web schemes' ports only when built with their protocols.
int DefaultPort(const std::string& scheme) {
    if (scheme == "http" || scheme == "ws") {
        return 80;
    }
    if (scheme == "https" || scheme == "wss") {
        return 443;
    }
    return 0;
}

}  // namespace

// The handle stays owned by the caller. It comes in as void* so that the header needs no curl
// types.
std::optional<Uri> Uri::FromHandle(void* rawHandle) {
    CURLU* handle = static_cast<CURLU*>(rawHandle);
    std::optional<std::string> scheme = Part(handle, CURLUPART_SCHEME);
    std::optional<std::string> host = Part(handle, CURLUPART_HOST);
    std::optional<std::string> text = Part(handle, CURLUPART_URL);
    if (!scheme || !host || host->empty() || !text) {
        return std::nullopt;
    }
    Uri uri;
    uri._scheme = Lower(*scheme);
    uri._host = Lower(*host);
    // For "[::1]", five characters long, substr(1, 3) leaves "::1", the form IsLoopbackHost
    // compares with.
    if (uri._host.size() >= 2 && uri._host.front() == '[' && uri._host.back() == ']') {
        uri._host = uri._host.substr(1, uri._host.size() - 2);
    }
    if (std::optional<std::string> port = Part(handle, CURLUPART_PORT)) {
        uri._port = std::atoi(port->c_str());
    } else {
        uri._port = DefaultPort(uri._scheme);
    }
    uri._path = Part(handle, CURLUPART_PATH).value_or("/");
    uri._query = Part(handle, CURLUPART_QUERY).value_or("");
    uri._text = *text;
    return uri;
}

std::optional<Uri> Uri::Parse(std::string_view text) {
    if (text.empty() || !HasOnlyUrlCharacters(text)) {
        return std::nullopt;
    }
    UrlHandle handle(curl_url());
    if (!handle) {
        return std::nullopt;
    }
    // A string_view need not end in a null character, which curl's C string argument requires.
    const std::string owned(text);
    // Without CURLU_GUESS_SCHEME or a default scheme, text without a scheme is refused.
    if (curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    return FromHandle(handle.get());
}

std::optional<Uri> Uri::Resolve(const Uri& base, std::string_view reference) {
    if (reference.empty() || !HasOnlyUrlCharacters(reference)) {
        return std::nullopt;
    }
    UrlHandle handle(curl_url());
    // A Uri keeps no handle, so the base is loaded again from its normalised text before the
    // reference is applied.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, base._text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
                       CURLUE_OK) {
        return std::nullopt;
    }
    const std::string owned(reference);
    // Setting a URL on a handle that holds one resolves it as a reference against it.
    if (curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    return FromHandle(handle.get());
}

std::string Uri::ToStringWithoutQuery() const {
    std::string text = _text;
    // Whichever mark comes first decides, so a URL with only a fragment is cut as well.
    const std::size_t cut = text.find_first_of("?#");
    if (cut != std::string::npos) {
        text.resize(cut);
    }
    return text;
}

bool Uri::IsLoopbackHost() const {
    if (_host == "localhost" || _host == "::1") {
        return true;
    }
    // 127.0.0.0/8 written as a dotted quad.
    if (_host.rfind("127.", 0) != 0) {
        return false;
    }
    // A name such as "127.0.0.1.evil.com" also passes the prefix test, but its first letter ends
    // the loop with false.
    int dots = 0;
    for (char c : _host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

std::string RemoveQueryFromText(std::string_view message, std::string_view url) {
    std::string text(message);
    const std::size_t queryStart = url.find('?');
    // Without a query in the URL the message returns unchanged, even if it has a "?" of its own.
    if (queryStart == std::string_view::npos) {
        return text;
    }
    const std::string query(url.substr(queryStart));
    std::size_t at = 0;
    // The query holds at least its "?", so every erase shortens the text and the loop ends. The
    // position stays put because the following text has moved up to it.
    while ((at = text.find(query, at)) != std::string::npos) {
        text.erase(at, query.size());
    }
    // Library texts may quote the query without its "?" or in part; cut any "?..." run as well.
    std::size_t mark = 0;
    while ((mark = text.find('?', mark)) != std::string::npos) {
        // Stops before white space or a quote, so "'?a=1' seen" becomes "'' seen" with both quotes
        // kept.
        std::size_t end = mark + 1;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               text[end] != '\'' && text[end] != '"') {
            ++end;
        }
        text.erase(mark, end - mark);
    }
    return text;
}

}  // namespace Platform::Uri
