#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The price a creator may ask for a published map: free, or one currency in
// its range (gems 2..50, coins 10..200), the same ranges the backend checks.
// Pure.
class PublishPriceRules {
public:
    enum class CurrencyType : int { Coin = 0, Gem = 1 };

    static constexpr int GemMin = 2;
    static constexpr int GemMax = 50;
    static constexpr int CoinMin = 10;
    static constexpr int CoinMax = 200;

    static int MinFor(CurrencyType currency);
    static int MaxFor(CurrencyType currency);

    // A blank text, one that is not a 32-bit integer once trimmed, or a
    // negative number all read as 0 (free).
    static int ParsePriceInput(std::string_view text);

    // What the price field shows after the creator leaves it or picks a
    // currency: 0 becomes the currency's minimum, anything else is clamped
    // into the range. None when the text stays as it is.
    static std::optional<std::string> ApplyLeaveRule(CurrencyType currency, std::string_view text);

    // " (2–50)" or " (10–200)", after the translated "Price" of the tooltip.
    static std::string RangeSuffix(CurrencyType currency);

    // The refusal shown when Publish is pressed with a price above 0 outside
    // the selected currency's range; none when the price may be published.
    static std::optional<std::string> RefusalFor(CurrencyType currency, int price);

    struct Prices {
        int gems = 0;
        int coins = 0;
    };
    // The price goes to the selected currency; the other is 0.
    static Prices Split(CurrencyType currency, int price);
};

}  // namespace HN::UI::Screens
