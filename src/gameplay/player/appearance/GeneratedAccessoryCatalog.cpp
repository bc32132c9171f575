/*
 * Keeps the accessory items and their accepted prices in one process-wide state. Items are read
 * lazily from the packaged text, or replaced by LoadFromText, and lookups walk that list. Prices
 * arrive separately through ApplyPrices, which checks ids against the items and so triggers the
 * lazy load itself. Reading a price loads nothing and finds only what ApplyPrices stored.
 */
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"

#include "gameplay/player/appearance/CurrencyPrice.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"

namespace Hobnook::Config {

namespace {

// The loaded flag means that a load was attempted, not that it succeeded; an empty list with the
// flag set is a valid state.
struct CatalogState {
    bool loaded = false;
    std::vector<GeneratedAccessoryCatalog::Item> items;
    std::map<std::string, std::string> prices;
};

CatalogState& State() {
    static CatalogState state;
    return state;
}

// Parsing alone is not enough: "0:g" and "-5:c" both parse but are refused here because their
// amounts are below 1.
bool IsSellablePrice(const std::string& value) {
    const std::optional<ParsedPrice> price = CurrencyPrice::TryParse(value);
    if (!price) {
        return false;
    }
    return (price->currency == CurrencyPrice::Gems && price->amount >= 1) ||
           (price->currency == CurrencyPrice::Coins && price->amount > 0);
}

}  // namespace

std::string GeneratedAccessoryCatalog::Item::Variant() const {
    // "hats.04-beret" gives "04-beret"; only the first dot splits, so later dots stay in the
    // variant.
    const size_t dot = id.find('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

std::string GeneratedAccessoryCatalog::Item::IconPath() const { return IconFolder + category + "/" + Variant(); }

void GeneratedAccessoryCatalog::Item::Read(const Platform::Engine::FieldReader& reader) {
    reader.Read("id", id);
    reader.Read("label", label);
    reader.Read("category", category);
    reader.Read("resource", resource);
    reader.Read("price", price);
}

bool GeneratedAccessoryCatalog::LoadFromText(const std::string& text) {
    CatalogState& state = State();
    // Set before parsing, so an unreadable text leaves an empty catalog that Items does not try to
    // load again until Reset. The old items are dropped either way, which invalidates pointers
    // obtained from Find; the prices are not touched.
    state.loaded = true;
    state.items.clear();
    std::string error;
    const std::optional<Platform::Engine::FieldReader> reader = Platform::Engine::FieldReader::Parse(text, &error);
    if (!reader) {
        Platform::Engine::Log::Error("[GeneratedAccessoryCatalog] Unreadable catalog: " + error);
        return false;
    }
    reader->ReadList("items", state.items);
    return true;
}

const std::vector<GeneratedAccessoryCatalog::Item>& GeneratedAccessoryCatalog::Items() {
    CatalogState& state = State();
    if (!state.loaded) {
        // Marked before the resource is looked up, so a missing one is asked for once rather than
        // on each call.
        state.loaded = true;
        if (const std::optional<std::string> text = Platform::Engine::ResourceStore::Shared().LoadText(ResourcesPath)) {
            LoadFromText(*text);
        }
    }
    return state.items;
}

const GeneratedAccessoryCatalog::Item* GeneratedAccessoryCatalog::Find(const std::string& id) {
    for (const Item& item : Items()) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

bool GeneratedAccessoryCatalog::IsInCategory(const std::string& id, const std::string& category) {
    const Item* item = Find(id);
    return item != nullptr && item->category == category;
}

std::optional<std::string> GeneratedAccessoryCatalog::Price(const std::string& id) {
    const auto& prices = State().prices;
    const auto found = prices.find(id);
    return found != prices.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void GeneratedAccessoryCatalog::ApplyPrices(const std::map<std::string, std::string>& source) {
    std::map<std::string, std::string>& prices = State().prices;
    // Cleared first, so an id absent from the new source, or now carrying a refused price, ends up
    // with no price instead of keeping its old one.
    prices.clear();
    for (const auto& [id, value] : source) {
        if (Find(id) != nullptr && IsSellablePrice(value)) {
            prices[id] = value;
        }
    }
}

void GeneratedAccessoryCatalog::Reset() {
    CatalogState& state = State();
    state.loaded = false;
    state.items.clear();
    state.prices.clear();
}

}  // namespace Hobnook::Config
