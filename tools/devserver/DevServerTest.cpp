/*
 * Runs the server inside the test process and checks its lobby and packet service, its HTTP
 * answers and its limits. DevServerTest puts a user store, the online service and the server
 * together and drives them through SocketDevices clients. DevServerLimitsTest swaps in
 * LimitsService, whose calls and sockets the test controls, and a server with small limits, then
 * talks to it with raw sockets. The server works on threads of its own, so LimitsService guards
 * its state with a mutex and signals each change. The last test covers a client that finds no
 * server at all.
 */
#include "DevServer.h"

#include <gtest/gtest.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
namespace websocket = beast::websocket;

// Client calls that belong to one connection use this same name on both sides, for notifications
// as well as for sending.
const SocketId Socket{"Quillnet"};

class DevServerTest : public ::testing::Test {
protected:
    // Each member is built from the one before it, store, service, server, so their declaration
    // order below matters, as does the reverse order of destruction. The store lives in memory, so
    // every test begins with no users.
    DevServerTest() : users(":memory:"), eos(users), server({&eos}) {}

    void SetUp() override {
        std::string error;
        // Port 0 lets the system pick a free port, so tests can run side by side; the real number
        // is read from Port afterwards.
        ASSERT_TRUE(server.Start(0, &error)) << error;
        ASSERT_NE(server.Port(), 0);
        // Created here and not in the constructor, because the clients need the port that exists
        // only after Start.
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
        // A local buffer is enough, since the connection carries one exchange and then goes away.
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response, error);
        // error holds the outcome of the read by now, which replaced that of the write, so an
        // answer that arrived counts even if the request was not fully taken.
        return error ? 0 : static_cast<int>(response.result_int());
    }

    Platform::Engine::LogCapture log;
    SqliteUserStore users;
    EosDevService eos;
    DevServer server;
    // Declared last, so the clients are destroyed while the server object still exists.
    std::unique_ptr<SocketDevices> devices;
};

TEST_F(DevServerTest, TwoDevicesMeetInOneLobbyAndExchangePackets) {
    SocketDevices::Device& host = AddLoggedInDevice("host-phone");
    SocketDevices::Device& guest = AddLoggedInDevice("guest-phone");
    ASSERT_NE(host.User, guest.User);

    const LobbyCallbackInfo created = Await<LobbyCallbackInfo>([&](auto done) {
        // Publicly advertised, because the guest finds this lobby by search and not by an id
        // handed to it.
        host.Platform->GetLobbyInterface().CreateLobby(
            {host.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", true, {}}, done);
    });
    ASSERT_EQ(created.ResultCode, Result::Success);

    std::shared_ptr<LobbySearch> search = guest.Platform->GetLobbyInterface().CreateLobbySearch(10);
    // The same bucket name the host created the lobby with. It has to match, or the search would
    // not return this lobby.
    search->SetParameter("bucket", "hn-lobby");
    ASSERT_EQ(
        Await<LobbySearchFindCallbackInfo>([&](auto done) { search->Find(guest.User, done); }).ResultCode,
        Result::Success);
    ASSERT_EQ(search->GetSearchResultCount(), 1);
    const LobbyCallbackInfo joined = Await<LobbyCallbackInfo>([&](auto done) {
        // The dereference relies on the check above that there is exactly one result.
        guest.Platform->GetLobbyInterface().JoinLobby({*search->CopySearchResultByIndex(0), guest.User, {}},
                                                      done);
    });
    ASSERT_EQ(joined.ResultCode, Result::Success);
    // The guest's join reaches the host's copy of the lobby as a later notification, so the host's
    // count has to be waited for.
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
    // The guest's accept is what raises the request at the host, whose callback above then accepts
    // in turn; neither side needs to go first by hand.
    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    ASSERT_TRUE(TickUntil(
        [&] { return guest.Platform->GetP2PInterface().IsEstablished(guest.User, host.User, Socket); }));

    constexpr int PacketCount = 50;
    for (int i = 0; i < PacketCount; ++i) {
        // The guest sends 0 to 49 on channel 0 and the host sends 200 down to 151 on channel 1.
        // All fit one byte and the ranges do not overlap, so a packet delivered to the wrong side
        // would show.
        SendPacketOptions options{guest.User, host.User, Socket, 0, {static_cast<std::uint8_t>(i)}};
        ASSERT_EQ(guest.Platform->GetP2PInterface().SendPacket(options), Result::Success);
        SendPacketOptions back{host.User, guest.User, Socket, 1, {static_cast<std::uint8_t>(200 - i)}};
        ASSERT_EQ(host.Platform->GetP2PInterface().SendPacket(back), Result::Success);
    }
    std::vector<int> atHost;
    std::vector<int> atGuest;
    ASSERT_TRUE(TickUntil([&] {
        // Takes every packet that is ready, not one per poll, so the wait needs only as many ticks
        // as the packets take to arrive.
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
            // Reads channel 1 only, while the host's read above names no channel; both forms have
            // to find their packets.
            const ReceivedPacket packet =
                guest.Platform->GetP2PInterface().ReceivePacket({guest.User, 1170, 1});
            if (packet.ResultCode != Result::Success) {
                break;
            }
            atGuest.push_back(packet.Data[0]);
        }
        return atHost.size() == PacketCount && atGuest.size() == PacketCount;
    }));
    // The position in each list must equal the order of sending, so a lost, doubled or swapped
    // packet fails here.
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
    // Collects every reason in order, so the test can tell a second notice from the first and spot
    // one too many.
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
                // The host refuses by closing a connection it never accepted.
                host.Platform->GetP2PInterface().CloseConnection({host.User, info.RemoteUserId, info.Socket});
            }
        });

    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    ASSERT_TRUE(TickUntil([&] { return !guestSees.empty(); }));
    EXPECT_EQ(guestSees, std::vector<ConnectionClosedReason>{ConnectionClosedReason::ClosedByPeer});

    // A refusal is not lasting: the guest may ask again, and the host is told of it as a new
    // request.
    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    // The second request must be waiting at the host before the server stops, so that the stop
    // hits a connection that is still pending.
    ASSERT_TRUE(TickUntil([&] { return requests == 2; }));
    server.Stop();
    ASSERT_TRUE(TickUntil([&] { return guestSees.size() == 2; }));
    // A different reason from the refusal: here no peer decided anything, the link to the server
    // ended.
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
    // Filled by the notification below and read by the wait further down, so it has to be declared
    // before both.
    std::vector<LobbyMemberStatus> hostSees;
    host.Platform->GetLobbyInterface().AddNotifyLobbyMemberStatusReceived(
        [&](const LobbyMemberStatusReceivedCallbackInfo& info) { hostSees.push_back(info.CurrentStatus); });

    // A raw client hangs up halfway through an HTTP request.
    {
        asio::io_context io;
        asio::ip::tcp::socket raw(io);
        raw.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
        // Ends inside a header name, with no blank line, so the server is still reading the
        // request when the socket closes at the end of the block.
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
    // The callback is empty because its answer is not awaited: the device is removed on the next
    // line.
    guest.Platform->GetLobbyInterface().UpdateLobby(*change, [](const LobbyCallbackInfo&) {});
    // Destroys the guest's device, so the guest reference must not be used from here on.
    devices->RemoveLast();

    // The last status has to be Disconnected, not Left: the guest dropped its link without leaving
    // the lobby first.
    ASSERT_TRUE(
        TickUntil([&] { return !hostSees.empty() && hostSees.back() == LobbyMemberStatus::Disconnected; }));
    const auto details = host.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(lobbyId, host.User);
    ASSERT_TRUE(details);
    // The dropped guest no longer counts as a member, which leaves the host alone in the lobby.
    EXPECT_EQ(details->GetMemberCount(), 1);

    // The server goes on serving.
    SocketDevices::Device& late = AddLoggedInDevice("late-phone");
    // A new device joining the same lobby shows that both the server and this lobby outlived the
    // two broken clients.
    EXPECT_EQ(Await<LobbyCallbackInfo>([&](auto done) {
                  late.Platform->GetLobbyInterface().JoinLobbyById({lobbyId, late.User, {}}, done);
              }).ResultCode,
              Result::Success);
}

TEST_F(DevServerTest, PlainRequestsGetAnAnswerByPath) {
    // A plain GET on the websocket path is told to upgrade, 426, while a path that no service
    // serves gets 404.
    EXPECT_EQ(HttpStatus("/eos"), 426);
    EXPECT_EQ(HttpStatus("/nothing-here"), 404);
}

TEST_F(DevServerTest, StoppedServerEndsEveryLinkWithNoConnection) {
    SocketDevices::Device& device = AddLoggedInDevice("phone");
    server.Stop();
    // A stopped server reports port 0, so a test that needs the old number has to read it before
    // Stop.
    EXPECT_EQ(server.Port(), 0);
    // The client learns of the stop through its own link, so this has to be waited for.
    ASSERT_TRUE(TickUntil([&] { return !device.Backend->IsConnected(); }));
    // A call made after the link is gone must still run its callback, with NoConnection, or the
    // caller would wait in vain.
    EXPECT_EQ(Await<LobbyCallbackInfo>([&](auto done) {
                  device.Platform->GetLobbyInterface().CreateLobby(
                      {device.User, 4, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", false, {}}, done);
              }).ResultCode,
              Result::NoConnection);
    // Losing the link also ends the login, so the user id the device still holds no longer counts
    // as logged in.
    EXPECT_EQ(device.Platform->GetConnectInterface().GetLoggedInUsersCount(), 0);
}

// A service for the server's own limits: "/flood" takes websockets whose
// send function the test keeps; "/slow" is a call marked slow that waits
// until the test lets it go; anything else answers 200 at once.
class LimitsService : public IDevService {
public:
    class Session : public IDevSocketSession {
    public:
        explicit Session(LimitsService& owner) : _owner(owner) {}
        // The destructor is how the test learns that the server let a socket go. It locks the
        // owner's mutex, so a session must not be destroyed by a thread that holds it, and the
        // service must outlive its sessions.
        ~Session() override {
            std::lock_guard lock(_owner._mutex);
            ++_owner._ended;
            _owner._changed.notify_all();
        }
        void OnMessage(std::string_view) override {}

    private:
        LimitsService& _owner;
    };

    std::string_view Name() const override { return "limits"; }
    bool Serves(std::string_view) const override { return true; }
    // Only "/slow" is marked slow; the tests use this to check that such a call does not hold up
    // the rest.
    bool IsSlow(const HttpCall& call) const override { return call.Target == "/slow"; }
    HttpAnswer HandleHttp(const HttpCall& call) override {
        if (call.Target == "/slow") {
            std::unique_lock lock(_mutex);
            _slowStarted = true;
            _changed.notify_all();
            // Waiting gives the mutex up, so the test can still call the service meanwhile. The
            // time limit ends the call by itself if nobody releases it.
            _changed.wait_for(lock, SocketDevices::WaitLimit, [this] { return _slowReleased; });
        }
        return {200, "text/plain", "ok"};
    }
    std::unique_ptr<IDevSocketSession> OpenSocket(std::string_view target, SendText send,
                                                  CloseSocket) override {
        if (target != "/flood") {
            return nullptr;
        }
        std::lock_guard lock(_mutex);
        // The position in the list is the order of opening, and SendTo uses it as the socket's
        // number.
        _sends.push_back(std::move(send));
        _changed.notify_all();
        return std::make_unique<Session>(*this);
    }

    // Compares with at least the wanted number and tests the condition before it sleeps, so a
    // socket opened earlier is not missed.
    bool WaitForSockets(std::size_t opened) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, SocketDevices::WaitLimit, [&] { return _sends.size() >= opened; });
    }
    bool WaitForEnded(int ended) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, SocketDevices::WaitLimit, [&] { return _ended >= ended; });
    }
    // Calls the send function with the mutex held, which works because sending only posts to the
    // server's loop and does not end a session on this thread. An unknown index throws.
    void SendTo(std::size_t socket, const std::string& text) {
        std::lock_guard lock(_mutex);
        _sends.at(socket)(text);
    }
    bool WaitForSlowStarted() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, SocketDevices::WaitLimit, [&] { return _slowStarted; });
    }
    // Stays released for the rest of the test, so later calls to "/slow" return at once.
    void ReleaseSlow() {
        std::lock_guard lock(_mutex);
        _slowReleased = true;
        _changed.notify_all();
    }
    // The send functions post to the server's own loop: they must go before the server does.
    void ForgetSockets() {
        std::lock_guard lock(_mutex);
        _sends.clear();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    // Entries stay after their socket has ended, so numbers do not shift and the test may go on
    // sending to a closed one.
    std::vector<SendText> _sends;
    int _ended = 0;
    bool _slowStarted = false;
    bool _slowReleased = false;
};

class DevServerLimitsTest : public ::testing::Test {
protected:
    // Limits small enough to be reached within a test: 262,144 queued bytes per socket, 200 ms for
    // a stuck write and six connections.
    static DevServer::Options SmallLimits() {
        DevServer::Options options;
        options.MaxQueuedSocketBytes = 256 * 1024;
        options.SocketWriteTimeout = std::chrono::milliseconds(200);
        options.MaxConnections = 6;
        // One chunked body of the service's limit fits, two bodies of 800 KB do not.
        options.MaxHeldBodyBytes = 1536 * 1024;
        return options;
    }

    DevServerLimitsTest() : server({&service}, SmallLimits()) {}

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
    }

    void TearDown() override {
        // Stop comes first, so that no socket can be opened after the list is cleared; the server
        // object itself still exists until the fixture is destroyed.
        server.Stop();
        service.ForgetSockets();
    }

    asio::ip::tcp::endpoint Endpoint() const { return {asio::ip::make_address("127.0.0.1"), server.Port()}; }

    // Writes the raw text and reads until the server closes the
    // connection: what it answered, and whether it closed.
    struct Exchange {
        std::string received;
        bool closed = false;
        // In "HTTP/1.1 413" the code starts at offset 9 and ends at length 12, so anything shorter
        // has no status and gives 0.
        int Status() const { return received.size() >= 12 ? std::atoi(received.substr(9, 3).c_str()) : 0; }
    };
    Exchange Raw(const std::string& text) {
        asio::io_context io;
        beast::tcp_stream stream(io);
        stream.expires_after(SocketDevices::WaitLimit);
        Exchange exchange;
        beast::error_code error;
        stream.connect(Endpoint(), error);
        if (error) {
            return exchange;
        }
        // The write's error is not examined, because the server may answer and close before it has
        // taken the whole request. The read that follows decides what was received.
        asio::write(stream.socket(), asio::buffer(text), error);
        std::array<char, 4096> buffer{};
        for (;;) {
            const std::size_t size = stream.socket().read_some(asio::buffer(buffer), error);
            exchange.received.append(buffer.data(), size);
            if (error) {
                // Only an orderly end counts as closed; a reset or another error leaves the flag
                // false.
                exchange.closed = error == asio::error::eof;
                return exchange;
            }
        }
    }

    Platform::Engine::LogCapture log;
    LimitsService service;
    DevServer server;
};

TEST_F(DevServerLimitsTest, ARequestThatCannotBeReadIsAnsweredThenClosed) {
    const std::string head = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    const std::string overLimit(DevServer::MaxRequestBodyBytes + 100 * 1024, 'x');
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // Covers both kinds of refusal: too large is 413, unreadable is 400. The ten-gigabyte case
    // sends only two bytes of body, so it has to be refused on the announced length alone.
    const Case cases[] = {
        {"a body over the limit",
         head + "Content-Length: " + std::to_string(overLimit.size()) + "\r\n\r\n" + overLimit, 413},
        {"a length of ten gigabytes", head + "Content-Length: 10737418240\r\n\r\n{}", 413},
        {"a malformed chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", 400},
        {"a length that is no number", head + "Content-Length: lots\r\n\r\n{}", 400},
        {"two lengths", head + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
        {"a broken request line", "POST\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        const Exchange exchange = Raw(c.request);
        EXPECT_EQ(exchange.Status(), c.status) << c.name << ": " << exchange.received.substr(0, 80);
        EXPECT_TRUE(exchange.closed) << c.name;
        // The answer itself must announce the close, so that a client does not reuse a connection
        // that is about to end.
        EXPECT_NE(exchange.received.find("Connection: close"), std::string::npos) << c.name;
    }
    // The server goes on serving.
    const Exchange fine = Raw("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // This request asks for the close itself, since Raw reads until the connection ends and a
    // kept-alive one would leave it waiting.
    EXPECT_EQ(fine.Status(), 200);
}

TEST_F(DevServerLimitsTest, ASocketThatNeverReadsIsClosedWhileOneThatReadsGetsEverything) {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> idle(io);
    beast::get_lowest_layer(idle).connect(Endpoint());
    idle.handshake("127.0.0.1", "/flood");
    websocket::stream<beast::tcp_stream> reader(io);
    beast::get_lowest_layer(reader).connect(Endpoint());
    reader.handshake("127.0.0.1", "/flood");
    // The handshakes ran one after the other, so socket 0 is the idle one and socket 1 is the
    // reader.
    ASSERT_TRUE(service.WaitForSockets(2));

    // Far more than the queue and the kernel's buffers hold, to a client
    // that never reads.
    const std::string frame(16 * 1024, 'f');
    // 2,000 frames of 16,384 bytes make 32,768,000 bytes, against a queue bound of 262,144.
    for (int i = 0; i < 2000; ++i) {
        service.SendTo(0, frame);
    }
    // Counts destroyed sessions, so it shows that the server dropped its side and did not merely
    // stop sending.
    ASSERT_TRUE(service.WaitForEnded(1)) << "the idle socket is closed";
    EXPECT_TRUE(log.Contains("does not keep up", Platform::Engine::LogLevel::Warning));

    // Within the queue's bound, everything arrives in order.
    constexpr int Frames = 8;
    // Eight frames of 16,385 bytes, the digit included, make 131,080 bytes. That is half the
    // bound, so they fit even if none has been read yet.
    for (int i = 0; i < Frames; ++i) {
        service.SendTo(1, std::to_string(i) + frame);
    }
    beast::get_lowest_layer(reader).expires_after(SocketDevices::WaitLimit);
    for (int i = 0; i < Frames; ++i) {
        beast::flat_buffer buffer;
        reader.read(buffer);
        // The leading digit tells otherwise equal frames apart, so a frame out of order fails as
        // surely as a missing one.
        EXPECT_EQ(beast::buffers_to_string(buffer.data()), std::to_string(i) + frame);
    }
}

TEST_F(DevServerLimitsTest, ASlowCallHoldsUpNoOtherCall) {
    std::atomic<int> slowStatus{0};
    // Raw blocks until its answer is complete, so the slow call needs a thread of its own while
    // this one sends the quick call.
    std::thread slow([&] {
        slowStatus = Raw("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n").Status();
    });
    // While the slow call waits, a quick one is answered: the serving
    // thread is not the one waiting.
    EXPECT_TRUE(service.WaitForSlowStarted());
    const Exchange quick = Raw("GET /quick HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(quick.Status(), 200);
    // Still at its starting value, which shows that the quick answer did not simply wait for the
    // slow one to finish.
    EXPECT_EQ(slowStatus.load(), 0) << "the slow call is still waiting";
    // Must come before the join, which would otherwise last until the slow call's own time limit.
    service.ReleaseSlow();
    slow.join();
    EXPECT_EQ(slowStatus.load(), 200);
}

TEST_F(DevServerLimitsTest, LargeBodiesOverTheBudgetAreAnsweredBusyWhileSmallOnesPass) {
    const std::string body(800 * 1024, 'b');
    // Asks for the connection to be closed, which Raw needs in order to return, and works out the
    // length from the content given.
    auto post = [&](const char* target, const std::string& content) {
        return "POST " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
               "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
    };
    // A large body held while its slow call waits.
    std::atomic<int> heldStatus{0};
    std::thread held([&] { heldStatus = Raw(post("/slow", body)).Status(); });
    // The call counts as started only once its whole body has been read, so from here on the body
    // occupies the budget.
    ASSERT_TRUE(service.WaitForSlowStarted());

    // Two bodies of 819,200 bytes make 1,638,400, over the budget of 1,572,864, so the second is
    // turned away although it would fit alone.
    const Exchange busy = Raw(post("/quick", body));
    EXPECT_EQ(busy.Status(), 503) << busy.received.substr(0, 80);
    EXPECT_NE(busy.received.find(R"({"message":"server_busy"})"), std::string::npos);
    EXPECT_TRUE(busy.closed);
    EXPECT_EQ(Raw(post("/quick", "{}")).Status(), 200) << "a small body needs no room in the budget";

    service.ReleaseSlow();
    // The first call's answer has to be complete before the last post, which needs the room that
    // body took.
    held.join();
    EXPECT_EQ(heldStatus.load(), 200);
    EXPECT_EQ(Raw(post("/quick", body)).Status(), 200) << "the answered body gave its room back";
}

TEST_F(DevServerLimitsTest, ConnectionsOverTheCapAreClosedUntilOneGoes) {
    asio::io_context io;
    std::vector<std::unique_ptr<beast::tcp_stream>> open;
    // Six is the MaxConnections set in SmallLimits. These connections send nothing, so an open
    // connection counts even without a request.
    for (int i = 0; i < 6; ++i) {
        open.push_back(std::make_unique<beast::tcp_stream>(io));
        open.back()->connect(Endpoint());
    }
    // Accepted in order: the six are counted before this one.
    const Exchange refused = Raw("GET /quick HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // Status 0 means that no answer came at all: a connection over the cap is closed without an
    // HTTP reply.
    EXPECT_EQ(refused.Status(), 0) << refused.received.substr(0, 80);
    EXPECT_TRUE(log.Contains("over the cap", Platform::Engine::LogLevel::Warning));

    // A held one is still served; its answer ends it, and the server lets
    // it go before the client reads the end.
    http::request<http::empty_body> request(http::verb::get, "/quick", 11);
    request.set(http::field::host, "127.0.0.1");
    // Asks the server to end the connection after its answer, which is what frees a place below
    // the cap.
    request.keep_alive(false);
    open.front()->expires_after(SocketDevices::WaitLimit);
    http::write(*open.front(), request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(*open.front(), buffer, response);
    EXPECT_EQ(response.result_int(), 200u);
    beast::error_code end;
    std::array<char, 64> rest{};
    // Waits for the server's end of the connection. Without this the next request could arrive
    // while six were still counted.
    open.front()->socket().read_some(asio::buffer(rest), end);
    EXPECT_EQ(end, asio::error::eof);

    EXPECT_EQ(Raw("GET /quick HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n").Status(), 200)
        << "below the cap again";
}

TEST(DevServerBackend, NoServerMeansNoConnection) {
    Platform::Engine::LogCapture log;
    // Find a port nobody listens on: listen, note it, close.
    asio::io_context io;
    // Binding to port 0 gets a free port from the system, so the number is one that no other
    // program was listening on.
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const std::uint16_t port = acceptor.local_endpoint().port();
    acceptor.close();

    // The failed connection does not throw: the backend is built all the same and reports its
    // state through IsConnected and Error.
    DevServerBackend backend(port);
    EXPECT_FALSE(backend.IsConnected());
    EXPECT_FALSE(backend.Error().empty());
    // Sending without a link returns false, so a caller can tell that the message was not taken.
    EXPECT_FALSE(backend.Send("{}"));
    EXPECT_TRUE(
        log.Contains("cannot reach the local online-services server", Platform::Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::DevServer
