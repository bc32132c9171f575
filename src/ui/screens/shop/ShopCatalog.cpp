/*
 * Holds the coin packs as text pairs of amount and currency, and lets a server document overwrite
 * them in place. PopulateFromServerConfig finds the coin object, SetCoinStore matches its ids to
 * existing packs, and ToInt turns each value into an int that is written back with its suffix.
 * Lookups return pointers into the catalog's own list, so a later overwrite shows through them.
 * The shared catalog sits in one static slot that can be swapped while holders of the old one keep
 * it alive.
 */
#include "ui/screens/shop/ShopCatalog.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Hobnook::Shop {

using Platform::Engine::Log;

namespace {

// Returns the slot itself, not a copy, so SetShared and ResetStatics can replace the pointer. The
// default catalog is made at the first call.
std::shared_ptr<ShopCatalog>& SharedSlot() {
    static std::shared_ptr<ShopCatalog> shared = ShopCatalog::CreateDefault();
    return shared;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// An invariant-culture number text: white space around it allowed, a
// leading plus sign allowed, nothing else after the number.
std::optional<double> ParseNumberText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus, so the plus is removed by hand. Without the check
    // after it, "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars stops quietly at the first character it can't use, so
    // "12abc" gives 12 with no error and only the end pointer shows the rest. A value too large
    // for a double is an error and gives no number.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::shared_ptr<ShopCatalog> ShopCatalog::CreateDefault() {
    auto catalog = std::make_shared<ShopCatalog>();
    catalog->_coinStore = {
        ShopItem("Gold0", "Textures/LayerLab/Icon_ShopIcon_Gold1", "300:c", "10:g"),
        ShopItem("Gold1", "Textures/LayerLab/Icon_ShopIcon_Gold2", "800:c", "25:g"),
        ShopItem("Gold2", "Textures/LayerLab/Icon_ImageIcon_GoldPouch", "2000:c", "60:g"),
        ShopItem("Gold3", "Textures/LayerLab/Icon_ShopIcon_Gold3", "5000:c", "150:g"),
        ShopItem("Gold4", "Textures/LayerLab/Icon_ShopIcon_Gold4", "12000:c", "400:g"),
    };
    return catalog;
}

std::shared_ptr<ShopCatalog> ShopCatalog::Shared() { return SharedSlot(); }

void ShopCatalog::SetShared(std::shared_ptr<ShopCatalog> catalog) { SharedSlot() = std::move(catalog); }

void ShopCatalog::ResetStatics() { SharedSlot() = CreateDefault(); }

// The pointer refers to an element of the given list, so it is good only until that list is
// resized or destroyed.
ShopItem* ShopCatalog::FindInStore(std::vector<ShopItem>& list, const std::string& id) {
    for (ShopItem& item : list) {
        if (item.Id() == id) {
            return &item;
        }
    }
    return nullptr;
}

ShopItem* ShopCatalog::FindShopItemSilent(const std::string& id) {
    return id.empty() ? nullptr : FindInStore(_coinStore, id);
}

ShopItem* ShopCatalog::FindShopItem(const std::string& id) {
    ShopItem* item = FindShopItemSilent(id);
    if (item == nullptr) {
        Log::Error("ShopCatalog: FindShopItem: Item not found: " + id);
    }
    return item;
}

void ShopCatalog::PopulateFromServerConfig(const Json* serverConfig) {
    if (serverConfig == nullptr) {
        Log::Error("ShopCatalog: PopulateFromServerConfig: null serverConfig");
        return;
    }
    const Json* data = nullptr;
    if (serverConfig->is_object()) {
        const auto found = serverConfig->find("data");
        if (found != serverConfig->end() && found->is_object()) {
            data = &*found;
        }
    }
    if (data == nullptr) {
        Log::Error("ShopCatalog: PopulateFromServerConfig: missing 'data' object");
        return;
    }
    const auto coin = data->find("coin");
    // A missing or malformed coin part is passed on as null, which leaves the packs as they are
    // and logs nothing.
    SetCoinStore(coin != data->end() && coin->is_object() ? &*coin : nullptr);
}

void ShopCatalog::SetCoinStore(const Json* coinData) {
    if (coinData == nullptr || !coinData->is_object()) {
        return;
    }
    for (const auto& [id, entry] : coinData->items()) {
        ShopItem* item = FindInStore(_coinStore, id);
        if (item == nullptr) {
            Log::Error("ShopCatalog: Gold store: Item not found: " + id);
            continue;
        }
        if (!entry.is_object()) {
            Log::Error("ShopCatalog: Gold store: entry not an object for: " + id);
            continue;
        }
        const auto amountBack = entry.find("amountBack");
        const auto price = entry.find("price");
        // An absent field counts as 0 and still overwrites the old value; it doesn't keep the
        // default. An entry with only amountBack 100 turns Gold1 from 800:c for 25:g into 100:c
        // for 0:g.
        const int amount = ToInt(amountBack != entry.end() ? &*amountBack : nullptr);
        const int cost = ToInt(price != entry.end() ? &*price : nullptr);
        item->SetAmountBack(std::to_string(amount) + ":c");
        item->SetPrice(std::to_string(cost) + ":g");
    }
}

int ShopCatalog::ToInt(const Json* token) {
    if (token == nullptr) {
        return 0;
    }
    std::optional<double> value;
    if (token->is_number()) {
        value = token->get<double>();
    } else if (token->is_string()) {
        value = ParseNumberText(token->get_ref<const std::string&>());
    }
    // Booleans, null, arrays, objects and unreadable text end here with no value. NaN has to go
    // too, since it would pass both range checks below and reach the cast.
    if (!value || std::isnan(*value)) {
        return 0;
    }
    // nearbyint rounds to nearest, halves to the even neighbour.
    const double rounded = std::nearbyint(*value);
    // Casting a double outside int's range is undefined, so the limits are handled first: 1e20
    // becomes 2147483647. Infinity is caught the same way.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

ShopCatalog::PriceLookup ShopCatalog::MakePriceLookup(std::shared_ptr<ShopCatalog> catalog) {
    // The lambda holds its own shared_ptr, so replacing the shared catalog neither frees nor
    // changes the one it reads. It uses the silent search, so an unknown id gives no price and no
    // error line.
    return [catalog = std::move(catalog)](const std::string& itemId) -> std::optional<std::string> {
        if (!catalog) {
            return std::nullopt;
        }
        const ShopItem* item = catalog->FindShopItemSilent(itemId);
        return item != nullptr ? std::optional<std::string>(item->Price()) : std::nullopt;
    };
}

}  // namespace Hobnook::Shop
