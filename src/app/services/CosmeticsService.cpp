/*
 * Installs the skin applier's equipment provider over the shared resource store at start and
 * removes it at stop.
 */
#include "app/services/CosmeticsService.h"

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/cosmetics/CosmeticsSetup.h"
#include "gameplay/player/cosmetics/WearablePairFit.h"
#include "platform/engine/ResourceStore.h"

namespace Hobnook::App {

std::string CosmeticsService::Start(GameContext& context) {
    // The character and accessory catalogs load from the packaged resources on
    // first use; no player has spawned yet.
    if (!context.LeaveUnbound("CharacterSkinApplier equipment provider")) {
        Gameplay::Player::CosmeticsSetup::Install(Platform::Engine::ResourceStore::Shared());
    }
    return {};
}

// Asks the applier itself and keeps no flag, so the answer follows the provider's actual presence.
void CosmeticsService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("CharacterSkinApplier equipment provider",
                  [] { return Gameplay::Player::CharacterSkinApplier::HasEquipmentProvider(); });
}

// Uninstall also runs when Start skipped the install for an unbound port, so it must cope with
// nothing being installed.
void CosmeticsService::Stop(GameContext&) {
    Gameplay::Player::CosmeticsSetup::Uninstall();
    Gameplay::Player::WearablePairFit::Reload();
}

}  // namespace Hobnook::App
