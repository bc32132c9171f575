#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/maps/UgcMapCatalogResponse.h"
#include "platform/async/Task.h"

namespace HN::UI::Screens {

// Where the map catalog reads its lists: the backend, or any other source
// of map pages that keeps the reply format (a map array, a cursor, an
// error message). lastKey is the previous page's cursor, null for the first
// page. Every request completes later, on the main thread.
class IUgcMapCatalogDataSource {
public:
    using Response = Hobnook::Gameplay::Maps::UgcMapCatalogResponse;

    virtual ~IUgcMapCatalogDataSource() = default;

    // The signed-in user id; empty when there is none.
    virtual std::string CurrentUid() const = 0;
    virtual Platform::Async::Task<Response> GetOwnedMaps(int limit) = 0;
    // The maps the player published.
    virtual Platform::Async::Task<Response> GetCreatedMaps(int limit, const nlohmann::json* lastKey) = 0;
    virtual Platform::Async::Task<Response> GetLikedMaps(int limit, const nlohmann::json* lastKey) = 0;
    // Community maps, newest first.
    virtual Platform::Async::Task<Response> GetNewMaps(int limit, const nlohmann::json* lastKey) = 0;
    // Community maps ranked over a period ("today", "week", "month", "all").
    virtual Platform::Async::Task<Response> GetTopMaps(int limit, const nlohmann::json* lastKey,
                                                       const std::string& period) = 0;
};

}  // namespace HN::UI::Screens
