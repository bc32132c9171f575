#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "MapStorageRules.h"

namespace Hobnook::DevServer {

// The files of published and pending maps, one folder per map id under
// the store's folder, kept byte for byte as uploaded. Only issued map ids
// are accepted: any other id is refused before the disk is touched.
// Safe from any thread; a write lands whole or not at all.
class MapFileStore {
public:
    explicit MapFileStore(std::string folder);

    const std::string& Folder() const { return _folder; }
    // False, with the reason, when the id is not an issued one or the
    // file could not be written.
    bool Write(std::string_view mapId, MapFileKind kind, std::string_view bytes, std::string* error = nullptr) const;
    // None when the id is not an issued one or no such file is stored.
    std::optional<std::string> Read(std::string_view mapId, MapFileKind kind) const;
    bool Has(std::string_view mapId, MapFileKind kind) const;
    // Both files of the map go; nothing happens for an id that is not an issued one.
    void Remove(std::string_view mapId) const;

private:
    std::string _folder;
};

}  // namespace Hobnook::DevServer
