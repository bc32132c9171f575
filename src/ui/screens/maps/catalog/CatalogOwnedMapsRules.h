#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace HN::UI::Screens {

// What an owned-maps reply says the player owns, and when a reply may be
// applied. Every id is read: the id list under "owned_ids" (else "ownedIds")
// and every entry of the map list under "items", "maps" or "ownedMaps"
// (objects by "mapId", "map_id", "id"; bare texts as they are). A player who
// owns more maps than one page of records still finds each one owned.
class CatalogOwnedMapsRules {
public:
    // The catalog and the navigation ask for this many records per reply.
    static constexpr int RequestLimit = 50;

    // Trimmed, non-empty, in reply order (duplicates are the caller's set's).
    static std::vector<std::string> CollectOwnedIds(const nlohmann::json* data);
    // A refresh for a list load applies only while that load is current; a
    // refresh of no list (negative generation) always does.
    static bool Applies(int listGeneration, int currentGeneration);
};

}  // namespace HN::UI::Screens
