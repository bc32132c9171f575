#pragma once

#include "BackendAction.h"

namespace Hobnook::DevServer {

// The user-map catalogue: publishMap, getMapUploadUrls, finalizePublishMap,
// getMapDownloadUrls, getMapDetail, listNewMaps, listTopMaps, getMyMaps,
// getLikedMaps, getOwnedMaps, likeMap, incrementPlayCount, buyMap,
// deleteMap and getCreatorPulseSummary. Map files live in the context's
// storage; the addresses it hands out point at the storage listener.
class BackendMapActions {
public:
    static constexpr const char* OnlyCreatorUpdates = "only the map creator can update this map";
    static constexpr const char* OnlyCreatorDeletes = "only the map creator can delete this map";
    static constexpr const char* MapNotFound = "map_not_found";

    static void Register(BackendActionTable& table, BackendContext& context);
};

}  // namespace Hobnook::DevServer
