#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Maps {

// One page of a map list reply, and when to ask for the next. The map array
// sits under "maps", "items" or "ownedMaps"; the cursor under "lastKey",
// "last_key" or "LastEvaluatedKey" (an object the client sends back unchanged
// as "lastKey"). Either may be wrapped in "body" objects at any depth; each
// level is searched before its "body". Never throws.
class UgcMapListPaging {
public:
    enum class MyMapSource : std::int32_t { Owned = 0, Created = 1, Drafts = 2 };

    static constexpr int DefaultPageSize = 20;
    // The map browser's page size.
    static constexpr int CreateMapPageSize = 8;

    static constexpr std::string_view BodyKey = "body";
    static constexpr std::array<std::string_view, 3> MapsArrayKeys = {"maps", "items", "ownedMaps"};
    static constexpr std::array<std::string_view, 3> CursorKeys = {"lastKey", "last_key", "LastEvaluatedKey"};
    static constexpr std::array<std::string_view, 2> OwnedIdKeys = {"owned_ids", "ownedIds"};

    // A copy of the cursor; none when there are no more pages.
    static std::optional<nlohmann::json> ExtractLastKey(const nlohmann::json* data);
    static bool HasMorePages(const nlohmann::json* lastKey);
    // A copy of the map array; an empty array when there is none.
    static nlohmann::json ExtractMapsArray(const nlohmann::json* data);
    // A list entry's map id: a bare string id, or the id of an entry object.
    static std::string ParseMapId(const nlohmann::json* token);
    // Adds each entry's new non-empty id; returns how many were added.
    static int MergeMapIds(std::unordered_set<std::string>* dest, const nlohmann::json* maps);
    static int MergeMapIds(std::vector<std::string>* dest, const nlohmann::json* maps);

    static bool CanLoadMore(const nlohmann::json* lastKey, bool isLoading, int requestGeneration,
                            int currentGeneration);
    // normalizedVerticalPosition: 0 is the bottom of the list.
    static bool ShouldAutoLoadMore(float normalizedVerticalPosition, const nlohmann::json* lastKey, bool isLoading,
                                   int requestGeneration, int currentGeneration, float bottomThreshold);

    static bool IsOwnedMyMapFilter(int filterIndex);
    static MyMapSource ResolveMyMapSource(int filterIndex);
};

}  // namespace Hobnook::Gameplay::Maps
