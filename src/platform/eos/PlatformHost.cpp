#include "platform/eos/PlatformHost.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/eos/EosBackendSetting.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/eos/PlatformManager.h"

namespace Platform::Eos {

PlatformHost& PlatformHost::Instance() {
    // Never destroyed: a platform still running at exit must not outlive
    // the back ends it refers to in a destructor run after theirs.
    static PlatformHost* const host = new PlatformHost();
    return *host;
}

void PlatformHost::Configure(PlatformOptions options, BackendMaker makeBackend) {
    _options = std::move(options);
    _makeBackend = std::move(makeBackend);
    _configured = true;
}

bool PlatformHost::Initialize(PlatformManager& owner) {
    if (_owner != nullptr && _owner != &owner) {
        return false;
    }
    _owner = &owner;
    if (_platform != nullptr) {
        return true;
    }
    if (!_configured) {
        PlatformOptions options;
        options.DeviceKey = DeviceKeyFor(Engine::DeviceInfo::UniqueIdentifier());
        const EosBackendSetting setting = EosBackendSetting::Read(Engine::Preferences::Store());
        Configure(std::move(options), [setting] { return EosBackendFactory::Create(setting); });
    }
    _platform = std::make_unique<PlatformInterface>(_options, _makeBackend());
    Engine::Log::Info(std::string("eos: platform started for ") + _options.ProductName +
                      (_platform->Backend().IsConnected() ? "" : " without a link to the online services"));
    return true;
}

void PlatformHost::Shutdown() {
    _platform.reset();
    _owner = nullptr;
    _configured = false;
    _options = {};
    _makeBackend = nullptr;
}

void PlatformHost::Tick(const PlatformManager& caller) {
    if (&caller == _owner && _platform != nullptr) {
        _platform->Tick();
    }
}

void PlatformHost::OwnerGone(const PlatformManager& owner) {
    if (&owner == _owner) {
        _owner = nullptr;
    }
}

std::string PlatformHost::DeviceKeyFor(const std::string& deviceIdentity) {
    if (!deviceIdentity.empty() && deviceIdentity != "n/a") {
        return deviceIdentity;
    }
    static const std::string processKey = [] {
        Engine::Log::Warning("eos: the device has no identity; it logs in as a new device each run");
        return Crypto::Hex::Encode(Crypto::SecureRandom::Generate(16));
    }();
    return processKey;
}

}  // namespace Platform::Eos
