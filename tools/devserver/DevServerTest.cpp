#include "DevServer.h"

#include <gtest/gtest.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EosDevService.h"
#include "SocketDevices.h"
#include "SqliteUserStore.h"
#include "platform/engine/Log.h"
#include "platform/eos/DevServerBackend.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::DevServer {
namespace {

using namespace Platform::Eos;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

const SocketId Socket{"Quillnet"};

class DevServerTest : public ::testing::Test {
protected:
    DevServerTest() : users(":memory:"), eos(users), server({&eos}) {}

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
        ASSERT_NE(server.Port(), 0);
        devices = std::make_unique<SocketDevices>(server.Port());
    }

    SocketDevices::Device& AddLoggedInDevice(const std::string& deviceKey) {
        SocketDevices::Device& device = devices->AddLoggedInDevice(deviceKey);
        EXPECT_TRUE(device.User.IsValid()) << deviceKey;
        return device;
    }
    bool TickUntil(const std::function<bool()>& condition) { return devices->TickUntil(condition); }
    template <typename Info>
    Info Await(const std::function<void(std::function<void(const Info&)>)>& start) {
        return devices->Await<Info>(start);
    }

    // One plain HTTP exchange with the server; the status, or 0 on failure.
    int HttpStatus(const std::string& target) {
        asio::io_context io;
        beast::tcp_stream stream(io);
        stream.expires_after(SocketDevices::WaitLimit);
        beast::error_code error;
        stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()), error);
        if (error) {
            return 0;
        }
        http::request<http::empty_body> request(http::verb::get, target, 11);
        request.set(http::field::host, "127.0.0.1");
        http::write(stream, request, error);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response, error);
        return error ? 0 : static_cast<int>(response.result_int());
    }

    Platform::Engine::LogCapture log;
    SqliteUserStore users;
    EosDevService eos;
    DevServer server;
    std::unique_ptr<SocketDevices> devices;
};

TEST_F(DevServerTest, TwoDevicesMeetInOneLobbyAndExchangePackets) {
    SocketDevices::Device& host = AddLoggedInDevice("host-phone");
    SocketDevices::Device& guest = AddLoggedInDevice("guest-phone");
    ASSERT_NE(host.User, guest.User);

    const LobbyCallbackInfo created = Await<LobbyCallbackInfo>([&](auto done) {
        host.Platform->GetLobbyInterface().CreateLobby(
            {host.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", true, {}}, done);
    });
    ASSERT_EQ(created.ResultCode, Result::Success);

    std::shared_ptr<LobbySearch> search = guest.Platform->GetLobbyInterface().CreateLobbySearch(10);
    search->SetParameter("bucket", "hn-lobby");
    ASSERT_EQ(
        Await<LobbySearchFindCallbackInfo>([&](auto done) { search->Find(guest.User, done); }).ResultCode,
        Result::Success);
    ASSERT_EQ(search->GetSearchResultCount(), 1);
    const LobbyCallbackInfo joined = Await<LobbyCallbackInfo>([&](auto done) {
        guest.Platform->GetLobbyInterface().JoinLobby({*search->CopySearchResultByIndex(0), guest.User, {}},
                                                      done);
    });
    ASSERT_EQ(joined.ResultCode, Result::Success);
    ASSERT_TRUE(TickUntil([&] {
        const auto details =
            host.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(created.LobbyId, host.User);
        return details && details->GetMemberCount() == 2;
    }));

    // The host accepts the guest on request; then packets flow both ways, in order.
    host.Platform->GetP2PInterface().AddNotifyPeerConnectionRequest(
        {host.User, Socket}, [&](const OnIncomingConnectionRequestInfo& info) {
            host.Platform->GetP2PInterface().AcceptConnection({host.User, info.RemoteUserId, info.Socket});
        });
    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    ASSERT_TRUE(TickUntil(
        [&] { return guest.Platform->GetP2PInterface().IsEstablished(guest.User, host.User, Socket); }));

    constexpr int PacketCount = 50;
    for (int i = 0; i < PacketCount; ++i) {
        SendPacketOptions options{guest.User, host.User, Socket, 0, {static_cast<std::uint8_t>(i)}};
        ASSERT_EQ(guest.Platform->GetP2PInterface().SendPacket(options), Result::Success);
        SendPacketOptions back{host.User, guest.User, Socket, 1, {static_cast<std::uint8_t>(200 - i)}};
        ASSERT_EQ(host.Platform->GetP2PInterface().SendPacket(back), Result::Success);
    }
    std::vector<int> atHost;
    std::vector<int> atGuest;
    ASSERT_TRUE(TickUntil([&] {
        for (;;) {
            const ReceivedPacket packet =
                host.Platform->GetP2PInterface().ReceivePacket({host.User, 1170, std::nullopt});
            if (packet.ResultCode != Result::Success) {
                break;
            }
            EXPECT_EQ(packet.RemoteUserId, guest.User);
            atHost.push_back(packet.Data[0]);
        }
        for (;;) {
            const ReceivedPacket packet =
                guest.Platform->GetP2PInterface().ReceivePacket({guest.User, 1170, 1});
            if (packet.ResultCode != Result::Success) {
                break;
            }
            atGuest.push_back(packet.Data[0]);
        }
        return atHost.size() == PacketCount && atGuest.size() == PacketCount;
    }));
    for (int i = 0; i < PacketCount; ++i) {
        EXPECT_EQ(atHost[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(atGuest[static_cast<std::size_t>(i)], 200 - i);
    }
    EXPECT_TRUE(log.Contains("lobby.create Success"));
    EXPECT_TRUE(log.Contains("p2p.send Success"));
}

TEST_F(DevServerTest, RequesterIsToldOfARefusalAndOfTheServerGoingAway) {
    SocketDevices::Device& host = AddLoggedInDevice("host-phone");
    SocketDevices::Device& guest = AddLoggedInDevice("guest-phone");
    std::vector<ConnectionClosedReason> guestSees;
    guest.Platform->GetP2PInterface().AddNotifyPeerConnectionClosed(
        {guest.User, Socket}, [&](const OnRemoteConnectionClosedInfo& info) {
            EXPECT_EQ(info.RemoteUserId, host.User);
            guestSees.push_back(info.Reason);
        });
    int requests = 0;
    host.Platform->GetP2PInterface().AddNotifyPeerConnectionRequest(
        {host.User, Socket}, [&](const OnIncomingConnectionRequestInfo& info) {
            // The first request is refused; later ones are left waiting.
            if (++requests == 1) {
                host.Platform->GetP2PInterface().CloseConnection({host.User, info.RemoteUserId, info.Socket});
            }
        });

    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    ASSERT_TRUE(TickUntil([&] { return !guestSees.empty(); }));
    EXPECT_EQ(guestSees, std::vector<ConnectionClosedReason>{ConnectionClosedReason::ClosedByPeer});

    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    ASSERT_TRUE(TickUntil([&] { return requests == 2; }));
    server.Stop();
    ASSERT_TRUE(TickUntil([&] { return guestSees.size() == 2; }));
    EXPECT_EQ(guestSees.back(), ConnectionClosedReason::ConnectionClosed);
    EXPECT_FALSE(guest.Platform->GetP2PInterface().IsEstablished(guest.User, host.User, Socket));
}

TEST_F(DevServerTest, ClientLeavingMidCallCostsOnlyItsOwnConnection) {
    SocketDevices::Device& host = AddLoggedInDevice("host-phone");
    const std::string lobbyId =
        Await<LobbyCallbackInfo>([&](auto done) {
            host.Platform->GetLobbyInterface().CreateLobby(
                {host.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", false, {}}, done);
        }).LobbyId;
    std::vector<LobbyMemberStatus> hostSees;
    host.Platform->GetLobbyInterface().AddNotifyLobbyMemberStatusReceived(
        [&](const LobbyMemberStatusReceivedCallbackInfo& info) { hostSees.push_back(info.CurrentStatus); });

    // A raw client hangs up halfway through an HTTP request.
    {
        asio::io_context io;
        asio::ip::tcp::socket raw(io);
        raw.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
        const std::string half = "GET /eos HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgr";
        asio::write(raw, asio::buffer(half));
    }

    // A guest joins, sends an update and goes away before the answer.
    SocketDevices::Device& guest = AddLoggedInDevice("guest-phone");
    ASSERT_EQ(Await<LobbyCallbackInfo>([&](auto done) {
                  guest.Platform->GetLobbyInterface().JoinLobbyById({lobbyId, guest.User, {}}, done);
              }).ResultCode,
              Result::Success);
    std::optional<LobbyModification> change =
        guest.Platform->GetLobbyInterface().UpdateLobbyModification(lobbyId, guest.User);
    ASSERT_TRUE(change);
    change->AddMemberAttribute("ready_status", "1");
    guest.Platform->GetLobbyInterface().UpdateLobby(*change, [](const LobbyCallbackInfo&) {});
    devices->RemoveLast();

    ASSERT_TRUE(
        TickUntil([&] { return !hostSees.empty() && hostSees.back() == LobbyMemberStatus::Disconnected; }));
    const auto details = host.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(lobbyId, host.User);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->GetMemberCount(), 1);

    // The server goes on serving.
    SocketDevices::Device& late = AddLoggedInDevice("late-phone");
    EXPECT_EQ(Await<LobbyCallbackInfo>([&](auto done) {
                  late.Platform->GetLobbyInterface().JoinLobbyById({lobbyId, late.User, {}}, done);
              }).ResultCode,
              Result::Success);
}

TEST_F(DevServerTest, PlainRequestsGetAnAnswerByPath) {
    EXPECT_EQ(HttpStatus("/eos"), 426);
    EXPECT_EQ(HttpStatus("/nothing-here"), 404);
}

TEST_F(DevServerTest, StoppedServerEndsEveryLinkWithNoConnection) {
    SocketDevices::Device& device = AddLoggedInDevice("phone");
    server.Stop();
    EXPECT_EQ(server.Port(), 0);
    ASSERT_TRUE(TickUntil([&] { return !device.Backend->IsConnected(); }));
    EXPECT_EQ(Await<LobbyCallbackInfo>([&](auto done) {
                  device.Platform->GetLobbyInterface().CreateLobby(
                      {device.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", false, {}}, done);
              }).ResultCode,
              Result::NoConnection);
    EXPECT_EQ(device.Platform->GetConnectInterface().GetLoggedInUsersCount(), 0);
}

TEST(DevServerBackend, NoServerMeansNoConnection) {
    Platform::Engine::LogCapture log;
    // Find a port nobody listens on: listen, note it, close.
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const std::uint16_t port = acceptor.local_endpoint().port();
    acceptor.close();

    DevServerBackend backend(port);
    EXPECT_FALSE(backend.IsConnected());
    EXPECT_FALSE(backend.Error().empty());
    EXPECT_FALSE(backend.Send("{}"));
    EXPECT_TRUE(
        log.Contains("cannot reach the local online-services server", Platform::Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::DevServer
