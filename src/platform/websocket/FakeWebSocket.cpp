/*
 * Plays both ends of a websocket in memory: the push and break calls stand for the peer, the Async
 * calls for the client. Messages and the end go through the shared inbox, which pairs them with
 * receivers, while _state decides which client calls succeed. The client calls here return tasks
 * that are already finished, except a receive, which can wait in the inbox.
 */
#include "platform/websocket/FakeWebSocket.h"

#include "platform/async/CanceledError.h"

namespace Platform::WebSocket {

namespace {

// The error travels inside the task, so it surfaces where the caller reads the result and not at
// the call.
Async::Task<void> Failed(const std::string& error) {
    return Async::Task<void>::FromException(std::make_exception_ptr(WebSocketError(error)));
}

}  // namespace

void FakeWebSocket::PushMessage(WebSocketMessage message) {
    // The cap itself is still allowed: 262144 bytes pass whole, 262145 arrive emptied.
    if (message.data.size() > MaxMessageBytes) {
        message.data.clear();
        message.oversized = true;
    }
    _inbox.Deliver(std::move(message));
}

void FakeWebSocket::PushText(std::string text) {
    WebSocketMessage message;
    message.data = std::move(text);
    PushMessage(std::move(message));
}

void FakeWebSocket::PushClose(int status, std::string reason) {
    WebSocketMessage close;
    close.type = WebSocketMessageType::Close;
    close.closeStatus = status;
    close.closeReason = std::move(reason);
    _state = WebSocketState::CloseReceived;
    _inbox.EndWithClose(std::move(close));
}

void FakeWebSocket::Break(const std::string& error) {
    _state = WebSocketState::Aborted;
    _inbox.EndWithError(error);
}

std::vector<std::string> FakeWebSocket::Sent() const {
    std::lock_guard lock(_mutex);
    return _sent;
}

Async::Task<void> FakeWebSocket::ConnectAsync(std::string url, Async::CancellationToken token) {
    if (_state != WebSocketState::None) {
        return Failed("a websocket connects only once");
    }
    // Cancellation is checked before the URL is stored, so ConnectedUrl stays empty after it,
    // while a scripted failure below leaves the URL that was tried.
    if (token.IsCancellationRequested()) {
        _state = WebSocketState::Aborted;
        return Async::Task<void>::Canceled();
    }
    _url = std::move(url);
    if (_connectError) {
        _state = WebSocketState::Aborted;
        return Failed(*_connectError);
    }
    _state = WebSocketState::Open;
    return Async::CompletedTask();
}

Async::Task<void> FakeWebSocket::SendTextAsync(std::string text, Async::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Async::Task<void>::Canceled();
    }
    if (_state != WebSocketState::Open) {
        return Failed("the websocket is not open");
    }
    std::lock_guard lock(_mutex);
    _sent.push_back(std::move(text));
    return Async::CompletedTask();
}

Async::Task<WebSocketMessage> FakeWebSocket::ReceiveAsync(Async::CancellationToken token) {
    return _inbox.Next(token);
}

Async::Task<void> FakeWebSocket::CloseAsync(int status, std::string reason) {
    if (_state == WebSocketState::None || _state == WebSocketState::Aborted) {
        return Failed("the websocket is not open");
    }
    // Only a close that the caller starts is recorded and wakes receivers; after PushClose the
    // inbox already holds the peer's close, so just the state changes.
    if (_state == WebSocketState::Open) {
        _closeStatus = status;
        WebSocketMessage close;
        close.type = WebSocketMessageType::Close;
        close.closeStatus = status;
        close.closeReason = std::move(reason);
        _inbox.EndWithClose(std::move(close));
    }
    _state = WebSocketState::Closed;
    return Async::CompletedTask();
}

}  // namespace Platform::WebSocket
