/*
 * Pairs requests with their answers and hands events to their listeners. Request numbers a message
 * and keeps its handler in _pending until the answer with that number arrives; OnEvent keeps
 * listeners by event name. Tick runs the deferred work first and then passes each polled message
 * to HandleIncoming, which picks the waiting handler or the listeners. Callbacks run from Tick go
 * through Guarded, so one that throws does not keep the others from running.
 */
#include "platform/eos/PlatformCore.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "platform/engine/JsonDepthGate.h"
#include "platform/engine/Log.h"

namespace Platform::Eos {

using nlohmann::json;

PlatformCore::PlatformCore(PlatformOptions options, std::unique_ptr<IEosBackend> backend)
    : _options(std::move(options)), _backend(std::move(backend)) {}

PlatformCore::~PlatformCore() = default;

void PlatformCore::Request(std::string_view op, json body, ReplyHandler onReply) {
    const std::uint64_t id = _nextRequestId++;
    body["op"] = op;
    body["id"] = id;
    _pending[id] = std::move(onReply);
    bool sent = false;
    try {
        sent = _backend->Send(body.dump());
    } catch (...) {
        // The call itself fails for its caller; no answer may follow it later.
        _pending.erase(id);
        throw;
    }
    if (!sent) {
        // The failure is reported from the next tick, so the handler never runs inside Request.
        // The id is looked up again because a lost link may have failed this request in the
        // meantime; the handler then has had its answer.
        Defer([this, id] {
            const auto found = _pending.find(id);
            if (found == _pending.end()) {
                return;
            }
            ReplyHandler handler = std::move(found->second);
            _pending.erase(found);
            handler(ResultReply(Result::NoConnection));
        });
    }
}

bool PlatformCore::SendOneWay(std::string_view op, json body) {
    body["op"] = op;
    return _backend->Send(body.dump());
}

void PlatformCore::Defer(std::function<void()> work) {
    _deferred.push_back(std::move(work));
}

void PlatformCore::OnEvent(const std::string& name, EventHandler handler) {
    _eventHandlers[name].push_back(std::move(handler));
}

void PlatformCore::Tick() {
    // Work deferred during this tick waits for the next one.
    std::deque<std::function<void()>> deferred;
    deferred.swap(_deferred);
    for (const auto& work : deferred) {
        Guarded("a deferred answer", work);
    }
    for (const std::string& text : _backend->Poll()) {
        HandleIncoming(text);
    }
}

void PlatformCore::HandleIncoming(const std::string& text) {
    // The same depth gate as the server's: the handlers copy parts of it.
    const json message = Engine::JsonDepthGate::Parse(text);
    if (!message.is_object()) {
        Engine::Log::Warning("eos: an unreadable message from the online services was dropped");
        return;
    }
    if (message.contains("reply")) {
        if (!message["reply"].is_number_unsigned()) {
            Engine::Log::Warning("eos: an answer without a request id was dropped");
            return;
        }
        const auto found = _pending.find(message["reply"].get<std::uint64_t>());
        if (found == _pending.end()) {
            return;
        }
        // Taken out of the map before it runs, so a second answer with the same id finds nothing
        // and the handler may start new requests.
        ReplyHandler handler = std::move(found->second);
        _pending.erase(found);
        Guarded("an answer callback", [&] { handler(message); });
        return;
    }
    const std::string event = message.value("event", std::string());
    if (event == "backend.lost") {
        // Waiting requests get their NoConnection answers before the listeners of this event run.
        FailPending(Result::NoConnection);
    }
    const auto handlers = _eventHandlers.find(event);
    if (handlers == _eventHandlers.end()) {
        return;
    }
    for (const EventHandler& handler : handlers->second) {
        Guarded("a notification", [&] { handler(message); });
    }
}

void PlatformCore::FailPending(Result result) {
    // Swapping first means that a request made by one of these handlers lands in the emptied map
    // and is not failed along with the old ones.
    std::map<std::uint64_t, ReplyHandler> pending;
    pending.swap(_pending);
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (auto& entry : pending) {
        ReplyHandler& handler = entry.second;
        Guarded("an answer callback", [&] { handler(ResultReply(result)); });
    }
}

void PlatformCore::Guarded(std::string_view what, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("eos: ") + std::string(what) + " threw: " + error.what());
    } catch (...) {
        Engine::Log::Error(std::string("eos: ") + std::string(what) + " threw an unknown exception");
    }
}

json PlatformCore::ResultReply(Result result) {
    return {{"result", ToString(result)}};
}

Result PlatformCore::ReplyResult(const json& reply) {
    const auto found = reply.find("result");
    if (found == reply.end() || !found->is_string()) {
        return Result::UnexpectedError;
    }
    // A missing result, one that is not text and an unknown name all end as UnexpectedError, so
    // callers need no check of their own.
    return ResultFromString(found->get<std::string>()).value_or(Result::UnexpectedError);
}

}  // namespace Platform::Eos
