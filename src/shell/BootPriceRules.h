#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Hobnook::Core {

// Reading the item-price reply of the boot: the "accessory" and "skin"
// price maps (at top level or under "data") and the shop catalog's payload.
class BootPriceRules {
public:
    using PriceEntries = std::vector<std::pair<std::string, std::string>>;

    // None when the reply has no such map (or it is not an object); a null
    // price reads as an empty text.
    static std::optional<PriceEntries> FindPriceMap(const nlohmann::ordered_json* data, const char* key);
    // The reply as the shop catalog reads it: with a "data" member, wrapped
    // as one when it has none; an empty object for no reply.
    static nlohmann::ordered_json ShopCatalogPayload(const nlohmann::ordered_json* data);
};

}  // namespace Hobnook::Core
