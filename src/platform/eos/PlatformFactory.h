#pragma once

#include <memory>
#include <string>

#include "platform/eos/EosBackendSetting.h"

namespace Platform::Eos {

class EosWorld;
class PlatformInterface;

// Starts the app's platform: over the back end the preference store names
// (EosBackendSetting), with this device's identity as its device key. The
// scene component that owns and ticks the platform takes this as its
// factory.
class PlatformFactory {
public:
    static std::unique_ptr<PlatformInterface> CreateFromSettings();
    // The in-process kind joins the given world, or the process-wide one.
    static std::unique_ptr<PlatformInterface> Create(const EosBackendSetting& setting,
                                                     const std::string& deviceIdentity,
                                                     EosWorld* world = nullptr);

    // The device key for a device identity: the identity itself or, when
    // the device has none ("" or "n/a"), a random key made once per process
    // (so such a device never shares one user with every other such device).
    static std::string DeviceKeyFor(const std::string& deviceIdentity);
};

}  // namespace Platform::Eos
