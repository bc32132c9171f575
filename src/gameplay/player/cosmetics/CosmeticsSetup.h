#pragma once

namespace Platform::Engine {
class ResourceStore;
}

namespace Hobnook::Gameplay::Player {

// Start-up wiring of the cosmetics: the model host's equipment provider, the
// accessory templates of the accessory catalog, and placeholder models for
// catalog skins that no content has registered. The fit file
// "WearablePairFits" is a packaged text read on first use.
class CosmeticsSetup {
public:
    // Call after the character and accessory catalogs can load. Safe to call again.
    static void Install(Platform::Engine::ResourceStore& store);
    // Drops the equipment provider (between tests).
    static void Uninstall();
};

}  // namespace Hobnook::Gameplay::Player
