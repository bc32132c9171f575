#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/websocket/IWebSocket.h"
#include "platform/websocket/WebSocketInbox.h"

namespace Platform::WebSocket {

// A websocket for tests: the test decides how the connect ends, feeds the
// messages the caller receives and reads what the caller sent.
class FakeWebSocket : public IWebSocket {
public:
    // The next connect fails with this text (a WebSocketError).
    void FailConnect(std::string error) { _connectError = std::move(error); }
    // A message for the caller's next receive (or for the one waiting now);
    // one longer than MaxMessageBytes arrives as an oversized empty message.
    void PushMessage(WebSocketMessage message);
    void PushText(std::string text);
    // The peer closes: receivers get the close message, the state becomes CloseReceived.
    void PushClose(int status, std::string reason);
    // The connection breaks: receivers fail, the state becomes Aborted.
    void Break(const std::string& error);

    std::vector<std::string> Sent() const;
    const std::string& ConnectedUrl() const { return _url; }
    std::optional<int> CloseStatusSent() const { return _closeStatus; }
    void SetPingsReceived(int pings) { _pings = pings; }

    Async::Task<void> ConnectAsync(std::string url, Async::CancellationToken token) override;
    Async::Task<void> SendTextAsync(std::string text, Async::CancellationToken token = {}) override;
    Async::Task<WebSocketMessage> ReceiveAsync(Async::CancellationToken token = {}) override;
    Async::Task<void> CloseAsync(int status, std::string reason) override;
    WebSocketState State() const override { return _state; }
    int PingsReceived() const override { return _pings; }

private:
    WebSocketInbox _inbox;
    WebSocketState _state = WebSocketState::None;
    std::optional<std::string> _connectError;
    std::string _url;
    mutable std::mutex _mutex;
    std::vector<std::string> _sent;
    std::optional<int> _closeStatus;
    int _pings = 0;
};

}  // namespace Platform::WebSocket
