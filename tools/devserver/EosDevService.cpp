/*
 * Joins websocket clients to one shared EosWorld. OpenSocket makes a Session for an accepted
 * socket; the Session opens a world session with the socket's send function, passes each text to
 * the world under that id, and closes the world session when it is destroyed. Plain HTTP calls get
 * a fixed refusal.
 */
#include "EosDevService.h"

#include <string>

#include "ClientLogText.h"
#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

using Platform::Eos::EosWorld;

class EosDevService::Session : public IDevSocketSession {
public:
    Session(EosWorld& world, const SendText& send) : _world(world) {
        _id = _world.OpenSession(send);
        Platform::Engine::Log::Info("devserver eos: session " + std::to_string(_id) + " opened");
    }

    ~Session() override {
        _world.CloseSession(_id);
        Platform::Engine::Log::Info("devserver eos: session " + std::to_string(_id) + " closed");
    }

    void OnMessage(std::string_view text) override {
        // Handled before the log filter below, so a packet that is not logged still reaches the
        // world.
        const EosWorld::HandledRequest handled = _world.Handle(_id, text);
        if (handled.Kind == "p2p.send") {
            if (_loggedPacket) {
                return;
            }
            _loggedPacket = true;
        }
        // The kind is the client's own "op" text.
        Platform::Engine::Log::Info("devserver eos: session " + std::to_string(_id) + " " +
                                    ClientLogText::Escape(handled.Kind) + " " +
                                    std::string(Platform::Eos::ToString(handled.Outcome)));
    }

private:
    // Refers to the service's own member, so the service must outlive its sessions.
    EosWorld& _world;
    EosWorld::SessionId _id = 0;
    bool _loggedPacket = false;
};

EosDevService::EosDevService(Platform::Eos::IUserStore& users) : _world(users, EosWorld::RandomIds()) {}

bool EosDevService::Serves(std::string_view target) const {
    // The whole target must match: "/eos/" or "/eos?x=1" is not served.
    return target == SocketPath;
}

HttpAnswer EosDevService::HandleHttp(const HttpCall& /*call*/) {
    // 426 is HTTP's "Upgrade Required".
    return {426, "text/plain", "the online services speak websocket on /eos"};
}

std::unique_ptr<IDevSocketSession> EosDevService::OpenSocket(std::string_view target, SendText send,
                                                             CloseSocket /*close*/) {
    if (!Serves(target)) {
        return nullptr;
    }
    return std::make_unique<Session>(_world, send);
}

}  // namespace Hobnook::DevServer
