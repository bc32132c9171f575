#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "MapStorageRules.h"

namespace Hobnook::DevServer {

// The files of published and pending maps, one folder per map id under
// the store's folder, kept byte for byte as uploaded. Only issued map ids
// are accepted: any other id is refused before the disk is touched.
//
// Uploads through storage addresses never land on the files a map serves:
// they are staged beside them while an upload is open (from the upload
// addresses being handed out until they expire), and only a finished
// upload is renamed over the served files. So a republish that is refused
// or abandoned leaves the published map as it was, and a deleted map's
// addresses write nothing. Staged files of an earlier run are dropped at
// start: its addresses died with its signing key.
// Safe from any thread; a write lands whole or not at all.
class MapFileStore {
public:
    // How long a finished upload's files wait for their swap, whatever its
    // addresses' expiry: the swap follows the finalize at once.
    static constexpr std::int64_t FinishedUploadSeconds = 60;

    enum class StageResult { Stored, NoOpenUpload, Failed };

    // What a finished upload staged.
    struct Staged {
        std::string Document;
        bool HasPreview = false;
    };

    explicit MapFileStore(std::string folder);
    MapFileStore(const MapFileStore&) = delete;
    MapFileStore& operator=(const MapFileStore&) = delete;

    const std::string& Folder() const { return _folder; }
    // Writes a served file directly. False, with the reason, when the id is
    // not an issued one or the file could not be written.
    bool Write(std::string_view mapId, MapFileKind kind, std::string_view bytes,
               std::string* error = nullptr) const;
    // The served file; none when the id is not an issued one or no such file is stored.
    std::optional<std::string> Read(std::string_view mapId, MapFileKind kind) const;
    bool Has(std::string_view mapId, MapFileKind kind) const;
    // Every file of the map goes, staged ones too, and its upload closes;
    // nothing happens for an id that is not an issued one.
    void Remove(std::string_view mapId);

    // Opens an upload of the map until the expiry; what an earlier upload of
    // it staged and never finished is dropped, and so is every upload whose
    // time has passed.
    void OpenUpload(std::string_view mapId, std::int64_t expiresAt, std::int64_t now);
    // Stages a file of the map's open upload.
    StageResult Stage(std::string_view mapId, MapFileKind kind, std::string_view bytes, std::int64_t now,
                      std::string* error = nullptr);
    // Closes the open upload and gives what it staged, which no later upload
    // address can change. None, with the upload left open, when no map
    // document was staged.
    std::optional<Staged> FinishUpload(std::string_view mapId, std::int64_t now);
    // Renames the finished upload's files over the served ones (the preview
    // only when asked; else it is dropped); false when nothing was staged
    // or a rename failed.
    bool Promote(std::string_view mapId, bool withPreview, std::string* error = nullptr);
    // Drops what the map's upload staged and closes it.
    void DropUpload(std::string_view mapId);

private:
    struct Upload {
        std::int64_t ExpiresAt = 0;
        bool Finished = false;
    };

    bool IsOpenLocked(const std::string& mapId) const;
    void DropUploadLocked(const std::string& mapId);
    void DropExpiredLocked(std::int64_t now);

    std::string _folder;
    std::mutex _mutex;
    std::map<std::string, Upload> _uploads;
};

}  // namespace Hobnook::DevServer
