#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "IDevService.h"
#include "platform/eos/EosWorld.h"
#include "platform/eos/IUserStore.h"

namespace Hobnook::DevServer {

// The online-services back end of the local server: one EosWorld, one
// world session per websocket on "/eos". Logs one line for each request
// it handles, naming the kind (escaped and cut short: it is the client's
// own "op" text) and the outcome, never the content (device keys and tokens
// travel in requests). P2P packets are logged only the
// first time a session sends one, since a match sends dozens a second.
class EosDevService : public IDevService {
public:
    static constexpr const char* SocketPath = "/eos";

    explicit EosDevService(Platform::Eos::IUserStore& users);

    std::string_view Name() const override { return "eos"; }
    bool Serves(std::string_view target) const override;
    HttpAnswer HandleHttp(const HttpCall& call) override;
    std::unique_ptr<IDevSocketSession> OpenSocket(std::string_view target, SendText send,
                                                  CloseSocket close) override;

    Platform::Eos::EosWorld& World() { return _world; }

private:
    class Session;

    Platform::Eos::EosWorld _world;
};

}  // namespace Hobnook::DevServer
