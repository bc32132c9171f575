#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/screens/shop/ShopItem.h"

namespace Hobnook::Shop {

// The ordered coin packs of the shop and their lookups. It starts from the
// packs built in here; the boot chain overrides their prices from the
// server's "getOtherItemPrices" reply. Server ids never add packs. Bad data is
// logged and skipped, never thrown. Main thread only.
class ShopCatalog {
public:
    using Json = nlohmann::ordered_json;
    // A pack's price text, none for an unknown id (the profile's lookup form).
    using PriceLookup = std::function<std::optional<std::string>(const std::string& itemId)>;

    static constexpr const char* CoinPackPrefix = "Gold";

    ShopCatalog() = default;

    // Gold0..Gold4, in the grid's order.
    static std::shared_ptr<ShopCatalog> CreateDefault();
    // The process-wide catalog; a default one until replaced.
    static std::shared_ptr<ShopCatalog> Shared();
    static void SetShared(std::shared_ptr<ShopCatalog> catalog);
    // Shared becomes a fresh default catalog (start-up).
    static void ResetStatics();

    std::vector<ShopItem>& CoinStore() { return _coinStore; }
    const std::vector<ShopItem>& CoinStore() const { return _coinStore; }

    // The first pack with exactly this id; none for an empty id.
    ShopItem* FindShopItemSilent(const std::string& id);
    // The same, logging an error when nothing matches.
    ShopItem* FindShopItem(const std::string& id);
    static ShopItem* FindInStore(std::vector<ShopItem>& list, const std::string& id);

    // Reads {"data": {"coin": {<id>: {"amountBack": n, "price": n}}}}. The
    // caller wraps a reply that has no "data" member first.
    void PopulateFromServerConfig(const Json* serverConfig);
    void SetCoinStore(const Json* coinData);

    // A number or a numeric text, rounded half to even and saturated to
    // 32 bits; 0 for anything else.
    static int ToInt(const Json* token);

    // A price lookup over a catalog it shares, so it stays valid after
    // whoever installed it is gone; reads the price at each call.
    static PriceLookup MakePriceLookup(std::shared_ptr<ShopCatalog> catalog);

private:
    std::vector<ShopItem> _coinStore;
};

}  // namespace Hobnook::Shop
