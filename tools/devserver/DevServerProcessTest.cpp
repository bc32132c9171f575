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
#include <vector>

#include "DevPeer.h"
#include "SocketDevices.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Hobnook::DevServer {
namespace {

using namespace Platform::Eos;

// A built executable as a process of its own, its standard output read
// line by line through a pipe. Every wait on it is bounded; a process
// still running at the end is stopped with SIGTERM.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> arguments, bool discardErrors) : _arguments(std::move(arguments)) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (discardErrors) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        std::vector<char*> argv;
        for (std::string& argument : _arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        _output = out[0];
    }

    ~ChildProcess() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
        if (_output >= 0) {
            close(_output);
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output without its end; none when the process
    // printed no whole line within the limit.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (_buffered.find('\n') == std::string::npos) {
            if (!ReadMore(deadline)) {
                return std::nullopt;
            }
        }
        const std::size_t end = _buffered.find('\n');
        std::string line = _buffered.substr(0, end);
        _buffered.erase(0, end + 1);
        return line;
    }

    // Waits for the process to end by itself; its exit status, or none
    // when it did not end within the limit or was ended by a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The output closes when the process ends.
        while (ReadMore(deadline)) {
        }
        if (_eof && _pid > 0) {
            int status = 0;
            const bool waited = waitpid(_pid, &status, 0) == _pid;
            _pid = -1;
            if (waited && WIFEXITED(status)) {
                return WEXITSTATUS(status);
            }
        }
        return std::nullopt;
    }

    // Stops the process; true when it then ended by itself with status 0.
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
    // Reads what is there, waiting at most until the deadline; false at
    // the end of the output or when the deadline passed.
    bool ReadMore(std::chrono::steady_clock::time_point deadline) {
        if (_eof || _output < 0) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd descriptor{_output, POLLIN, 0};
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t count = read(_output, buffer, sizeof buffer);
        if (count <= 0) {
            _eof = true;
            return false;
        }
        _buffered.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    std::vector<std::string> _arguments;
    pid_t _pid = -1;
    int _output = -1;
    std::string _buffered;
    bool _eof = false;
};

constexpr std::chrono::milliseconds Limit = SocketDevices::WaitLimit;

// hobnook-devserver on any free port; the port is read back from the first
// line it prints ("listening on 127.0.0.1:<port>").
struct ServerProcess {
    ChildProcess Process{{HOBNOOK_DEVSERVER_PATH, "--port=0", "--data=:memory:"}, true};
    std::optional<std::uint16_t> Port;

    ServerProcess() {
        const std::optional<std::string> line = Process.ReadLine(Limit);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line && line->rfind(prefix, 0) == 0) {
            Port = static_cast<std::uint16_t>(std::stoi(line->substr(prefix.size())));
        }
    }
};

TEST(DevServerProcess, TwoPlatformsMeetInOneLobbyThroughTheExecutable) {
    Platform::Engine::LogCapture log;
    ServerProcess server;
    ASSERT_TRUE(server.Port) << "the server did not report its port";
    {
        SocketDevices devices(*server.Port);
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
    EXPECT_TRUE(server.Process.Stop());
}

// What the host sees of the guest process.
struct GuestAsSeen {
    ProductUserId Id;
    bool Joined = false;
    bool Left = false;
    bool InVoiceRoom = false;
    bool AskedToConnect = false;
    std::vector<ReceivedPacket> Echoes;
};

TEST(DevServerProcess, HostAndAGuestProcessMeetInOneLobbyAndExchangePackets) {
    Platform::Engine::LogCapture log;
    ServerProcess server;
    ASSERT_TRUE(server.Port) << "the server did not report its port";
    SocketDevices devices(*server.Port);
    SocketDevices::Device& host = devices.AddLoggedInDevice("host-phone");
    ASSERT_TRUE(host.User.IsValid());
    LobbyInterface& lobbies = host.Platform->GetLobbyInterface();
    P2PInterface& p2p = host.Platform->GetP2PInterface();
    LocalRTCOptions voice;
    voice.Flags = RTCJoinRoomFlagEnableDatachannel;
    voice.LocalAudioDeviceInputStartsMuted = true;
    const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
        lobbies.CreateLobby({host.User, 2, LobbyPermissionLevel::InviteOnly, "hn-lobby", true, voice}, done);
    });
    ASSERT_EQ(created.ResultCode, Result::Success);
    const std::string room = lobbies.GetRTCRoomName(created.LobbyId, host.User).RoomName;
    ASSERT_FALSE(room.empty());

    GuestAsSeen guest;
    const SocketId socket{DevPeerOptions::DefaultSocketName};
    lobbies.AddNotifyLobbyMemberStatusReceived([&](const LobbyMemberStatusReceivedCallbackInfo& info) {
        guest.Id = info.TargetUserId;
        guest.Joined = guest.Joined || info.CurrentStatus == LobbyMemberStatus::Joined;
        guest.Left = guest.Left || info.CurrentStatus == LobbyMemberStatus::Left;
    });
    host.Platform->GetRTCInterface().AddNotifyParticipantStatusChanged(
        {host.User, room}, [&](const ParticipantStatusChangedCallbackInfo& info) {
            guest.InVoiceRoom = info.ParticipantStatus == RTCParticipantStatus::Joined;
        });
    p2p.AddNotifyPeerConnectionRequest({host.User, socket}, [&](const OnIncomingConnectionRequestInfo& info) {
        guest.AskedToConnect = info.RemoteUserId == guest.Id;
    });
    auto guestIsReady = [&] {
        const std::optional<LobbyDetails> details = lobbies.CopyLobbyDetailsHandle(created.LobbyId, host.User);
        if (!details) {
            return false;
        }
        for (const LobbyMemberData& member : details->Snapshot().Members) {
            for (const LobbyAttribute& attribute : member.Attributes) {
                if (member.UserId == guest.Id && attribute.Key == DevPeerOptions::ReadyKey &&
                    attribute.Value == DevPeerOptions::ReadyValue) {
                    return true;
                }
            }
        }
        return false;
    };

    ChildProcess peer({HOBNOOK_DEVPEER_PATH, "--port=" + std::to_string(*server.Port),
                       "--lobby=" + created.LobbyId, "--device=guest-phone"},
                      false);
    const std::optional<std::string> joinedLine = peer.ReadLine(Limit);
    ASSERT_TRUE(joinedLine) << "the guest process never joined";
    ASSERT_TRUE(devices.TickUntil([&] { return guest.Joined && guestIsReady() && guest.AskedToConnect; }));
    EXPECT_EQ(*joinedLine, "joined " + created.LobbyId + " as " + guest.Id.ToString());
    EXPECT_TRUE(devices.TickUntil([&] { return guest.InVoiceRoom; })) << "the guest's voice room membership";

    ASSERT_EQ(p2p.AcceptConnection({host.User, guest.Id, socket}), Result::Success);
    ASSERT_TRUE(devices.TickUntil([&] { return p2p.IsEstablished(host.User, guest.Id, socket); }));
    const std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> sent = {
        {0, {1}}, {1, {2, 2}}, {0, {3, 3, 3}}, {1, std::vector<std::uint8_t>(1170, 4)}};
    for (const auto& [channel, data] : sent) {
        ASSERT_EQ(p2p.SendPacket({host.User, guest.Id, socket, channel, data}), Result::Success);
    }
    ASSERT_TRUE(devices.TickUntil([&] {
        ReceivedPacket echo = p2p.ReceivePacket({host.User, 1170, std::nullopt});
        if (echo.ResultCode == Result::Success) {
            guest.Echoes.push_back(std::move(echo));
        }
        return guest.Echoes.size() == sent.size();
    }));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(guest.Echoes[i].RemoteUserId, guest.Id) << i;
        EXPECT_EQ(guest.Echoes[i].Channel, sent[i].first) << i;
        EXPECT_EQ(guest.Echoes[i].Data, sent[i].second) << "reliable ordered packets come back in order, " << i;
    }

    // Closing the connection sends the guest home: it leaves and ends.
    ASSERT_EQ(p2p.CloseConnection({host.User, guest.Id, socket}), Result::Success);
    ASSERT_TRUE(devices.TickUntil([&] { return guest.Left; }));
    EXPECT_FALSE(guest.InVoiceRoom);
    EXPECT_EQ(peer.ReadLine(Limit), "done " + std::to_string(sent.size()));
    EXPECT_EQ(peer.WaitForExit(Limit), 0);
    EXPECT_TRUE(server.Process.Stop());
}

TEST(DevServerProcess, GuestProcessRefusedByTheHostEndsAtOnceAsAFailure) {
    Platform::Engine::LogCapture log;
    ServerProcess server;
    ASSERT_TRUE(server.Port) << "the server did not report its port";
    SocketDevices devices(*server.Port);
    SocketDevices::Device& host = devices.AddLoggedInDevice("host-phone");
    ASSERT_TRUE(host.User.IsValid());
    const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
        host.Platform->GetLobbyInterface().CreateLobby(
            {host.User, 2, LobbyPermissionLevel::InviteOnly, "hn-lobby", false, {}}, done);
    });
    ASSERT_EQ(created.ResultCode, Result::Success);

    // The host answers the guest's request by closing it.
    P2PInterface& p2p = host.Platform->GetP2PInterface();
    bool refused = false;
    const SocketId socket{DevPeerOptions::DefaultSocketName};
    p2p.AddNotifyPeerConnectionRequest({host.User, socket}, [&](const OnIncomingConnectionRequestInfo& info) {
        refused = p2p.CloseConnection({host.User, info.RemoteUserId, info.Socket}) == Result::Success;
    });
    ChildProcess peer({HOBNOOK_DEVPEER_PATH, "--port=" + std::to_string(*server.Port),
                       "--lobby=" + created.LobbyId, "--device=guest-phone", "--limit=60"},
                      true);
    ASSERT_TRUE(peer.ReadLine(Limit)) << "the guest process never joined";
    ASSERT_TRUE(devices.TickUntil([&] { return refused; }));
    // Told of the refusal, the guest ends at once, long before its own limit.
    EXPECT_EQ(peer.WaitForExit(Limit), 1);
    EXPECT_EQ(peer.ReadLine(std::chrono::milliseconds(0)), std::nullopt) << "a refused guest reports no round";
    EXPECT_TRUE(server.Process.Stop());
}

}  // namespace
}  // namespace Hobnook::DevServer
