/*
 * Turns a text such as "50:coins" or "c:50" into a price, with the amount and the currency on
 * either side of the first colon.
 */
#include "BackendPrice.h"

#include <charconv>

namespace Hobnook::DevServer {
namespace {

constexpr std::int64_t MaxAmount = 1000000000;

// The result is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text must be a decimal number from 0 to MaxAmount. "5x" stops early and is refused, as
// is "+5", since from_chars takes no plus sign.
std::optional<std::int64_t> ParseAmount(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > MaxAmount) {
        return std::nullopt;
    }
    return value;
}

// 'c', 'g', or 0 for neither.
char ParseCurrency(std::string_view text) {
    if (text == "c" || text == "C" || text == "coin" || text == "coins") {
        return 'c';
    }
    if (text == "g" || text == "G" || text == "gem" || text == "gems") {
        return 'g';
    }
    return 0;
}

}  // namespace

std::optional<BackendPrice> BackendPrice::Parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view left = Trim(text.substr(0, colon));
    const std::string_view right = Trim(text.substr(colon + 1));
    std::optional<std::int64_t> amount = ParseAmount(left);
    char currency = ParseCurrency(right);
    // Unless the left side is an amount and the right a currency, both are read again the other
    // way round. "g:5" succeeds here, while "5:6" and "c:g" fail both ways.
    if (!amount || currency == 0) {
        amount = ParseAmount(right);
        currency = ParseCurrency(left);
    }
    if (!amount || currency == 0) {
        return std::nullopt;
    }
    BackendPrice price;
    (currency == 'c' ? price.Coins : price.Gems) = *amount;
    return price;
}

}  // namespace Hobnook::DevServer
