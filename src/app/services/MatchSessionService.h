#pragma once

#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

class SessionMatchHooks;

// The match's session hooks over the peers: join orders for the deliver
// counter and the players, and the emote validator.
class MatchSessionService : public GameService {
public:
    MatchSessionService();
    ~MatchSessionService() override;
    MatchSessionService(const MatchSessionService&) = delete;
    MatchSessionService& operator=(const MatchSessionService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    std::unique_ptr<SessionMatchHooks> _sessionHooks;
};

}  // namespace Hobnook::App
