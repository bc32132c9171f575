/*
 * Starts the development server and keeps it running until SIGINT or SIGTERM. Flags and
 * configuration are read first, then the databases are opened and, for a database on disk, the map
 * storage is served over its own listener. The main server starts last, with the online services
 * and the backend behind it, and the ports are printed once everything listens. The main thread
 * then only waits for a signal and stops the listeners. Bad flags or configuration exit with 2,
 * later failures with 1.
 */
#include <csignal>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendDevService.h"
#include "DevServer.h"
#include "DevServerFlags.h"
#include "DevCertificates.h"
#include "EosDevService.h"
#include "MapFileStore.h"
#include "MapStorageServer.h"
#include "MapStorageService.h"
#include "SqliteUserStore.h"
#include "platform/engine/Log.h"
#include "HobnookBuildPaths.h"

using namespace Hobnook::DevServer;

namespace {

constexpr const char* Usage =
    "usage: hobnook-devserver [--port=N] [--storage-port=N] [--data=PATH] [--config=PATH]"
    " [--clock-offset=SECONDS]\n";

constexpr const char* MemoryDatabase = ":memory:";

// The folder of the database file: certificates and map files live beside it.
std::string StateFolderOf(const std::string& dataPath) {
    // A bare "users.sqlite" has no parent and gives ".", while "data/users.sqlite" gives "data".
    const std::filesystem::path parent = std::filesystem::path(dataPath).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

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
        // Must come before anything that may start a thread: new threads inherit the mask, so no
        // thread is ended by the signals' default action and they stay pending for sigwait.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        const std::string configPath = flags.ConfigPath.empty() ? HOBNOOK_DEVSERVER_CONFIG_PATH : flags.ConfigPath;
        std::string configError;
        const std::optional<BackendConfig> config = BackendConfig::Load(configPath, &configError);
        if (!config) {
            std::fprintf(stderr, "hobnook-devserver: %s\n", configError.c_str());
            return 2;
        }

        // Objects from here on refer to earlier ones, and locals are destroyed in reverse order.
        // So the servers go before the services they call, and the services before their data;
        // keep that order when adding one.
        SqliteUserStore users(flags.DataPath);
        BackendDatabase backendData(flags.DataPath);
        EosDevService eos(users);
        const std::int64_t offset = flags.ClockOffsetSeconds;
        // The offset is captured by value, so copies of the clock do not depend on this scope. It
        // returns whole seconds since the epoch, shifted by the flag: with an offset of 86400 the
        // services given this clock see tomorrow.
        const auto clock = [offset] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset;
        };

        // Map files are kept beside the database; a database in memory keeps none.
        std::unique_ptr<MapFileStore> mapFiles;
        // Declared outside the block below so that they last until main returns; all three stay
        // null for a database in memory.
        std::unique_ptr<MapStorageService> storage;
        std::unique_ptr<MapStorageServer> storageServer;
        if (flags.DataPath != MemoryDatabase) {
            std::string error;
            const std::optional<DevCertificates::Files> certificates =
                DevCertificates::Ensure(StateFolderOf(flags.DataPath), &error);
            if (!certificates) {
                std::fprintf(stderr, "hobnook-devserver: %s\n", error.c_str());
                return 1;
            }
            // With "data/dev.sqlite" the map files go to "data/dev.sqlite-maps".
            mapFiles = std::make_unique<MapFileStore>(flags.DataPath + "-maps");
            storage = std::make_unique<MapStorageService>(*mapFiles, clock);
            storageServer = std::make_unique<MapStorageServer>(*storage);
            if (!storageServer->Start(flags.StoragePort, certificates->CertificatePath, certificates->KeyPath,
                                      &error)) {
                std::fprintf(stderr, "hobnook-devserver: cannot serve the map storage on %s:%u: %s\n",
                             MapStorageServer::ListenAddress, static_cast<unsigned>(flags.StoragePort),
                             error.c_str());
                return 1;
            }
            // Done only after Start has succeeded, and before the backend that uses this storage
            // is created.
            storage->SetOrigin(storageServer->Origin());
        }
        BackendDevService::Options options;
        // Null when the database is in memory, which leaves the backend without map storage.
        options.Storage = storage.get();
        BackendDevService backend(backendData, *config, clock, options);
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
        if (storageServer) {
            std::printf("storage listening on %s:%u\n", MapStorageServer::HostName,
                        static_cast<unsigned>(storageServer->Port()));
        }
        // Output to a pipe is buffered in blocks, so without the flush a script reading the port
        // could wait until the server exits.
        std::fflush(stdout);
        Platform::Engine::Log::Info("devserver: serving the online services on " +
                                    std::string(EosDevService::SocketPath) + ", the backend on / and " +
                                    BackendDevService::SocketPath);

        int received = 0;
        // Blocks until one of the two signals arrives. One sent during startup is still pending
        // and ends the wait at once.
        sigwait(&stopSignals, &received);
        Platform::Engine::Log::Info("devserver: stopping");
        // The main server stops first, while the storage its backend refers to is still running.
        server.Stop();
        if (storageServer) {
            storageServer->Stop();
        }
        return 0;
    } catch (const std::exception& failure) {
        // Catches, among others, the runtime_error that SqliteUserStore throws for a database it
        // cannot open or set up.
        std::fprintf(stderr, "hobnook-devserver: %s\n", failure.what());
        return 1;
    }
}
