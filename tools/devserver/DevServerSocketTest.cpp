/*
 * Checks how the server carries a service's websocket sessions, using the project's own websocket
 * client against a server in the same process. TalkService answers a message with two texts, a
 * close and one more text, which lets a test see what crosses the wire and in what order. The
 * fixture starts the server on a free port and pumps a test scheduler until each client task
 * completes.
 */
#include "DevServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/websocket/BeastWebSocket.h"

namespace Hobnook::DevServer {
namespace {

using Platform::WebSocket::BeastWebSocket;
using Platform::WebSocket::WebSocketError;
using Platform::WebSocket::WebSocketMessageType;

constexpr std::chrono::milliseconds Limit(10000);

// Takes sockets on "/talk" only; each message is answered with two texts
// and then the socket is closed by the service.
class TalkService : public IDevService {
public:
    class Session : public IDevSocketSession {
    public:
        // The session owns both functions and may call them at any time, here from within
        // OnMessage.
        Session(SendText send, CloseSocket close) : _send(std::move(send)), _close(std::move(close)) {}
        void OnMessage(std::string_view text) override {
            _send("first:" + std::string(text));
            _send("second");
            _close();
            // Sent on purpose after the close: the client must not receive it.
            _send("after close");
        }

    private:
        SendText _send;
        CloseSocket _close;
    };

    std::string_view Name() const override { return "talk"; }
    // A prefix match, so "/talk?who=stranger" also reaches this service; OpenSocket then compares
    // the whole target and refuses it by returning null.
    bool Serves(std::string_view target) const override { return target.rfind("/talk", 0) == 0; }
    HttpAnswer HandleHttp(const HttpCall&) override { return {426, "text/plain", ""}; }
    std::unique_ptr<IDevSocketSession> OpenSocket(std::string_view target, SendText send,
                                                  CloseSocket close) override {
        if (target != "/talk") {
            return nullptr;
        }
        return std::make_unique<Session>(std::move(send), std::move(close));
    }
};

class DevServerSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // The tasks complete through the dispatcher, so it has to be pumped on this thread. A
        // failed task throws from Result, which the refusal test relies on.
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, Limit));
        return task.Result();
    }

    std::string Url(const std::string& target) const {
        return "ws://127.0.0.1:" + std::to_string(server.Port()) + target;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    TalkService talk;
    // Holds a pointer to talk, so it is declared after it and destroyed before it.
    DevServer server{{&talk}};
};

TEST_F(DevServerSocketTest, ServiceCloseComesAfterTheTextsSentBeforeIt) {
    BeastWebSocket socket;
    Wait(socket.ConnectAsync(Url("/talk"), {}));
    Wait(socket.SendTextAsync("hi"));
    EXPECT_EQ(Wait(socket.ReceiveAsync()).data, "first:hi");
    EXPECT_EQ(Wait(socket.ReceiveAsync()).data, "second");
    const Platform::WebSocket::WebSocketMessage close = Wait(socket.ReceiveAsync());
    EXPECT_EQ(close.type, WebSocketMessageType::Close) << "nothing sent after the close arrives";
    // 1000 is the websocket code for a normal closure.
    EXPECT_EQ(close.closeStatus, 1000);
}

TEST_F(DevServerSocketTest, RefusedUpgradeIsAnsweredAndEndsTheConnection) {
    BeastWebSocket socket;
    EXPECT_THROW(Wait(socket.ConnectAsync(Url("/talk?who=stranger"), {})), WebSocketError);
    // The server goes on serving others.
    BeastWebSocket other;
    Wait(other.ConnectAsync(Url("/talk"), {}));
    Wait(other.SendTextAsync("again"));
    EXPECT_EQ(Wait(other.ReceiveAsync()).data, "first:again");
}

}  // namespace
}  // namespace Hobnook::DevServer
