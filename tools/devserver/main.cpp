#include <csignal>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendDevService.h"
#include "DevServer.h"
#include "DevServerFlags.h"
#include "EosDevService.h"
#include "SqliteUserStore.h"
#include "platform/engine/Log.h"

using namespace Hobnook::DevServer;

namespace {

constexpr const char* Usage =
    "usage: hobnook-devserver [--port=N] [--data=PATH] [--config=PATH] [--clock-offset=SECONDS]\n";

}  // namespace

int main(int argc, char** argv) {
    const ParsedDevServerFlags parsed =
        DevServerFlags::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Flags) {
        std::fprintf(stderr, "hobnook-devserver: %s\n%s", parsed.Error.c_str(), Usage);
        return 2;
    }
    const DevServerFlags& flags = *parsed.Flags;
    try {
        // Signals are taken by sigwait below, not by handlers.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        const std::string configPath = flags.ConfigPath.empty() ? HOBNOOK_DEVSERVER_CONFIG_PATH : flags.ConfigPath;
        std::string configError;
        const std::optional<BackendConfig> config = BackendConfig::Load(configPath, &configError);
        if (!config) {
            std::fprintf(stderr, "hobnook-devserver: %s\n", configError.c_str());
            return 2;
        }

        SqliteUserStore users(flags.DataPath);
        BackendDatabase backendData(flags.DataPath);
        EosDevService eos(users);
        const std::int64_t offset = flags.ClockOffsetSeconds;
        BackendDevService backend(backendData, *config, [offset] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset;
        });
        DevServer server({&eos, &backend});
        std::string error;
        if (!server.Start(flags.Port, &error)) {
            std::fprintf(stderr, "hobnook-devserver: cannot listen on %s:%u: %s\n", DevServer::ListenAddress,
                         static_cast<unsigned>(flags.Port), error.c_str());
            return 1;
        }
        // The first line on standard output names the port, so a script
        // that asked for port 0 can read which one it got.
        std::printf("listening on %s:%u\n", DevServer::ListenAddress, static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
        Platform::Engine::Log::Info("devserver: serving the online services on " +
                                    std::string(EosDevService::SocketPath) + ", the backend on / and " +
                                    BackendDevService::SocketPath);

        int received = 0;
        sigwait(&stopSignals, &received);
        Platform::Engine::Log::Info("devserver: stopping");
        server.Stop();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "hobnook-devserver: %s\n", failure.what());
        return 1;
    }
}
