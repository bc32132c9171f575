#include "save/InvariantInteger.h"

#include <cstdint>
#include <limits>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Save {

bool InvariantInteger::IsWhiteSpace(char c) {
    return Platform::Engine::AsciiText::IsWhiteSpace(c);
}

std::string_view InvariantInteger::Trim(std::string_view text) {
    return Platform::Engine::AsciiText::Trim(text);
}

std::optional<int> InvariantInteger::TryParse(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace Hobnook::Save
