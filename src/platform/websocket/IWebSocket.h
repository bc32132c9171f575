#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Platform::WebSocket {

enum class WebSocketState : int { None = 0, Connecting, Open, CloseSent, CloseReceived, Closed, Aborted };

enum class WebSocketMessageType : int { Text = 0, Binary = 1, Close = 2 };

// The longest message a client keeps. A longer one is skipped whole, its
// bytes never stored, and handed over as an empty message marked oversized;
// the connection stays up.
inline constexpr std::size_t MaxMessageBytes = 262144;

// One whole message; a Close message carries the peer's status and reason.
struct WebSocketMessage {
    WebSocketMessageType type = WebSocketMessageType::Text;
    std::string data;
    int closeStatus = 0;
    std::string closeReason;
    // The message was longer than MaxMessageBytes; data is empty.
    bool oversized = false;
};

// A failed connect, send or receive. Its text never holds the URL's query,
// which carries the session token.
class WebSocketError : public std::runtime_error {
public:
    explicit WebSocketError(const std::string& what) : std::runtime_error(what) {}
};

// A websocket client. Every awaiting caller resumes on the main thread.
// It sends no headers or credentials of its own; what the server needs
// travels in the URL the caller gives.
class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    // wss anywhere, plain ws only to a loopback host. Ends with a
    // CanceledError when the token is cancelled first (the connection is
    // dropped), a WebSocketError when the connection fails.
    virtual Async::Task<void> ConnectAsync(std::string url, Async::CancellationToken token) = 0;
    // One complete UTF-8 text message.
    virtual Async::Task<void> SendTextAsync(std::string text, Async::CancellationToken token = {}) = 0;
    // The next whole message in arrival order. After the peer closed, a
    // Close message; after a broken connection, a WebSocketError.
    virtual Async::Task<WebSocketMessage> ReceiveAsync(Async::CancellationToken token = {}) = 0;
    // Sends the close frame and waits for the peer's; never cancelled.
    virtual Async::Task<void> CloseAsync(int status, std::string reason) = 0;

    virtual WebSocketState State() const = 0;
    // Pings are answered by the client itself; this counts them.
    virtual int PingsReceived() const = 0;
};

}  // namespace Platform::WebSocket
