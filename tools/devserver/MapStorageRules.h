#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::DevServer {

// Which file of a map a storage address names.
enum class MapFileKind : int { Map = 0, Preview = 1 };

// The storage paths of map files, "/storage/<mapId>/map.json" and
// "/storage/<mapId>/preview.png", and what each may hold. A map id is
// only ever one the server issued (32 lower-case hex digits), so no
// address can name a file outside the map folder.
class MapStorageRules {
public:
    static constexpr std::size_t MaxMapBytes = 2000000;
    static constexpr std::size_t MaxPreviewBytes = 8388608;
    static constexpr std::size_t MapIdLength = 32;
    static constexpr const char* PathPrefix = "/storage/";

    struct FileAddress {
        std::string MapId;
        MapFileKind Kind = MapFileKind::Map;
    };

    static bool IsIssuedMapId(std::string_view mapId);
    static std::string PathOf(std::string_view mapId, MapFileKind kind);
    // None for any path that is not exactly one of the two forms.
    static std::optional<FileAddress> ParsePath(std::string_view path);
    static std::size_t MaxBytes(MapFileKind kind);
    static const char* ContentType(MapFileKind kind);
    static const char* FileName(MapFileKind kind);
};

}  // namespace Hobnook::DevServer
