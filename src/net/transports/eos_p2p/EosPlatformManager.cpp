/*
 * Keeps one process-wide factory from which each manager builds its platform in Awake, to tick it
 * from Update.
 */
#include "net/transports/eos_p2p/EosPlatformManager.h"

#include "platform/eos/PlatformInterface.h"

namespace Hobnook::Net::Transports {

namespace {

EosPlatformManager::PlatformFactory& Factory() {
    static EosPlatformManager::PlatformFactory factory;
    return factory;
}

}  // namespace

// Defined here because the header only declares PlatformInterface, and deleting it needs the full
// type.
EosPlatformManager::~EosPlatformManager() = default;

void EosPlatformManager::SetPlatformFactory(PlatformFactory factory) {
    Factory() = std::move(factory);
}

bool EosPlatformManager::HasPlatformFactory() {
    return static_cast<bool>(Factory());
}

void EosPlatformManager::UsePlatform(std::unique_ptr<Platform::Eos::PlatformInterface> platform) {
    _platform = std::move(platform);
}

void EosPlatformManager::Awake() {
    // A platform given before waking is kept, and the factory is then not called.
    if (_platform == nullptr && Factory()) {
        _platform = Factory()();
    }
}

void EosPlatformManager::Update() {
    if (_platform != nullptr) {
        _platform->Tick();
    }
}

}  // namespace Hobnook::Net::Transports
