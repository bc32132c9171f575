/*
 * Builds the push socket address and cuts the queries out of texts that may quote it. The two
 * sides depend on each other: Build escapes the uid and the token, so neither can contain a
 * character at which StripQueries stops cutting.
 */
#include "backend/PushSocketUrl.h"

#include "backend/TextRules.h"

namespace Hobnook::Backend {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool EndsQuery(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '<' || c == '>';
}

}  // namespace

std::string PushSocketUrl::Build(std::string_view socketBaseUrl, std::string_view uid, std::string_view token) {
    std::string base(socketBaseUrl);
    // Every trailing slash goes, so "host//" and "host" both lead to "host/production/?uid=...".
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/production/?uid=" + EscapeDataString(uid) + "&token=" + EscapeDataString(token);
}

std::string PushSocketUrl::NormalizeToken(std::string_view savedToken) {
    std::string token = TextRules::Trim(savedToken);
    // Compared after trimming and by exact case: " null " is no token, "NULL" is kept.
    if (token == "null") {
        return "";
    }
    return token;
}

std::string PushSocketUrl::EscapeDataString(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative from 0x80 up, and the shift below would then index outside
        // Hex. Byte 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            escaped.push_back(ch);
        } else {
            escaped.push_back('%');
            escaped.push_back(Hex[c >> 4]);
            escaped.push_back(Hex[c & 0x0F]);
        }
    }
    return escaped;
}

std::string PushSocketUrl::StripQueries(std::string_view text) {
    std::string stripped;
    stripped.reserve(text.size());
    bool inQuery = false;
    for (const char c : text) {
        if (inQuery && !EndsQuery(c)) {
            continue;
        }
        // Reached outside a query or at the character that ends one, which is kept, as is the "?"
        // itself: "/?uid=a&token=b failed" becomes "/? failed".
        inQuery = false;
        if (c == '?') {
            inQuery = true;
        }
        stripped.push_back(c);
    }
    return stripped;
}

}  // namespace Hobnook::Backend
