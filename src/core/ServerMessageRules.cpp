/*
 * Picks one readable message out of a raw error by trying the JSON reading first and the caller's
 * keys second.
 */
#include "core/ServerMessageRules.h"

#include <nlohmann/json.hpp>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Core {

std::string ServerMessageRules::ExtractServerMessage(std::string_view raw,
                                                     std::span<const std::string> extraKeys) {
    const std::string_view text = Platform::Engine::AsciiText::Trim(raw);
    if (text.empty()) {
        return "request_failed";
    }
    // Other text skips the parser.
    if (text.front() == '{' && text.back() == '}') {
        // A failed parse yields a discarded value, which is not an object, so control falls
        // through to the keys.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            const auto message = parsed.find("message");
            if (message == parsed.end() || message->is_null()) {
                return std::string(text);
            }
            // dump() would put quotes around a string.
            return message->is_string() ? message->get<std::string>() : message->dump();
        }
    }
    for (const std::string& key : extraKeys) {
        // An empty key would be found in every text.
        if (!key.empty() && text.find(key) != std::string_view::npos) {
            return key;
        }
    }
    return std::string(text);
}

}  // namespace Hobnook::Core
