/*
 * Takes over a pack's four strings by move and reads amounts and currencies through CurrencyPrice,
 * so the reward text and the price text follow the same format.
 */
#include "ui/screens/shop/ShopItem.h"

#include "gameplay/player/appearance/CurrencyPrice.h"

namespace Hobnook::Shop {

ShopItem::ShopItem(std::string id, std::string iconPath, std::string amountBack, std::string price)
    : _id(std::move(id)), _iconPath(std::move(iconPath)), _amountBack(std::move(amountBack)), _price(std::move(price)) {}

int ShopItem::ParseRawAmount(std::string_view raw) { return Config::CurrencyPrice::GetAmount(raw); }

std::string ShopItem::ParseRawCurrency(std::string_view raw) { return Config::CurrencyPrice::GetCurrency(raw); }

}  // namespace Hobnook::Shop
