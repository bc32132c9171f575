/*
 * Makes client bytes fit for a log line by cutting first and escaping afterwards, so a result can
 * be four times the limit long, plus the three dots.
 */
#include "ClientLogText.h"

namespace Hobnook::DevServer {

std::string ClientLogText::Escape(std::string_view text, std::size_t maxLength) {
    static constexpr char Hex[] = "0123456789abcdef";
    const bool cut = text.size() > maxLength;
    const std::string_view kept = cut ? text.substr(0, maxLength) : text;
    std::string escaped;
    escaped.reserve(kept.size() + 3);
    for (const char c : kept) {
        // Unsigned, because a plain char may be signed: 0xC3 would then be negative and index
        // before the start of Hex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7f) {
            escaped += "\\x";
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0x0f];
        } else {
            escaped += c;
        }
    }
    if (cut) {
        escaped += "...";
    }
    return escaped;
}

}  // namespace Hobnook::DevServer
