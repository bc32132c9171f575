#include "DevServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::chrono::seconds HttpTimeout{30};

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
    SocketConnection(beast::tcp_stream stream, ConnectionSet& connections)
        : _socket(std::move(stream)), _connections(connections) {}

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
        _outgoing.push_back(std::move(text));
        // Before the handshake is done, texts wait for it.
        if (_accepted && _outgoing.size() == 1) {
            Write();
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
        _socket.async_close(websocket::close_code::normal, [this, self](beast::error_code) { Finish(); });
    }

    void Write() {
        auto self = shared_from_this();
        _socket.text(true);
        _socket.async_write(asio::buffer(_outgoing.front()),
                            [this, self](beast::error_code error, std::size_t) {
                                if (error || _finished) {
                                    Finish();
                                    return;
                                }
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
        // The queue stays: a write in flight still reads its front. Closing
        // the socket ends that write at once.
        beast::error_code ignored;
        beast::get_lowest_layer(_socket).socket().close(ignored);
        _session.reset();
        _connections.Remove(shared_from_this());
    }

    websocket::stream<beast::tcp_stream> _socket;
    ConnectionSet& _connections;
    beast::flat_buffer _readBuffer;
    std::deque<std::string> _outgoing;
    std::unique_ptr<IDevSocketSession> _session;
    bool _accepted = false;
    bool _closing = false;
    bool _finished = false;
};

// A plain HTTP connection: one request after another until the client
// closes, or the request is a websocket upgrade that a service takes.
class HttpConnection : public Connection {
public:
    HttpConnection(tcp::socket socket, const std::vector<IDevService*>& services, ConnectionSet& connections)
        : _stream(std::move(socket)), _services(services), _connections(connections) {}

    void Start() { Read(); }

    void Close() override {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

private:
    void Read() {
        _parser.emplace();
        _parser->body_limit(DevServer::MaxRequestBodyBytes);
        _stream.expires_after(HttpTimeout);
        auto self = shared_from_this();
        http::async_read(_stream, _buffer, *_parser, [this, self](beast::error_code error, std::size_t) {
            if (error) {
                // Also the client that hung up halfway through its request.
                Done();
                return;
            }
            Handle(_parser->release());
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
            auto socket = std::make_shared<SocketConnection>(std::move(_stream), _connections);
            _connections.Add(socket);
            socket->Accept(std::move(request), *service);
            Done();
            return;
        }
        HttpAnswer answer;
        if (service != nullptr) {
            answer = service->HandleHttp(
                {std::string(request.method_string()), std::string(request.target()), request.body()});
        } else {
            answer.Body = "not found";
        }
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answer.Status), request.version());
        response->set(http::field::content_type, answer.ContentType);
        response->keep_alive(request.keep_alive());
        response->body() = std::move(answer.Body);
        response->prepare_payload();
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

    void Done() { _connections.Remove(shared_from_this()); }

    beast::tcp_stream _stream;
    const std::vector<IDevService*>& _services;
    ConnectionSet& _connections;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
};

}  // namespace

struct DevServer::Impl {
    explicit Impl(std::vector<IDevService*> list) : services(std::move(list)), acceptor(io) {}

    void Accept() {
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
            if (error) {
                if (acceptor.is_open()) {
                    Accept();
                }
                return;
            }
            auto connection = std::make_shared<HttpConnection>(std::move(socket), services, connections);
            connections.Add(connection);
            connection->Start();
            Accept();
        });
    }

    std::vector<IDevService*> services;
    asio::io_context io;
    tcp::acceptor acceptor;
    ConnectionSet connections;
    std::thread thread;
    std::atomic<std::uint16_t> port{0};
};

DevServer::DevServer(std::vector<IDevService*> services)
    : _impl(std::make_unique<Impl>(std::move(services))) {}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start(std::uint16_t port, std::string* error) {
    beast::error_code code;
    const tcp::endpoint endpoint(asio::ip::make_address(ListenAddress), port);
    _impl->acceptor.open(endpoint.protocol(), code);
    if (!code) {
        _impl->acceptor.set_option(asio::socket_base::reuse_address(true), code);
    }
    if (!code) {
        _impl->acceptor.bind(endpoint, code);
    }
    if (!code) {
        _impl->acceptor.listen(asio::socket_base::max_listen_connections, code);
    }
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
    _impl->thread = std::thread([this] {
        try {
            _impl->io.run();
        } catch (const std::exception& failure) {
            Platform::Engine::Log::Error(std::string("devserver: the serving thread stopped: ") +
                                         failure.what());
        }
    });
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
