/*
 * Keeps each map's files in a folder named by its id, and takes replacements through a staging
 * folder inside it. An upload runs through OpenUpload, Stage for each file, FinishUpload, which
 * hands back the staged document, and then Promote or DropUpload. The map _uploads holds each
 * upload's expiry and finished flag under _mutex, while Write, Read and Has touch the served files
 * without that lock. An id must pass IsIssuedMapId before a path is built from it.
 */
#include "MapFileStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Hobnook::DevServer {

namespace fs = std::filesystem;

namespace {

// Staged files of a map, beside its served ones.
constexpr const char* UploadFolderName = ".upload";

// Returns false so that a caller can give the reason and fail in one statement; a null `error`
// discards the reason.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

// A fresh, unused name for a file being written in the folder.
fs::path PartialIn(const fs::path& folder) {
    // The random part keeps two writers in one folder off each other's file. Staying in that
    // folder keeps the later rename within one file system.
    return folder /
           ("." + Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(8)) + ".part");
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk may show only here; the result is
    // read afterwards. A file that never opened also ends up as false.
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file and one that cannot be opened look the same to the caller; an empty file
    // gives an empty string instead.
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// Clears staging folders left by an earlier run: _uploads starts empty, so nothing could finish
// them. Entries not named like an issued id are left alone, and a missing root folder just ends
// the loop.
MapFileStore::MapFileStore(std::string folder) : _folder(std::move(folder)) {
    std::error_code ignored;
    for (fs::directory_iterator entry(_folder, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
        if (MapStorageRules::IsIssuedMapId(entry->path().filename().string())) {
            // Kept apart from `ignored`, which the loop tests, so that one folder that cannot be
            // removed does not end the walk.
            std::error_code each;
            fs::remove_all(entry->path() / UploadFolderName, each);
        }
    }
}

bool MapFileStore::Write(std::string_view mapId, MapFileKind kind, std::string_view bytes,
                         std::string* error) const {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return Fail(error, "not an issued map id");
    }
    const fs::path folder = fs::path(_folder) / std::string(mapId);
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        return Fail(error, "cannot make the map folder: " + code.message());
    }
    // Written beside the file and renamed over it, so a reader never sees half a file.
    const fs::path partial = PartialIn(folder);
    if (!WriteFile(partial, bytes)) {
        fs::remove(partial, code);
        return Fail(error, "cannot write the map file");
    }
    // Until this rename succeeds the old file stays in place, so a failed write costs only the
    // partial one.
    fs::rename(partial, folder / MapStorageRules::FileName(kind), code);
    if (code) {
        fs::remove(partial, code);
        return Fail(error, "cannot store the map file");
    }
    return true;
}

std::optional<std::string> MapFileStore::Read(std::string_view mapId, MapFileKind kind) const {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return std::nullopt;
    }
    return ReadFile(fs::path(_folder) / std::string(mapId) / MapStorageRules::FileName(kind));
}

bool MapFileStore::Has(std::string_view mapId, MapFileKind kind) const {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return false;
    }
    std::error_code code;
    return fs::is_regular_file(fs::path(_folder) / std::string(mapId) / MapStorageRules::FileName(kind),
                               code);
}

void MapFileStore::Remove(std::string_view mapId) {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return;
    }
    std::lock_guard lock(_mutex);
    // Forgetting the upload together with the folder makes a Stage that is writing meanwhile find
    // it closed and answer NoOpenUpload.
    _uploads.erase(std::string(mapId));
    std::error_code ignored;
    fs::remove_all(fs::path(_folder) / std::string(mapId), ignored);
}

void MapFileStore::OpenUpload(std::string_view mapId, std::int64_t expiresAt, std::int64_t now) {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return;
    }
    std::lock_guard lock(_mutex);
    DropExpiredLocked(now);
    const std::string id(mapId);
    // Opening again starts from nothing: files staged under an earlier upload of this map must not
    // mix with the new ones.
    DropUploadLocked(id);
    _uploads[id] = Upload{expiresAt, false};
}

// Checks twice that the upload is open, before and after the slow write, because the lock is
// released in between and the upload may be finished, dropped or removed meanwhile.
MapFileStore::StageResult MapFileStore::Stage(std::string_view mapId, MapFileKind kind,
                                              std::string_view bytes, std::int64_t now, std::string* error) {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        Fail(error, "not an issued map id");
        return StageResult::NoOpenUpload;
    }
    const std::string id(mapId);
    const fs::path staged = fs::path(_folder) / id / UploadFolderName;
    std::error_code code;
    {
        std::lock_guard lock(_mutex);
        DropExpiredLocked(now);
        if (!IsOpenLocked(id)) {
            return StageResult::NoOpenUpload;
        }
        // Made under the lock, so that a Remove cannot slip in after the check and have its
        // deleted folder made again.
        fs::create_directories(staged, code);
    }
    // Written with no lock held, and staged under it only while the upload
    // is still open: a delete meanwhile takes the folder, and the file with it.
    const fs::path partial = PartialIn(staged);
    // The outcome is kept and judged after the second check: if the write failed because the
    // upload was dropped, the answer is NoOpenUpload and not Failed.
    const bool written = !code && WriteFile(partial, bytes);
    std::lock_guard lock(_mutex);
    if (!IsOpenLocked(id)) {
        fs::remove(partial, code);
        return StageResult::NoOpenUpload;
    }
    if (written) {
        fs::rename(partial, staged / MapStorageRules::FileName(kind), code);
    }
    // A failed write leaves `code` clear, so both have to be tested.
    if (!written || code) {
        fs::remove(partial, code);
        Fail(error, "cannot stage the map file");
        return StageResult::Failed;
    }
    return StageResult::Stored;
}

bool MapFileStore::IsOpenLocked(const std::string& mapId) const {
    // Does not look at the expiry; a caller that cares runs DropExpiredLocked first. The second
    // check in Stage does not, so an upload that expires during the write still counts as open
    // unless another call has dropped it.
    const auto upload = _uploads.find(mapId);
    return upload != _uploads.end() && !upload->second.Finished;
}

std::optional<MapFileStore::Staged> MapFileStore::FinishUpload(std::string_view mapId, std::int64_t now) {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return std::nullopt;
    }
    const std::string id(mapId);
    std::lock_guard lock(_mutex);
    DropExpiredLocked(now);
    const auto upload = _uploads.find(id);
    if (upload == _uploads.end() || upload->second.Finished) {
        return std::nullopt;
    }
    const fs::path staged = fs::path(_folder) / id / UploadFolderName;
    std::optional<std::string> document = ReadFile(staged / MapStorageRules::FileName(MapFileKind::Map));
    if (!document) {
        // The upload stays open here, so the document can still be staged and the finish tried
        // again.
        return std::nullopt;
    }
    // Closes the upload to Stage, so the document returned here is the one that Promote will swap
    // in.
    upload->second.Finished = true;
    // Leaves time for Promote, and never shortens the deadline. If FinishedUploadSeconds were 60,
    // an expiry of 1000 would stay 1000 at time 900 and become 1050 at time 990.
    upload->second.ExpiresAt = std::max(upload->second.ExpiresAt, now + FinishedUploadSeconds);
    std::error_code ignored;
    const bool hasPreview =
        fs::is_regular_file(staged / MapStorageRules::FileName(MapFileKind::Preview), ignored);
    return Staged{std::move(*document), hasPreview};
}

// Needs a FinishUpload first, and looks at no clock: a finished upload can be promoted until some
// call drops it.
bool MapFileStore::Promote(std::string_view mapId, bool withPreview, std::string* error) {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return Fail(error, "not an issued map id");
    }
    const std::string id(mapId);
    std::lock_guard lock(_mutex);
    const auto upload = _uploads.find(id);
    if (upload == _uploads.end() || !upload->second.Finished) {
        return Fail(error, "no finished upload");
    }
    const fs::path folder = fs::path(_folder) / id;
    const fs::path staged = folder / UploadFolderName;
    std::error_code code;
    // The document last: a reader who fetches it after the swap finds the new preview already there.
    if (withPreview && fs::is_regular_file(staged / MapStorageRules::FileName(MapFileKind::Preview), code)) {
        fs::rename(staged / MapStorageRules::FileName(MapFileKind::Preview),
                   folder / MapStorageRules::FileName(MapFileKind::Preview), code);
    }
    // When the preview could not be swapped in, the served document stays as it was.
    if (!code) {
        fs::rename(staged / MapStorageRules::FileName(MapFileKind::Map),
                   folder / MapStorageRules::FileName(MapFileKind::Map), code);
    }
    const bool promoted = !code;
    // Dropped whether or not the swap worked, so after a failure the map has to be uploaded again
    // from OpenUpload.
    DropUploadLocked(id);
    return promoted || Fail(error, "cannot swap in the uploaded map: " + code.message());
}

void MapFileStore::DropUpload(std::string_view mapId) {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return;
    }
    std::lock_guard lock(_mutex);
    DropUploadLocked(std::string(mapId));
}

// The caller holds _mutex. Removes the staging folder but not the served files beside it; an id
// without an upload does no harm.
void MapFileStore::DropUploadLocked(const std::string& mapId) {
    _uploads.erase(mapId);
    std::error_code ignored;
    fs::remove_all(fs::path(_folder) / mapId / UploadFolderName, ignored);
}

void MapFileStore::DropExpiredLocked(std::int64_t now) {
    for (auto upload = _uploads.begin(); upload != _uploads.end();) {
        // The expiry second itself still counts: an upload that expires at 100 is kept at 100 and
        // dropped at 101. Finished uploads expire in the same way.
        if (upload->second.ExpiresAt >= now) {
            ++upload;
            continue;
        }
        // A copy, because DropUploadLocked erases the entry and then still needs the id to build
        // the path.
        const std::string id = upload->first;
        // Stepping on comes before the drop, since erasing the entry would leave the iterator
        // invalid.
        ++upload;
        DropUploadLocked(id);
    }
}

}  // namespace Hobnook::DevServer
