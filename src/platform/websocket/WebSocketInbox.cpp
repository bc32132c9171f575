/*
 * Pairs messages with receivers: a message goes to the longest waiting receiver or into the queue,
 * and a receive takes a queued message first, then the stored end, and otherwise waits. The first
 * close or error wins and later ones are ignored. Waiters are completed after the lock is
 * released, because code that runs on completion may call back into the inbox and the mutex isn't
 * recursive.
 */
#include "platform/websocket/WebSocketInbox.h"

namespace Platform::WebSocket {

void WebSocketInbox::Deliver(WebSocketMessage message) {
    // The message is offered without being moved, since after a refusal it is still needed for the
    // next waiter or the queue.
    while (true) {
        std::optional<Async::TaskCompletionSource<WebSocketMessage>> waiter;
        {
            std::lock_guard lock(_mutex);
            if (_waiting.empty()) {
                _messages.push_back(std::move(message));
                return;
            }
            waiter = _waiting.front();
            _waiting.pop_front();
        }
        // A waiter that gave up (cancelled) refuses; the message goes to the next.
        if (waiter->TrySetResult(message)) {
            return;
        }
    }
}

void WebSocketInbox::EndWithClose(WebSocketMessage close) {
    std::deque<Async::TaskCompletionSource<WebSocketMessage>> waiting;
    {
        std::lock_guard lock(_mutex);
        if (_ended) {
            return;
        }
        _ended = true;
        _closeMessage = close;
        waiting.swap(_waiting);
    }
    for (const auto& waiter : waiting) {
        waiter.TrySetResult(close);
    }
}

void WebSocketInbox::EndWithError(const std::string& error) {
    std::deque<Async::TaskCompletionSource<WebSocketMessage>> waiting;
    {
        std::lock_guard lock(_mutex);
        if (_ended) {
            return;
        }
        _ended = true;
        _error = error;
        waiting.swap(_waiting);
    }
    for (const auto& waiter : waiting) {
        waiter.TrySetException(std::make_exception_ptr(WebSocketError(error)));
    }
}

Async::Task<WebSocketMessage> WebSocketInbox::Next(const Async::CancellationToken& token) {
    if (token.IsCancellationRequested()) {
        return Async::Task<WebSocketMessage>::Canceled();
    }
    Async::TaskCompletionSource<WebSocketMessage> waiter;
    {
        std::lock_guard lock(_mutex);
        // Queued messages come before the end, so a receive still gets what arrived before a close
        // or break.
        if (!_messages.empty()) {
            WebSocketMessage message = std::move(_messages.front());
            _messages.pop_front();
            return Async::FromResult(std::move(message));
        }
        if (_ended && !_error) {
            return Async::FromResult(_closeMessage);
        }
        if (_ended) {
            return Async::Task<WebSocketMessage>::FromException(
                std::make_exception_ptr(WebSocketError(*_error)));
        }
        _waiting.push_back(waiter);
    }
    // Cancelling completes the waiter but leaves it in _waiting, where Deliver skips it. The
    // registration is kept by the completion callback and disposed there, so it doesn't outlive
    // the wait.
    if (token.CanBeCanceled()) {
        auto registration = std::make_shared<Async::CancellationRegistration>(
            token.Register([waiter] { waiter.TrySetCanceled(); }));
        waiter.Task().State()->OnCompletedInline([registration] { registration->Dispose(); });
    }
    return waiter.Task();
}

}  // namespace Platform::WebSocket
