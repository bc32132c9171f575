#include "platform/eos/PlatformFactory.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/eos/PlatformInterface.h"

namespace Platform::Eos {

std::unique_ptr<PlatformInterface> PlatformFactory::CreateFromSettings() {
    return Create(EosBackendSetting::Read(Engine::Preferences::Store()), Engine::DeviceInfo::UniqueIdentifier());
}

std::unique_ptr<PlatformInterface> PlatformFactory::Create(const EosBackendSetting& setting,
                                                           const std::string& deviceIdentity, EosWorld* world) {
    PlatformOptions options;
    options.DeviceKey = DeviceKeyFor(deviceIdentity);
    auto platform = std::make_unique<PlatformInterface>(std::move(options), EosBackendFactory::Create(setting, world));
    const bool local = setting.Kind == EosBackendKind::LocalServer;
    std::string line = std::string("eos: platform started over ") +
                       (local ? "the local server on port " + std::to_string(setting.Port) : "the in-process world");
    if (!platform->Backend().IsConnected()) {
        line += ", which cannot be reached";
    }
    Engine::Log::Info(line);
    return platform;
}

std::string PlatformFactory::DeviceKeyFor(const std::string& deviceIdentity) {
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
