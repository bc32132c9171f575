#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Hobnook::DevServer {

// A plain HTTP request as a service sees it.
struct HttpCall {
    std::string Method;
    std::string Target;
    std::string Body;
    // The client's address ("127.0.0.1"); empty when not known.
    std::string Source;
};

struct HttpAnswer {
    int Status = 404;
    std::string ContentType = "text/plain";
    std::string Body;
};

// One open websocket of a service. It lives as long as the socket; its
// destruction is the client going away, whenever and however it went.
class IDevSocketSession {
public:
    virtual ~IDevSocketSession() = default;
    virtual void OnMessage(std::string_view text) = 0;
};

// A service the local server hosts beside the others, picked by the
// request's path. The online services answer websockets on "/eos"; the
// game backend can answer plain HTTP on its own paths.
class IDevService {
public:
    static constexpr std::size_t DefaultMaxBodyBytes = 1024 * 1024;

    using SendText = std::function<void(std::string text)>;
    // Closes the socket once the texts sent before it are written.
    using CloseSocket = std::function<void()>;

    virtual ~IDevService() = default;

    virtual std::string_view Name() const = 0;
    virtual bool Serves(std::string_view target) const = 0;
    virtual HttpAnswer HandleHttp(const HttpCall& call) = 0;
    // True for a call that takes long on purpose (it hashes a password):
    // the server answers it from a worker thread, so its serving thread
    // stays free for everyone else. HandleHttp must then be safe to run
    // beside the server's own thread.
    virtual bool IsSlow(const HttpCall& /*call*/) const { return false; }
    // The largest request body the service takes; more is answered 413.
    virtual std::size_t MaxBodyBytes() const { return DefaultMaxBodyBytes; }
    // Null when the service takes no websocket on that path or refuses this
    // client; the upgrade is then answered 401. The send and close functions
    // may be called from any thread and after the socket closed.
    virtual std::unique_ptr<IDevSocketSession> OpenSocket(std::string_view target, SendText send,
                                                          CloseSocket close) = 0;
};

}  // namespace Hobnook::DevServer
