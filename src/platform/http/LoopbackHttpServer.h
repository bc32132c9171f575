/*
 * Runs an accept, read, handle and write chain on one worker thread that the constructor starts
 * and the destructor joins. A connection carries one request: it is parsed, recorded, passed to
 * the handler and answered, then shut down or held open. The handler runs on the worker thread, so
 * state it shares with the test needs its own protection. The recorded requests are shared between
 * the threads under a mutex.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for the client's tests: it records each
// request and answers with whatever bytes the test's handler gives, so a
// test can send a malformed, partial or never-ending answer. Header-only so
// that the library itself never carries it.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace Platform::Http::Testing {

struct LoopbackRequest {
    std::string method;
    std::string target;
    std::vector<HttpHeader> headers;
    std::string body;

    bool HasHeader(const std::string& name) const {
        for (const HttpHeader& header : headers) {
            if (strcasecmp(header.name.c_str(), name.c_str()) == 0) {
                return true;
            }
        }
        return false;
    }
};

// The raw bytes go out unchanged, so status line, headers and blank line must all be in them; Make
// builds a well-formed reply.
struct LoopbackReply {
    std::string raw;
    // Keep the connection open after writing, answering nothing more.
    bool hold = false;

    // Make(200, "ok") ends its headers with Content-Length: 2 and Connection: close. Both are
    // added here, so they should not be passed in as well. The word "Status" stands in for a real
    // reason phrase.
    static LoopbackReply Make(int status, const std::string& body,
                              const std::vector<HttpHeader>& headers = {}) {
        std::string raw = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
        for (const HttpHeader& header : headers) {
            raw += header.name + ": " + header.value + "\r\n";
        }
        raw += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        return {raw, false};
    }
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

    // Port 0 lets the system pick a free port, which is then read back from the bound acceptor.
    // The first accept must be queued before the thread starts, since run() returns at once when
    // there is no work.
    explicit LoopbackHttpServer(Handler handler)
        : _handler(std::move(handler)),
          _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}),
          _port(_acceptor.local_endpoint().port()) {
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }

    ~LoopbackHttpServer() {
        // stop() makes run() return without waiting for open connections; the join then waits for
        // a handler still running, so no callback touches the members while they are destroyed.
        _io.stop();
        _thread.join();
    }

    int Port() const { return _port; }
    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
    }

    std::vector<LoopbackRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

    // A loopback port with nothing listening on it.
    static int UnusedPort() {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        const int port = acceptor.local_endpoint().port();
        acceptor.close();
        return port;
    }

private:
    // Holds everything the asynchronous calls refer to. The callbacks capture the shared pointer,
    // which keeps socket, buffer and request alive until the last of them is done.
    struct Session {
        explicit Session(boost::asio::ip::tcp::socket s) : socket(std::move(s)) {}
        boost::asio::ip::tcp::socket socket;
        boost::beast::flat_buffer buffer;
        boost::beast::http::request<boost::beast::http::string_body> request;
        std::string reply;
    };

    void Accept() {
        _acceptor.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            if (error) {
                return;
            }
            auto session = std::make_shared<Session>(std::move(socket));
            Read(session);
            // Read only starts an operation, so the next connection can be accepted while this one
            // is still waiting for its request.
            Accept();
        });
    }

    void Read(const std::shared_ptr<Session>& session) {
        boost::beast::http::async_read(
            session->socket, session->buffer, session->request,
            [this, session](boost::system::error_code error, std::size_t) {
                // A malformed or broken-off request is not recorded; dropping the last pointer to
                // the session closes its socket.
                if (error) {
                    return;
                }
                LoopbackRequest seen;
                seen.method = std::string(session->request.method_string());
                seen.target = std::string(session->request.target());
                for (const auto& field : session->request) {
                    seen.headers.push_back({std::string(field.name_string()), std::string(field.value())});
                }
                seen.body = session->request.body();
                {
                    // The lock ends before the handler is called, so a handler may call Requests()
                    // without deadlock. Recording first also means that a client holding an answer
                    // finds its request in the list.
                    std::lock_guard lock(_mutex);
                    _requests.push_back(seen);
                }
                const LoopbackReply reply = _handler(seen);
                // asio::buffer does not copy, so the bytes must live in the session; the local
                // reply is gone before the write finishes.
                session->reply = reply.raw;
                boost::asio::async_write(
                    session->socket, boost::asio::buffer(session->reply),
                    [this, session, hold = reply.hold](boost::system::error_code, std::size_t) {
                        if (hold) {
                            // Keeping the pointer is what keeps the connection open. The list is
                            // changed only on the worker thread and so needs no lock.
                            _held.push_back(session);
                            return;
                        }
                        boost::system::error_code ignored;
                        session->socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
                    });
            });
    }

    Handler _handler;
    // Declared before the acceptor and the held sessions, so it is destroyed after them; their
    // sockets need a living io_context.
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    int _port;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<LoopbackRequest> _requests;
    std::vector<std::shared_ptr<Session>> _held;
};

}  // namespace Platform::Http::Testing
