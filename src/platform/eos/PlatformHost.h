#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/eos/IEosBackend.h"
#include "platform/eos/PlatformOptions.h"

namespace Platform::Eos {

class PlatformInterface;
class PlatformManager;

// The process's one online-services platform. It is started by the first
// manager component that asks (see PlatformManager), and that manager then
// ticks it every frame and hosts the routines that wait on it. A manager
// that goes away leaves the platform running but unticked until another
// manager takes over. Main thread only.
class PlatformHost {
public:
    using BackendMaker = std::function<std::unique_ptr<IEosBackend>()>;

    static PlatformHost& Instance();

    // How the next platform is made. Without it the back end is the one the
    // preference store names (EosBackendSetting) and the device key is this
    // device's identity.
    void Configure(PlatformOptions options, BackendMaker makeBackend);
    // Starts the platform unless it runs already, and makes the manager the
    // one that ticks it. False when another living manager has it already.
    bool Initialize(PlatformManager& owner);
    bool IsInitialized() const { return _platform != nullptr; }
    // The started platform, or null.
    PlatformInterface* GetPlatformInterface() const { return _platform.get(); }
    PlatformManager* Owner() const { return _owner; }
    // Ends the platform and forgets the configuration and the owner.
    void Shutdown();

    // The device key for a device identity: the identity itself, or, when
    // the device has none ("" or "n/a"), a random key made once per process.
    static std::string DeviceKeyFor(const std::string& deviceIdentity);

private:
    friend class PlatformManager;

    PlatformHost() = default;
    void Tick(const PlatformManager& caller);
    void OwnerGone(const PlatformManager& owner);

    bool _configured = false;
    PlatformOptions _options;
    BackendMaker _makeBackend;
    std::unique_ptr<PlatformInterface> _platform;
    PlatformManager* _owner = nullptr;
};

}  // namespace Platform::Eos
