#pragma once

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
    using SendText = std::function<void(std::string text)>;
    // Closes the socket once the texts sent before it are written.
    using CloseSocket = std::function<void()>;

    virtual ~IDevService() = default;

    virtual std::string_view Name() const = 0;
    virtual bool Serves(std::string_view target) const = 0;
    virtual HttpAnswer HandleHttp(const HttpCall& call) = 0;
    // Null when the service takes no websocket on that path or refuses this
    // client; the upgrade is then answered 401. The send and close functions
    // may be called from any thread and after the socket closed.
    virtual std::unique_ptr<IDevSocketSession> OpenSocket(std::string_view target, SendText send,
                                                          CloseSocket close) = 0;
};

}  // namespace Hobnook::DevServer
