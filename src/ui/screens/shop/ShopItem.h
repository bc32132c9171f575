#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Shop {

// One coin pack of the shop: what it gives and what it costs, both price
// texts ("300:c", "10:g"), and its art. The id is also the item id the
// backend is asked to sell; coin pack ids begin with "Gold".
class ShopItem {
public:
    ShopItem(std::string id, std::string iconPath, std::string amountBack, std::string price);

    const std::string& Id() const { return _id; }
    const std::string& IconPath() const { return _iconPath; }
    void SetIconPath(std::string iconPath) { _iconPath = std::move(iconPath); }
    const std::string& AmountBack() const { return _amountBack; }
    void SetAmountBack(std::string amountBack) { _amountBack = std::move(amountBack); }
    const std::string& Price() const { return _price; }
    void SetPrice(std::string price) { _price = std::move(price); }

    // 0 and "" for a text that does not parse.
    int GetAmountBackInt() const { return ParseRawAmount(_amountBack); }
    int GetPriceInt() const { return ParseRawAmount(_price); }
    std::string GetAmountBackCurrency() const { return ParseRawCurrency(_amountBack); }
    std::string GetPriceCurrency() const { return ParseRawCurrency(_price); }
    static int ParseRawAmount(std::string_view raw);
    static std::string ParseRawCurrency(std::string_view raw);

private:
    std::string _id;
    std::string _iconPath;
    std::string _amountBack;
    std::string _price;
};

}  // namespace Hobnook::Shop
