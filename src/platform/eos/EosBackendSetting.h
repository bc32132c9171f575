#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/PreferenceStore.h"
#include "platform/eos/IEosBackend.h"

namespace Platform::Eos {

class EosWorld;

enum class EosBackendKind : int { InProcess = 0, LocalServer = 1 };

// Which back end the stand-in uses, from the preference store: "eos_backend"
// is "in_process" (tests, and runs without a server) or "local_server"
// (the app's default); "eos_server_port" is the local server's port. A
// value that makes no sense falls back to the default.
struct EosBackendSetting {
    static constexpr const char* KindKey = "eos_backend";
    static constexpr const char* PortKey = "eos_server_port";
    static constexpr const char* InProcessValue = "in_process";
    static constexpr const char* LocalServerValue = "local_server";
    static constexpr std::uint16_t DefaultPort = 7789;

    EosBackendKind Kind = EosBackendKind::LocalServer;
    std::uint16_t Port = DefaultPort;

    static EosBackendSetting Read(const Engine::IPreferenceStore& preferences);
};

class EosBackendFactory {
public:
    // The in-process kind joins the given world, or the process-wide one.
    static std::unique_ptr<IEosBackend> Create(const EosBackendSetting& setting, EosWorld* world = nullptr);
    static EosWorld& ProcessWorld();
};

}  // namespace Platform::Eos
