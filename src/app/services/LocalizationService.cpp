/*
 * Makes the packaged text source and lends it to the shared localization manager as a plain
 * pointer, while this service keeps ownership.
 */
#include "app/services/LocalizationService.h"

#include "app/PortChecklist.h"
#include "app/ResourceTextAssets.h"
#include "app/services/GameContext.h"
#include "core/LocalizationManager.h"

namespace Hobnook::App {

// Defined here, where ResourceTextAssets is a complete type the unique_ptr can destroy.
LocalizationService::LocalizationService() = default;
LocalizationService::~LocalizationService() = default;

std::string LocalizationService::Start(GameContext& context) {
    _text = std::make_unique<ResourceTextAssets>();
    if (!context.LeaveUnbound("LocalizationManager")) {
        Core::LocalizationManager::Shared().SetSource(_text.get());
    }
    return {};
}

void LocalizationService::DeclarePorts(PortChecklist& ports, const GameContext& context) const {
    ports.Require("LocalizationManager", [&context] { return !context.LeaveUnbound("LocalizationManager"); });
}

void LocalizationService::Stop(GameContext&) {
    // The manager must drop its pointer before the texts are destroyed below.
    Core::LocalizationManager::Shared().SetSource(nullptr);
    _text.reset();
}

}  // namespace Hobnook::App
