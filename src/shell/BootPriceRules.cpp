/*
 * Turns a price reply into ordered key and text pairs, and gives the shop catalog a payload with a
 * "data" member. Both functions accept a null reply.
 */
#include "shell/BootPriceRules.h"

#include <nlohmann/json.hpp>

namespace Hobnook::Core {

using Json = nlohmann::ordered_json;

std::optional<BootPriceRules::PriceEntries> BootPriceRules::FindPriceMap(const Json* data, const char* key) {
    if (data == nullptr || !data->is_object()) {
        return std::nullopt;
    }
    const Json* map = nullptr;
    // A top-level hit ends the search even if it is not an object; the result is then none,
    // without a look under "data".
    if (const auto top = data->find(key); top != data->end()) {
        map = &*top;
    } else if (const auto inner = data->find("data"); inner != data->end() && inner->is_object()) {
        if (const auto nested = inner->find(key); nested != inner->end()) {
            map = &*nested;
        }
    }
    if (map == nullptr || !map->is_object()) {
        return std::nullopt;
    }
    PriceEntries entries;
    for (auto it = map->begin(); it != map->end(); ++it) {
        const Json& value = it.value();
        std::string text;
        if (value.is_string()) {
            // dump() would keep the quotes of a string, so strings are read directly; a number
            // such as 120 becomes "120".
            text = value.get<std::string>();
        } else if (!value.is_null()) {
            text = value.dump();
        }
        entries.emplace_back(it.key(), std::move(text));
    }
    return entries;
}

Json BootPriceRules::ShopCatalogPayload(const Json* data) {
    if (data == nullptr) {
        return Json::object();
    }
    if (data->is_object() && data->contains("data")) {
        return *data;
    }
    Json wrapped = Json::object();
    wrapped["data"] = *data;
    return wrapped;
}

}  // namespace Hobnook::Core
