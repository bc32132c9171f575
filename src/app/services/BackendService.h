#pragma once

#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Platform::Http {
class IHttpClient;
}

namespace Hobnook::App {

// The backend client at its endpoints (the local development server's when
// the game is pointed at one) over its HTTP client, with the session guard.
class BackendService : public GameService {
public:
    BackendService();
    ~BackendService() override;
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    std::unique_ptr<Platform::Http::IHttpClient> _ownHttp;
    bool _sessionGuardBound = false;
};

}  // namespace Hobnook::App
