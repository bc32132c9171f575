#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Hobnook::DevServer {

class MapStorageService;

// The storage listener: HTTPS on 127.0.0.1 only with the development
// "localhost" certificate, one request per connection, each body read up
// to the cap of the file its path names (else 413) and handed to the
// storage service. At most MaxConnections at once (one more is closed at
// once), and bodies over RequestBodyGate::FreeBodyBytes, uploads and
// answers alike, hold at most MaxHeldBodyBytes between them (one more is
// answered 503, an upload unread). Serves on a thread of its own.
class MapStorageServer {
public:
    static constexpr const char* ListenAddress = "127.0.0.1";
    static constexpr const char* HostName = "localhost";
    static constexpr std::size_t MaxConnections = 64;
    // Room for three of the largest previews at once.
    static constexpr std::size_t MaxHeldBodyBytes = 3 * 8388608;

    explicit MapStorageServer(MapStorageService& service);
    ~MapStorageServer();
    MapStorageServer(const MapStorageServer&) = delete;
    MapStorageServer& operator=(const MapStorageServer&) = delete;

    // Listens on the port (0: any free port) with the certificate chain and
    // its key; false, with the reason, when either cannot be had.
    bool Start(std::uint16_t port, const std::string& certificatePath, const std::string& keyPath,
               std::string* error = nullptr);
    std::uint16_t Port() const;
    // "https://localhost:<port>".
    std::string Origin() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Hobnook::DevServer
