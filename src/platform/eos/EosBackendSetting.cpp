/*
 * Turns two stored preferences into a setting, and that setting into a back end. Read starts from
 * the struct's defaults and overwrites a field only when the stored value is usable; Create then
 * builds an in-process back end over a world, or a dev-server client on the port.
 */
#include "platform/eos/EosBackendSetting.h"

#include "platform/eos/DevServerBackend.h"
#include "platform/eos/EosWorld.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/eos/MemoryUserStore.h"

namespace Platform::Eos {

EosBackendSetting EosBackendSetting::Read(const Engine::IPreferenceStore& preferences) {
    EosBackendSetting setting;
    if (preferences.GetString(KindKey, LocalServerValue) == InProcessValue) {
        setting.Kind = EosBackendKind::InProcess;
    }
    const int port = preferences.GetInt(PortKey, DefaultPort);
    // The check comes before the cast: 70000 would otherwise wrap to port 4464.
    if (port >= 1 && port <= 65535) {
        setting.Port = static_cast<std::uint16_t>(port);
    }
    return setting;
}

std::unique_ptr<IEosBackend> EosBackendFactory::Create(const EosBackendSetting& setting, EosWorld* world) {
    if (setting.Kind == EosBackendKind::InProcess) {
        return std::make_unique<InProcessBackend>(world != nullptr ? *world : ProcessWorld());
    }
    return std::make_unique<DevServerBackend>(setting.Port);
}

EosWorld& EosBackendFactory::ProcessWorld() {
    // Declared before the world, which keeps a reference to it, so it is built first and destroyed
    // last.
    static MemoryUserStore users;
    static EosWorld world(users, EosWorld::CountingIds());
    return world;
}

}  // namespace Platform::Eos
