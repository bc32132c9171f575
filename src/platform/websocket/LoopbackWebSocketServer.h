/*
 * Runs a small Boost.Beast server on one background thread, where the handlers form a chain:
 * accept, read the HTTP upgrade, complete the handshake, then read a message and write its reply
 * in turn. A session lives as long as a pending handler, or the stalled list, holds its shared
 * pointer. What tests read from their own thread is guarded by the mutex. The two constructor
 * flags stop the chain early, before the upgrade is read or right after the handshake.
 */
#pragma once

// A websocket server on 127.0.0.1 for the client's tests. It answers text
// messages by rule: "ping me" sends a ping and then "pinged", "close me"
// closes with 1000 "server bye", "drop me" cuts the connection without a
// close, anything else comes back as "echo:<text>". It records the request
// target and the close reason it was sent. Header-only so that the library
// itself never carries it.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform::WebSocket::Testing {

class LoopbackWebSocketServer {
public:
    // With stallHandshake the server takes the connection and never answers it. Without
    // answerClose it reads nothing once the connection is open, so a close sent to it is
    // never answered.
    explicit LoopbackWebSocketServer(bool stallHandshake = false, bool answerClose = true)
        : _stall(stallHandshake),
          _answerClose(answerClose),
          _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}),
          _port(_acceptor.local_endpoint().port()) {
        // The first accept must be pending before the thread starts, since io_context::run returns
        // at once when it has no work.
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }

    ~LoopbackWebSocketServer() {
        // Handlers use this object, so the loop is stopped and its thread joined before the
        // members go.
        _io.stop();
        _thread.join();
    }

    std::string Url(const std::string& pathAndQuery) const {
        return "ws://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
    }
    std::vector<std::string> Targets() const {
        std::lock_guard lock(_mutex);
        return _targets;
    }
    std::string CloseReasonReceived() const {
        std::lock_guard lock(_mutex);
        return _closeReason;
    }
    int ConnectionCount() const {
        std::lock_guard lock(_mutex);
        return _connections;
    }

private:
    using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

    // Everything an asynchronous operation refers to, kept together because Beast and Asio hold
    // only references to the buffer, the request and the reply until the operation ends.
    struct Session {
        explicit Session(boost::asio::ip::tcp::socket socket) : ws(std::move(socket)) {}
        Stream ws;
        boost::beast::flat_buffer buffer;
        boost::beast::http::request<boost::beast::http::string_body> upgrade;
        std::string reply;
    };

    void Accept() {
        _acceptor.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            if (error) {
                return;
            }
            auto session = std::make_shared<Session>(std::move(socket));
            {
                std::lock_guard lock(_mutex);
                ++_connections;
                if (_stall) {
                    // Without this reference the session would be destroyed when the handler
                    // returns, and its socket closed, instead of leaving the client waiting.
                    _stalled.push_back(session);
                }
            }
            if (!_stall) {
                ReadUpgrade(session);
            }
            Accept();
        });
    }

    void ReadUpgrade(const std::shared_ptr<Session>& session) {
        boost::beast::http::async_read(
            session->ws.next_layer(), session->buffer, session->upgrade,
            [this, session](boost::system::error_code error, std::size_t) {
                if (error) {
                    return;
                }
                {
                    std::lock_guard lock(_mutex);
                    // The upgrade is read separately so that its target can be kept, and stored
                    // before the handshake is answered, so a connected client's target is already
                    // in the list.
                    _targets.emplace_back(session->upgrade.target());
                }
                session->ws.async_accept(session->upgrade, [this, session](boost::system::error_code e) {
                    if (e) {
                        return;
                    }
                    // Beast answers a close frame only while a read is running, so parking the
                    // session without one leaves the client's close unanswered.
                    if (!_answerClose) {
                        std::lock_guard lock(_mutex);
                        _stalled.push_back(session);
                        return;
                    }
                    Read(session);
                });
            });
    }

    void Read(const std::shared_ptr<Session>& session) {
        // async_read appends to the buffer, so the previous message has to go first.
        session->buffer.clear();
        session->ws.async_read(
            session->buffer, [this, session](boost::system::error_code error, std::size_t) {
                if (error) {
                    // The peer's close ends the read with this error, after which reason() holds
                    // what it sent. Other errors just let the session go.
                    if (error == boost::beast::websocket::error::closed) {
                        std::lock_guard lock(_mutex);
                        _closeReason = std::string(session->ws.reason().reason.data(),
                                                   session->ws.reason().reason.size());
                    }
                    return;
                }
                const std::string text = boost::beast::buffers_to_string(session->buffer.data());
                if (text == "close me") {
                    // No Read follows, so the reason in the client's answer to this close is not
                    // recorded.
                    session->ws.async_close({boost::beast::websocket::close_code::normal, "server bye"},
                                            [session](boost::system::error_code) {});
                    return;
                }
                if (text == "drop me") {
                    boost::beast::get_lowest_layer(session->ws).close();
                    return;
                }
                if (text == "ping me") {
                    // The text is written from the ping's completion, so the ping goes out first
                    // and the two writes don't overlap.
                    session->ws.async_ping({}, [this, session](boost::system::error_code e) {
                        if (!e) {
                            Write(session, "pinged");
                        }
                    });
                    return;
                }
                Write(session, "echo:" + text);
            });
    }

    void Write(const std::shared_ptr<Session>& session, std::string text) {
        session->reply = std::move(text);
        session->ws.text(true);
        session->ws.async_write(boost::asio::buffer(session->reply),
                                [this, session](boost::system::error_code error, std::size_t) {
                                    if (!error) {
                                        Read(session);
                                    }
                                });
    }

    bool _stall;
    bool _answerClose;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    int _port;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _targets;
    std::string _closeReason;
    int _connections = 0;
    // Declared after _io, so the parked sockets are destroyed before the context they belong to.
    std::vector<std::shared_ptr<Session>> _stalled;
};

}  // namespace Platform::WebSocket::Testing
