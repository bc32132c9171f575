#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/eos/IEosBackend.h"
#include "platform/eos/PlatformOptions.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

// What the interfaces of one platform share: the back end, the requests
// waiting for an answer, and the routing of notifications. Answers and
// notifications are handled only inside Tick, on the main thread, so a
// callback never runs inside the call that asked for it. A callback that
// throws is logged and the tick goes on.
class PlatformCore {
public:
    using ReplyHandler = std::function<void(const nlohmann::json& reply)>;
    using EventHandler = std::function<void(const nlohmann::json& event)>;

    PlatformCore(PlatformOptions options, std::unique_ptr<IEosBackend> backend);
    ~PlatformCore();
    PlatformCore(const PlatformCore&) = delete;
    PlatformCore& operator=(const PlatformCore&) = delete;

    const PlatformOptions& Options() const { return _options; }
    IEosBackend& Backend() { return *_backend; }

    // Sends a request; the handler gets the answer in a later tick, or an
    // answer with result NoConnection when the request could not go out or
    // the link was lost before the answer came. When the back end throws,
    // the exception reaches the caller and the handler is never called.
    void Request(std::string_view op, nlohmann::json body, ReplyHandler onReply);
    // Sends a request whose answer nobody waits for; false when it could not go out.
    bool SendOneWay(std::string_view op, nlohmann::json body);
    // Runs the work in the next tick (answers the platform gives itself).
    void Defer(std::function<void()> work);
    // Several handlers may listen to one event; they run in the order added.
    void OnEvent(const std::string& name, EventHandler handler);

    void Tick();

    // Runs a caller's callback, logging instead of passing on what it throws.
    static void Guarded(std::string_view what, const std::function<void()>& callback);
    static nlohmann::json ResultReply(Result result);
    // The result of an answer; UnexpectedError for an unreadable one.
    static Result ReplyResult(const nlohmann::json& reply);

private:
    void HandleIncoming(const std::string& text);
    void FailPending(Result result);

    PlatformOptions _options;
    std::unique_ptr<IEosBackend> _backend;
    std::uint64_t _nextRequestId = 1;
    std::map<std::uint64_t, ReplyHandler> _pending;
    std::deque<std::function<void()>> _deferred;
    std::map<std::string, std::vector<EventHandler>> _eventHandlers;
};

}  // namespace Platform::Eos
