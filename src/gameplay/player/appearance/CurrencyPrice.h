#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Config {

// A parsed price text ("amount:currency", or "currency:amount").
struct ParsedPrice {
    std::string currency;  // "c" (coins) or "g" (gems)
    int amount = 0;
};

// Reads the price texts that the server configuration carries. It checks the
// form only, not the range: callers decide which amounts they accept.
class CurrencyPrice {
public:
    static constexpr const char* Coins = "c";
    static constexpr const char* Gems = "g";

    // None for an empty text, one without exactly one ":", a currency other
    // than "c" or "g", or an amount that is not a decimal 32-bit integer
    // (a sign is allowed).
    static std::optional<ParsedPrice> TryParse(std::string_view raw);
};

}  // namespace Hobnook::Config
