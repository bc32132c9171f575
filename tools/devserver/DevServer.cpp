#include "DevServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "LoopbackListener.h"
#include "RequestBodyGate.h"
#include "platform/async/WorkerPool.h"
#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::chrono::seconds HttpTimeout{30};
constexpr std::chrono::seconds DrainTimeout{2};
constexpr std::size_t MaxDrainBytes = 4 * 1024 * 1024;

class Connection;

// The open connections, so that Stop can close them all.
class ConnectionSet {
public:
    void Add(const std::shared_ptr<Connection>& connection) {
        std::lock_guard lock(_mutex);
        _connections.insert(connection);
    }
    void Remove(const std::shared_ptr<Connection>& connection) {
        std::lock_guard lock(_mutex);
        _connections.erase(connection);
    }
    std::size_t Count() {
        std::lock_guard lock(_mutex);
        return _connections.size();
    }
    std::set<std::shared_ptr<Connection>> TakeAll() {
        std::lock_guard lock(_mutex);
        std::set<std::shared_ptr<Connection>> all;
        all.swap(_connections);
        return all;
    }

private:
    std::mutex _mutex;
    std::set<std::shared_ptr<Connection>> _connections;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection() = default;
    // Only while the serving thread is stopped.
    virtual void Close() = 0;
};

// A websocket that a service accepted. Reads one message at a time and
// writes queued messages one after another; all on the server's thread.
class SocketConnection : public Connection {
public:
    SocketConnection(beast::tcp_stream stream, ConnectionSet& connections, const DevServer::Options& options)
        : _socket(std::move(stream)),
          _writeTimer(_socket.get_executor()),
          _connections(connections),
          _options(options) {}

    void Accept(http::request<http::string_body> request, IDevService& service) {
        beast::get_lowest_layer(_socket).expires_never();
        _socket.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        _socket.read_message_max(DevServer::MaxSocketMessageBytes);
        std::weak_ptr<SocketConnection> weak = std::static_pointer_cast<SocketConnection>(shared_from_this());
        asio::any_io_executor executor = _socket.get_executor();
        auto send = [weak, executor](std::string text) {
            asio::post(executor, [weak, text = std::move(text)]() mutable {
                if (auto self = weak.lock()) {
                    self->Queue(std::move(text));
                }
            });
        };
        auto close = [weak, executor]() {
            asio::post(executor, [weak]() {
                if (auto self = weak.lock()) {
                    self->CloseWhenWritten();
                }
            });
        };
        _session = service.OpenSocket(request.target(), send, close);
        if (!_session) {
            Refuse(request);
            return;
        }
        auto self = shared_from_this();
        _socket.async_accept(request, [this, self](beast::error_code error) {
            if (error) {
                Finish();
                return;
            }
            _accepted = true;
            if (!_outgoing.empty()) {
                Write();
            } else if (_closing) {
                SendClose();
            }
            Read();
        });
    }

    void Close() override {
        beast::error_code ignored;
        beast::get_lowest_layer(_socket).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_socket).close();
        Finish();
    }

private:
    void Read() {
        auto self = shared_from_this();
        _socket.async_read(_readBuffer, [this, self](beast::error_code error, std::size_t) {
            if (error) {
                Finish();
                return;
            }
            const std::string text = beast::buffers_to_string(_readBuffer.data());
            _readBuffer.consume(_readBuffer.size());
            if (_session) {
                _session->OnMessage(text);
            }
            Read();
        });
    }

    // The service would not take this client: a plain HTTP answer, then the
    // connection ends.
    void Refuse(const http::request<http::string_body>& request) {
        auto response = std::make_shared<http::response<http::string_body>>(http::status::unauthorized,
                                                                            request.version());
        response->set(http::field::content_type, "text/plain");
        response->keep_alive(false);
        response->body() = "refused";
        response->prepare_payload();
        auto self = shared_from_this();
        http::async_write(_socket.next_layer(), *response,
                          [this, self, response](beast::error_code, std::size_t) { Finish(); });
    }

    void Queue(std::string text) {
        if (_finished || _closing) {
            return;
        }
        if (_outgoing.size() >= _options.MaxQueuedSocketFrames ||
            _queuedBytes + text.size() > _options.MaxQueuedSocketBytes) {
            Overflow();
            return;
        }
        _queuedBytes += text.size();
        _outgoing.push_back(std::move(text));
        // Before the handshake is done, texts wait for it.
        if (_accepted && _outgoing.size() == 1) {
            Write();
        }
    }

    // The client does not read what it is sent: what waits is dropped and
    // the socket closes with a close frame once the write in flight (if
    // any) is done or has timed out.
    void Overflow() {
        Platform::Engine::Log::Warning("devserver: a websocket that does not keep up was closed");
        _closeCode = websocket::close_code::policy_error;
        _closing = true;
        const bool writing = _accepted && !_outgoing.empty();
        while (_outgoing.size() > (writing ? 1u : 0u)) {
            _queuedBytes -= _outgoing.back().size();
            _outgoing.pop_back();
        }
        if (_accepted && !writing) {
            SendClose();
        }
    }

    void CloseWhenWritten() {
        if (_finished || _closing) {
            return;
        }
        _closing = true;
        if (_accepted && _outgoing.empty()) {
            SendClose();
        }
    }

    void SendClose() {
        auto self = shared_from_this();
        StartWriteTimer();
        _socket.async_close(_closeCode, [this, self](beast::error_code) { Finish(); });
    }

    // A write or closing handshake that does not end within the time-out
    // ends the connection.
    void StartWriteTimer() {
        _writeTimer.expires_after(_options.SocketWriteTimeout);
        // A wait that expired just as its write ended may still run: it
        // only counts for the write it was started for.
        const std::uint64_t write = ++_writeNumber;
        auto self = shared_from_this();
        _writeTimer.async_wait([this, self, write](beast::error_code error) {
            if (error || _finished || write != _writeNumber) {
                return;
            }
            Platform::Engine::Log::Warning(
                "devserver: a websocket write timed out; the connection was closed");
            Finish();
        });
    }

    void Write() {
        auto self = shared_from_this();
        _socket.text(true);
        StartWriteTimer();
        _socket.async_write(asio::buffer(_outgoing.front()),
                            [this, self](beast::error_code error, std::size_t) {
                                ++_writeNumber;
                                _writeTimer.cancel();
                                if (error || _finished) {
                                    Finish();
                                    return;
                                }
                                _queuedBytes -= _outgoing.front().size();
                                _outgoing.pop_front();
                                if (!_outgoing.empty()) {
                                    Write();
                                } else if (_closing) {
                                    SendClose();
                                }
                            });
    }

    // The client is gone (or the server stops): the service forgets it once.
    void Finish() {
        if (_finished) {
            return;
        }
        _finished = true;
        _writeTimer.cancel();
        // The queue stays: a write in flight still reads its front. Closing
        // the socket ends that write at once.
        beast::error_code ignored;
        beast::get_lowest_layer(_socket).socket().close(ignored);
        _session.reset();
        _connections.Remove(shared_from_this());
    }

    websocket::stream<beast::tcp_stream> _socket;
    asio::steady_timer _writeTimer;
    ConnectionSet& _connections;
    const DevServer::Options& _options;
    beast::flat_buffer _readBuffer;
    std::deque<std::string> _outgoing;
    std::size_t _queuedBytes = 0;
    std::uint64_t _writeNumber = 0;
    websocket::close_code _closeCode = websocket::close_code::normal;
    std::unique_ptr<IDevSocketSession> _session;
    bool _accepted = false;
    bool _closing = false;
    bool _finished = false;
};

// A plain HTTP connection: one request after another until the client
// closes, or the request is a websocket upgrade that a service takes.
class HttpConnection : public Connection {
public:
    HttpConnection(tcp::socket socket, const std::vector<IDevService*>& services, ConnectionSet& connections,
                   const DevServer::Options& options, Platform::Async::WorkerPool& workers,
                   RequestBodyGate& bodies)
        : _stream(std::move(socket)),
          _services(services),
          _connections(connections),
          _options(options),
          _workers(workers),
          _bodies(bodies) {}

    void Start() { Read(); }

    void Close() override {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

private:
    // The header first, then the body up to the limit of the service the
    // target names.
    void Read() {
        _bodyLease = RequestBodyGate::Lease();
        _parser.emplace();
        _parser->body_limit(LargestBodyLimit());
        _stream.expires_after(HttpTimeout);
        auto self = shared_from_this();
        http::async_read_header(
            _stream, _buffer, *_parser, [this, self](beast::error_code error, std::size_t) {
                if (error) {
                    Failed(error);
                    return;
                }
                const IDevService* service = FindService(_parser->get().target());
                const std::size_t limit =
                    service != nullptr ? service->MaxBodyBytes() : DevServer::MaxRequestBodyBytes;
                const auto declared = _parser->content_length();
                if (declared && *declared > limit) {
                    Refuse(http::status::payload_too_large);
                    return;
                }
                // A chunked body may run up to the limit; one with neither length nor chunks is empty.
                std::optional<RequestBodyGate::Lease> lease =
                    _bodies.Admit(_parser->chunked() ? limit : declared.value_or(0));
                if (!lease) {
                    Platform::Engine::Log::Warning(
                        "devserver: a request body was refused: too many large bodies at once");
                    Refuse(http::status::service_unavailable);
                    return;
                }
                _bodyLease = std::move(*lease);
                _parser->body_limit(limit);
                ReadBody();
            });
    }

    void ReadBody() {
        auto self = shared_from_this();
        http::async_read(_stream, _buffer, *_parser, [this, self](beast::error_code error, std::size_t) {
            if (error) {
                Failed(error);
                return;
            }
            Handle(_parser->release());
        });
    }

    void Failed(const beast::error_code& error) {
        const std::optional<http::status> refusal = RefusalFor(error);
        if (refusal) {
            Refuse(*refusal);
        } else {
            // The client that hung up halfway through its request, or went quiet.
            Done();
        }
    }

    std::size_t LargestBodyLimit() const {
        std::size_t largest = DevServer::MaxRequestBodyBytes;
        for (const IDevService* service : _services) {
            largest = std::max(largest, service->MaxBodyBytes());
        }
        return largest;
    }

    // A request the parser could not take still gets an answer: 413 for a
    // body over the limit (a Content-Length above it included), 400 for a
    // malformed request line, header, length or chunk. A client that simply
    // went away or stalled gets none.
    static std::optional<http::status> RefusalFor(const beast::error_code& error) {
        if (error.category() != http::make_error_code(http::error::bad_method).category()) {
            return std::nullopt;
        }
        switch (static_cast<http::error>(error.value())) {
            case http::error::end_of_stream:
            case http::error::partial_message:
            case http::error::need_more:
            case http::error::need_buffer:
                return std::nullopt;
            case http::error::body_limit:
                return http::status::payload_too_large;
            default:
                return http::status::bad_request;
        }
    }

    // The rest of the connection cannot be read reliably: answer, then close.
    void Refuse(http::status status) {
        auto response = std::make_shared<http::response<http::string_body>>(status, 11);
        response->set(http::field::content_type, "application/json; charset=utf-8");
        response->keep_alive(false);
        response->body() = status == http::status::payload_too_large ? R"({"message":"payload_too_large"})"
                           : status == http::status::service_unavailable ? R"({"message":"server_busy"})"
                                                                         : R"({"message":"bad_request"})";
        response->prepare_payload();
        _stream.expires_after(HttpTimeout);
        auto self = shared_from_this();
        http::async_write(_stream, *response, [this, self, response](beast::error_code error, std::size_t) {
            beast::error_code ignored;
            _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            if (error) {
                Done();
                return;
            }
            _drained = 0;
            _stream.expires_after(DrainTimeout);
            Drain();
        });
    }

    // What the client still sends after the refusal is read and dropped for
    // a little while: closing with unread bytes would reset the connection,
    // and a reset can cost the client the answer it has not read yet.
    void Drain() {
        auto self = shared_from_this();
        _stream.async_read_some(asio::buffer(_drainBuffer),
                                [this, self](beast::error_code error, std::size_t size) {
                                    _drained += size;
                                    if (error || _drained > MaxDrainBytes) {
                                        Done();
                                        return;
                                    }
                                    Drain();
                                });
    }

    IDevService* FindService(std::string_view target) const {
        for (IDevService* service : _services) {
            if (service->Serves(target)) {
                return service;
            }
        }
        return nullptr;
    }

    void Handle(http::request<http::string_body> request) {
        IDevService* service = FindService(request.target());
        if (websocket::is_upgrade(request) && service != nullptr) {
            auto socket = std::make_shared<SocketConnection>(std::move(_stream), _connections, _options);
            _connections.Add(socket);
            socket->Accept(std::move(request), *service);
            Done();
            return;
        }
        const unsigned version = request.version();
        const bool keepAlive = request.keep_alive();
        if (service == nullptr) {
            HttpAnswer answer;
            answer.Body = "not found";
            Answer(std::move(answer), version, keepAlive);
            return;
        }
        HttpCall call{std::string(request.method_string()), std::string(request.target()),
                      std::move(request.body()), Source()};
        if (!service->IsSlow(call)) {
            Answer(service->HandleHttp(call), version, keepAlive);
            return;
        }
        // Answered from a worker; the answer comes back to this
        // connection's own executor to be written.
        auto self = std::static_pointer_cast<HttpConnection>(shared_from_this());
        asio::any_io_executor executor = _stream.get_executor();
        const bool posted =
            _workers.Post([self, service, executor, version, keepAlive, call = std::move(call)] {
                HttpAnswer answer = service->HandleHttp(call);
                asio::post(executor, [self, version, keepAlive, answer = std::move(answer)]() mutable {
                    self->Answer(std::move(answer), version, keepAlive);
                });
            });
        if (!posted) {
            Done();
        }
    }

    std::string Source() {
        beast::error_code error;
        const tcp::endpoint peer = _stream.socket().remote_endpoint(error);
        return error ? std::string() : peer.address().to_string();
    }

    void Answer(HttpAnswer answer, unsigned version, bool keepAlive) {
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answer.Status), version);
        response->set(http::field::content_type, answer.ContentType);
        response->keep_alive(keepAlive);
        response->body() = std::move(answer.Body);
        response->prepare_payload();
        // A slow call's answer may come after the read's time-out would have passed.
        _stream.expires_after(HttpTimeout);
        auto self = shared_from_this();
        http::async_write(_stream, *response, [this, self, response](beast::error_code error, std::size_t) {
            if (error || !response->keep_alive()) {
                beast::error_code ignored;
                _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                Done();
                return;
            }
            Read();
        });
    }

    void Done() {
        _bodyLease = RequestBodyGate::Lease();
        _connections.Remove(shared_from_this());
    }

    beast::tcp_stream _stream;
    const std::vector<IDevService*>& _services;
    ConnectionSet& _connections;
    const DevServer::Options& _options;
    Platform::Async::WorkerPool& _workers;
    RequestBodyGate& _bodies;
    // Held from the header that announces a large body until its answer is written.
    RequestBodyGate::Lease _bodyLease;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::array<char, 16 * 1024> _drainBuffer{};
    std::size_t _drained = 0;
};

}  // namespace

struct DevServer::Impl {
    Impl(std::vector<IDevService*> list, Options settings)
        : options(settings),
          bodies(settings.MaxHeldBodyBytes),
          services(std::move(list)),
          acceptor(io),
          workers(static_cast<int>(settings.SlowCallWorkers)) {}

    void Accept() {
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
            if (error) {
                if (acceptor.is_open()) {
                    Accept();
                }
                return;
            }
            if (connections.Count() >= options.MaxConnections) {
                // Said once per crowd, not once per connection.
                if (!refusingConnections) {
                    Platform::Engine::Log::Warning("devserver: connections over the cap are closed");
                    refusingConnections = true;
                }
                beast::error_code ignored;
                socket.close(ignored);
                Accept();
                return;
            }
            refusingConnections = false;
            auto connection = std::make_shared<HttpConnection>(std::move(socket), services, connections,
                                                               options, workers, bodies);
            connections.Add(connection);
            connection->Start();
            Accept();
        });
    }

    Options options;
    RequestBodyGate bodies;
    std::vector<IDevService*> services;
    asio::io_context io;
    tcp::acceptor acceptor;
    ConnectionSet connections;
    Platform::Async::WorkerPool workers;
    std::thread thread;
    std::atomic<std::uint16_t> port{0};
    bool refusingConnections = false;
};

DevServer::DevServer(std::vector<IDevService*> services) : DevServer(std::move(services), Options{}) {}

DevServer::DevServer(std::vector<IDevService*> services, Options options)
    : _impl(std::make_unique<Impl>(std::move(services), options)) {}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start(std::uint16_t port, std::string* error) {
    const beast::error_code code = LoopbackListener::Open(_impl->acceptor, port);
    if (code) {
        if (error != nullptr) {
            *error = code.message();
        }
        beast::error_code ignored;
        _impl->acceptor.close(ignored);
        return false;
    }
    _impl->port = _impl->acceptor.local_endpoint().port();
    _impl->Accept();
    _impl->thread = LoopbackListener::Serve(_impl->io, "devserver");
    return true;
}

std::uint16_t DevServer::Port() const {
    return _impl->port;
}

void DevServer::Stop() {
    if (!_impl->thread.joinable()) {
        return;
    }
    // With the thread stopped, the sockets can be closed from here; one
    // last poll runs the aborted operations, so every service session ends.
    _impl->io.stop();
    _impl->thread.join();
    // A slow call still running posts its answer to the stopped loop; the
    // last poll below drops it with its connection.
    _impl->workers.Stop();
    beast::error_code ignored;
    _impl->acceptor.close(ignored);
    for (const auto& connection : _impl->connections.TakeAll()) {
        connection->Close();
    }
    _impl->io.restart();
    _impl->io.poll();
    _impl->port = 0;
}

}  // namespace Hobnook::DevServer
