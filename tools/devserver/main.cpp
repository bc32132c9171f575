#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "DevServer.h"
#include "DevServerFlags.h"
#include "EosDevService.h"
#include "SqliteUserStore.h"
#include "platform/engine/Log.h"

using namespace Hobnook::DevServer;

int main(int argc, char** argv) {
    const ParsedDevServerFlags parsed =
        DevServerFlags::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Flags) {
        std::fprintf(stderr, "hobnook-devserver: %s\nusage: hobnook-devserver [--port=N] [--data=PATH]\n",
                     parsed.Error.c_str());
        return 2;
    }
    try {
        // Signals are taken by sigwait below, not by handlers.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        SqliteUserStore users(parsed.Flags->DataPath);
        EosDevService eos(users);
        DevServer server({&eos});
        std::string error;
        if (!server.Start(parsed.Flags->Port, &error)) {
            std::fprintf(stderr, "hobnook-devserver: cannot listen on %s:%u: %s\n", DevServer::ListenAddress,
                         static_cast<unsigned>(parsed.Flags->Port), error.c_str());
            return 1;
        }
        // The first line on standard output names the port, so a script
        // that asked for port 0 can read which one it got.
        std::printf("listening on %s:%u\n", DevServer::ListenAddress, static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
        Platform::Engine::Log::Info("devserver: serving the online services on " +
                                    std::string(EosDevService::SocketPath));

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
