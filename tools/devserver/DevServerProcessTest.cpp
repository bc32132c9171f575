#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "SocketDevices.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Hobnook::DevServer {
namespace {

using namespace Platform::Eos;

// hobnook-devserver as its own process, asked for any free port; the port
// is read back from the first line it prints. Stopped with SIGTERM.
class DevServerProcess {
public:
    DevServerProcess() {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Its log lines would only clutter the test's output.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = HOBNOOK_DEVSERVER_PATH;
        std::string port = "--port=0";
        std::string data = "--data=:memory:";
        char* argv[] = {program.data(), port.data(), data.data(), nullptr};
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        _output = out[0];
    }

    ~DevServerProcess() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
        if (_output >= 0) {
            close(_output);
        }
    }

    // Waits (bounded) for "listening on 127.0.0.1:<port>".
    std::optional<std::uint16_t> ReadPort(std::chrono::milliseconds limit) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd descriptor{_output, POLLIN, 0};
            if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char buffer[128];
            const ssize_t count = read(_output, buffer, sizeof buffer);
            if (count <= 0) {
                return std::nullopt;
            }
            line.append(buffer, static_cast<std::size_t>(count));
        }
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));
    }

    // Stops the server; true when it ended by itself with status 0.
    bool Stop() {
        if (_pid <= 0) {
            return false;
        }
        kill(_pid, SIGTERM);
        int status = 0;
        const bool waited = waitpid(_pid, &status, 0) == _pid;
        _pid = -1;
        return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t _pid = -1;
    int _output = -1;
};

TEST(DevServerProcess, TwoPlatformsMeetInOneLobbyThroughTheExecutable) {
    Platform::Engine::LogCapture log;
    DevServerProcess process;
    const std::optional<std::uint16_t> port = process.ReadPort(SocketDevices::WaitLimit);
    ASSERT_TRUE(port) << "the server did not report its port";
    {
        SocketDevices devices(*port);
        SocketDevices::Device& host = devices.AddLoggedInDevice("host-phone");
        SocketDevices::Device& guest = devices.AddLoggedInDevice("guest-phone");
        ASSERT_TRUE(host.User.IsValid());
        ASSERT_TRUE(guest.User.IsValid());

        const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
            host.Platform->GetLobbyInterface().CreateLobby(
                {host.User, 2, LobbyPermissionLevel::InviteOnly, "hn-lobby", false, {}}, done);
        });
        ASSERT_EQ(created.ResultCode, Result::Success);
        ASSERT_EQ(devices
                      .Await<LobbyCallbackInfo>([&](auto done) {
                          guest.Platform->GetLobbyInterface().JoinLobbyById({created.LobbyId, guest.User, {}},
                                                                            done);
                      })
                      .ResultCode,
                  Result::Success);

        const SocketId socket{"Quillnet"};
        host.Platform->GetP2PInterface().AcceptConnection({host.User, guest.User, socket});
        guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, socket});
        ASSERT_TRUE(devices.TickUntil(
            [&] { return host.Platform->GetP2PInterface().IsEstablished(host.User, guest.User, socket); }));
        ASSERT_EQ(host.Platform->GetP2PInterface().SendPacket({host.User, guest.User, socket, 3, {42}}),
                  Result::Success);
        ReceivedPacket packet;
        ASSERT_TRUE(devices.TickUntil([&] {
            packet = guest.Platform->GetP2PInterface().ReceivePacket({guest.User, 1170, std::nullopt});
            return packet.ResultCode == Result::Success;
        }));
        EXPECT_EQ(packet.RemoteUserId, host.User);
        EXPECT_EQ(packet.Channel, 3);
        EXPECT_EQ(packet.Data, std::vector<std::uint8_t>{42});
    }
    EXPECT_TRUE(process.Stop());
}

}  // namespace
}  // namespace Hobnook::DevServer
