#pragma once

#include "net/transports/eos_p2p/EosServices.h"
#include "platform/eos/ProductUserId.h"

namespace Platform::Eos {
class AuthInterface;
class ConnectInterface;
class P2PInterface;
class PlatformInterface;
}  // namespace Platform::Eos

namespace Hobnook::Net::Transports {

class EosPlatformManager;

// The one place the game reaches the online services from: it finds the
// platform manager in the scene, or makes the persistent "EOSManager"
// object the first time none is there, and caches the platform's Connect,
// Auth and P2P interfaces. Main thread only.
class EOS {
public:
    static constexpr const char* ManagerObjectName = "EOSManager";

    static Platform::Eos::PlatformInterface* GetPlatformInterface();
    static Platform::Eos::PlatformInterface* PlatformInterface() { return GetPlatformInterface(); }
    static EosPlatformManager* GetManager();

    // Null while there is no platform.
    static Platform::Eos::ConnectInterface* GetCachedConnectInterface();
    static Platform::Eos::AuthInterface* GetCachedAuthInterface();
    static Platform::Eos::P2PInterface* GetCachedP2PInterface();

    // The Connect user at index 0; invalid without a platform or a login.
    static Platform::Eos::ProductUserId LocalProductUserId();

    // Forgets the interfaces and the manager; the next request looks again.
    static void ClearCachedInterface();
    static bool IsSafeToUseCache();

    // The platform and the manager, for the logins and the transport.
    static EosServices Services();
};

}  // namespace Hobnook::Net::Transports
