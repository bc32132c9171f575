#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Backend {

// The signed-in player's push address: the gateway's wss address followed
// by "/production/?uid=<uid>&token=<token>", both escaped as URI data. The
// address holds the session token, so it is never written to a log; texts
// that may quote it (library errors) pass through StripQueries first.
class PushSocketUrl {
public:
    static constexpr const char* PathAndQueryTemplate = "/production/?uid={0}&token={1}";

    static std::string Build(std::string_view socketBaseUrl, std::string_view uid, std::string_view token);
    // The saved token trimmed; the text "null" counts as none (empty).
    static std::string NormalizeToken(std::string_view savedToken);
    // Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ (UTF-8 bytes one by one).
    static std::string EscapeDataString(std::string_view text);
    // The text with every "?query" cut off up to the next white space or quote,
    // so an address quoted in an error message keeps no token.
    static std::string StripQueries(std::string_view text);
};

}  // namespace Hobnook::Backend
