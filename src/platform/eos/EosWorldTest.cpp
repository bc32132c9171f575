/*
 * Drives an EosWorld directly, with JSON requests as text, and checks how it refuses bad requests,
 * ties users and tokens to sessions, and limits and expires relayed packets. A fixture owns the
 * world, an in-memory user store, a hand-moved clock and the sessions a test opens. Requests go in
 * through Handle, whose return value gives the outcome; answers and events come back through each
 * session's deliver function into that session's list of parsed messages. Tests therefore open
 * sessions and log users in first, then compare outcomes, recorded events and the world's
 * counters. Ids come from a counting source, so runs repeat exactly.
 */
#include "platform/eos/EosWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/eos/EosTypes.h"
#include "platform/eos/MemoryUserStore.h"
#include "platform/eos/P2PRules.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {
namespace {

using nlohmann::json;

// A session whose messages are kept as parsed JSON.
struct RawSession {
    // Answers and events in order of arrival. Nothing is removed during a test, so counts taken
    // from it are cumulative since the session opened.
    std::vector<json> Received;
    EosWorld::SessionId Id = 0;
};

// Shared setup: one world per test, any number of sessions on it, and helpers that build requests
// and read back what was delivered.
class EosWorldTest : public ::testing::Test {
protected:
    // The clock lambda reads nowMs each time the world asks, so a test ages queued packets by
    // adding to nowMs, with no real waiting.
    EosWorldTest() : world(users, EosWorld::CountingIds(), [this] { return nowMs; }) {}

    // The deliver function keeps a reference to the session, and callers keep the returned one.
    // Both stay valid as more sessions open because a deque does not move its elements when it
    // grows at the end; a vector would.
    RawSession& Open() {
        RawSession& session = sessions.emplace_back();
        session.Id = world.OpenSession(
            [&session](std::string text) { session.Received.push_back(json::parse(text)); });
        return session;
    }

    // Takes the request by value so it can stamp a fresh id on it, then finds the answer by that
    // id. Returns a null JSON value when nothing was answered, as for a closed session; calling
    // value() on that null throws, so use Call's result with care there.
    json Call(RawSession& session, json request) {
        request["id"] = ++nextId;
        world.Handle(session.Id, request.dump());
        // Searched from the newest message back, because events may have been delivered around the
        // answer and the last message need not be it. Events have no "reply" and compare as null,
        // which matches no id.
        for (auto it = session.Received.rbegin(); it != session.Received.rend(); ++it) {
            if (it->value("reply", json()) == nextId) {
                return *it;
            }
        }
        return json();
    }

    // Registers a device, logs in with it, and trades the continuance token for a new user. The
    // key must be new to the store: a login for a known device answers with localUserId instead,
    // and reading the absent token from a const JSON object is not allowed.
    std::string LogIn(RawSession& session, const std::string& deviceKey) {
        Call(session, {{"op", "connect.createDeviceId"}, {"deviceKey", deviceKey}});
        const json login =
            Call(session, {{"op", "connect.login"}, {"credentialType", "device"}, {"deviceKey", deviceKey}});
        const json user =
            Call(session, {{"op", "connect.createUser"}, {"continuanceToken", login["continuanceToken"]}});
        // An empty string means no user was created.
        return user.value("localUserId", std::string());
    }

    // Answers carry no "event" and read as an empty name, so they are not counted under a real
    // event name.
    static int CountEvents(const RawSession& session, const std::string& name) {
        int count = 0;
        for (const json& message : session.Received) {
            count += message.value("event", std::string()) == name ? 1 : 0;
        }
        return count;
    }

    // A user id nobody holds.
    static std::string MadeUpUser(int n) {
        // Pads to the 32 digits of a user id: for n = 7 that is "f", 30 zeros and "7". n must not
        // be negative, since a minus sign is no hexadecimal digit.
        const std::string digits = std::to_string(n);
        return "f" + std::string(31 - digits.size(), '0') + digits;
    }

    // Reliable by default, because the relay holds reliable packets for a remote that has not
    // accepted, while an unreliable one merely prompts the connection request. The data is Base64
    // text, not raw bytes.
    static json Packet(const std::string& from, const std::string& to, const std::string& data,
                       int reliability = static_cast<int>(PacketReliability::ReliableOrdered)) {
        return {{"op", "p2p.send"},          {"localUserId", from}, {"remoteUserId", to},
                {"socket", "Quillnet"},      {"channel", 0},        {"data", data},
                {"reliability", reliability}};
    }

    // Reads the outcome from Handle's return value, so the packet needs no id and no answer is
    // looked up.
    Result Send(RawSession& session, const json& packet) {
        return world.Handle(session.Id, packet.dump()).Outcome;
    }

    // Milliseconds, moved forward by hand.
    std::int64_t nowMs = 0;
    // Declared before the world, which is constructed with a reference to it.
    MemoryUserStore users;
    EosWorld world;
    std::deque<RawSession> sessions;
    // Shared by all sessions and raised before use, so the first request has id 1 and no two calls
    // in a test share one.
    int nextId = 0;
};

// The size is in bytes before encoding; the text is about a third longer. Eight bytes become 12
// characters.
std::string Base64OfSize(std::size_t size) {
    return Crypto::Base64::Encode(Crypto::Bytes(size, 0x5a));
}

TEST_F(EosWorldTest, DamagedOrForgedRequestsAreRefusedWithAReason) {
    RawSession& alice = Open();
    RawSession& mallory = Open();
    const std::string aliceId = LogIn(alice, "alice-phone");
    const std::string malloryId = LogIn(mallory, "mallory-phone");
    const std::string lobbyId =
        Call(alice,
             {{"op", "lobby.create"}, {"localUserId", aliceId}, {"maxMembers", 4}, {"bucketId", "hn-lobby"}})
            .value("lobbyId", std::string());
    ASSERT_FALSE(lobbyId.empty());
    // Mallory has to be a member: the room-attribute case below then fails for not being the
    // owner, and the lobby holds the two members that the limit check at the end relies on.
    ASSERT_EQ(
        Call(mallory, {{"op", "lobby.join"}, {"localUserId", malloryId}, {"lobbyId", lobbyId}})["result"],
        "Success");

    struct Case {
        const char* name;
        json request;
        const char* result;
    };
    // All are sent on Mallory's session. The huge counts guard the range check against narrowing:
    // 4 - 2^32 is -4294967292, whose low 32 bits are 4, and 1 - 2^32 likewise leaves 1. Checked
    // after a cut to int, both would pass as ordinary counts.
    const Case cases[] = {
        {"unknown op", {{"op", "lobby.explode"}}, "NotImplemented"},
        {"missing user", {{"op", "lobby.create"}, {"maxMembers", 4}, {"bucketId", "b"}}, "InvalidParameters"},
        {"user id not hex",
         {{"op", "lobby.create"}, {"localUserId", "bob"}, {"maxMembers", 4}, {"bucketId", "b"}},
         "InvalidUser"},
        {"acting for another session's user",
         {{"op", "lobby.destroy"}, {"localUserId", aliceId}, {"lobbyId", lobbyId}},
         "InvalidUser"},
        {"members as text",
         {{"op", "lobby.create"}, {"localUserId", malloryId}, {"maxMembers", "4"}, {"bucketId", "b"}},
         "InvalidParameters"},
        {"too many members",
         {{"op", "lobby.create"}, {"localUserId", malloryId}, {"maxMembers", 1LL << 40}, {"bucketId", "b"}},
         "InvalidParameters"},
        // Far below zero, the count would read as 4 once cut to an int.
        {"members far below zero",
         {{"op", "lobby.create"},
          {"localUserId", malloryId},
          {"maxMembers", 4 - (1LL << 32)},
          {"bucketId", "b"}},
         "InvalidParameters"},
        {"permission as text",
         {{"op", "lobby.create"},
          {"localUserId", malloryId},
          {"maxMembers", 4},
          {"bucketId", "b"},
          {"permission", "open"}},
         "InvalidParameters"},
        {"search count far below zero",
         {{"op", "lobby.search"},
          {"localUserId", malloryId},
          {"maxResults", 1 - (1LL << 32)},
          {"parameters", json::array({{{"key", "bucket"}, {"value", "hn-lobby"}}})}},
         "InvalidParameters"},
        {"attribute value too long",
         {{"op", "lobby.update"},
          {"localUserId", malloryId},
          {"lobbyId", lobbyId},
          {"memberSet", {{"name", std::string(1001, 'x')}}}},
         "InvalidParameters"},
        {"guest writing a room attribute",
         {{"op", "lobby.update"},
          {"localUserId", malloryId},
          {"lobbyId", lobbyId},
          {"set", {{"level", "9"}}}},
         "LobbyNotOwner"},

        {"unknown login kind", {{"op", "connect.login"}, {"credentialType", "password"}}, "NotImplemented"},
        {"device never registered",
         {{"op", "connect.login"}, {"credentialType", "device"}, {"deviceKey", "nope"}},
         "NotFound"},
    };
    // The case name is printed on failure, since every case fails on the same line.
    for (const Case& c : cases) {
        EXPECT_EQ(Call(mallory, c.request).value("result", std::string()), c.result) << c.name;
    }
    // Still just Alice's lobby: no refused create left one behind, and Mallory's destroy did not
    // remove hers.
    EXPECT_EQ(world.LobbyCount(), 1u);
    // The owner may not set the limit below the two members present.
    EXPECT_EQ(
        Call(alice,
             {{"op", "lobby.update"}, {"localUserId", aliceId}, {"lobbyId", lobbyId}, {"maxMembers", 1}})
            .value("result", std::string()),
        "InvalidParameters");

    // Text that is not a request gets no answer and changes nothing.
    EXPECT_EQ(world.Handle(mallory.Id, "{not json").Kind, "unreadable");
    // Valid JSON, but an array rather than an object, is as unreadable as broken text.
    EXPECT_EQ(world.Handle(mallory.Id, "[1,2]").Kind, "unreadable");
}

TEST_F(EosWorldTest, PacketSenderIsTheSessionsUser) {
    RawSession& alice = Open();
    RawSession& bob = Open();
    RawSession& mallory = Open();
    const std::string aliceId = LogIn(alice, "alice-phone");
    const std::string bobId = LogIn(bob, "bob-phone");
    LogIn(mallory, "mallory-phone");
    const json early = {{"op", "p2p.send"},     {"localUserId", aliceId}, {"remoteUserId", bobId},
                        {"socket", "Quillnet"}, {"channel", 0},           {"data", "AQ=="},
                        {"reliability", 0}};
    // Unaccepted by Bob, an unreliable packet only asks for the connection.
    EXPECT_EQ(world.Handle(alice.Id, early.dump()).Outcome, Result::Success);
    // Bob is told that someone wants to connect, yet the packet itself is not handed over.
    EXPECT_EQ(CountEvents(bob, "p2p.request"), 1);
    EXPECT_EQ(CountEvents(bob, "p2p.packet"), 0);
    // Both ends accept before the connection counts as established. From here on a packet that
    // passes the checks reaches Bob at once, so an unchanged packet count shows a refusal.
    Call(alice,
         {{"op", "p2p.accept"}, {"localUserId", aliceId}, {"remoteUserId", bobId}, {"socket", "Quillnet"}});
    Call(bob,
         {{"op", "p2p.accept"}, {"localUserId", bobId}, {"remoteUserId", aliceId}, {"socket", "Quillnet"}});
    ASSERT_EQ(CountEvents(bob, "p2p.established"), 1);

    // Mallory names Alice as the sender of a packet for Bob.
    const json forged = {{"op", "p2p.send"},     {"localUserId", aliceId}, {"remoteUserId", bobId},
                         {"socket", "Quillnet"}, {"channel", 0},           {"data", "AQ=="}};
    // The named user exists and is connected to Bob; the request fails because that user is logged
    // in on another session.
    EXPECT_EQ(world.Handle(mallory.Id, forged.dump()).Outcome, Result::InvalidUser);
    EXPECT_EQ(CountEvents(bob, "p2p.packet"), 0);

    // Damaged packets are refused; none of them reaches Bob or escapes the world.
    struct Damage {
        const char* name;
        const char* key;
        json value;
    };
    const Damage damages[] = {
        {"reliability as text", "reliability", "reliable"},
        {"unknown reliability", "reliability", 7},
        {"channel out of range", "channel", 256},
        {"data not text", "data", 5},
    };
    // Sent on Alice's own session, so the user check passes and the refusal comes from the one
    // field replaced in each copy.
    for (const Damage& damage : damages) {
        json damaged = forged;
        damaged[damage.key] = damage.value;
        EXPECT_EQ(world.Handle(alice.Id, damaged.dump()).Outcome, Result::InvalidParameters) << damage.name;
    }
    EXPECT_EQ(CountEvents(bob, "p2p.packet"), 0);

    // The very packet refused from Mallory goes through from Alice, so the session made the
    // difference. It names no reliability, which is therefore optional.
    EXPECT_EQ(world.Handle(alice.Id, forged.dump()).Outcome, Result::Success);
    // Exactly one also shows that the early unreliable packet was not kept and delivered later.
    ASSERT_EQ(CountEvents(bob, "p2p.packet"), 1);
    // Seen from the receiving end, the remote user is the sender.
    EXPECT_EQ(bob.Received.back()["remoteUserId"], aliceId);
}

// A request that arrives for a session already closed binds nobody to it and
// brings no entry for it back.
TEST_F(EosWorldTest, ALoginOnAClosedSessionIsRefusedAndLeavesNoSessionBehind) {
    RawSession& alice = Open();
    ASSERT_FALSE(LogIn(alice, "alice-phone").empty());
    RawSession& late = Open();
    Call(late, {{"op", "connect.createDeviceId"}, {"deviceKey", "late-phone"}});
    const json pending =
        Call(late, {{"op", "connect.login"}, {"credentialType", "device"}, {"deviceKey", "late-phone"}});
    // The token is fetched while the session is open, so that the createUser below fails for the
    // closed session and not for want of a token.
    ASSERT_TRUE(pending.contains("continuanceToken")) << pending.dump();
    world.CloseSession(late.Id);
    ASSERT_EQ(world.SessionCount(), 1u);

    // Tries both ways a user can be bound to a session: logging in as an existing user, and
    // creating one from a continuance token.
    Call(late, {{"op", "connect.login"}, {"credentialType", "device"}, {"deviceKey", "alice-phone"}});
    Call(late, {{"op", "connect.createUser"}, {"continuanceToken", pending["continuanceToken"]}});
    EXPECT_EQ(world.SessionCount(), 1u) << "no entry for the closed session";
    // The two are the answers to createDeviceId and login, received before the close.
    EXPECT_EQ(late.Received.size(), 2u) << "a closed session is answered nothing";

    // Alice's own session still holds her.
    const json again =
        Call(alice, {{"op", "connect.login"}, {"credentialType", "device"}, {"deviceKey", "alice-phone"}});
    EXPECT_TRUE(again.contains("localUserId")) << again.dump();
}

TEST_F(EosWorldTest, DeviceKeyIsKeptOnlyAsAHash) {
    RawSession& alice = Open();
    LogIn(alice, "secret-device-key");
    // Looks the device up by its raw key, then the user by an account name built from that key.
    // Neither finds anything, since the store never holds the key itself.
    EXPECT_FALSE(users.HasDevice("secret-device-key"));
    EXPECT_FALSE(users.FindUser("device:secret-device-key").has_value());
}

TEST_F(EosWorldTest, TokensLastAsLongAsTheSessionTheyWereGivenTo) {
    RawSession& first = Open();
    RawSession& second = Open();
    const json auth = Call(first, {{"op", "auth.login"}, {"type", "developer"}, {"token", "dev-name"}});
    const std::string accessToken = auth.value("accessToken", std::string());
    ASSERT_FALSE(accessToken.empty()) << auth.dump();
    const json pending =
        Call(first, {{"op", "connect.login"}, {"credentialType", "epic"}, {"token", accessToken}});
    ASSERT_TRUE(pending.contains("continuanceToken")) << pending.dump();
    // One access token and one continuance token, both given to the first session.
    EXPECT_EQ(world.TokenCount(), 2u);

    // While the session lives its tokens work, from another session too.
    const json again =
        Call(second, {{"op", "connect.login"}, {"credentialType", "epic"}, {"token", accessToken}});
    EXPECT_TRUE(again.contains("continuanceToken")) << again.dump();
    // A used continuance token is gone at once; its session frees nothing twice.
    const json created =
        Call(second, {{"op", "connect.createUser"}, {"continuanceToken", again["continuanceToken"]}});
    // The second login brought the count to three; creating the user spends that token and brings
    // it back to two.
    EXPECT_TRUE(created.contains("localUserId")) << created.dump();
    EXPECT_EQ(world.TokenCount(), 2u) << "the first session's access and continuance tokens";

    world.CloseSession(first.Id);
    EXPECT_EQ(world.TokenCount(), 0u) << "what the ended session was given is freed";
    const json stale =
        Call(second, {{"op", "connect.login"}, {"credentialType", "epic"}, {"token", accessToken}});
    // The two kinds of freed token are refused differently: a stale access token as InvalidAuth, a
    // stale continuance token as InvalidParameters.
    EXPECT_EQ(stale.value("result", std::string()), ToString(Result::InvalidAuth));
    const json unused =
        Call(second, {{"op", "connect.createUser"}, {"continuanceToken", pending["continuanceToken"]}});
    EXPECT_EQ(unused.value("result", std::string()), ToString(Result::InvalidParameters));

    // Many logins over many sessions hold nothing once they end.
    for (int i = 0; i < 200; ++i) {
        // Each pass opens and closes its own session, so a single token left behind per login
        // would show up as 200.
        RawSession& brief = Open();
        Call(brief, {{"op", "auth.login"}, {"type", "developer"}, {"token", "dev-" + std::to_string(i)}});
        world.CloseSession(brief.Id);
    }
    EXPECT_EQ(world.TokenCount(), 0u);
    // A closed session is given no token at all.
    const json late = Call(first, {{"op", "auth.login"}, {"type", "developer"}, {"token", "dev-name"}});
    EXPECT_EQ(world.TokenCount(), 0u) << late.dump();
}

TEST_F(EosWorldTest, RelayRefusesPacketsOverTheDatagramLimit) {
    RawSession& alice = Open();
    RawSession& bob = Open();
    const std::string aliceId = LogIn(alice, "alice-phone");
    const std::string bobId = LogIn(bob, "bob-phone");
    Call(alice,
         {{"op", "p2p.accept"}, {"localUserId", aliceId}, {"remoteUserId", bobId}, {"socket", "Quillnet"}});
    Call(bob,
         {{"op", "p2p.accept"}, {"localUserId", bobId}, {"remoteUserId", aliceId}, {"socket", "Quillnet"}});
    ASSERT_EQ(CountEvents(bob, "p2p.established"), 1);
    struct Case {
        const char* name;
        std::string data;
        Result outcome;
    };
    // The limit applies to the decoded bytes, not to the longer Base64 text. Empty data is a valid
    // packet and is delivered.
    const Case cases[] = {
        {"empty", "", Result::Success},
        {"at the limit", Base64OfSize(P2PRules::MaxPacketSize), Result::Success},
        {"one byte over", Base64OfSize(P2PRules::MaxPacketSize + 1), Result::InvalidParameters},
        {"sixty kilobytes", Base64OfSize(60 * 1024), Result::InvalidParameters},
        {"not base64", "not base64!", Result::InvalidParameters},
    };
    // A running total, compared after each case, so a refused packet that still reached Bob is
    // caught at the case that let it through.
    int delivered = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Send(alice, Packet(aliceId, bobId, c.data)), c.outcome) << c.name;
        delivered += c.outcome == Result::Success ? 1 : 0;
        EXPECT_EQ(CountEvents(bob, "p2p.packet"), delivered) << c.name;
    }
}

TEST_F(EosWorldTest, RelayBoundsTheLinksAndQueuedBytesOfASession) {
    RawSession& mallory = Open();
    RawSession& alice = Open();
    const std::string malloryId = LogIn(mallory, "mallory-phone");
    const std::string aliceId = LogIn(alice, "alice-phone");
    const std::string small = Base64OfSize(8);
    int linked = 0;
    for (int n = 0; n < 100; ++n) {
        // Each packet goes to a different remote and so needs a new link. None of these remotes
        // ever accepts, so the packets stay queued.
        linked += Send(mallory, Packet(malloryId, MadeUpUser(n), small)) == Result::Success ? 1 : 0;
    }
    EXPECT_EQ(linked, static_cast<int>(P2PRules::MaxLinksPerSession)) << "links beyond the bound are refused";
    EXPECT_EQ(Send(mallory, Packet(malloryId, MadeUpUser(0), small)), Result::Success)
        << "an existing link still carries packets";

    // Full packets to the links it holds: the queued bytes stop at the bound.
    const std::string full = Base64OfSize(P2PRules::MaxPacketSize);
    int refused = 0;
    // Offers each of eight links three times the packets one connection may hold, enough to run
    // into the bounds. Refusals with LimitExceeded are counted; the stored bytes are checked
    // afterwards.
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 8; ++n) {
            for (std::size_t i = 0; i < P2PRules::MaxPendingPacketsPerConnection; ++i) {
                refused +=
                    Send(mallory, Packet(malloryId, MadeUpUser(n), full)) == Result::LimitExceeded ? 1 : 0;
            }
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LE(world.PendingBytes(), P2PRules::MaxPendingBytesPerSession);

    // Another session's packets are not held to Mallory's bounds.
    EXPECT_EQ(Send(alice, Packet(aliceId, MadeUpUser(1000), full)), Result::Success);
    // Shows the queue was really filled, not cut off early. If Mallory holds M bytes and a full
    // packet costs C, a refusal for bytes means M + C exceeds the bound; Alice's packet has just
    // added that same C to the total.
    EXPECT_GT(world.PendingBytes(),
              P2PRules::MaxPendingBytesPerSession - P2PRules::PendingPacketOverheadBytes);

    // Mallory going frees everything it held.
    world.CloseSession(mallory.Id);
    // The one left is Alice's, which does not depend on Mallory's session.
    EXPECT_EQ(world.PendingPacketCount(), 1u);
}

TEST_F(EosWorldTest, PacketsForARemoteThatNeverAcceptsExpire) {
    RawSession& alice = Open();
    RawSession& bob = Open();
    const std::string aliceId = LogIn(alice, "alice-phone");
    const std::string bobId = LogIn(bob, "bob-phone");
    const std::string data = Base64OfSize(16);
    ASSERT_EQ(Send(alice, Packet(aliceId, MadeUpUser(1), data)), Result::Success);
    ASSERT_EQ(Send(alice, Packet(aliceId, bobId, data)), Result::Success);
    EXPECT_EQ(world.PendingPacketCount(), 2u);

    // The first two packets are now one millisecond short of their lifetime, and a third joins
    // them.
    nowMs += P2PRules::PendingPacketLifetimeMs - 1;
    ASSERT_EQ(Send(alice, Packet(aliceId, MadeUpUser(2), data)), Result::Success);
    EXPECT_EQ(world.PendingPacketCount(), 3u) << "nothing expires early";

    // With a lifetime of L, the first two were sent at 0 and are now exactly L old, which counts
    // as expired. The third, sent at L - 1, is 1 ms old and stays, and the send below adds a
    // fourth.
    nowMs += 1;
    ASSERT_EQ(Send(alice, Packet(aliceId, MadeUpUser(2), data)), Result::Success);
    EXPECT_EQ(world.PendingPacketCount(), 2u) << "the two oldest expired, the newer two wait";

    // Bob accepting now hears only what has not expired: nothing.
    Call(bob,
         {{"op", "p2p.accept"}, {"localUserId", bobId}, {"remoteUserId", aliceId}, {"socket", "Quillnet"}});
    EXPECT_EQ(CountEvents(bob, "p2p.packet"), 0);
    // Queued bytes are counted on the Base64 text plus a fixed overhead per packet: 16 bytes
    // encode to 24 characters, so each of the two waiting packets counts as 24 plus the overhead.
    EXPECT_EQ(world.PendingBytes(), 2 * (data.size() + P2PRules::PendingPacketOverheadBytes));
}

}  // namespace
}  // namespace Platform::Eos
