#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/http/CurlHttpClient.h"

namespace Platform::Engine {
class IPreferenceStore;
}

namespace Hobnook::DevServer::Testing {

class ChildProcess;

// A fresh hobnook-devserver for one test: its own process on a free
// loopback port, its data in a temporary folder that goes with the
// fixture. The port is read from the server's "listening on" line; no
// wait is longer than that line or the server's replies take. The data
// outlives a Restart, so a test can come back a day later by giving a
// larger clock offset.
class DevServerProcess {
public:
    static constexpr std::chrono::seconds StartLimit{10};
    // The storage hosts a test copy of the game may send map files to and fetch them from.
    static constexpr const char* MapHostAllowlistKey = "HN_MapDownloadHostAllowlist";
    static constexpr const char* StorageHost = "localhost";

    struct Options {
        // Empty: the server this build made.
        std::string ExecutablePath;
        // Empty: the packaged configuration.
        std::string ConfigPath;
        std::int64_t ClockOffsetSeconds = 0;
        // A JSON merge patch over that configuration, e.g.
        // {"newUsersPassTutorial": true} to skip the tutorial; empty for none.
        std::string ConfigPatch;
    };

    DevServerProcess();
    explicit DevServerProcess(Options options);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // The server said where it listens.
    bool IsRunning() const { return _port != 0; }
    std::uint16_t Port() const { return _port; }
    // The TLS listener of the map files, on "localhost".
    std::uint16_t StoragePort() const { return _storagePort; }
    // The development CA the storage certificate is signed with.
    std::string CaPath() const;
    // An HTTP client's options that trust that CA beside the system's.
    Platform::Http::CurlHttpClient::Options TrustingHttpOptions() const;
    const std::string& DataPath() const { return _dataPath; }
    // The server's resident memory in bytes (from /proc); 0 when it is not
    // running or cannot be read.
    std::size_t ResidentBytes() const;
    // "http://127.0.0.1:<port>/" and "ws://127.0.0.1:<port>".
    std::string ServerUrl() const;
    std::string SocketUrl() const;

    // Stops the server and starts it again on the same port and data with
    // this clock offset; false when it did not end cleanly or did not come back.
    bool Restart(std::int64_t clockOffsetSeconds);
    // Stops the server; true when it ended cleanly.
    bool Stop();
    // Ends the server at once, as a crash would: its clients get no goodbye. True once it is gone.
    bool Kill();

    // Points the backend client (LambdaConfig::SetEndpoints) and, given a
    // preference store, the online services ("eos_backend" "local_server",
    // "eos_server_port") at this server, and lets the map files travel to
    // and from its storage host ("HN_MapDownloadHostAllowlist").
    void PointClientsAtIt(Platform::Engine::IPreferenceStore* preferences = nullptr) const;

private:
    bool Start(std::uint16_t port);
    // Writes the patched configuration into the folder; false when the
    // configuration or the patch cannot be read.
    bool WritePatchedConfig();

    Options _options;
    std::string _folder;
    std::string _dataPath;
    std::uint16_t _port = 0;
    std::uint16_t _storagePort = 0;
    std::unique_ptr<ChildProcess> _process;
};

}  // namespace Hobnook::DevServer::Testing
