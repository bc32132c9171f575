/*
 * Reads pages of a map list reply and decides when the next page may be requested. The cursor and
 * the map array are found by walking from the outer object down through nested "body" objects.
 * Entries become trimmed ids that are merged into the caller's collection without duplicates, and
 * the cursor then feeds the load-more checks, together with the loading flag and the request
 * generation.
 */
#include "gameplay/maps/UgcMapListPaging.h"

#include <algorithm>
#include <cmath>

#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapJsonRead.h"
#include "gameplay/maps/UgcMapRecord.h"

namespace Hobnook::Gameplay::Maps {

using Json = nlohmann::json;

namespace {

// The non-empty ids of an array's entries, in order.
std::vector<std::string> EntryIds(const Json* maps) {
    std::vector<std::string> ids;
    if (maps == nullptr || !maps->is_array()) {
        return ids;
    }
    for (const Json& entry : *maps) {
        std::string id = UgcMapListPaging::ParseMapId(&entry);
        if (!id.empty()) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

}  // namespace

std::optional<Json> UgcMapListPaging::ExtractLastKey(const Json* data) {
    const Json* level = data;
    while (level != nullptr && level->is_object()) {
        // Keys are tried in order, and the first one present settles this level. With lastKey null
        // and last_key filled, last_key is not read; the search moves into "body".
        for (const std::string_view key : CursorKeys) {
            const Json* cursor = UgcMapJsonRead::Member(level, key);
            if (cursor == nullptr) {
                continue;
            }
            if (cursor->is_object() && !cursor->empty()) {
                return *cursor;
            }
            if (!cursor->is_null()) {
                return std::nullopt;  // an empty or wrongly typed cursor ends the list
            }
            break;  // JSON null: no cursor at this level, look into "body"
        }
        level = UgcMapJsonRead::ObjectMember(level, BodyKey);
    }
    return std::nullopt;
}

bool UgcMapListPaging::HasMorePages(const Json* lastKey) {
    return lastKey != nullptr && lastKey->is_object() && !lastKey->empty();
}

Json UgcMapListPaging::ExtractMapsArray(const Json* data) {
    const Json* level = data;
    while (level != nullptr && level->is_object()) {
        // More lenient than the cursor search: a "maps" value that is no array is skipped, and
        // "items" is tried next. An empty array does count as found and ends the search.
        for (const std::string_view key : MapsArrayKeys) {
            const Json* maps = UgcMapJsonRead::Member(level, key);
            if (maps != nullptr && maps->is_array()) {
                return *maps;
            }
        }
        level = UgcMapJsonRead::ObjectMember(level, BodyKey);
    }
    return Json::array();
}

std::string UgcMapListPaging::ParseMapId(const Json* token) {
    if (token == nullptr) {
        return {};
    }
    if (token->is_string()) {
        return std::string(MapText::Trim(token->get_ref<const std::string&>()));
    }
    if (!token->is_object()) {
        return {};
    }
    return UgcMapJsonRead::FirstPresentText(token, UgcMapRecord::MapIdKeys);
}

int UgcMapListPaging::MergeMapIds(std::unordered_set<std::string>* dest, const Json* maps) {
    if (dest == nullptr) {
        return 0;
    }
    int added = 0;
    for (std::string& id : EntryIds(maps)) {
        // insert reports false in second for an id already held, so duplicates within the page or
        // from earlier pages are not counted.
        added += dest->insert(std::move(id)).second ? 1 : 0;
    }
    return added;
}

int UgcMapListPaging::MergeMapIds(std::vector<std::string>* dest, const Json* maps) {
    if (dest == nullptr) {
        return 0;
    }
    int added = 0;
    for (std::string& id : EntryIds(maps)) {
        // The linear search keeps ids in first-seen order without a second container, at a cost
        // that grows with the list. The id must be compared before it is moved from.
        if (std::find(dest->begin(), dest->end(), id) == dest->end()) {
            dest->push_back(std::move(id));
            ++added;
        }
    }
    return added;
}

// The generations must match so that a cursor from a superseded request cannot continue the
// current list.
bool UgcMapListPaging::CanLoadMore(const Json* lastKey, bool isLoading, int requestGeneration,
                                   int currentGeneration) {
    return HasMorePages(lastKey) && requestGeneration == currentGeneration && !isLoading;
}

bool UgcMapListPaging::ShouldAutoLoadMore(float normalizedVerticalPosition, const Json* lastKey, bool isLoading,
                                          int requestGeneration, int currentGeneration, float bottomThreshold) {
    // The finite check matters for negative infinity, which would otherwise pass as being below
    // the threshold.
    if (!CanLoadMore(lastKey, isLoading, requestGeneration, currentGeneration) ||
        !std::isfinite(normalizedVerticalPosition)) {
        return false;
    }
    // With a threshold of 0.2, position 0.1 loads and 0.3 does not. Clamping keeps a negative
    // threshold from blocking the load at the very bottom, position 0.
    return normalizedVerticalPosition <= std::clamp(bottomThreshold, 0.0f, 1.0f);
}

bool UgcMapListPaging::IsOwnedMyMapFilter(int filterIndex) {
    return filterIndex < 1;
}

// Out-of-range indexes still resolve: negative ones to Owned, in step with IsOwnedMyMapFilter, and
// those above 2 to Drafts.
UgcMapListPaging::MyMapSource UgcMapListPaging::ResolveMyMapSource(int filterIndex) {
    if (filterIndex <= 0) {
        return MyMapSource::Owned;
    }
    return filterIndex == 1 ? MyMapSource::Created : MyMapSource::Drafts;
}

}  // namespace Hobnook::Gameplay::Maps
