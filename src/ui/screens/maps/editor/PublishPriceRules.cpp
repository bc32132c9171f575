/*
 * Turns the typed price into a number, fits it to the selected currency's range and words the
 * refusal. Parsing reports unusable text as 0, and the other rules build on that: leaving the
 * field replaces 0 with the minimum, while publishing accepts it as free.
 */
#include "ui/screens/maps/editor/PublishPriceRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace HN::UI::Screens {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(Space);
    return text.substr(first, last - first + 1);
}

}  // namespace

int PublishPriceRules::MinFor(CurrencyType currency) {
    return currency == CurrencyType::Gem ? GemMin : CoinMin;
}

int PublishPriceRules::MaxFor(CurrencyType currency) {
    return currency == CurrencyType::Gem ? GemMax : CoinMax;
}

int PublishPriceRules::ParsePriceInput(std::string_view text) {
    std::string_view trimmed = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed here and "+5" reads as 5.
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);
    }
    if (trimmed.empty()) {
        return 0;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The number must use up the whole text: "12a" stops at the "a" and reads as 0, as does a
    // value too large for 64 bits.
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
        return 0;
    }
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

std::optional<std::string> PublishPriceRules::ApplyLeaveRule(CurrencyType currency, std::string_view text) {
    const int price = ParsePriceInput(text);
    if (price == 0) {
        return std::to_string(MinFor(currency));
    }
    const int clamped = std::clamp(price, MinFor(currency), MaxFor(currency));
    // Numbers are compared, not texts, so " 5 " for gems counts as unchanged and keeps its spaces.
    if (clamped == price) {
        return std::nullopt;
    }
    return std::to_string(clamped);
}

std::string PublishPriceRules::RangeSuffix(CurrencyType currency) {
    return " (" + std::to_string(MinFor(currency)) + "\u2013" + std::to_string(MaxFor(currency)) + ")";
}

std::optional<std::string> PublishPriceRules::RefusalFor(CurrencyType currency, int price) {
    if (price <= 0 || (price >= MinFor(currency) && price <= MaxFor(currency))) {
        return std::nullopt;
    }
    // The limits are written out in these texts, so they must be changed together with the range
    // constants.
    return currency == CurrencyType::Gem ? "Gem price must be between 2 and 50"
                                         : "Coin price must be between 10 and 200";
}

PublishPriceRules::Prices PublishPriceRules::Split(CurrencyType currency, int price) {
    Prices prices;
    if (currency == CurrencyType::Gem) {
        prices.gems = price;
    } else {
        prices.coins = price;
    }
    return prices;
}

}  // namespace HN::UI::Screens
