/*
 * Hooks the equipment factory into the skin applier, then fills the resource store with accessory
 * templates and, when a character catalog instance exists, skin models. Uninstalling clears the
 * hook alone; the templates stay in the store.
 */
#include "gameplay/player/cosmetics/CosmeticsSetup.h"

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryTemplates.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/PlaceholderSkinModels.h"

namespace Hobnook::Gameplay::Player {

void CosmeticsSetup::Install(Platform::Engine::ResourceStore& store) {
    CharacterSkinApplier::SetEquipmentProvider(&GeneratedCosmeticEquipment::Ensure);
    GeneratedAccessoryTemplates::RegisterForCatalog(store);
    if (const Config::CharacterCatalog* catalog = Config::CharacterCatalog::Instance()) {
        PlaceholderSkinModels::RegisterForCatalog(*catalog, store);
    }
}

void CosmeticsSetup::Uninstall() {
    CharacterSkinApplier::SetEquipmentProvider({});
}

}  // namespace Hobnook::Gameplay::Player
