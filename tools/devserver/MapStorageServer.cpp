/*
 * Serves map files over HTTPS from a loopback listener, one request to a connection. An accepted
 * socket becomes a StorageConnection, which goes through handshake, header, body, the service's
 * answer and the close, each step started by the completion of the one before. All connections
 * draw on one RequestBodyGate, which must grant room before a body is read and again before an
 * answer is sent. Open connections are kept in a set under a mutex and take themselves out when
 * done; Stop joins the io thread before closing those left.
 */
#include "MapStorageServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "IDevService.h"
#include "LoopbackListener.h"
#include "MapStorageService.h"
#include "RequestBodyGate.h"
#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Set once in Start for handshake, header and body together, so a slow upload has 30 seconds in
// all. Answer starts a fresh period for the write.
constexpr std::chrono::seconds ExchangeTimeout{30};
constexpr std::chrono::seconds DrainTimeout{2};
// 12 MiB is more than the largest body of 8 MiB, so a refused preview of full size can be drained
// to its end.
constexpr std::size_t MaxDrainBytes = 12 * 1024 * 1024;

// Each pending operation captures a shared pointer to the connection, so the object outlives its
// removal from the set until the last handler has run.
class StorageConnection : public std::enable_shared_from_this<StorageConnection> {
public:
    using Finished = std::function<void(const std::shared_ptr<StorageConnection>&)>;

    StorageConnection(tcp::socket socket, ssl::context& tls, MapStorageService& service,
                      RequestBodyGate& bodies, Finished finished)
        : _stream(std::move(socket), tls),
          _service(service),
          _bodies(bodies),
          _finished(std::move(finished)) {}

    // Separate from the constructor because shared_from_this needs a shared pointer that already
    // owns the object.
    void Start() {
        beast::get_lowest_layer(_stream).expires_after(ExchangeTimeout);
        auto self = shared_from_this();
        _stream.async_handshake(ssl::stream_base::server, [this, self](beast::error_code error) {
            if (error) {
                Done();
                return;
            }
            ReadHeader();
        });
    }

    // Called by Stop after the io thread has been joined, so nothing else touches the stream.
    // Closing cancels the pending operation; its handler then runs in Stop's poll and ends in
    // Done.
    void Close() {
        beast::error_code ignored;
        beast::get_lowest_layer(_stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_stream).close();
    }

private:
    void ReadHeader() {
        _parser.emplace();
        // The target is unknown until the header is read, so the larger of the two limits applies
        // first; it is narrowed to the target's own limit below. A longer declared length already
        // fails the header read and gets 413.
        _parser->body_limit(MapStorageRules::MaxPreviewBytes);
        auto self = shared_from_this();
        http::async_read_header(
            _stream, _buffer, *_parser, [this, self](beast::error_code error, std::size_t) {
                if (error) {
                    RefuseUnreadable(error);
                    return;
                }
                const std::size_t limit = MapStorageService::BodyLimit(_parser->get().target());
                // A map declared as 2000001 bytes is refused here, before its body is read or room
                // is taken for it. A chunked body declares no length and is stopped by the
                // parser's limit while it is read.
                const auto declared = _parser->content_length();
                if (declared && *declared > limit) {
                    Answer({413, "text/plain", "payload too large"}, true);
                    return;
                }
                // A chunked body may run up to the limit; one with neither length nor chunks is empty.
                if (!HoldRoomFor(
                        _parser->chunked() ? limit : std::min<std::uint64_t>(declared.value_or(0), limit),
                        "a body", true)) {
                    return;
                }
                // A target that names no file takes no body; its answer is 404.
                _parser->body_limit(limit);
                ReadBody();
            });
    }

    void ReadBody() {
        auto self = shared_from_this();
        http::async_read(_stream, _buffer, *_parser, [this, self](beast::error_code error, std::size_t) {
            if (error) {
                RefuseUnreadable(error);
                return;
            }
            http::request<http::string_body> request = _parser->release();
            const HttpCall call{std::string(request.method_string()), std::string(request.target()),
                                std::move(request.body()), "127.0.0.1"};
            // Runs on the io thread, so other connections wait until the service has its answer.
            HttpAnswer answer = _service.Handle(call);
            // The request's body is gone; a large answer waiting for a slow reader holds the budget instead.
            _bodyLease = RequestBodyGate::Lease();
            // Nothing is drained on refusal, as the request has been read to its end. The size is
            // taken before the answer is moved.
            if (HoldRoomFor(answer.Body.size(), "an answer", false)) {
                Answer(std::move(answer), false);
            }
        });
    }

    // Holds room in the budget for a body of that size; else answers 503
    // (draining what the client still sends, for a body not read) and is false.
    bool HoldRoomFor(std::size_t bytes, const char* what, bool drain) {
        std::optional<RequestBodyGate::Lease> lease = _bodies.Admit(bytes);
        if (!lease) {
            Platform::Engine::Log::Warning("devserver storage: " + std::string(what) +
                                           " was refused: too many large bodies at once");
            Answer({503, "text/plain", "server busy"}, drain);
            return false;
        }
        _bodyLease = std::move(*lease);
        return true;
    }

    void RefuseUnreadable(const beast::error_code& error) {
        if (error == http::error::body_limit) {
            Answer({413, "text/plain", "payload too large"}, true);
        } else if (error.category() == http::make_error_code(http::error::bad_method).category() &&
                   error != http::error::end_of_stream && error != http::error::partial_message) {
            Answer({400, "text/plain", "bad request"}, true);
        } else {
            Done();
        }
    }

    // One answer per connection; a refused body still on its way is read
    // and dropped for a little while, so the client hears the answer
    // rather than a reset.
    void Answer(HttpAnswer answer, bool drain) {
        // Shared because async_write keeps only a reference to the message; the handler's copy
        // holds it until the write has ended. 11 stands for HTTP/1.1.
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answer.Status), 11);
        response->set(http::field::content_type, answer.ContentType);
        response->keep_alive(false);
        response->body() = std::move(answer.Body);
        // Derives Content-Length from the body, so it must come after the body is set.
        response->prepare_payload();
        beast::get_lowest_layer(_stream).expires_after(ExchangeTimeout);
        auto self = shared_from_this();
        http::async_write(_stream, *response, [this, self, response, drain](beast::error_code error, std::size_t) {
            if (error) {
                Done();
                return;
            }
            if (drain) {
                // Set once before the loop, so the two seconds cover the whole drain and not each
                // read.
                beast::get_lowest_layer(_stream).expires_after(DrainTimeout);
                Drain();
                return;
            }
            Shutdown();
        });
    }

    // Each read starts from the completion of the last, so the loop does not deepen the stack. It
    // ends on the client's close, the deadline, or more than MaxDrainBytes.
    void Drain() {
        auto self = shared_from_this();
        _stream.async_read_some(asio::buffer(_drainBuffer), [this, self](beast::error_code error, std::size_t size) {
            _drained += size;
            if (error || _drained > MaxDrainBytes) {
                Done();
                return;
            }
            Drain();
        });
    }

    void Shutdown() {
        // The TLS shutdown waits for the client's own closing message; the deadline keeps a silent
        // client from holding the connection open.
        beast::get_lowest_layer(_stream).expires_after(DrainTimeout);
        auto self = shared_from_this();
        _stream.async_shutdown([this, self](beast::error_code) { Done(); });
    }

    void Done() {
        // Gives the room back at once instead of when the last reference to the connection goes.
        _bodyLease = RequestBodyGate::Lease();
        beast::error_code ignored;
        beast::get_lowest_layer(_stream).socket().close(ignored);
        if (_finished) {
            // Moved out first, so the callback runs once even if Done is reached again. It drops
            // the set's reference; the pointer passed along keeps the connection alive meanwhile.
            Finished finished = std::move(_finished);
            finished(shared_from_this());
        }
    }

    beast::ssl_stream<beast::tcp_stream> _stream;
    MapStorageService& _service;
    RequestBodyGate& _bodies;
    // Held from the header that announces a large body, then for a large answer, until the connection ends.
    RequestBodyGate::Lease _bodyLease;
    Finished _finished;
    // Carries bytes that arrived with the header over to the body read, so both reads must use the
    // same buffer.
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::array<char, 16 * 1024> _drainBuffer{};
    std::size_t _drained = 0;
};

}  // namespace

struct MapStorageServer::Impl {
    explicit Impl(MapStorageService& storage)
        : service(storage), bodies(MaxHeldBodyBytes), tls(ssl::context::tls_server), acceptor(io) {}

    void Accept() {
        // A strand for each socket keeps the handlers of one connection from running at the same
        // time.
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
            if (error) {
                // A failed accept, such as one that ran out of descriptors, must not end the
                // listening; only a closed acceptor does.
                if (acceptor.is_open()) {
                    Accept();
                }
                return;
            }
            {
                std::lock_guard lock(mutex);
                // At the limit the new socket is closed without an answer, before the cost of a
                // handshake, and accepting goes on.
                if (connections.size() >= MaxConnections) {
                    beast::error_code ignored;
                    socket.close(ignored);
                    Accept();
                    return;
                }
            }
            auto connection =
                std::make_shared<StorageConnection>(std::move(socket), tls, service, bodies,
                                                    [this](const std::shared_ptr<StorageConnection>& done) {
                                                        std::lock_guard lock(mutex);
                                                        connections.erase(done);
                                                    });
            {
                std::lock_guard lock(mutex);
                // Inserted before Start, so the connection is in the set by the time its callback
                // erases it.
                connections.insert(connection);
            }
            connection->Start();
            Accept();
        });
    }

    MapStorageService& service;
    RequestBodyGate bodies;
    ssl::context tls;
    // Declared before the acceptor and the connections, so it is destroyed after them; their
    // sockets still refer to it.
    asio::io_context io;
    tcp::acceptor acceptor;
    std::mutex mutex;
    std::set<std::shared_ptr<StorageConnection>> connections;
    std::thread thread;
    std::atomic<std::uint16_t> port{0};
};

MapStorageServer::MapStorageServer(MapStorageService& service) : _impl(std::make_unique<Impl>(service)) {}

MapStorageServer::~MapStorageServer() {
    Stop();
}

bool MapStorageServer::Start(std::uint16_t port, const std::string& certificatePath, const std::string& keyPath,
                             std::string* error) {
    // Closes the acceptor and leaves the thread unstarted, so a later Stop returns at once.
    auto fail = [&](const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        beast::error_code ignored;
        _impl->acceptor.close(ignored);
        return false;
    };
    beast::error_code code;
    // Leaves TLS 1.2 and newer.
    _impl->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                           ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    _impl->tls.use_certificate_chain_file(certificatePath, code);
    // The key is loaded only after the certificate chain, so the first error is the one reported.
    if (!code) {
        _impl->tls.use_private_key_file(keyPath, ssl::context::pem, code);
    }
    if (code) {
        return fail("the storage certificate cannot be used: " + code.message());
    }
    code = LoopbackListener::Open(_impl->acceptor, port);
    if (code) {
        return fail(code.message());
    }
    // Read back from the socket, because asking for port 0 lets the system choose one.
    _impl->port = _impl->acceptor.local_endpoint().port();
    // Queued before the thread starts: an io_context without work returns from run at once.
    _impl->Accept();
    _impl->thread = LoopbackListener::Serve(_impl->io, "devserver storage");
    return true;
}

std::uint16_t MapStorageServer::Port() const {
    return _impl->port;
}

std::string MapStorageServer::Origin() const {
    return "https://" + std::string(HostName) + ":" + std::to_string(Port());
}

void MapStorageServer::Stop() {
    // Covers a server that did not start and a repeated call, such as the destructor's after an
    // explicit Stop.
    if (!_impl->thread.joinable()) {
        return;
    }
    _impl->io.stop();
    _impl->thread.join();
    beast::error_code ignored;
    _impl->acceptor.close(ignored);
    std::set<std::shared_ptr<StorageConnection>> all;
    {
        std::lock_guard lock(_impl->mutex);
        // Taken out under the lock but closed outside it: the handlers run by poll below lock the
        // same mutex in their callbacks, and erasing from the emptied set is harmless.
        all.swap(_impl->connections);
    }
    for (const auto& connection : all) {
        connection->Close();
    }
    // A stopped context runs nothing until restarted. The poll then runs the cancelled handlers
    // without blocking, which releases the references they hold to their connections.
    _impl->io.restart();
    _impl->io.poll();
    _impl->port = 0;
}

}  // namespace Hobnook::DevServer
