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

// The one reader of the game's price texts: an amount and a currency token
// joined by one colon ("120:g" for 120 gems, "300:c" for 300 coins). Writers
// put the amount first; readers also take the currency first. The amount is a
// signed 32-bit decimal, white space around it and one sign allowed; the token
// is exactly "c" or "g". It checks the form only, not the range: callers
// decide which amounts they accept.
class CurrencyPrice {
public:
    static constexpr const char* Coins = "c";
    static constexpr const char* Gems = "g";

    // None for a text that does not parse. Amount first is tried first.
    static std::optional<ParsedPrice> TryParse(std::string_view raw);
    // The same as out values: "" and 0 when it does not parse.
    static bool TryParse(std::string_view raw, std::string& currency, int& amount);
    static bool IsCurrencyToken(std::string_view token);
    // 0 when the text does not parse.
    static int GetAmount(std::string_view raw);
    // "c" or "g"; "" when the text does not parse.
    static std::string GetCurrency(std::string_view raw);
    // "120:g" for "g:120" or "+120:g"; a text that does not parse comes back
    // unchanged (the empty text for none).
    static std::string ToAmountFirst(std::string_view raw);
};

}  // namespace Hobnook::Config
