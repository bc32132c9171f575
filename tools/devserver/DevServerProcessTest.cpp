/*
 * Tests the development server from outside, as a separate executable reached over loopback
 * sockets. Three tests drive it through SocketDevices clients: first two clients in the test's own
 * process, then a host here and a guest in a second child process, which either echoes packets or
 * is refused. The other three post raw actions through ActionPoster: a deeply nested body, chats
 * to sockets that go unread, and large unfinished uploads, the last two comparing the server's
 * resident size before and after. Each test starts its own server, asks it for its port and ends
 * by expecting Stop to succeed.
 */
#include <gtest/gtest.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DevPeer.h"
#include "SocketDevices.h"
#include "platform/engine/Log.h"
#include "testing/ChildProcess.h"
#include "testing/DevServerProcess.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::DevServer {
namespace {

using namespace Platform::Eos;
using Testing::ChildProcess;
using Testing::DevServerProcess;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

// Taken from SocketDevices so that these tests keep one figure for how long a wait may last.
constexpr std::chrono::milliseconds Limit = SocketDevices::WaitLimit;

// Under AddressSanitizer freed blocks wait in its quarantine and every block has shadow memory,
// so the resident size says nothing about what the server still holds; the plain build checks it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentSizeFollowsTheHeap = false;
#else
constexpr bool ResidentSizeFollowsTheHeap = true;
#endif

TEST(DevServerProcess, TwoPlatformsMeetInOneLobbyThroughTheExecutable) {
    // Declared first and so destroyed last: the capture spans the server's start, the devices'
    // work and their teardown.
    Platform::Engine::LogCapture log;
    DevServerProcess server;
    ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
    {
        // The inner block destroys both devices before Stop is called below, so this test stops a
        // server whose clients have already gone.
        SocketDevices devices(server.Port());
        // The host reference is still used after the guest is added, so SocketDevices has to keep
        // earlier devices in place when it adds another.
        SocketDevices::Device& host = devices.AddLoggedInDevice("host-phone");
        SocketDevices::Device& guest = devices.AddLoggedInDevice("guest-phone");
        ASSERT_TRUE(host.User.IsValid());
        ASSERT_TRUE(guest.User.IsValid());

        // Await passes a done callback into the call and returns the info that done receives, so
        // an asynchronous lobby call reads as one expression.
        const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
            host.Platform->GetLobbyInterface().CreateLobby(
                {host.User, 2, LobbyPermissionLevel::InviteOnly, "hn-lobby", false, {}}, done);
        });
        ASSERT_EQ(created.ResultCode, Result::Success);
        ASSERT_EQ(devices
                      .Await<LobbyCallbackInfo>([&](auto done) {
                          // The lobby is invite-only and the guest does not search for it: it
                          // joins with the id out of the host's own result.
                          guest.Platform->GetLobbyInterface().JoinLobbyById({created.LobbyId, guest.User, {}},
                                                                            done);
                      })
                      .ResultCode,
                  Result::Success);

        const SocketId socket{"Quillnet"};
        host.Platform->GetP2PInterface().AcceptConnection({host.User, guest.User, socket});
        guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, socket});
        // The connection is established some ticks after both sides accept, so the test waits for
        // that before it sends.
        ASSERT_TRUE(devices.TickUntil(
            [&] { return host.Platform->GetP2PInterface().IsEstablished(host.User, guest.User, socket); }));
        ASSERT_EQ(host.Platform->GetP2PInterface().SendPacket({host.User, guest.User, socket, 3, {42}}),
                  Result::Success);
        // Kept outside the lambda because the condition may run many times: a poll that finds
        // nothing stores a failed result, and the poll that succeeds ends the wait with its packet
        // still here.
        ReceivedPacket packet;
        ASSERT_TRUE(devices.TickUntil([&] {
            // 1170 is the size limit for this read. The nullopt asks for no particular channel, so
            // the packet sent on channel 3 is found without naming 3.
            packet = guest.Platform->GetP2PInterface().ReceivePacket({guest.User, 1170, std::nullopt});
            return packet.ResultCode == Result::Success;
        }));
        EXPECT_EQ(packet.RemoteUserId, host.User);
        EXPECT_EQ(packet.Channel, 3);
        EXPECT_EQ(packet.Data, std::vector<std::uint8_t>{42});
    }
    EXPECT_TRUE(server.Stop());
}

// What the host sees of the guest process.
struct GuestAsSeen {
    // Filled in by the member status callback. Until then it is a default id, and the checks that
    // compare against it do not recognise the guest.
    ProductUserId Id;
    // Joined and Left are latched: once true they stay true, so a wait cannot miss a status that
    // was soon followed by another.
    bool Joined = false;
    bool Left = false;
    // Not latched: it follows the latest participant status, which lets the test see the guest
    // enter the room and later be gone from it.
    bool InVoiceRoom = false;
    // True only if the request came from the member already stored in Id, so the member status has
    // to be seen before the connection request.
    bool AskedToConnect = false;
    std::vector<ReceivedPacket> Echoes;
};

TEST(DevServerProcess, HostAndAGuestProcessMeetInOneLobbyAndExchangePackets) {
    Platform::Engine::LogCapture log;
    DevServerProcess server;
    ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
    SocketDevices devices(server.Port());
    SocketDevices::Device& host = devices.AddLoggedInDevice("host-phone");
    ASSERT_TRUE(host.User.IsValid());
    LobbyInterface& lobbies = host.Platform->GetLobbyInterface();
    P2PInterface& p2p = host.Platform->GetP2PInterface();
    // Joining the lobby also means joining its voice room here; the input starts muted, so the
    // test needs no live microphone signal.
    LocalRTCOptions voice;
    voice.Flags = RTCJoinRoomFlagEnableDatachannel;
    voice.LocalAudioDeviceInputStartsMuted = true;
    const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
        lobbies.CreateLobby({host.User, 2, LobbyPermissionLevel::InviteOnly, "hn-lobby", true, voice}, done);
    });
    ASSERT_EQ(created.ResultCode, Result::Success);
    // The participant notification below is registered per room, so the name is needed first; an
    // empty one would leave nothing to listen to.
    const std::string room = lobbies.GetRTCRoomName(created.LobbyId, host.User).RoomName;
    ASSERT_FALSE(room.empty());

    GuestAsSeen guest;
    const SocketId socket{DevPeerOptions::DefaultSocketName};
    // All three notifications are registered before the guest process is started, so none of its
    // steps can happen ahead of them.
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
    // Takes a new copy of the lobby details on each call, because a copy made earlier would not
    // show attributes set since. Having no details yet counts as not ready.
    auto guestIsReady = [&] {
        const std::optional<LobbyDetails> details =
            lobbies.CopyLobbyDetailsHandle(created.LobbyId, host.User);
        if (!details) {
            return false;
        }
        for (const LobbyMemberData& member : details->Snapshot().Members) {
            for (const LobbyAttribute& attribute : member.Attributes) {
                // The ready mark counts only on the guest's own member entry, so the same
                // attribute on the host would not end the wait.
                if (member.UserId == guest.Id && attribute.Key == DevPeerOptions::ReadyKey &&
                    attribute.Value == DevPeerOptions::ReadyValue) {
                    return true;
                }
            }
        }
        return false;
    };

    // The port and the lobby id exist only at run time, so the guest process gets them on its
    // command line.
    ChildProcess peer({HOBNOOK_DEVPEER_PATH, "--port=" + std::to_string(server.Port()),
                       "--lobby=" + created.LobbyId, "--device=guest-phone"},
                      false);
    // This read comes before the host is ticked again, so the guest must be able to join and print
    // its line without any reply from the host.
    const std::optional<std::string> joinedLine = peer.ReadLine(Limit);
    ASSERT_TRUE(joinedLine) << "the guest process never joined";
    // The three signals arrive separately and in ticks, so one wait covers them all before the
    // host answers the connection request.
    ASSERT_TRUE(devices.TickUntil([&] { return guest.Joined && guestIsReady() && guest.AskedToConnect; }));
    // Compared only now because guest.Id is filled in during the wait above.
    EXPECT_EQ(*joinedLine, "joined " + created.LobbyId + " as " + guest.Id.ToString());
    EXPECT_TRUE(devices.TickUntil([&] { return guest.InVoiceRoom; })) << "the guest's voice room membership";

    ASSERT_EQ(p2p.AcceptConnection({host.User, guest.Id, socket}), Result::Success);
    ASSERT_TRUE(devices.TickUntil([&] { return p2p.IsEstablished(host.User, guest.Id, socket); }));
    // Sizes 1, 2, 3 and 1170 on alternating channels 0 and 1. The last payload is exactly as large
    // as the receive limit used below, so it also checks the upper edge.
    const std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> sent = {
        {0, {1}}, {1, {2, 2}}, {0, {3, 3, 3}}, {1, std::vector<std::uint8_t>(1170, 4)}};
    for (const auto& [channel, data] : sent) {
        ASSERT_EQ(p2p.SendPacket({host.User, guest.Id, socket, channel, data}), Result::Success);
    }
    ASSERT_TRUE(devices.TickUntil([&] {
        // Takes at most one echo per poll. A poll that finds nothing adds nothing, and the wait
        // ends at the fourth echo.
        ReceivedPacket echo = p2p.ReceivePacket({host.User, 1170, std::nullopt});
        if (echo.ResultCode == Result::Success) {
            guest.Echoes.push_back(std::move(echo));
        }
        return guest.Echoes.size() == sent.size();
    }));
    // Comparing by index demands one order across both channels, 0, 1, 0, 1, and not just order
    // within each channel.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(guest.Echoes[i].RemoteUserId, guest.Id) << i;
        EXPECT_EQ(guest.Echoes[i].Channel, sent[i].first) << i;
        EXPECT_EQ(guest.Echoes[i].Data, sent[i].second)
            << "reliable ordered packets come back in order, " << i;
    }

    // Closing the connection sends the guest home: it leaves and ends.
    ASSERT_EQ(p2p.CloseConnection({host.User, guest.Id, socket}), Result::Success);
    // Left is set by the host's own member notification, so this waits until the departure has
    // reached the host and not merely until the guest has decided to go.
    ASSERT_TRUE(devices.TickUntil([&] { return guest.Left; }));
    // Checked without a wait of its own: the voice room has to report the guest gone no later than
    // the lobby does.
    EXPECT_FALSE(guest.InVoiceRoom);
    // The guest reports how many packets it handled, here "done 4", and then exits with 0.
    EXPECT_EQ(peer.ReadLine(Limit), "done " + std::to_string(sent.size()));
    EXPECT_EQ(peer.WaitForExit(Limit), 0);
    EXPECT_TRUE(server.Stop());
}

TEST(DevServerProcess, GuestProcessRefusedByTheHostEndsAtOnceAsAFailure) {
    Platform::Engine::LogCapture log;
    DevServerProcess server;
    ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
    SocketDevices devices(server.Port());
    SocketDevices::Device& host = devices.AddLoggedInDevice("host-phone");
    ASSERT_TRUE(host.User.IsValid());
    const LobbyCallbackInfo created = devices.Await<LobbyCallbackInfo>([&](auto done) {
        host.Platform->GetLobbyInterface().CreateLobby(
            {host.User, 2, LobbyPermissionLevel::InviteOnly, "hn-lobby", false, {}}, done);
    });
    ASSERT_EQ(created.ResultCode, Result::Success);

    // The host answers the guest's request by closing it.
    P2PInterface& p2p = host.Platform->GetP2PInterface();
    // Becomes true only when the close itself succeeded, so the wait below proves that a request
    // arrived and also that it was refused.
    bool refused = false;
    const SocketId socket{DevPeerOptions::DefaultSocketName};
    p2p.AddNotifyPeerConnectionRequest({host.User, socket}, [&](const OnIncomingConnectionRequestInfo& info) {
        // The ids come from the request itself, so unlike the test above this one need not track
        // who the guest is.
        refused = p2p.CloseConnection({host.User, info.RemoteUserId, info.Socket}) == Result::Success;
    });
    ChildProcess peer({HOBNOOK_DEVPEER_PATH, "--port=" + std::to_string(server.Port()),
                       "--lobby=" + created.LobbyId, "--device=guest-phone", "--limit=60"},
                      true);
    // The line's text is not compared here. It only shows that the guest got into the lobby, so
    // the failure that follows comes from the refusal and not from a failed join.
    ASSERT_TRUE(peer.ReadLine(Limit)) << "the guest process never joined";
    ASSERT_TRUE(devices.TickUntil([&] { return refused; }));
    // Told of the refusal, the guest ends at once, long before its own limit.
    EXPECT_EQ(peer.WaitForExit(Limit), 1);
    // The process has already exited, so a wait of zero is enough to learn that no line followed
    // the join line.
    EXPECT_EQ(peer.ReadLine(std::chrono::milliseconds(0)), std::nullopt)
        << "a refused guest reports no round";
    EXPECT_TRUE(server.Stop());
}

// One keep-alive HTTP connection to the server for raw action posts.
class ActionPoster {
public:
    // Connects at once, and a failed connect throws, so a constructed poster has had a connection.
    explicit ActionPoster(std::uint16_t port) : _stream(_io) {
        _stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        // Header and body go out as separate writes; without this each post
        // would wait for a delayed acknowledgement.
        _stream.socket().set_option(asio::ip::tcp::no_delay(true));
    }

    // The status and the body of the answer; status 0 when the exchange failed.
    std::pair<int, nlohmann::json> Post(const std::string& body) {
        // Version 11 is HTTP/1.1, where a connection stays open unless one side says otherwise;
        // that is what lets one poster send many posts.
        http::request<http::string_body> request(http::verb::post, "/", 11);
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json; charset=utf-8");
        request.body() = body;
        // Works out Content-Length from the body, so it has to come after the body is set.
        request.prepare_payload();
        _stream.expires_after(Limit);
        beast::error_code error;
        http::write(_stream, request, error);
        http::response<http::string_body> response;
        // A failed write skips the read, and either failure gives status 0 with a null body, so
        // callers comparing with 200 need no separate error path.
        if (!error) {
            http::read(_stream, _buffer, response, error);
        }
        if (error) {
            return {0, nullptr};
        }
        // Parsing with exceptions off turns an unreadable body into a discarded value, so the
        // status can still be checked.
        return {static_cast<int>(response.result_int()),
                nlohmann::json::parse(response.body(), nullptr, false)};
    }

    std::pair<int, nlohmann::json> Call(const std::string& function, const nlohmann::json& params) {
        // The parameters are serialised twice: params travels as a string holding JSON, as in
        // {"function":"getWallet","params":"{\"uid\":...}"}, and not as a nested object.
        return Post(nlohmann::json{{"function", function}, {"params", params.dump()}}.dump());
    }

private:
    // Must stay above the stream, which is constructed from it and has to be destroyed before it.
    asio::io_context _io;
    beast::tcp_stream _stream;
    // Kept between posts, because a read may take in bytes beyond the current answer and the next
    // read must start with them.
    beast::flat_buffer _buffer;
};

struct SignedUp {
    std::string uid;
    std::string token;
};

// Uses EXPECT because a function returning a value cannot use ASSERT. On failure both fields are
// empty, so tests that cannot go on without an account check uid themselves.
SignedUp SignUp(ActionPoster& poster, const std::string& name) {
    const auto [status, body] = poster.Call("createUser", {{"username", name}, {"timezone", "+00:00"}});
    EXPECT_EQ(status, 200) << body.dump();
    if (status != 200) {
        return {};
    }
    return {body["userData"].value("uid", ""), body.value("tempToken", "")};
}

TEST(DevServerProcess, ADeeplyNestedRequestIsRefusedAndTheServerServesOn) {
    DevServerProcess server;
    ASSERT_TRUE(server.IsRunning());
    ActionPoster poster(server.Port());
    // Made before the nested request, so that the last call can show that an account and token
    // from before it still work.
    const SignedUp cook = SignUp(poster, "Cook");
    // About 200 KB, nested a hundred thousand deep, before any sign-in.
    const std::string deep = R"({"function":"anything","params":{"a":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}";
    // Sent with Post because Call would wrap the parameters in a string. The brackets balance,
    // 100,000 opened and 100,000 closed, so only the depth sets this body apart from ordinary
    // JSON.
    const auto [status, body] = poster.Post(deep);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(body.value("message", ""), "bad_request");
    // A new connection, so the check does not depend on whether the refusal left the first one
    // open.
    ActionPoster again(server.Port());
    EXPECT_EQ(again.Call("getWallet", {{"uid", cook.uid}, {"token", cook.token}}).first, 200);
    EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
}

TEST(DevServerProcess, SocketsThatNeverReadLeaveTheServersMemoryBounded) {
    DevServerProcess server;
    ASSERT_TRUE(server.IsRunning());
    ActionPoster poster(server.Port());
    const SignedUp listener = SignUp(poster, "Listener");
    const SignedUp talker = SignUp(poster, "Talker");
    ASSERT_FALSE(listener.uid.empty());
    ASSERT_FALSE(talker.uid.empty());

    // Ten push sockets of one account whose client never reads a frame.
    asio::io_context io;
    // Held by pointer so that each stream keeps its address as the vector grows, and so that
    // clearing the vector closes them together.
    std::vector<std::unique_ptr<websocket::stream<beast::tcp_stream>>> idle;
    for (int i = 0; i < 10; ++i) {
        auto socket = std::make_unique<websocket::stream<beast::tcp_stream>>(io);
        beast::get_lowest_layer(*socket).connect(
            asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
        // The push socket is tied to an account by the uid and token in its target, so all ten
        // belong to the listener.
        socket->handshake("127.0.0.1", "/production/?uid=" + listener.uid + "&token=" + listener.token);
        idle.push_back(std::move(socket));
    }
    // Measured after the ten sockets are open, so their own cost is part of the baseline and only
    // what the chats add is counted.
    const std::size_t before = server.ResidentBytes();
    ASSERT_GT(before, 0u);

    // 800 chats of 16 KB each (4,096 four-byte characters) to that account.
    std::string content;
    for (int i = 0; i < 4096; ++i) {
        content += "\xF0\x9F\x8D\xB3";
    }
    const nlohmann::json params = {
        {"uid", talker.uid}, {"token", talker.token}, {"otherUid", listener.uid}, {"message", content}};
    for (int i = 0; i < 800; ++i) {
        // Each chat must be accepted although the listener's sockets are stuck: the sender does
        // not pay for a receiver that stopped reading.
        ASSERT_EQ(poster.Call("createChatMessage", params).first, 200) << i;
    }
    const std::size_t after = server.ResidentBytes();
    // Every socket keeping every frame would be over 120 MB; the bounds
    // leave a few queues of a couple of megabytes.
    constexpr std::size_t Generous = 48u * 1024 * 1024;
    // The message text alone is 800 x 16,384 x 10 = 131,072,000 bytes if each socket keeps it,
    // against an allowance of 50,331,648. Where the size cannot be judged, the remaining checks
    // still run.
    if (ResidentSizeFollowsTheHeap) {
        EXPECT_LT(after, before + Generous) << "before " << before << " after " << after;
    }
    EXPECT_EQ(poster.Call("getWallet", {{"uid", talker.uid}, {"token", talker.token}}).first, 200);
    idle.clear();
    EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
}

TEST(DevServerProcess, ManyLargeBodiesHeldAtOnceLeaveTheServersMemoryBounded) {
    DevServerProcess server;
    ASSERT_TRUE(server.IsRunning());
    ActionPoster poster(server.Port());
    const SignedUp cook = SignUp(poster, "Cook");
    ASSERT_FALSE(cook.uid.empty());
    const std::size_t before = server.ResidentBytes();
    ASSERT_GT(before, 0u);

    // Forty clients, nobody signed in, each announce a backend action of
    // 18 MB, send all of it but the last byte and wait.
    constexpr std::size_t Clients = 40;
    constexpr std::size_t BodyBytes = 18u * 1024 * 1024;
    const std::string head =
        "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: " +
        std::to_string(BodyBytes) + "\r\n\r\n";
    // One byte short of the announced length, so no request ever completes and the server has to
    // hold or refuse what it was sent. All clients share this one buffer, which must outlive the
    // writes.
    const std::string body(BodyBytes - 1, ' ');
    asio::io_context io;
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> clients;
    std::size_t written = 0;
    for (std::size_t i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<asio::ip::tcp::socket>(io));
        clients.back()->connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
        // A body the server will not hold ends in an answer and a closed
        // connection; either way the write ends.
        asio::async_write(*clients.back(), std::array{asio::buffer(head), asio::buffer(body)},
                          [&written](const beast::error_code&, std::size_t) { ++written; });
    }
    // Runs all the uploads on this one thread and returns early once each has ended. The handler
    // counts successes and errors alike, so a refused upload also counts as finished.
    io.run_for(Limit);
    ASSERT_EQ(written, Clients);

    const std::size_t after = server.ResidentBytes();
    // Held whole, the bodies would be over 700 MB; the budget leaves a few of them.
    constexpr std::size_t Bound = 160u * 1024 * 1024;
    // Forty bodies of 18 MB make 720 MB. The bound of 160 MB has room for eight whole ones, 144
    // MB, but not for a ninth, 162 MB.
    if (ResidentSizeFollowsTheHeap) {
        EXPECT_LT(after, before + Bound) << "before " << before << " after " << after;
    }
    // Asked while the forty uploads are still open, so it shows that a small request gets through
    // even under that load.
    ActionPoster plain(server.Port());
    EXPECT_EQ(plain.Call("getWallet", {{"uid", cook.uid}, {"token", cook.token}}).first, 200);
    clients.clear();
    EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
}

}  // namespace
}  // namespace Hobnook::DevServer
