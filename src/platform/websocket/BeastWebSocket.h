#pragma once

#include <memory>

#include "platform/websocket/IWebSocket.h"

namespace Platform::WebSocket {

// The websocket client on Boost.Beast, TLS through OpenSSL with the
// system's certificate store and host-name checks. The connection runs on
// its own I/O thread, which only hands finished messages over; destroying
// the client drops the connection, in any state.
class BeastWebSocket : public IWebSocket {
public:
    static std::unique_ptr<IWebSocket> Create();

    BeastWebSocket();
    ~BeastWebSocket() override;
    BeastWebSocket(const BeastWebSocket&) = delete;
    BeastWebSocket& operator=(const BeastWebSocket&) = delete;

    Async::Task<void> ConnectAsync(std::string url, Async::CancellationToken token) override;
    Async::Task<void> SendTextAsync(std::string text, Async::CancellationToken token = {}) override;
    Async::Task<WebSocketMessage> ReceiveAsync(Async::CancellationToken token = {}) override;
    Async::Task<void> CloseAsync(int status, std::string reason) override;

    WebSocketState State() const override;
    int PingsReceived() const override;

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace Platform::WebSocket
