/*
 * Pulls map ids out of a loosely shaped JSON reply and decides whether a refresh still counts.
 * CollectOwnedIds picks one id list and one map list by key order and appends the ids of both, so
 * an id found in both appears twice. Wrongly typed parts are skipped without an error.
 */
#include "ui/screens/maps/catalog/CatalogOwnedMapsRules.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gameplay/maps/UgcMapListPaging.h"

namespace HN::UI::Screens {

namespace {

using Hobnook::Gameplay::Maps::UgcMapListPaging;
using nlohmann::json;

// Order is priority in both tables: the first key that fits wins and later ones are not merged in.
constexpr std::array<std::string_view, 3> MapListKeys = {"items", "maps", "ownedMaps"};
constexpr std::array<std::string_view, 3> EntryIdKeys = {"mapId", "map_id", "id"};

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Other types become their JSON text, so the number 5 gives "5". Null gives an empty text, which
// AddIfNotEmpty then drops.
std::string TextOf(const json& value) {
    if (value.is_string()) {
        return Trim(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    return Trim(value.dump());
}

// A key holding something other than an array is passed over, so {"items":{},"maps":["m"]} yields
// the maps array. The pointer refers into data and lives no longer than it.
const json* FirstArray(const json& data, const auto& keys) {
    for (std::string_view key : keys) {
        const auto found = data.find(key);
        if (found != data.end() && found->is_array()) {
            return &*found;
        }
    }
    return nullptr;
}

void AddIfNotEmpty(std::vector<std::string>& ids, std::string id) {
    if (!id.empty()) {
        ids.push_back(std::move(id));
    }
}

}  // namespace

std::vector<std::string> CatalogOwnedMapsRules::CollectOwnedIds(const json* data) {
    std::vector<std::string> ids;
    if (data == nullptr || !data->is_object()) {
        return ids;
    }
    if (const json* owned = FirstArray(*data, UgcMapListPaging::OwnedIdKeys)) {
        for (const json& entry : *owned) {
            AddIfNotEmpty(ids, TextOf(entry));
        }
    }
    if (const json* maps = FirstArray(*data, MapListKeys)) {
        for (const json& entry : *maps) {
            if (entry.is_object()) {
                for (std::string_view key : EntryIdKeys) {
                    const auto found = entry.find(key);
                    if (found != entry.end()) {
                        AddIfNotEmpty(ids, TextOf(*found));
                        // Stops at the first key present, even if its value was null or blank; a
                        // later key is not tried.
                        break;
                    }
                }
            } else if (entry.is_string()) {
                // Bare numbers are ignored here, although the id list above turns them into text.
                AddIfNotEmpty(ids, TextOf(entry));
            }
        }
    }
    return ids;
}

bool CatalogOwnedMapsRules::Applies(int listGeneration, int currentGeneration) {
    // Tests for equality, not order, so a refresh tagged 3 is dropped once the current generation
    // is 4.
    return listGeneration < 0 || listGeneration == currentGeneration;
}

}  // namespace HN::UI::Screens
