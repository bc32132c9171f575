/*
 * Finds the platform through the scene's manager and hands out its interfaces. The interface
 * getters go through GetPlatformInterface, which asks GetManager for the manager and compares its
 * platform with the cached one; a change drops the three cached interfaces, and each is fetched
 * again when next asked for. One process-wide cache without a lock holds all of this, together
 * with a flag that limits how often the manager object is created.
 */
#include "net/transports/eos_p2p/EOS.h"

#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::Net::Transports {

namespace {

// The interface pointers are borrowed from the platform, so they are valid only as long as
// Platform is still the manager's current one.
struct Cache {
    Platform::Eos::AuthInterface* Auth = nullptr;
    Platform::Eos::ConnectInterface* Connect = nullptr;
    Platform::Eos::P2PInterface* P2P = nullptr;
    Platform::Eos::PlatformInterface* Platform = nullptr;
    Platform::Engine::Handle<EosPlatformManager> Manager;
    bool CreatedOrGotPlatformInterface = false;
};

Cache& State() {
    static Cache cache;
    return cache;
}

EosPlatformManager* CreateManager(Platform::Engine::Runtime& runtime) {
    Platform::Engine::GameObject* object = runtime.CreateObject(EOS::ManagerObjectName, nullptr);
    runtime.DontDestroyOnLoad(object);
    return object->AddComponent<EosPlatformManager>();
}

}  // namespace

EosPlatformManager* EOS::GetManager() {
    Cache& cache = State();
    if (EosPlatformManager* manager = cache.Manager.Get()) {
        return manager;
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    if (EosPlatformManager* found = runtime->FindFirstObjectOfType<EosPlatformManager>(true)) {
        cache.Manager = found;
        return found;
    }
    // Creation is tried once. After that a manager already in the scene is still found above, but
    // a lost one is not replaced until ClearCachedInterface resets the flag.
    if (cache.CreatedOrGotPlatformInterface) {
        return nullptr;
    }
    // Set before the object is made, so that a call back into this method during its creation
    // cannot make a second one.
    cache.CreatedOrGotPlatformInterface = true;
    EosPlatformManager* created = CreateManager(*runtime);
    cache.Manager = created;
    return created;
}

Platform::Eos::PlatformInterface* EOS::GetPlatformInterface() {
    Cache& cache = State();
    EosPlatformManager* manager = GetManager();
    // Comes after GetManager, which would refuse to create the manager if the flag were already
    // set.
    cache.CreatedOrGotPlatformInterface = true;
    Platform::Eos::PlatformInterface* platform = manager != nullptr ? manager->Platform() : nullptr;
    if (platform != cache.Platform) {
        // A new platform (or none): interfaces of the old one must not be handed out.
        cache.Auth = nullptr;
        cache.Connect = nullptr;
        cache.P2P = nullptr;
        cache.Platform = platform;
    }
    return platform;
}

Platform::Eos::ConnectInterface* EOS::GetCachedConnectInterface() {
    Platform::Eos::PlatformInterface* platform = GetPlatformInterface();
    if (platform == nullptr) {
        return nullptr;
    }
    Cache& cache = State();
    if (cache.Connect == nullptr) {
        cache.Connect = &platform->GetConnectInterface();
    }
    return cache.Connect;
}

Platform::Eos::AuthInterface* EOS::GetCachedAuthInterface() {
    Platform::Eos::PlatformInterface* platform = GetPlatformInterface();
    if (platform == nullptr) {
        return nullptr;
    }
    Cache& cache = State();
    if (cache.Auth == nullptr) {
        cache.Auth = &platform->GetAuthInterface();
    }
    return cache.Auth;
}

Platform::Eos::P2PInterface* EOS::GetCachedP2PInterface() {
    Platform::Eos::PlatformInterface* platform = GetPlatformInterface();
    if (platform == nullptr) {
        return nullptr;
    }
    Cache& cache = State();
    if (cache.P2P == nullptr) {
        cache.P2P = &platform->GetP2PInterface();
    }
    return cache.P2P;
}

Platform::Eos::ProductUserId EOS::LocalProductUserId() {
    Platform::Eos::ConnectInterface* connect = GetCachedConnectInterface();
    return connect != nullptr ? connect->GetLoggedInUserByIndex(0) : Platform::Eos::ProductUserId();
}

void EOS::ClearCachedInterface() {
    // Also resets the creation flag, so the next request may make a new manager if it finds none.
    // The platform itself is not touched, as the manager owns it.
    State() = Cache{};
}

bool EOS::IsSafeToUseCache() {
    // More than a passive test: the lookup can create the manager object on the way.
    return GetPlatformInterface() != nullptr;
}

EosServices EOS::Services() {
    return {GetPlatformInterface(), GetManager()};
}

}  // namespace Hobnook::Net::Transports
