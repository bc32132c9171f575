/*
 * Builds and reads the storage paths of map files and gives each file kind its name, size limit
 * and content type. PathOf and ParsePath share the prefix and FileName, so a path built from an
 * issued id is read back to the same id and kind; PathOf itself does not check the id.
 */
#include "MapStorageRules.h"

namespace Hobnook::DevServer {

bool MapStorageRules::IsIssuedMapId(std::string_view mapId) {
    if (mapId.size() != MapIdLength) {
        return false;
    }
    for (const char c : mapId) {
        // Upper-case digits are refused, so an id has one spelling only.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

const char* MapStorageRules::FileName(MapFileKind kind) {
    return kind == MapFileKind::Map ? "map.json" : "preview.png";
}

std::string MapStorageRules::PathOf(std::string_view mapId, MapFileKind kind) {
    return std::string(PathPrefix) + std::string(mapId) + "/" + FileName(kind);
}

std::optional<MapStorageRules::FileAddress> MapStorageRules::ParsePath(std::string_view path) {
    const std::string_view prefix = PathPrefix;
    if (path.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    path.remove_prefix(prefix.size());
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view mapId = path.substr(0, slash);
    // All that follows the first slash must equal a file name, so "map.json/x" or "map.json?x"
    // gives none.
    const std::string_view file = path.substr(slash + 1);
    if (!IsIssuedMapId(mapId)) {
        return std::nullopt;
    }
    for (const MapFileKind kind : {MapFileKind::Map, MapFileKind::Preview}) {
        if (file == FileName(kind)) {
            return FileAddress{std::string(mapId), kind};
        }
    }
    return std::nullopt;
}

std::size_t MapStorageRules::MaxBytes(MapFileKind kind) {
    return kind == MapFileKind::Map ? MaxMapBytes : MaxPreviewBytes;
}

const char* MapStorageRules::ContentType(MapFileKind kind) {
    return kind == MapFileKind::Map ? "application/json" : "image/png";
}

}  // namespace Hobnook::DevServer
