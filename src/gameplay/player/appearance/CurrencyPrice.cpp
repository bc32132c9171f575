#include "gameplay/player/appearance/CurrencyPrice.h"

#include <charconv>

namespace Hobnook::Config {

namespace {

bool IsCurrency(std::string_view text) { return text == CurrencyPrice::Coins || text == CurrencyPrice::Gems; }

std::optional<int> ParseAmount(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars takes a minus sign but not a plus sign.
    std::string_view digits = text;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ParsedPrice> CurrencyPrice::TryParse(std::string_view raw) {
    const size_t colon = raw.find(':');
    if (raw.empty() || colon == std::string_view::npos || raw.find(':', colon + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view first = raw.substr(0, colon);
    const std::string_view second = raw.substr(colon + 1);
    if (IsCurrency(second)) {
        if (const std::optional<int> amount = ParseAmount(first)) {
            return ParsedPrice{std::string(second), *amount};
        }
    }
    if (IsCurrency(first)) {
        if (const std::optional<int> amount = ParseAmount(second)) {
            return ParsedPrice{std::string(first), *amount};
        }
    }
    return std::nullopt;
}

}  // namespace Hobnook::Config
