#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/websocket/IWebSocket.h"

namespace Platform::WebSocket {

// Finished messages on their way from the connection to the callers, and
// the callers waiting for them, in order. After the end (a close or a
// break) every receive gets the close message or the error. Thread-safe.
class WebSocketInbox {
public:
    void Deliver(WebSocketMessage message);
    void EndWithClose(WebSocketMessage close);
    void EndWithError(const std::string& error);
    Async::Task<WebSocketMessage> Next(const Async::CancellationToken& token);

private:
    std::mutex _mutex;
    std::deque<WebSocketMessage> _messages;
    std::deque<Async::TaskCompletionSource<WebSocketMessage>> _waiting;
    bool _ended = false;
    WebSocketMessage _closeMessage;
    std::optional<std::string> _error;
};

}  // namespace Platform::WebSocket
