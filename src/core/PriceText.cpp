#include "core/PriceText.h"

#include <charconv>

namespace Hobnook::Core {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<int> PriceText::Amount(std::string_view price) {
    const std::string_view amount = Trimmed(price.substr(0, price.find(':')));
    int value = 0;
    const auto result = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    if (amount.empty() || result.ec != std::errc() || result.ptr != amount.data() + amount.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> PriceText::Currency(std::string_view price) {
    const std::size_t colon = price.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view currency = Trimmed(price.substr(colon + 1));
    if (currency.empty()) {
        return std::nullopt;
    }
    return std::string(currency);
}

}  // namespace Hobnook::Core
