/*
 * Carries a platform's requests straight into an EosWorld in the same process and queues what the
 * world sends back until a later Poll. Send first applies the test hooks (throw, drop, hold,
 * scripted result) and then passes the request to the world, whose messages come back through
 * Deliver into the queue. Each queued message gets the tick at which it falls due, and Poll is
 * what advances that tick. One mutex guards the queue, the hooks and the connection state, and it
 * is released before the world is called.
 */
#include "platform/eos/InProcessBackend.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Platform::Eos {

using nlohmann::json;

InProcessBackend::InProcessBackend(EosWorld& world) : _world(world) {
    // The world keeps a callback bound to this object, so the session must be closed before the
    // object goes away.
    _session = _world.OpenSession([this](std::string text) { Deliver(std::move(text)); });
}

InProcessBackend::~InProcessBackend() {
    // Disconnect has already closed the session when the link is down, so it is not closed a
    // second time here.
    if (IsConnected()) {
        _world.CloseSession(_session);
    }
}

namespace {

// The "op" of a request, or "" for text that is none.
std::string RequestKind(const json& request) {
    const auto op = request.is_object() ? request.find("op") : request.end();
    return op != request.end() && op->is_string() ? op->get<std::string>() : std::string();
}

// Takes one entry of that kind; true when there was one.
bool TakeOne(std::multiset<std::string>& entries, const std::string& kind) {
    const auto found = entries.find(kind);
    if (found == entries.end()) {
        return false;
    }
    // Erasing by iterator removes one entry; erasing by key would remove them all. A kind
    // scheduled twice therefore affects two requests.
    entries.erase(found);
    return true;
}

}  // namespace

void InProcessBackend::Deliver(std::string text) {
    std::lock_guard lock(_mutex);
    QueueLocked(std::move(text));
}

void InProcessBackend::QueueLocked(std::string text) {
    // Messages are parsed only while some answer is to be dropped or held; otherwise the text is
    // queued unread.
    if (!_droppedIds.empty() || !_heldIds.empty()) {
        const json message = json::parse(text, nullptr, false);
        if (message.is_object() && message.contains("reply")) {
            // Ids are compared in their dumped JSON form, the same form Send stores, so the number
            // 7 and the string "7" stay different.
            const std::string id = message["reply"].dump();
            if (_droppedIds.erase(id) != 0) {
                return;
            }
            if (_heldIds.erase(id) != 0) {
                _heldAnswers.push_back(std::move(text));
                return;
            }
        }
    }
    // The due tick is fixed here. At tick 5 with a delay of 2 the message is due at tick 8, so the
    // Polls for ticks 6 and 7 leave it waiting.
    _incoming.push_back({std::move(text), _tick + 1 + _delayTicks});
}

bool InProcessBackend::Send(std::string text) {
    {
        std::lock_guard lock(_mutex);
        if (!_connected) {
            return false;
        }
        if (!_scripted.empty() || !_dropAnswers.empty() || !_holdAnswers.empty() || !_throwOn.empty()) {
            const json request = json::parse(text, nullptr, false);
            const std::string kind = RequestKind(request);
            // The throw comes before the other hooks are looked at, so a refused request uses up
            // no drop, hold or scripted result.
            if (TakeOne(_throwOn, kind)) {
                throw std::runtime_error("the online services refused the call \"" + kind + "\"");
            }
            const bool answered = request.is_object() && request.contains("id");
            // The id is noted before the world sees the request, so even an answer given during
            // Handle is recognised. When both hooks wait for one kind, the drop is used first and
            // the hold stays for a later request.
            if (answered && TakeOne(_dropAnswers, kind)) {
                _droppedIds.insert(request["id"].dump());
            } else if (answered && TakeOne(_holdAnswers, kind)) {
                _heldIds.insert(request["id"].dump());
            }
            const auto scripted = _scripted.find(kind);
            if (scripted != _scripted.end()) {
                const json reply = {{"reply", request.value("id", json(nullptr))},
                                    {"result", ToString(scripted->second)}};
                _scripted.erase(scripted);
                // A scripted answer can be dropped or held like the world's own.
                QueueLocked(reply.dump());
                return true;
            }
        }
    }
    // The mutex is not held here: an answer sent from within Handle enters Deliver, which locks
    // the same non-recursive mutex.
    _world.Handle(_session, text);
    return true;
}

std::vector<std::string> InProcessBackend::Poll() {
    std::lock_guard lock(_mutex);
    // Ticks count on while delivery is held, so messages that fell due meanwhile all come with the
    // first Poll after release.
    ++_tick;
    std::vector<std::string> due;
    if (_held) {
        return due;
    }
    // Order is kept: a message is never handed over before an earlier one.
    while (!_incoming.empty() && _incoming.front().DueTick <= _tick) {
        due.push_back(std::move(_incoming.front().Text));
        _incoming.pop_front();
    }
    return due;
}

// Never blocks, since due ticks advance through Poll and not with time.
bool InProcessBackend::WaitForIncoming(std::chrono::milliseconds /*timeout*/) {
    std::lock_guard lock(_mutex);
    return !_held && !_incoming.empty();
}

bool InProcessBackend::IsConnected() const {
    std::lock_guard lock(_mutex);
    return _connected;
}

void InProcessBackend::SetDeliveryDelayTicks(int ticks) {
    std::lock_guard lock(_mutex);
    // Only messages queued from now on use the new delay; a negative value counts as 0.
    _delayTicks = ticks < 0 ? 0 : ticks;
}

void InProcessBackend::HoldDelivery(bool hold) {
    std::lock_guard lock(_mutex);
    _held = hold;
}

void InProcessBackend::ScriptResult(const std::string& kind, Result result) {
    std::lock_guard lock(_mutex);
    _scripted.emplace(kind, result);
}

void InProcessBackend::DropNextAnswer(const std::string& kind) {
    std::lock_guard lock(_mutex);
    _dropAnswers.insert(kind);
}

void InProcessBackend::HoldNextAnswer(const std::string& kind) {
    std::lock_guard lock(_mutex);
    _holdAnswers.insert(kind);
}

void InProcessBackend::ReleaseHeldAnswers() {
    std::lock_guard lock(_mutex);
    for (std::string& text : _heldAnswers) {
        // Released answers join the end of the queue without the extra delay, yet still wait
        // behind earlier messages that are not due.
        _incoming.push_back({std::move(text), _tick + 1});
    }
    _heldAnswers.clear();
}

std::size_t InProcessBackend::HeldAnswerCount() const {
    std::lock_guard lock(_mutex);
    return _heldAnswers.size();
}

void InProcessBackend::ThrowOnNextRequest(const std::string& kind) {
    std::lock_guard lock(_mutex);
    _throwOn.insert(kind);
}

void InProcessBackend::InjectMessage(std::string text) {
    std::lock_guard lock(_mutex);
    // Goes past QueueLocked, so an injected message is never dropped or held as an answer.
    _incoming.push_back({std::move(text), _tick + 1 + _delayTicks});
}

void InProcessBackend::Disconnect() {
    {
        std::lock_guard lock(_mutex);
        if (!_connected) {
            return;
        }
        _connected = false;
    }
    // Closed outside the lock because the world may send through Deliver while closing; whatever
    // it queues then is cleared below.
    _world.CloseSession(_session);
    // What was still on its way is lost with the link.
    std::lock_guard lock(_mutex);
    _incoming.clear();
    _heldAnswers.clear();
    // Queued after the clear, so the notice is the first message the platform sees once the link
    // is gone.
    _incoming.push_back({LostNotice, _tick + 1});
}

}  // namespace Platform::Eos
