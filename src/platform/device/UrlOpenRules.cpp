/*
 * Decides by allow-list whether a link may leave the application. MayOpen passes a link that is
 * either https, as judged by the URI parser, or a mail link, which is checked by hand here. A mail
 * link is cut at its single "@", and the two halves go to IsLocalPart and IsDomain; whatever those
 * do not expressly accept is refused.
 */
#include "platform/device/UrlOpenRules.h"

#include <cctype>

#include "platform/uri/Uri.h"

namespace Platform::Device {

namespace {

constexpr std::string_view MailScheme = "mailto:";
constexpr std::size_t MaxLocalLength = 64;
constexpr std::size_t MaxDomainLength = 253;
constexpr std::size_t MaxLabelLength = 63;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is folded, so the prefix must be given in lower case. The cast matters
        // because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsLocalPart(std::string_view local) {
    if (local.empty() || local.size() > MaxLocalLength || local.front() == '.' || local.back() == '.') {
        return false;
    }
    // Remembers the last character so that "a..b" is refused; a leading or trailing dot was
    // already ruled out above.
    char previous = '\0';
    for (char c : local) {
        const bool allowed = IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '_' || c == '+' || c == '-';
        if (!allowed || (c == '.' && previous == '.')) {
            return false;
        }
        previous = c;
    }
    return true;
}

bool IsDomainLabel(std::string_view label) {
    if (label.empty() || label.size() > MaxLabelLength || label.front() == '-' || label.back() == '-') {
        return false;
    }
    for (char c : label) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-') {
            return false;
        }
    }
    return true;
}

bool IsDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > MaxDomainLength) {
        return false;
    }
    int labels = 0;
    std::string_view last;
    std::size_t start = 0;
    // Walks the labels between dots. For "example.com." the last round starts at the end of the
    // text and gets an empty label, which IsDomainLabel refuses.
    while (true) {
        const std::size_t dot = domain.find('.', start);
        const std::string_view label =
            domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!IsDomainLabel(label)) {
            return false;
        }
        ++labels;
        last = label;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // "localhost" fails for having one label and "example.c" for its one-letter ending, while
    // "example.co" goes on to the letters check.
    if (labels < 2 || last.size() < 2) {
        return false;
    }
    for (char c : last) {
        if (!IsAsciiLetter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UrlOpenRules::MayOpen(std::string_view url) { return IsHttps(url) || IsMailLink(url); }

bool UrlOpenRules::IsHttps(std::string_view url) {
    const std::optional<Uri::Uri> uri = Uri::Uri::Parse(url);
    return uri && uri->Scheme() == "https";
}

bool UrlOpenRules::IsMailLink(std::string_view url) {
    if (!StartsWithIgnoringCase(url, MailScheme)) {
        return false;
    }
    const std::string_view address = url.substr(MailScheme.size());
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    return IsLocalPart(address.substr(0, at)) && IsDomain(address.substr(at + 1));
}

}  // namespace Platform::Device
