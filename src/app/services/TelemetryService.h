#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Platform::Async {
class Dispatcher;
class SteadyClock;
}  // namespace Platform::Async
namespace Platform::Analytics {
class IAnalyticsSdk;
}

namespace Hobnook::App {

// The analytics service (the logging one unless the settings bring one),
// the main-thread dispatcher pumped at the start of every frame, and the
// analytics sink over both.
class TelemetryService : public GameService {
public:
    TelemetryService();
    ~TelemetryService() override;
    TelemetryService(const TelemetryService&) = delete;
    TelemetryService& operator=(const TelemetryService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    std::unique_ptr<Platform::Analytics::IAnalyticsSdk> _ownAnalytics;
    std::unique_ptr<Platform::Async::SteadyClock> _clock;
    std::unique_ptr<Platform::Async::Dispatcher> _ownDispatcher;
    std::uint64_t _pumpHook = 0;
};

}  // namespace Hobnook::App
