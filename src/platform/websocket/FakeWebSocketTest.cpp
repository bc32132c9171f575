/*
 * Checks the order of delivery, the size cap and the ways a connection ends by playing the peer
 * and then reading the caller's tasks. A receive is started either before the push, so that it
 * waits, or after it, so that it takes a queued message or the stored end.
 */
#include "platform/websocket/FakeWebSocket.h"

#include <gtest/gtest.h>

#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"

namespace Platform::WebSocket {
namespace {

TEST(FakeWebSocket, ScriptedMessagesArriveInOrderAndSendsAreKept) {
    Async::TestScheduler scheduler;
    FakeWebSocket socket;
    socket.ConnectAsync("wss://chat.example.com/?token=t", {}).Result();
    EXPECT_EQ(socket.State(), WebSocketState::Open);

    // This receive finds the inbox empty and waits, so "first" completes it directly; "second"
    // finds no waiter and is queued for the next receive.
    Async::Task<WebSocketMessage> waiting = socket.ReceiveAsync();
    socket.PushText("first");
    socket.PushText("second");
    scheduler.RunUntilIdle();
    EXPECT_EQ(waiting.Result().data, "first");
    EXPECT_EQ(socket.ReceiveAsync().Result().data, "second");

    Async::CancellationSource giveUp;
    Async::Task<WebSocketMessage> abandoned = socket.ReceiveAsync(giveUp.Token());
    // The cancelled waiter is still in the inbox's queue when "third" is pushed; Deliver takes it
    // out, is refused and, with nobody else waiting, queues the message.
    giveUp.Cancel();
    socket.PushText("third");
    EXPECT_TRUE(abandoned.IsCanceled());
    EXPECT_EQ(socket.ReceiveAsync().Result().data, "third") << "a cancelled receive takes no message";

    socket.SendTextAsync(R"({"type":"hello"})").Result();
    EXPECT_EQ(socket.Sent(), std::vector<std::string>{R"({"type":"hello"})"});
}

TEST(FakeWebSocket, MessageOverTheCapArrivesAsOversizedAndEmpty) {
    Async::TestScheduler scheduler;
    FakeWebSocket socket;
    socket.ConnectAsync("wss://chat.example.com/", {}).Result();
    socket.PushText(std::string(MaxMessageBytes, 'a'));
    socket.PushText(std::string(MaxMessageBytes + 1, 'b'));
    socket.PushText("next");
    const WebSocketMessage atCap = socket.ReceiveAsync().Result();
    EXPECT_FALSE(atCap.oversized);
    EXPECT_EQ(atCap.data.size(), MaxMessageBytes);
    const WebSocketMessage over = socket.ReceiveAsync().Result();
    EXPECT_TRUE(over.oversized);
    EXPECT_TRUE(over.data.empty());
    EXPECT_EQ(socket.ReceiveAsync().Result().data, "next");
    EXPECT_EQ(socket.State(), WebSocketState::Open);
}

TEST(FakeWebSocket, EndsByCloseOrBreak) {
    Async::TestScheduler scheduler;
    FakeWebSocket closing;
    closing.ConnectAsync("wss://chat.example.com/", {}).Result();
    closing.PushClose(1001, "going away");
    EXPECT_EQ(closing.State(), WebSocketState::CloseReceived);
    EXPECT_EQ(closing.ReceiveAsync().Result().closeStatus, 1001);
    // The peer's close is already in, so this only moves CloseReceived to Closed and records no
    // status of its own.
    closing.CloseAsync(1000, "client disconnect").Result();
    EXPECT_EQ(closing.State(), WebSocketState::Closed);

    FakeWebSocket breaking;
    breaking.ConnectAsync("wss://chat.example.com/", {}).Result();
    Async::Task<WebSocketMessage> pending = breaking.ReceiveAsync();
    breaking.Break("reset by peer");
    scheduler.RunUntilIdle();
    EXPECT_THROW(pending.Result(), WebSocketError);
    EXPECT_EQ(breaking.State(), WebSocketState::Aborted);

    FakeWebSocket refused;
    // The failed connect leaves the state Aborted, which is why the send after it fails too.
    refused.FailConnect("connecting failed: refused");
    EXPECT_THROW(refused.ConnectAsync("wss://chat.example.com/", {}).Result(), WebSocketError);
    EXPECT_THROW(refused.SendTextAsync("x").Result(), WebSocketError);
}

}  // namespace
}  // namespace Platform::WebSocket
