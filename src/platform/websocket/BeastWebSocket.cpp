/*
 * Runs one websocket connection on a private I/O thread and reports its progress through tasks, an
 * inbox and an atomic state. The client checks the state and the URL on the caller's thread, then
 * posts work to a session, which resolves, connects, does TLS when needed, shakes hands and then
 * keeps a read loop going. Messages and the end of the connection go from that loop into the
 * inbox, where receivers wait. The state and the inbox are shared by client, session and
 * callbacks, so callbacks need neither the client object nor its lifetime.
 */
#include "platform/websocket/BeastWebSocket.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "platform/async/CanceledError.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/uri/Uri.h"
#include "platform/websocket/WebSocketInbox.h"

namespace Platform::WebSocket {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

namespace {

using Done = std::function<void(beast::error_code)>;

// What both threads touch. The I/O thread and the callers read and change the state without a
// lock, hence the atomics; holding this through shared_ptr lets a late callback still write to it.
struct Shared {
    std::shared_ptr<WebSocketInbox> inbox = std::make_shared<WebSocketInbox>();
    std::atomic<WebSocketState> state{WebSocketState::None};
    std::atomic<int> pings{0};
};

// Hides the stream type, so the client can hold a plain or a TLS session behind one pointer.
// Results come back through done, which runs on the I/O thread.
class ISession {
public:
    virtual ~ISession() = default;
    virtual void Connect(std::string host, std::string port, std::string target, Done done) = 0;
    virtual void Write(std::string text, Done done) = 0;
    virtual void Close(int status, std::string reason, Done done) = 0;
    virtual void Abort() = 0;
};

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One connection's I/O. Every member runs on the I/O thread; the public
// calls post themselves there.
template <typename Stream>
class Session : public ISession, public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool UsesTls = std::is_same_v<Stream, TlsStream>;
    // Upper bound for one read. It also bounds memory: the buffer can pass the message cap by at
    // most this much before its content is dropped.
    static constexpr std::size_t ReadChunkBytes = 16384;

    Session(asio::io_context& io, ssl::context& tls, std::shared_ptr<Shared> shared)
        : _resolver(io), _ws(MakeStream(io, tls)), _shared(std::move(shared)) {}

    // Starts the chain resolve, ConnectTo, StartTls for TLS only, Handshake. Each step either
    // passes done on or calls it with an error and ends the chain, so it is called once. Each
    // handler holds self, which keeps the session alive while an operation is pending.
    void Connect(std::string host, std::string port, std::string target, Done done) override {
        auto self = this->shared_from_this();
        asio::post(_ws.get_executor(), [self, host, port, target, done] {
            self->_host = host;
            self->_target = target;
            self->_resolver.async_resolve(
                host, port, [self, done](beast::error_code error, tcp::resolver::results_type found) {
                    error = self->StepResult(error);
                    if (error) {
                        done(error);
                        return;
                    }
                    self->ConnectTo(found, done);
                });
        });
    }

    // Beast allows one write at a time on a stream, so texts wait in a queue and go out in call
    // order. A size of 1 after adding means nothing was in flight, so this call starts the
    // writing; with a larger size the running write's handler picks the text up.
    void Write(std::string text, Done done) override {
        auto self = this->shared_from_this();
        asio::post(_ws.get_executor(), [self, text = std::move(text), done] {
            self->_writes.emplace_back(text, done);
            if (self->_writes.size() == 1) {
                self->WriteNext();
            }
        });
    }

    // The status is remembered before the close starts, since ReadNext reports it when the peer's
    // answer carries no code.
    void Close(int status, std::string reason, Done done) override {
        auto self = this->shared_from_this();
        asio::post(_ws.get_executor(), [self, status, reason, done] {
            self->_closeStatus = status;
            websocket::close_reason why(static_cast<websocket::close_code>(status), reason);
            self->_ws.async_close(why, [self, done](beast::error_code error) { done(error); });
        });
    }

    // Closing the socket makes pending reads, writes and handshakes finish with an error, so their
    // handlers still run and report. The resolver needs its own cancel because no socket is open
    // while it works.
    void Abort() override {
        auto self = this->shared_from_this();
        asio::post(_ws.get_executor(), [self] {
            self->_aborted = true;
            self->_resolver.cancel();
            beast::get_lowest_layer(self->_ws).close();
        });
    }

private:
    // The two stream types take different constructor arguments, so the branch must be chosen at
    // compile time; the unused one is not instantiated.
    static Stream MakeStream(asio::io_context& io, ssl::context& tls) {
        if constexpr (UsesTls) {
            return Stream(io, tls);
        } else {
            (void)tls;
            return Stream(io);
        }
    }

    // A step that finishes after Abort ends as aborted, even when it succeeded.
    beast::error_code StepResult(beast::error_code error) const {
        if (!error && _aborted) {
            return asio::error::operation_aborted;
        }
        return error;
    }

    // Tries the resolved addresses in turn until one connects. The host header gets the port
    // really connected to, for example "localhost:8080" for host "localhost" and port 8080.
    void ConnectTo(const tcp::resolver::results_type& found, Done done) {
        auto self = this->shared_from_this();
        beast::get_lowest_layer(_ws).async_connect(
            found, [self, done](beast::error_code error, const tcp::endpoint& endpoint) {
                error = self->StepResult(error);
                if (error) {
                    done(error);
                    return;
                }
                self->_hostHeader = self->_host + ":" + std::to_string(endpoint.port());
                // Must stay a compile-time choice: StartTls uses TLS calls that a plain stream
                // does not have.
                if constexpr (UsesTls) {
                    self->StartTls(done);
                } else {
                    self->Handshake(done);
                }
            });
    }

    // The server name has to be set before the handshake, as it travels in the client's first
    // message and lets a host with several names pick its certificate. The verify callback then
    // compares the certificate with the same host name; without it, a valid certificate for
    // another host would pass.
    void StartTls(Done done) {
        auto self = this->shared_from_this();
        if (!SSL_set_tlsext_host_name(_ws.next_layer().native_handle(), _host.c_str())) {
            done(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            return;
        }
        _ws.next_layer().set_verify_mode(ssl::verify_peer);
        _ws.next_layer().set_verify_callback(ssl::host_name_verification(_host));
        _ws.next_layer().async_handshake(ssl::stream_base::client, [self, done](beast::error_code error) {
            error = self->StepResult(error);
            if (error) {
                done(error);
                return;
            }
            self->Handshake(done);
        });
    }

    void Handshake(Done done) {
        auto self = this->shared_from_this();
        // The websocket layer has its own timers, set on the next line, so the timer of the TCP
        // layer is switched off to keep the two from interfering.
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // No limit of Beast's own: ReadNext skips what is over ours.
        _ws.read_message_max(0);
        std::shared_ptr<Shared> shared = _shared;
        // Captures the shared state and not self: the stream stores this callback, and a session
        // held by its own stream would never be freed. Beast answers pings itself while a read is
        // pending, so only the count is kept here.
        _ws.control_callback([shared](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::ping) {
                ++shared->pings;
            }
        });
        _ws.async_handshake(_hostHeader, _target, [self, done](beast::error_code error) {
            error = self->StepResult(error);
            if (!error) {
                // The state turns Open before done runs, so a caller woken by the finished connect
                // can send at once.
                self->_shared->state = WebSocketState::Open;
                self->ReadNext();
            }
            done(error);
        });
    }

    // Reads a message piece by piece, so that one longer than the cap is
    // skipped as it streams in instead of being stored or closing the
    // connection (which is what Beast's own size limit does).
    void ReadNext() {
        auto self = this->shared_from_this();
        _ws.async_read_some(_buffer, ReadChunkBytes, [self](beast::error_code error, std::size_t) {
            Shared& shared = *self->_shared;
            const WebSocketState now = shared.state.load();
            // Once our side has asked for the close, the read may end with some other error than
            // closed. That is an expected end, so receivers get a close message and not a failure.
            const bool weClosed = now == WebSocketState::CloseSent || now == WebSocketState::Closed;
            if (error == websocket::error::closed || (error && weClosed)) {
                WebSocketMessage close;
                close.type = WebSocketMessageType::Close;
                // A code of 0 means the peer gave none. A peer that sent 1000 yields 1000; without
                // a code, the status passed to Close is reported.
                close.closeStatus =
                    self->_ws.reason().code != 0 ? self->_ws.reason().code : self->_closeStatus;
                close.closeReason.assign(self->_ws.reason().reason.data(), self->_ws.reason().reason.size());
                // Only Open turns into CloseReceived. If we had already sent a close, the state
                // stays as it is and the callback in CloseAsync completes it.
                WebSocketState expected = WebSocketState::Open;
                shared.state.compare_exchange_strong(expected, WebSocketState::CloseReceived);
                shared.inbox->EndWithClose(close);
                return;
            }
            // An error that gets here came without a close from our side. The state is set before
            // the inbox ends, so a receiver woken by the failure already sees Aborted.
            if (error) {
                if (now != WebSocketState::Closed) {
                    shared.state = WebSocketState::Aborted;
                }
                shared.inbox->EndWithError("the connection broke: " + error.message());
                return;
            }
            // A message of exactly MaxMessageBytes is kept; one byte more starts the skipping,
            // which lasts until the message's final piece.
            if (self->_buffer.size() > MaxMessageBytes) {
                self->_skipping = true;
            }
            if (self->_skipping) {
                self->_buffer.consume(self->_buffer.size());
            }
            if (!self->_ws.is_message_done()) {
                self->ReadNext();
                return;
            }
            // A skipped message is still delivered, with its type, no data and the oversized mark,
            // so the receiver learns of it. Clearing the flag here lets the next message be stored
            // again.
            WebSocketMessage message;
            message.type = self->_ws.got_text() ? WebSocketMessageType::Text : WebSocketMessageType::Binary;
            if (self->_skipping) {
                message.oversized = true;
                self->_skipping = false;
            } else {
                message.data = beast::buffers_to_string(self->_buffer.data());
            }
            // Reads append to the buffer, so it must be empty before the next message or the two
            // would run together.
            self->_buffer.consume(self->_buffer.size());
            shared.inbox->Deliver(std::move(message));
            self->ReadNext();
        });
    }

    // The buffer passed to Beast only points at the front text, so that entry must stay in the
    // queue until the write ends. Adding at the back of a deque does not move it.
    void WriteNext() {
        auto self = this->shared_from_this();
        _ws.text(true);
        _ws.async_write(asio::buffer(_writes.front().first), [self](beast::error_code error, std::size_t) {
            // The entry is removed before done runs, and the queue is looked at afterwards, so
            // texts added during the write follow now. After an error the remaining texts are
            // still tried, and each reports its own result.
            Done done = std::move(self->_writes.front().second);
            self->_writes.pop_front();
            done(error);
            if (!self->_writes.empty()) {
                self->WriteNext();
            }
        });
    }

    tcp::resolver _resolver;
    Stream _ws;
    std::shared_ptr<Shared> _shared;
    beast::flat_buffer _buffer;
    std::deque<std::pair<std::string, Done>> _writes;
    std::string _host;
    std::string _hostHeader;
    std::string _target;
    // Set by Abort; every step of the connect looks at it, since a step
    // already queued when the socket closed would otherwise go on.
    bool _aborted = false;
    // The message being read is over the cap; its pieces are thrown away.
    bool _skipping = false;
    int _closeStatus = 0;
};

// Gives misuse the same path as network failures: the caller gets a failed task, not an exception
// from the call itself.
Async::Task<void> Failed(const std::string& error) {
    return Async::Task<void>::FromException(std::make_exception_ptr(WebSocketError(error)));
}

}  // namespace

// The session's stream and resolver refer to io, so io is declared first and is therefore
// destroyed last.
struct BeastWebSocket::Impl {
    asio::io_context io;
    // Keeps run() from returning while nothing is pending, as is the case between construction and
    // the first connect.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    ssl::context tls{ssl::context::tls_client};
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::shared_ptr<ISession> session;
    std::thread thread;
};

std::unique_ptr<IWebSocket> BeastWebSocket::Create() {
    return std::make_unique<BeastWebSocket>();
}

// The TLS context is set up before the thread starts. The thread takes a raw pointer, which holds
// because the destructor joins it before letting go of the data.
BeastWebSocket::BeastWebSocket() : _impl(std::make_shared<Impl>()) {
    _impl->tls.set_default_verify_paths();
    _impl->tls.set_verify_mode(ssl::verify_peer);
    Impl* impl = _impl.get();
    _impl->thread = std::thread([impl] { impl->io.run(); });
}

// Must not run on the I/O thread, which cannot join itself. The stop is posted after the abort and
// so runs after it. Ending the inbox here releases waiting receivers even if the read handler
// never gets to run, and the session is dropped only when no thread uses it any more.
BeastWebSocket::~BeastWebSocket() {
    if (_impl->session) {
        _impl->session->Abort();
    }
    _impl->shared->inbox->EndWithError("the connection was disposed");
    // After the abort has run, stop at once: the stream's own handshake and
    // close timers would otherwise keep the I/O thread for their full length.
    Impl* impl = _impl.get();
    asio::post(_impl->io, [impl] { impl->io.stop(); });
    _impl->work.reset();
    _impl->thread.join();
    _impl->session.reset();
}

// The checks come before any change, so a refused URL or an already cancelled token leaves the
// state at None.
Async::Task<void> BeastWebSocket::ConnectAsync(std::string url, Async::CancellationToken token) {
    if (_impl->shared->state.load() != WebSocketState::None) {
        return Failed("a websocket connects only once");
    }
    const std::optional<Uri::Uri> uri = Uri::Uri::Parse(url);
    if (!uri) {
        return Failed("not a websocket URL");
    }
    // Error texts use this form because the query may carry a session token.
    const std::string safeUrl = uri->ToStringWithoutQuery();
    const bool tls = uri->Scheme() == "wss";
    if (!tls && !(uri->Scheme() == "ws" && uri->IsLoopbackHost())) {
        return Failed("only wss, or plain ws to a loopback host, may be used: " + safeUrl);
    }
    if (token.IsCancellationRequested()) {
        return Async::Task<void>::Canceled();
    }
    if (tls) {
        _impl->session = std::make_shared<Session<TlsStream>>(_impl->io, _impl->tls, _impl->shared);
    } else {
        _impl->session = std::make_shared<Session<PlainStream>>(_impl->io, _impl->tls, _impl->shared);
    }
    // Set before Connect is posted; set later, it could overwrite the Open or Aborted written by
    // the I/O thread.
    _impl->shared->state = WebSocketState::Connecting;

    Async::TaskCompletionSource<void> done;
    // Weak, so that a long-lived token does not keep the session alive.
    std::weak_ptr<ISession> weakSession = _impl->session;
    auto registration = std::make_shared<Async::CancellationRegistration>(token.Register([weakSession] {
        if (std::shared_ptr<ISession> session = weakSession.lock()) {
            session->Abort();
        }
    }));
    // Ends the registration as soon as the connect is settled; otherwise cancelling the token
    // later would abort an open connection.
    done.Task().State()->OnCompletedInline([registration] { registration->Dispose(); });

    std::shared_ptr<Shared> shared = _impl->shared;
    // "/chat" with query "a=1" becomes "/chat?a=1"; with an empty query no question mark is added.
    const std::string target = uri->Path() + (uri->Query().empty() ? "" : "?" + uri->Query());
    _impl->session->Connect(uri->Host(), std::to_string(uri->Port()), target,
                            [done, shared, token, safeUrl](beast::error_code error) {
                                if (!error) {
                                    done.TrySetResult();
                                    return;
                                }
                                // State and inbox are settled before the task, so whoever awaits
                                // the connect sees both in their final form. Once the token is
                                // cancelled, whatever error ended the connect is reported as a
                                // cancellation.
                                shared->state = WebSocketState::Aborted;
                                shared->inbox->EndWithError("the connection was never opened");
                                if (token.IsCancellationRequested()) {
                                    done.TrySetException(std::make_exception_ptr(
                                        Async::CanceledError("the connect was cancelled")));
                                    return;
                                }
                                done.TrySetException(std::make_exception_ptr(WebSocketError(
                                    "connecting to " + safeUrl + " failed: " + error.message())));
                            });
    return done.Task();
}

// The token counts only at the start; a text already handed to the session is not taken back.
// Success means the stream accepted the whole message, not that the peer has read it.
Async::Task<void> BeastWebSocket::SendTextAsync(std::string text, Async::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Async::Task<void>::Canceled();
    }
    if (_impl->shared->state.load() != WebSocketState::Open) {
        return Failed("the websocket is not open");
    }
    Async::TaskCompletionSource<void> done;
    _impl->session->Write(std::move(text), [done](beast::error_code error) {
        if (error) {
            done.TrySetException(
                std::make_exception_ptr(WebSocketError("sending failed: " + error.message())));
        } else {
            done.TrySetResult();
        }
    });
    return done.Task();
}

Async::Task<WebSocketMessage> BeastWebSocket::ReceiveAsync(Async::CancellationToken token) {
    return _impl->shared->inbox->Next(token);
}

// What happens depends on the state. While connecting, the session is aborted and the connect's
// own callback then fails its task and sets Aborted. A second call during a close returns a
// completed task without waiting for the first one to finish.
Async::Task<void> BeastWebSocket::CloseAsync(int status, std::string reason) {
    std::shared_ptr<Shared> shared = _impl->shared;
    switch (shared->state.load()) {
        case WebSocketState::Open:
            break;
        case WebSocketState::CloseReceived:
            // The peer's close was answered on arrival; nothing is left to send.
            shared->state = WebSocketState::Closed;
            return Async::CompletedTask();
        case WebSocketState::Closed:
        case WebSocketState::CloseSent:
            return Async::CompletedTask();
        case WebSocketState::Connecting:
            _impl->session->Abort();
            return Async::CompletedTask();
        case WebSocketState::None:
        case WebSocketState::Aborted:
            return Failed("the websocket is not open");
    }
    // Set before the close is posted, so the read loop, which may end first, takes its error for
    // the expected end.
    shared->state = WebSocketState::CloseSent;
    Async::TaskCompletionSource<void> done;
    _impl->session->Close(status, std::move(reason), [done, shared](beast::error_code error) {
        if (error) {
            shared->state = WebSocketState::Aborted;
            done.TrySetException(
                std::make_exception_ptr(WebSocketError("closing failed: " + error.message())));
            return;
        }
        shared->state = WebSocketState::Closed;
        done.TrySetResult();
    });
    return done.Task();
}

WebSocketState BeastWebSocket::State() const {
    return _impl->shared->state.load();
}

int BeastWebSocket::PingsReceived() const {
    return _impl->shared->pings.load();
}

}  // namespace Platform::WebSocket
