#pragma once

#include <chrono>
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
    // A service may take more (IDevService::MaxBodyBytes).
    static constexpr std::size_t MaxRequestBodyBytes = IDevService::DefaultMaxBodyBytes;
    static constexpr std::size_t MaxSocketMessageBytes = 64 * 1024;

    // What one websocket may hold unwritten, and how long one write (or the
    // closing handshake) may take. A client that stops reading fills its
    // queue and is closed with a close frame; one whose write never ends is
    // cut off at the time-out. Either way only that socket pays.
    struct Options {
        std::size_t MaxQueuedSocketFrames = 1024;
        std::size_t MaxQueuedSocketBytes = 2 * 1024 * 1024;
        std::chrono::milliseconds SocketWriteTimeout{15000};
        // Threads that answer the calls a service marks slow.
        std::size_t SlowCallWorkers = 2;
        // Connections open at once, websockets included; one more is closed
        // as soon as it is accepted.
        std::size_t MaxConnections = 256;
        // What all connections may hold of request bodies over
        // RequestBodyGate::FreeBodyBytes at once, from the header that
        // announces one until its answer is written. A body that does not
        // fit is answered 503 {"message":"server_busy"} unread, then the
        // connection closes. Room for three publishes of the largest map.
        std::size_t MaxHeldBodyBytes = 64 * 1024 * 1024;
    };

    explicit DevServer(std::vector<IDevService*> services);
    DevServer(std::vector<IDevService*> services, Options options);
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
