/*
 * Splits a price at its first colon and reads each side on its own, so one half can be valid
 * without the other.
 */
#include "core/PriceText.h"

#include <charconv>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Core {

using Platform::Engine::AsciiText;

std::optional<int> PriceText::Amount(std::string_view price) {
    // Without a colon the whole text is the amount, so "100" gives 100.
    const std::string_view amount = AsciiText::TrimBlanks(price.substr(0, price.find(':')));
    int value = 0;
    const auto result = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // The end check refuses "12x", and a number beyond int fails through the error code.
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
    // Later colons stay in the code: "5:a:b" gives "a:b".
    const std::string_view currency = AsciiText::TrimBlanks(price.substr(colon + 1));
    if (currency.empty()) {
        return std::nullopt;
    }
    return std::string(currency);
}

}  // namespace Hobnook::Core
