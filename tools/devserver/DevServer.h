#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IDevService.h"

namespace Hobnook::DevServer {

// The local server: HTTP and websockets on 127.0.0.1 only, handing each
// request to the first service that serves its path. A client that goes
// away mid-request or mid-socket costs only its own connection.
class DevServer {
public:
    static constexpr const char* ListenAddress = "127.0.0.1";
    static constexpr std::size_t MaxRequestBodyBytes = 1024 * 1024;
    static constexpr std::size_t MaxSocketMessageBytes = 64 * 1024;

    explicit DevServer(std::vector<IDevService*> services);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on the port (0: any free port) and serves on a thread of its
    // own. False, with the reason, when the port cannot be had.
    bool Start(std::uint16_t port, std::string* error = nullptr);
    // The port listened on; 0 before Start.
    std::uint16_t Port() const;
    // Closes every connection and waits for the serving thread.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Hobnook::DevServer
