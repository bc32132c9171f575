/*
 * Runs the websocket client against a loopback server inside the test process and checks messages,
 * closes, failures, cancelling and destruction. Results arrive from the client's I/O thread, so
 * tests pump a scheduler until a task is complete and then read its result. What the server does
 * is steered by the text it is sent, such as "ping me", "close me" or "drop me", and other texts
 * come back with "echo:" in front. A server built with true leaves connects unfinished.
 */
#include "platform/websocket/BeastWebSocket.h"

#include <gtest/gtest.h>

#include "platform/async/CanceledError.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/websocket/LoopbackWebSocketServer.h"

namespace Platform::WebSocket {
namespace {

using std::chrono::milliseconds;
using Testing::LoopbackWebSocketServer;

// Only bounds a hang: a wait ends as soon as its condition holds, so passing tests never use this
// time up.
constexpr milliseconds SafetyTimeout(10000);

class BeastWebSocketTest : public ::testing::Test {
protected:
    // Result rethrows the error of a failed task, so a test that awaits a failing call without
    // catching fails. The check is an EXPECT because gtest's ASSERT works only in functions that
    // return void.
    template <typename T>
    T Wait(const Async::Task<T>& task) {
        EXPECT_TRUE(_scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, SafetyTimeout));
        return task.Result();
    }

    // Turns a failure into its text, so tests can look into the message as well as at the fact
    // that it failed.
    std::string ErrorOf(const Async::Task<void>& task) {
        try {
            Wait(task);
        } catch (const WebSocketError& error) {
            return error.what();
        }
        return "no error";
    }

    Async::TestScheduler _scheduler;
};

// The echo adds 5 characters, so a text of MaxMessageBytes - 5 comes back at exactly the cap and
// is kept, and one more character puts the answer one byte over it. The final short message shows
// that skipping ends with the oversized message and does not eat the next one.
TEST_F(BeastWebSocketTest, MessageOverTheCapIsSkippedAndTheConnectionStaysUp) {
    LoopbackWebSocketServer server;
    BeastWebSocket socket;
    Wait(socket.ConnectAsync(server.Url("/"), {}));
    const std::string echo = "echo:";
    // The server answers "echo:" + text: the first answer is exactly at the cap.
    Wait(socket.SendTextAsync(std::string(MaxMessageBytes - echo.size(), 'a')));
    WebSocketMessage atCap = Wait(socket.ReceiveAsync());
    EXPECT_FALSE(atCap.oversized);
    EXPECT_EQ(atCap.data.size(), MaxMessageBytes);

    Wait(socket.SendTextAsync(std::string(MaxMessageBytes - echo.size() + 1, 'b')));
    WebSocketMessage over = Wait(socket.ReceiveAsync());
    EXPECT_TRUE(over.oversized);
    EXPECT_TRUE(over.data.empty());
    EXPECT_EQ(over.type, WebSocketMessageType::Text);

    Wait(socket.SendTextAsync("after"));
    EXPECT_EQ(Wait(socket.ReceiveAsync()).data, "echo:after");
    EXPECT_EQ(socket.State(), WebSocketState::Open);
}

// The three exchanges cover plain text, text beyond ASCII and a ping. The ping arrives on the read
// loop ahead of the "pinged" text, so it has been counted once that text is received.
TEST_F(BeastWebSocketTest, RoundTripPingAndServerClose) {
    LoopbackWebSocketServer server;
    BeastWebSocket socket;
    EXPECT_EQ(socket.State(), WebSocketState::None);
    Wait(socket.ConnectAsync(server.Url("/chat?token=session-secret"), {}));
    EXPECT_EQ(socket.State(), WebSocketState::Open);
    ASSERT_EQ(server.Targets().size(), 1u);
    EXPECT_EQ(server.Targets()[0], "/chat?token=session-secret") << "the query reaches the server";

    struct Exchange {
        std::string sent;
        std::string received;
    };
    const Exchange exchanges[] = {{"hello", "echo:hello"},
                                  {R"({"type":"chat","text":"hé"})", R"(echo:{"type":"chat","text":"hé"})"},
                                  {"ping me", "pinged"}};
    for (const Exchange& e : exchanges) {
        Wait(socket.SendTextAsync(e.sent));
        const WebSocketMessage message = Wait(socket.ReceiveAsync());
        EXPECT_EQ(message.type, WebSocketMessageType::Text) << e.sent;
        EXPECT_EQ(message.data, e.received) << e.sent;
    }
    EXPECT_EQ(socket.PingsReceived(), 1);

    Wait(socket.SendTextAsync("close me"));
    const WebSocketMessage close = Wait(socket.ReceiveAsync());
    EXPECT_EQ(close.type, WebSocketMessageType::Close);
    EXPECT_EQ(close.closeStatus, 1000);
    EXPECT_EQ(close.closeReason, "server bye");
    // The peer's close alone leads to CloseReceived. Closing from here then has nothing to send
    // and only moves the state to Closed, which is why it completes without the server.
    EXPECT_EQ(socket.State(), WebSocketState::CloseReceived);
    Wait(socket.CloseAsync(1000, "client disconnect"));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

// The receive is started before the close, so it shows that a waiting receiver is released by our
// own close with a close message and not with an error.
TEST_F(BeastWebSocketTest, ClientCloseReachesTheServerAndEndsReceiving) {
    LoopbackWebSocketServer server;
    BeastWebSocket socket;
    Wait(socket.ConnectAsync(server.Url("/chat"), {}));
    Async::Task<WebSocketMessage> pending = socket.ReceiveAsync();
    Wait(socket.CloseAsync(1000, "client disconnect"));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    const WebSocketMessage close = Wait(pending);
    EXPECT_EQ(close.type, WebSocketMessageType::Close);
    EXPECT_EQ(close.closeStatus, 1000);
    // The server's library answers the close before its read ends, so the
    // client's close may finish before the server has noted the reason.
    EXPECT_TRUE(_scheduler.Dispatcher().PumpUntil([&] { return !server.CloseReasonReceived().empty(); },
                                                  SafetyTimeout));
    EXPECT_EQ(server.CloseReasonReceived(), "client disconnect");
    EXPECT_NE(ErrorOf(socket.SendTextAsync("late")), "no error");
}

// Waits by pumping and not through Wait, which would rethrow the expected error before it could be
// checked. The state is already Aborted when the receiver fails, since the client sets it first.
TEST_F(BeastWebSocketTest, BrokenConnectionFailsTheReceiver) {
    LoopbackWebSocketServer server;
    BeastWebSocket socket;
    Wait(socket.ConnectAsync(server.Url("/chat"), {}));
    Async::Task<WebSocketMessage> pending = socket.ReceiveAsync();
    Wait(socket.SendTextAsync("drop me"));
    EXPECT_TRUE(_scheduler.Dispatcher().PumpUntil([&] { return pending.IsCompleted(); }, SafetyTimeout));
    EXPECT_THROW(pending.Result(), WebSocketError);
    EXPECT_EQ(socket.State(), WebSocketState::Aborted);
}

TEST_F(BeastWebSocketTest, ConnectFailuresNameNoQuery) {
    // Binding to port 0 lets the system pick a free port. The acceptor closes when the lambda
    // returns, which leaves a port number with no listener behind it.
    const int closedPort = [] {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        return static_cast<int>(acceptor.local_endpoint().port());
    }();
    // The first URL passes the checks and fails on the network; the others are turned down before
    // any connection: plain ws to a remote host, a wrong scheme, and no scheme at all. All four
    // carry the token, so each error text can be searched for it.
    const std::string urls[] = {
        "ws://127.0.0.1:" + std::to_string(closedPort) + "/chat?token=session-secret",
        "ws://chat.example.com/chat?token=session-secret",
        "http://127.0.0.1/chat?token=session-secret",
        "chat?token=session-secret",
    };
    for (const std::string& url : urls) {
        BeastWebSocket socket;
        const std::string error = ErrorOf(socket.ConnectAsync(url, {}));
        EXPECT_NE(error, "no error") << url;
        EXPECT_EQ(error.find("session-secret"), std::string::npos) << error;
        EXPECT_NE(socket.State(), WebSocketState::Open) << url;
    }
}

// Waiting until the server counts the connection makes the cancel arrive during the websocket
// handshake and not before the TCP connect. The cancel closes the socket, and the resulting error
// is reported as a cancellation because the token is set.
TEST_F(BeastWebSocketTest, CancelledConnectEndsCancelled) {
    LoopbackWebSocketServer stalling(true);
    BeastWebSocket socket;
    Async::CancellationSource source;
    Async::Task<void> connect = socket.ConnectAsync(stalling.Url("/chat"), source.Token());
    ASSERT_TRUE(
        _scheduler.Dispatcher().PumpUntil([&] { return stalling.ConnectionCount() == 1; }, SafetyTimeout));
    EXPECT_FALSE(connect.IsCompleted());
    source.Cancel();
    EXPECT_TRUE(_scheduler.Dispatcher().PumpUntil([&] { return connect.IsCompleted(); }, SafetyTimeout));
    EXPECT_TRUE(connect.IsCanceled());
    EXPECT_THROW(connect.Result(), Async::CanceledError);
    EXPECT_EQ(socket.State(), WebSocketState::Aborted);
}

// The inner blocks run the destructor at chosen moments: never connected, open with a receive
// waiting, and in the middle of a connect.
TEST_F(BeastWebSocketTest, DisposingInAnyStateIsSafe) {
    LoopbackWebSocketServer server;
    LoopbackWebSocketServer stalling(true);
    { BeastWebSocket never; }
    // Declared outside the block so that it outlives the client; the destructor has to fail it, or
    // the pump below would run into the timeout.
    Async::Task<WebSocketMessage> orphanReceive;
    {
        BeastWebSocket open;
        Wait(open.ConnectAsync(server.Url("/chat"), {}));
        orphanReceive = open.ReceiveAsync();
    }
    EXPECT_TRUE(
        _scheduler.Dispatcher().PumpUntil([&] { return orphanReceive.IsCompleted(); }, SafetyTimeout));
    EXPECT_THROW(orphanReceive.Result(), WebSocketError);
    {
        BeastWebSocket connecting;
        Async::Task<void> connect = connecting.ConnectAsync(stalling.Url("/chat"), {});
    }
}

}  // namespace
}  // namespace Platform::WebSocket
