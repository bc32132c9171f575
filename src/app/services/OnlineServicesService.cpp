/*
 * Gives the platform managers the function that creates an online services platform and takes it
 * away again at stop. The function is kept in static state of EosPlatformManager, so this service
 * holds nothing itself.
 */
#include "app/services/OnlineServicesService.h"

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "platform/eos/PlatformFactory.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::App {

std::string OnlineServicesService::Start(GameContext& context) {
    if (!context.LeaveUnbound("EosPlatformManager platform factory")) {
        // The function itself is handed over, not its result, so no platform is created by this
        // line.
        Net::Transports::EosPlatformManager::SetPlatformFactory(
            Platform::Eos::PlatformFactory::CreateFromSettings);
    }
    return {};
}

void OnlineServicesService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("EosPlatformManager platform factory",
                  [] { return Net::Transports::EosPlatformManager::HasPlatformFactory(); });
}

void OnlineServicesService::Stop(GameContext&) {
    // Cleared without a condition, also when Start left the port unbound.
    Net::Transports::EosPlatformManager::SetPlatformFactory({});
}

}  // namespace Hobnook::App
