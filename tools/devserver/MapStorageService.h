#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "IDevService.h"
#include "MapFileStore.h"
#include "MapStorageRules.h"
#include "PresignedUrlSigner.h"

namespace Hobnook::DevServer {

// The storage host the backend's presigned addresses point at, served on
// the TLS listener: PUT stages a map file byte for byte in the map's open
// upload (none open, as for a deleted map: 404), GET gives back the file
// the map serves. Every call needs a valid signature for its own method
// (else 403); a body over the file's cap is 413, a file not stored 404;
// nothing is ever redirected. Logs name the path only: the query holds the signature.
class MapStorageService {
public:
    using Clock = std::function<std::int64_t()>;

    MapStorageService(MapFileStore& files, Clock clock);
    MapStorageService(MapFileStore& files, Clock clock, PresignedUrlSigner signer);

    // "https://localhost:<port>", known once the listener listens.
    void SetOrigin(std::string origin) { _origin = std::move(origin); }
    const std::string& Origin() const { return _origin; }
    MapFileStore& Files() { return _files; }

    // An address of the file for the method, good until the expiry.
    std::string Url(std::string_view method, std::string_view mapId, MapFileKind kind, std::int64_t expiresAt) const;
    // The most body bytes a request to the target may carry; 0 for a
    // target that names no map file.
    static std::size_t BodyLimit(std::string_view target);

    HttpAnswer Handle(const HttpCall& call) const;

private:
    HttpAnswer Put(const MapStorageRules::FileAddress& address, const std::string& body) const;
    HttpAnswer Get(const MapStorageRules::FileAddress& address) const;

    MapFileStore& _files;
    Clock _clock;
    PresignedUrlSigner _signer;
    std::string _origin;
};

}  // namespace Hobnook::DevServer
