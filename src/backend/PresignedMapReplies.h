#pragma once

#include <optional>
#include <string>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// Where the replies of getMapUploadUrls and getMapDownloadUrls keep the
// presigned addresses of a map's files. Each item is the first non-empty
// text among the members the backend has used for it. Pure.
class PresignedMapReplies {
public:
    struct UploadUrls {
        std::string MapId;
        std::string MapUrl;
        // Empty when the reply offers no preview address.
        std::string PreviewUrl;
    };

    struct DownloadUrls {
        std::string MapUrl;
        std::string PreviewUrl;
    };

    // From the top-level object: the map id ("mapId", "id", "map"."mapId")
    // and the map address ("mapUploadUrl", "mapUrl", "json"."url",
    // "map"."url") are required; without either there is nothing to publish.
    static std::optional<UploadUrls> ReadUploadUrls(const Json* reply);
    // The map address from the top-level object ("mapDownloadUrl", "mapUrl",
    // "json"."url", "map"."url"); the preview ("previewDownloadUrl",
    // "previewUrl", "preview_url", "preview"."url", "image"."url") from the
    // top level, else from the nested "body" objects in turn.
    static DownloadUrls ReadDownloadUrls(const Json* reply);
};

}  // namespace Hobnook::Backend
