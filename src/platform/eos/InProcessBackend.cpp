#include "platform/eos/InProcessBackend.h"

#include <nlohmann/json.hpp>

namespace Platform::Eos {

using nlohmann::json;

InProcessBackend::InProcessBackend(EosWorld& world) : _world(world) {
    _session = _world.OpenSession([this](std::string text) { Deliver(std::move(text)); });
}

InProcessBackend::~InProcessBackend() {
    if (IsConnected()) {
        _world.CloseSession(_session);
    }
}

void InProcessBackend::Deliver(std::string text) {
    std::lock_guard lock(_mutex);
    if (!_droppedIds.empty()) {
        const json message = json::parse(text, nullptr, false);
        if (message.is_object() && message.contains("reply") &&
            _droppedIds.erase(message["reply"].dump()) != 0) {
            return;
        }
    }
    _incoming.push_back({std::move(text), _tick + 1 + _delayTicks});
}

bool InProcessBackend::Send(std::string text) {
    {
        std::lock_guard lock(_mutex);
        if (!_connected) {
            return false;
        }
        if (!_scripted.empty() || !_dropAnswers.empty()) {
            const json request = json::parse(text, nullptr, false);
            const std::string kind = request.is_object() ? request.value("op", std::string()) : std::string();
            const auto drop = _dropAnswers.find(kind);
            if (drop != _dropAnswers.end() && request.contains("id")) {
                _dropAnswers.erase(drop);
                _droppedIds.insert(request["id"].dump());
            }
            const auto scripted = _scripted.find(kind);
            if (scripted != _scripted.end()) {
                const json reply = {{"reply", request.value("id", json(nullptr))},
                                    {"result", ToString(scripted->second)}};
                _scripted.erase(scripted);
                _incoming.push_back({reply.dump(), _tick + 1 + _delayTicks});
                return true;
            }
        }
    }
    _world.Handle(_session, text);
    return true;
}

std::vector<std::string> InProcessBackend::Poll() {
    std::lock_guard lock(_mutex);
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

void InProcessBackend::InjectMessage(std::string text) {
    std::lock_guard lock(_mutex);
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
    _world.CloseSession(_session);
    // What was still on its way is lost with the link.
    std::lock_guard lock(_mutex);
    _incoming.clear();
    _incoming.push_back({LostNotice, _tick + 1});
}

}  // namespace Platform::Eos
