/*
 * Drives the push WebSocket client with scripted sockets and checks it from outside, through its
 * events, its log lines and the social cache. The fixture installs its hooks before it creates the
 * client, so the sockets, toasts, scene name and clock come from the test. Text pushed into a
 * socket is read into the client's queue when the scheduler runs, and it is handled only on a
 * following Tick, so the order of those two calls matters throughout. The last two tests swap the
 * fake for a real Beast socket and a loopback server, and pump the dispatcher until a condition
 * holds.
 */
#include "backend/LambdaServerConnect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/BackendTestFakes.h"
#include "backend/ISessionGuard.h"
#include "backend/LambdaConfig.h"
#include "backend/PushPingFrame.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/SocialData.h"
#include "net/social/InviteSession.h"
#include "platform/websocket/BeastWebSocket.h"
#include "platform/websocket/FakeWebSocket.h"
#include "platform/websocket/LoopbackWebSocketServer.h"

namespace Hobnook::Backend {
namespace {

using Platform::Engine::LogLevel;
using Platform::WebSocket::FakeWebSocket;
using Platform::WebSocket::MaxMessageBytes;
using Platform::WebSocket::WebSocketMessage;
using Platform::WebSocket::WebSocketMessageType;

class RecordingGuard : public ISessionGuard {
public:
    // With false here no error text counts as a lost session, so the reasons recorded below come
    // from direct notifications alone.
    bool IsAuthInvalidationError(const std::string&) const override { return false; }
    // The reason is stored before the callback runs, so it is on record even when the callback
    // disconnects the client.
    void NotifySessionInvalidated(const std::string& reason) override {
        reasons.push_back(reason);
        if (onInvalidated) {
            onInvalidated();
        }
    }
    std::vector<std::string> reasons;
    // Empty unless a test sets it. It runs inside the notification, while the client may still be
    // working through a batch of frames.
    std::function<void()> onInvalidated;
};

// MenuPresents fills this by position. All four fields are strings, so a changed order would still
// compile and put values in the wrong place.
struct ShownInvite {
    std::string roomId, mode, senderName, senderUid;
};

// The presenter callback is a plain function that cannot reach the fixture, so the invites go into
// a static list. It outlives a single test, which is why SetUp clears it.
std::vector<ShownInvite>& Shown() {
    static std::vector<ShownInvite> shown;
    return shown;
}

void MenuPresents(const std::string& roomId, const std::string& mode, const std::string& senderName,
                  const std::string& senderUid) {
    Shown().push_back({roomId, mode, senderName, senderUid});
}

// Uses the real payload builder, so the invites follow the format the client parses. The mode
// "Coop" turns up again in the expected log line.
std::string Payload(const std::string& roomId) {
    return Net::Voice::InviteSession::BuildPayload(roomId, "Coop", 1);
}

// Turns text into a JSON string literal, with the outer quotes and the inner ones escaped, so that
// text which is itself JSON can be pasted into a handwritten frame as one string value.
std::string Quoted(const std::string& text) {
    return nlohmann::ordered_json(text).dump();
}

class LambdaServerConnectTest : public Testing::BackendClientFixture {
protected:
    void SetUp() override {
        // These caches are static, so friends, chats or a presenter left by an earlier test would
        // otherwise show up in this one.
        SocialData::ResetStatics();
        RoomInvitePresenter::ResetStatics();
        Shown().clear();
        api->SetSessionGuard(&guard);
        // Each connection attempt takes a new socket from here, so sockets.size() counts the
        // attempts. The tests rely on that to prove that a reconnect did or did not happen.
        LambdaServerConnect::SetSocketFactory([this] {
            auto socket = std::make_shared<FakeWebSocket>();
            // The text is read when the socket is made. Setting or clearing connectError therefore
            // affects the next attempt and not a socket that already exists.
            if (!connectError.empty()) {
                socket->FailConnect(connectError);
            }
            sockets.push_back(socket);
            return socket;
        });
        LambdaServerConnect::SetToastHook(
            [this](const std::string& text, float seconds) { pushToasts.push_back({text, seconds}); });
        // The scene and the clock are read through the fixture at call time, so a test can change
        // them after the client exists.
        LambdaServerConnect::SetSceneNameSource([this] { return scene; });
        LambdaServerConnect::SetUtcClock([this] { return now; });
        client = &LambdaServerConnect::EnsureInstance();
        client->Connected.Subscribe([this] { ++connectedEvents; });
        client->Disconnected.Subscribe([this] { ++disconnectedEvents; });
        client->MessageReceived.Subscribe([this](const std::string& frame) { received.push_back(frame); });
        client->SocialDataUpdate.Subscribe([this] { ++socialUpdates; });
        client->ChatMessageReceived.Subscribe(
            [this](const std::string& chatId, const std::string& sender, const std::string& content) {
                chats.push_back(chatId + "|" + sender + "|" + content);
            });
    }

    // The client goes first, while what its hooks refer to still exists. The hooks capture this
    // fixture, so they must be dropped before it is destroyed.
    void TearDown() override {
        LambdaServerConnect::DestroyInstance();
        LambdaServerConnect::ResetHooks();
        RoomInvitePresenter::ResetStatics();
        SocialData::ResetStatics();
    }

    // Needs at least one attempt to have been made. After a reconnect it means the newer socket,
    // so a test that wants the old one keeps its own pointer.
    FakeWebSocket& Last() { return *sockets.back(); }

    // A failed ASSERT here leaves only this helper, and the calling test carries on after it.
    void Connect() {
        client->ConnectServer("u1");
        scheduler.RunUntilIdle();
        ASSERT_TRUE(client->IsServerConnected());
    }

    // Feeds frames through the open socket and runs one frame of the client.
    void Receive(const std::vector<std::string>& frames) {
        for (const std::string& frame : frames) {
            Last().PushText(frame);
        }
        // The first run moves the frames into the client's queue, Tick handles them, and the
        // second run finishes asynchronous work that the handling started, such as a refetch.
        // Replies with a delay still need the clock advanced.
        scheduler.RunUntilIdle();
        client->Tick(0.0f);
        scheduler.RunUntilIdle();
    }

    // Registers the callback that makes invites showable. A test that leaves this out gets the
    // "not showable" path.
    void OpenMainMenu() {
        RoomInvitePresenter::AcquireMainMenu(RoomInvitePresenter::Callback::ForFunction(&MenuPresents));
    }

    // Searches all the recorded lines, whatever their level, so a secret in an information line
    // counts as much as one in a warning.
    bool NoLineContains(const std::string& secret) const {
        for (const auto& line : log.Lines()) {
            if (line.text.find(secret) != std::string::npos) {
                return false;
            }
        }
        return true;
    }

    RecordingGuard guard;
    // The shared pointers keep replaced sockets alive, so a test can still ask an old one what it
    // sent.
    std::vector<std::shared_ptr<FakeWebSocket>> sockets;
    std::string connectError;
    std::vector<std::pair<std::string, float>> pushToasts;
    std::string scene = "MainMenu";
    // Not owned. DestroyInstance leaves it dangling, so a test that destroys the client must not
    // use it again before calling EnsureInstance.
    LambdaServerConnect* client = nullptr;
    int connectedEvents = 0;
    int disconnectedEvents = 0;
    int socialUpdates = 0;
    std::vector<std::string> received;
    std::vector<std::string> chats;
};

TEST_F(LambdaServerConnectTest, TheTokenTravelsEscapedInTheAddressAndNeverReachesTheLog) {
    // A saved token with the text "null" counts as no token: the address ends in an empty "token="
    // and the log says "token=no".
    session.token = "null";
    Connect();
    EXPECT_EQ(Last().ConnectedUrl(), "wss://push.hobnook.invalid/production/?uid=u1&token=");
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Connecting for uid=u1 token=no"));

    client->DisconnectServer();
    // The outer spaces are trimmed and the rest is escaped: the inner space becomes %20, the plus
    // %2B and the slash %2F.
    session.token = " se cr+et/tok ";
    // The error repeats the whole address, token included. The client has to cut the query out
    // before logging, so "production/?uid=u1&token=... failed" becomes "production/? failed".
    connectError = "connecting to wss://push.hobnook.invalid/production/?uid=u1&token=se%20cr%2Bet%2Ftok failed";
    client->ConnectServer("u1");
    scheduler.RunUntilIdle();
    EXPECT_EQ(Last().ConnectedUrl(), "wss://push.hobnook.invalid/production/?uid=u1&token=se%20cr%2Bet%2Ftok");
    EXPECT_TRUE(log.Contains("token=yes"));
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] WebSocket error: connecting to "
                             "wss://push.hobnook.invalid/production/? failed",
                             LogLevel::Warning));
    // The token could leak in its plain form, in its escaped form or as part of the address, so
    // each is searched for. The permitted "token=yes" does not match "token=se".
    EXPECT_TRUE(NoLineContains("se cr+et")) << "the saved token";
    EXPECT_TRUE(NoLineContains("se%20cr%2Bet")) << "the escaped token";
    EXPECT_TRUE(NoLineContains("token=se")) << "the address";
}

TEST_F(LambdaServerConnectTest, ReceiveQueuesTextUpToTheCapAndACloseReconnectsAfterOneSecond) {
    Connect();
    EXPECT_EQ(connectedEvents, 1);
    // The cap is inclusive: a message of exactly MaxMessageBytes passes and one byte more is
    // dropped. Of the five messages pushed here, only this one and the pong arrive.
    const std::string atCap(MaxMessageBytes, 'a');
    Last().PushText(atCap);
    Last().PushText(std::string(MaxMessageBytes + 1, 'b'));
    Last().PushText("");
    Last().PushMessage(WebSocketMessage{WebSocketMessageType::Binary, "bin", 0, "", false});
    Last().PushText(R"({"messageType":"pong"})");
    scheduler.RunUntilIdle();
    client->Tick(0.0f);
    ASSERT_EQ(received.size(), 2u) << "oversized, empty and binary messages are not queued";
    EXPECT_EQ(received[0].size(), MaxMessageBytes);
    EXPECT_EQ(received[1], R"({"messageType":"pong"})") << "a pong still reaches the listeners";
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Dropping oversized WS frame (>262144 bytes)", LogLevel::Warning));
    EXPECT_TRUE(client->IsServerConnected());

    // A close by the server counts as a loss, so it raises Disconnected once and starts the
    // back-off, unlike a disconnect that the client asks for.
    Last().PushClose(1001, "going away");
    scheduler.RunUntilIdle();
    EXPECT_EQ(disconnectedEvents, 1);
    EXPECT_FALSE(client->IsServerConnected());
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Reconnecting in 1s (attempt 1)"));
    // The delay is counted in Tick time: 0.9 s is still short of the one second, and the next 0.2
    // s makes 1.1 s and opens the second socket.
    client->Tick(0.9f);
    EXPECT_EQ(sockets.size(), 1u);
    client->Tick(0.2f);
    scheduler.RunUntilIdle();
    ASSERT_EQ(sockets.size(), 2u);
    EXPECT_TRUE(client->IsServerConnected());
    EXPECT_EQ(client->ReconnectAttempt(), 0) << "an open resets the back-off";
}

TEST_F(LambdaServerConnectTest, BackOffDoublesFiveTimesThenWaitsForTheNextConnect) {
    connectError = "connecting to wss://push.hobnook.invalid/production/? failed: refused";
    client->ConnectServer("u1");
    scheduler.RunUntilIdle();
    // The delay before each retry, doubling from 1 s. With the first attempt, the five retries
    // make the six sockets counted below.
    const float delays[] = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
    for (std::size_t i = 0; i < std::size(delays); ++i) {
        EXPECT_FLOAT_EQ(client->ReconnectTimer(), delays[i]) << "attempt " << i + 1;
        // Stops just short of the delay and then steps just past it. For the third retry that is
        // 3.95 s with three sockets, then 4.05 s with four.
        client->Tick(delays[i] - 0.05f);
        EXPECT_EQ(sockets.size(), i + 1) << "not before the delay";
        client->Tick(0.1f);
        scheduler.RunUntilIdle();
        EXPECT_EQ(sockets.size(), i + 2);
    }
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Reconnecting in 16s (attempt 5)"));
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Max reconnection attempts reached", LogLevel::Warning));
    // A negative timer means that no reconnect is scheduled. It is not a delay that has run out.
    EXPECT_LT(client->ReconnectTimer(), 0.0f);
    client->Tick(120.0f);
    EXPECT_EQ(sockets.size(), 6u) << "nothing reconnects by itself";
    // Giving up keeps the uid. A later ConnectServer with that same uid must still open a socket,
    // because the "nothing to do" shortcut applies to a live connection.
    EXPECT_EQ(client->BoundUid(), "u1");

    connectError.clear();
    client->ConnectServer("u1");
    scheduler.RunUntilIdle();
    EXPECT_TRUE(client->IsServerConnected());
    // The connection opened in between, so this loss starts a new series at 1 s instead of going
    // on from the used-up one.
    Last().Break("reset by peer");
    scheduler.RunUntilIdle();
    EXPECT_FLOAT_EQ(client->ReconnectTimer(), 1.0f) << "the next loss starts again at 1 s";
}

TEST_F(LambdaServerConnectTest, SupersedeAndDisconnectEndTheOldLoopQuietly) {
    Connect();
    // Last() will mean the socket for u2 after the switch, so the first one is kept to check how
    // it was closed.
    std::shared_ptr<FakeWebSocket> first = sockets.back();
    client->ConnectServer("u1");
    EXPECT_EQ(sockets.size(), 1u) << "the same uid while open changes nothing";

    client->ConnectServer("u2");
    scheduler.RunUntilIdle();
    EXPECT_EQ(disconnectedEvents, 0) << "a supersede raises nothing";
    // 1000 is the WebSocket status for a normal closure, so the old connection is ended properly
    // and not just dropped.
    EXPECT_EQ(first->CloseStatusSent(), 1000);
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Connect loop for uid=u1 exited without ownership (superseded)"));
    EXPECT_EQ(client->BoundUid(), "u2");
    EXPECT_TRUE(client->IsServerConnected());

    // A uid of blanks is refused before anything is torn down, so the connection for u2 stays as
    // it was.
    client->ConnectServer("   ");
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] ConnectServer: no uid", LogLevel::Warning));
    EXPECT_EQ(client->BoundUid(), "u2");

    // A disconnect that was asked for does raise the event, clears the bound uid and leaves no
    // timer running. The supersede above raised nothing, so the count is exactly one.
    LambdaServerConnect::DisconnectIfConnected();
    scheduler.RunUntilIdle();
    EXPECT_EQ(disconnectedEvents, 1);
    EXPECT_LT(client->ReconnectTimer(), 0.0f) << "a disconnect schedules no reconnect";
    EXPECT_TRUE(client->BoundUid().empty());
    client->Tick(60.0f);
    EXPECT_EQ(sockets.size(), 2u);
}

TEST_F(LambdaServerConnectTest, PingsAtOpenAndEveryThirtySecondsOfRealTime) {
    Connect();
    // The first ping goes out as part of opening, before any Tick has run.
    EXPECT_EQ(Last().Sent(), std::vector<std::string>{PushPingFrame::Text});
    // The interval is counted from Tick time: nothing at 29.9 s, and the second ping once the
    // total reaches 30.1 s.
    client->Tick(29.9f);
    scheduler.RunUntilIdle();
    EXPECT_EQ(Last().Sent().size(), 1u);
    client->Tick(0.2f);
    scheduler.RunUntilIdle();
    EXPECT_EQ(Last().Sent().size(), 2u);
    // Pins the exact text on the wire, as the comparison with Sent() above uses the same constant
    // on both sides.
    EXPECT_EQ(std::string(PushPingFrame::Text), R"({"action":"message","data":{"function":"ping","params":{}}})");
}

TEST_F(LambdaServerConnectTest, SessionReplacedInAnyCaseReachesTheGuard) {
    Connect();
    // The type matches whatever its case, and the guard is given the lower-case reason. The
    // unknown type after it is only logged.
    Receive({R"({"messageType":"SESSION_REPLACED"})", R"({"messageType":"somethingNew"})"});
    EXPECT_EQ(guard.reasons, std::vector<std::string>{"session_replaced"});
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] unhandled messageType=somethingNew"));
}

TEST_F(LambdaServerConnectTest, FramesThatCameJustBeforeTheServersCloseAreStillRead) {
    // A second sign-in elsewhere: the server sends its notice and closes at once, and the
    // socket reports the close as soon as it arrives, ahead of the frames not read yet.
    Connect();
    Last().PushText(R"({"messageType":"pong"})");
    Last().PushText(R"({"messageType":"session_replaced","data":{}})");
    Last().PushClose(1000, "");
    scheduler.RunUntilIdle();
    // This Tick comes after the close was reported. The queue must survive the loss of the socket,
    // or the guard would never learn why the session ended.
    client->Tick(0.0f);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(guard.reasons, std::vector<std::string>{"session_replaced"});
    EXPECT_EQ(disconnectedEvents, 1);
    EXPECT_FALSE(client->IsServerConnected());
}

TEST_F(LambdaServerConnectTest, FramesBehindASignOutInTheSameBatchAreDropped) {
    // The game signs out on "session_replaced"; what the server sent after it was meant for
    // the session that has just ended.
    Connect();
    // Disconnects from inside the handling of the first frame, so the client's queue is emptied
    // while it is being worked through.
    guard.onInvalidated = [this] { client->DisconnectServer(); };
    // Were the friend request handled after all, its refetch would find f9 in this answer. That
    // gives the check for an empty cache below something to catch.
    Answer(200, R"({"friends":[],"otherRequest":{"f9":1735700000}})");
    Receive({R"({"messageType":"session_replaced","data":{}})",
             R"({"messageType":"inAppNoti","data":{"notiType":"friendRequest","fromUid":"f9"}})",
             R"({"messageType":"updateChatMessage","data":{"conversationId":"c1",)"
             R"("message":{"content":"hi there","userId":"f1","timestamp":1735700123000}}})"});
    EXPECT_EQ(guard.reasons, std::vector<std::string>{"session_replaced"});
    EXPECT_TRUE(pushToasts.empty());
    EXPECT_EQ(SocialData::OtherRequests().count("f9"), 0u);
    EXPECT_TRUE(chats.empty());
    EXPECT_FALSE(SocialData::GetChatSummaryById("c1").has_value());
    // The frame that caused the sign-out had already reached the listeners. The two behind it did
    // not.
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(LambdaServerConnectTest, FramesQueuedBeforeASignOutOrAnAccountSwitchNeverReachTheNextAccount) {
    const std::string chat = R"({"messageType":"updateChatMessage","data":{"conversationId":"c1",)"
                             R"("message":{"content":"for u1","userId":"f1","timestamp":1735700123000}}})";
    // Both ways of leaving u1 have to drop the queue: an explicit disconnect, and a direct
    // ConnectServer for another uid, which raises no Disconnected event.
    for (const bool switchAccount : {false, true}) {
        SCOPED_TRACE(switchAccount ? "switch to u2" : "sign out, then u2");
        SocialData::ResetStatics();
        chats.clear();
        received.clear();
        Connect();
        Last().PushText(chat);
        scheduler.RunUntilIdle();  // read and queued, not handled yet
        if (!switchAccount) {
            client->DisconnectServer();
        }
        client->ConnectServer("u2");
        scheduler.RunUntilIdle();
        // The socket for u2 is open by now, so this Tick would hand over the old frame if it were
        // still queued.
        client->Tick(0.0f);
        scheduler.RunUntilIdle();
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(chats.empty());
        EXPECT_FALSE(SocialData::GetChatSummaryById("c1").has_value());
        client->DisconnectServer();
        scheduler.RunUntilIdle();
    }
}

TEST_F(LambdaServerConnectTest, OfTwoSocialRefetchesOnlyTheLatestReports) {
    Connect();
    // The first reply arrives last: it must neither report nor win.
    Platform::Http::FakeHttpReply older = Platform::Http::FakeHttpReply::Answer(200, R"({"friends":["old"]})");
    older.delay = std::chrono::milliseconds(500);
    Platform::Http::FakeHttpReply newer = Platform::Http::FakeHttpReply::Answer(200, R"({"friends":["f1","f2"]})");
    newer.delay = std::chrono::milliseconds(100);
    http.SetReply(Url, older);
    http.SetReply(Url, newer);
    // Both spellings start a refetch, and the second starts while the first is still waiting for
    // its reply.
    Receive({R"({"messageType":"updateSocial"})", R"({"messageType":"updatesocial"})"});
    // Goes past both delays. The newer reply lands at 100 ms and the older one at 500 ms, so the
    // outdated one has had its chance to report.
    scheduler.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(socialUpdates, 1);
    EXPECT_EQ(SocialData::Friends(), (std::vector<std::string>{"f1", "f2"}));
}

TEST_F(LambdaServerConnectTest, FriendRequestNoticeToastsAndLandsInTheCache) {
    Connect();
    Answer(200, R"({"friends":[],"otherRequest":{"f9":1735700000}})");
    // The second notice is of a type that the client does not act on: it adds no toast and no
    // social update.
    Receive({R"({"messageType":"inAppNoti","data":{"notiType":"friendRequest","fromUid":"f9"}})",
             R"({"messageType":"inAppNoti","data":{"notiType":"gift","fromUid":"f9"}})"});
    ASSERT_EQ(pushToasts.size(), 1u);
    EXPECT_EQ(pushToasts[0].first, "Someone sent you a friend request");
    EXPECT_FLOAT_EQ(pushToasts[0].second, 3.0f);
    EXPECT_EQ(SocialData::OtherRequests().count("f9"), 1u);
    EXPECT_EQ(socialUpdates, 2) << "once at once, once after the refetch";
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] inAppNoti ignored type=gift"));
}

TEST_F(LambdaServerConnectTest, ChatPushesStoreMessagesMarkPresenceAndCountUnread) {
    Connect();
    // The message names a sender but has no content, so there is nothing to store.
    Receive({R"({"messageType":"updateChatMessage","data":{"conversationId":"c1","message":{"userId":"f1"}}})"});
    EXPECT_EQ(SocialData::TryGetPresence("f1"), true) << "a frame without content only marks presence";
    EXPECT_FALSE(SocialData::GetChatSummaryById("c1").has_value());
    EXPECT_TRUE(chats.empty());

    // The second frame has a number where text is expected. Its failure is caught and logged, so
    // the chat stored just before it stays as it is and the client goes on.
    Receive({R"({"messageType":"updateChatMessage","data":{"conversationId":"c1",)"
             R"("message":{"content":"hi there","userId":"f1","timestamp":1735700123000}}})",
             R"({"messageType":"updateChatMessage","data":{"conversationId":"c1","message":{"content":42}}})"});
    EXPECT_EQ(chats, std::vector<std::string>{"c1|f1|hi there"});
    EXPECT_EQ(SocialData::TotalNewMessages(), 1);
    const auto messages = SocialData::TryGetConversationMessages("c1");
    ASSERT_TRUE(messages.has_value());
    ASSERT_EQ(messages->size(), 1u);
    EXPECT_EQ(messages->front().Timestamp, 1735700123) << "milliseconds are stored as seconds";
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] HandleChatPush failed: ", LogLevel::Warning));
}

TEST_F(LambdaServerConnectTest, AnInviteInChatIsStoredAndShownWithTheFetchedName) {
    Connect();
    OpenMainMenu();
    std::vector<std::string> names;
    // The invite is shown at once under a shortened uid. When the name has been fetched, the
    // updater receives it with the room and the sender, which identify the invite to change.
    RoomInvitePresenter::SetSenderNameUpdater(
        [&names](const std::string& roomId, const std::string& senderUid, const std::string& name) {
            names.push_back(roomId + "|" + senderUid + "|" + name);
            return true;
        });
    const std::string sender = "abcdefghijklmnopqrst";  // 20 characters
    Answer(200, R"({"body":{"username":"Alice"}})");
    Receive({R"({"messageType":"updateChatMessage","data":{"conversationId":"c1","message":{"content":)" +
             Quoted(Payload("room-1234567890")) + R"(,"userId":")" + sender + R"("}}})"});
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].roomId, "room-1234567890");
    EXPECT_EQ(Shown()[0].senderName, "abcdefghijkl\xE2\x80\xA6");
    EXPECT_EQ(Shown()[0].senderUid, sender);
    EXPECT_EQ(names, std::vector<std::string>{"room-1234567890|" + sender + "|Alice"});
    EXPECT_EQ(chats.size(), 1u) << "the invite is also a chat message";
    // The log shortens both ids to 8 characters: "room-1234567890" becomes "room-123".
    EXPECT_TRUE(log.Contains("room invite room=room-123 mode=Coop from=abcdefgh"));
}

TEST_F(LambdaServerConnectTest, InvitesThatCannotBeShownAreDroppedAndLogged) {
    Connect();
    struct Case {
        const char* name;
        std::string sender;
        std::string scene;
        // Whether a presenter is registered. The mainMenu and presenter values in the expected log
        // lines both follow from it, while the scene is set separately.
        bool menu;
        std::string logLine;
    };
    // Each case breaks one condition and keeps the others good. In the first, only the sender
    // being the connected uid u1 stops the invite.
    const Case cases[] = {
        {"self", "u1", "MainMenu", true, "[LambdaServerConnect] invite ignored (self)"},
        {"game scene", "f1", "Level_3", true,
         "invite received but not showable (scene=Level_3 mainMenu=True presenter=True)"},
        {"no presenter", "f1", "MainMenu", false,
         "invite received but not showable (scene=MainMenu mainMenu=False presenter=False)"},
    };
    for (const Case& c : cases) {
        RoomInvitePresenter::ResetStatics();
        if (c.menu) {
            OpenMainMenu();
        }
        scene = c.scene;
        // Without this, a line left by an earlier case could satisfy the check.
        log.Clear();
        Receive({R"({"messageType":"lobbyRoomMessage","data":{"message":)" + Quoted(Payload("r1")) +
                 R"(,"senderUid":")" + c.sender + R"("}})"});
        EXPECT_TRUE(Shown().empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
    }
}

TEST_F(LambdaServerConnectTest, LobbyRoomInvitesTrustTheEnvelopesSender) {
    Connect();
    OpenMainMenu();
    // A message text that is itself JSON with a sender of its own. Quoted encodes it once more
    // when it goes into the frame.
    const std::string wrapped = nlohmann::ordered_json{{"content", Payload("r2")}, {"senderUid", "posing"}}.dump();
    // In order: a bare payload outside "data", the wrapped text with an envelope sender, the same
    // without one, and broken JSON. The last must be dropped without harm to the others, which
    // leaves three invites.
    Receive({R"({"messageType":"lobbyRoomMessage","message":)" + Quoted(Payload("r1")) + "}",
             R"({"messageType":"lobbyRoomMessage","data":{"message":)" + Quoted(wrapped) +
                 R"(,"senderUid":"f7"}})",
             R"({"messageType":"lobbyRoomMessage","data":{"message":)" + Quoted(wrapped) + "}}",
             R"({"messageType":"lobbyRoomMessage","data":{"message":"{not json"}})"});
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown()[0].roomId, "r1") << "a payload-only message parses";
    EXPECT_EQ(Shown()[0].senderName, "Someone");
    EXPECT_EQ(Shown()[1].senderUid, "f7") << "the envelope's sender wins over the one in the text";
    EXPECT_EQ(Shown()[2].senderUid, "posing") << "the inner one counts only without an envelope sender";
}

TEST_F(LambdaServerConnectTest, AHandshakeThatNeverEndsTimesOutAfterTwelveSecondsAndRetries) {
    // This server leaves the handshake unfinished, so the attempt can end only through the
    // client's own time-out.
    Platform::WebSocket::Testing::LoopbackWebSocketServer stalling(true);
    LambdaConfig::SetEndpoints("", stalling.Url(""));
    LambdaServerConnect::SetSocketFactory(
        [] { return std::shared_ptr<Platform::WebSocket::IWebSocket>(Platform::WebSocket::BeastWebSocket::Create()); });
    client->ConnectServer("u1");
    // Stops at 11.9 s, just before the limit, and the next step goes to 12.1 s.
    scheduler.Advance(std::chrono::milliseconds(11900));
    EXPECT_TRUE(client->IsConnecting());
    scheduler.Advance(std::chrono::milliseconds(200));
    // The real socket finishes on its own thread, so its end has to be waited for, and running the
    // scheduler until idle would not be enough.
    const bool ended = scheduler.Dispatcher().PumpUntil([&] { return !client->IsConnecting(); },
                                                        std::chrono::milliseconds(10000));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(log.Contains("[LambdaServerConnect] Connect timed out after 12000ms", LogLevel::Warning));
    EXPECT_FLOAT_EQ(client->ReconnectTimer(), 1.0f);
    // The endpoints are static and TearDown does not reset them, so later tests would otherwise
    // get this server's address.
    LambdaConfig::ResetStatics();
}

// The client goes (as when the game quits) while its socket is open, or just after a disconnect
// whose close the server never answers: no socket of it is left closing alone, its I/O thread
// running on past the client and, at the game's end, past the process.
TEST_F(LambdaServerConnectTest, DestroyingTheClientLeavesNoSocketClosingAlone) {
    struct Case {
        const char* name;
        bool disconnectFirst;
    };
    const Case cases[] = {{"destroyed while open", false}, {"destroyed just after a disconnect", true}};
    for (const Case& c : cases) {
        // This server completes the handshake but leaves a close unanswered, so a socket that is
        // closing has to wait.
        Platform::WebSocket::Testing::LoopbackWebSocketServer deaf(false, false);
        LambdaConfig::SetEndpoints("", deaf.Url(""));
        // A weak pointer watches the socket without keeping it alive. The usual factory also
        // stores a shared pointer in the fixture, and then the socket could never expire.
        std::weak_ptr<Platform::WebSocket::IWebSocket> made;
        LambdaServerConnect::SetSocketFactory([&made] {
            std::shared_ptr<Platform::WebSocket::IWebSocket> socket = Platform::WebSocket::BeastWebSocket::Create();
            made = socket;
            return socket;
        });
        // The first round gets the client from SetUp. The second needs a new one, since the first
        // round destroyed it.
        client = &LambdaServerConnect::EnsureInstance();
        client->ConnectServer("u1");
        ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return client->IsServerConnected(); },
                                                     std::chrono::milliseconds(10000)))
            << c.name;
        if (c.disconnectFirst) {
            client->DisconnectServer();
            scheduler.RunUntilIdle();
            // Makes sure that the case is a real one: the socket must still be closing when the
            // client is destroyed.
            ASSERT_FALSE(made.expired()) << c.name << ": the close waits for the server's answer";
        }

        LambdaServerConnect::DestroyInstance();
        client = nullptr;
        // The socket goes once the loops and the ping that still hold it have ended; an
        // unanswered close alone would hold it for its whole time-out.
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return made.expired(); },
                                                     std::chrono::milliseconds(10000)))
            << c.name << ": a socket still runs after its client has gone";
    }
    LambdaConfig::ResetStatics();
}

}  // namespace
}  // namespace Hobnook::Backend
