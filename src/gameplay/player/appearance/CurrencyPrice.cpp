/*
 * Reads price texts in either order and can rewrite them amount first. The TryParse that returns
 * an optional does the parsing and the other readers build on it, so one set of rules decides what
 * is valid. Nothing is stored between calls.
 */
#include "gameplay/player/appearance/CurrencyPrice.h"

#include <charconv>

namespace Hobnook::Config {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A 32-bit decimal as the server writes it, tolerating white space around it
// and one leading sign.
std::optional<int> ParseAmount(std::string_view text) {
    std::string_view digits = TrimSpace(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    // from_chars takes a minus sign but not a plus sign.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        // Without the check for a minus, "+-5" would be read as -5.
        if (digits.empty() || digits.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: "12x" parses as 12 but stops at the x, and "2147483648" is reported
    // as out of range.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool CurrencyPrice::IsCurrencyToken(std::string_view token) { return token == Coins || token == Gems; }

std::optional<ParsedPrice> CurrencyPrice::TryParse(std::string_view raw) {
    const size_t colon = raw.find(':');
    // Exactly one colon is allowed, so "1:2:g" is refused.
    if (raw.empty() || colon == std::string_view::npos || raw.find(':', colon + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view first = raw.substr(0, colon);
    const std::string_view second = raw.substr(colon + 1);
    // The token is compared untrimmed: " 120 :g" gives 120 gems, but "120: g" gives nothing.
    if (IsCurrencyToken(second)) {
        if (const std::optional<int> amount = ParseAmount(first)) {
            return ParsedPrice{std::string(second), *amount};
        }
    }
    if (IsCurrencyToken(first)) {
        if (const std::optional<int> amount = ParseAmount(second)) {
            return ParsedPrice{std::string(first), *amount};
        }
    }
    return std::nullopt;
}

bool CurrencyPrice::TryParse(std::string_view raw, std::string& currency, int& amount) {
    std::optional<ParsedPrice> parsed = TryParse(raw);
    currency = parsed ? std::move(parsed->currency) : std::string();
    amount = parsed ? parsed->amount : 0;
    return parsed.has_value();
}

// A valid "0:c" also gives 0; use TryParse to tell it from a bad text.
int CurrencyPrice::GetAmount(std::string_view raw) {
    const std::optional<ParsedPrice> parsed = TryParse(raw);
    return parsed ? parsed->amount : 0;
}

std::string CurrencyPrice::GetCurrency(std::string_view raw) {
    std::optional<ParsedPrice> parsed = TryParse(raw);
    return parsed ? std::move(parsed->currency) : std::string();
}

std::string CurrencyPrice::ToAmountFirst(std::string_view raw) {
    const std::optional<ParsedPrice> parsed = TryParse(raw);
    if (!parsed) {
        return std::string(raw);
    }
    // Printing the number anew drops spaces, a plus sign and leading zeros: " +007:c" becomes
    // "7:c".
    return std::to_string(parsed->amount) + ":" + parsed->currency;
}

}  // namespace Hobnook::Config
