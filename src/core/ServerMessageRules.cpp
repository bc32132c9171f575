#include "core/ServerMessageRules.h"

#include <nlohmann/json.hpp>

namespace Hobnook::Core {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string ServerMessageRules::ExtractServerMessage(std::string_view raw,
                                                     std::span<const std::string> extraKeys) {
    const std::string_view text = Trimmed(raw);
    if (text.empty()) {
        return "request_failed";
    }
    if (text.front() == '{' && text.back() == '}') {
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            const auto message = parsed.find("message");
            if (message == parsed.end() || message->is_null()) {
                return std::string(text);
            }
            return message->is_string() ? message->get<std::string>() : message->dump();
        }
    }
    for (const std::string& key : extraKeys) {
        if (!key.empty() && text.find(key) != std::string_view::npos) {
            return key;
        }
    }
    return std::string(text);
}

}  // namespace Hobnook::Core
