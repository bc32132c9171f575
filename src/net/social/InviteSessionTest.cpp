/*
 * Pins down the invite rules with tables of cases: the wire text, the JSON scanner, parsing and
 * its refusals, chat frames, send blocking, cooldowns and a few screen rules. Most parsing cases
 * feed JSON text, written by hand or by BuildPayload, into the reader and compare the result with
 * an expected invite or refusal. Cooldowns live in a static map shared by the whole process, which
 * is why the fixture clears it around each of its tests. The cooldown rules take the time as an
 * argument, so no test has to wait.
 */
#include "net/social/InviteSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "net/social/InviteJsonScanner.h"

namespace Hobnook::Net::Voice {
namespace {

// Clearing before and after means a test neither sees sends recorded earlier nor leaves its own
// behind for tests outside this fixture.
class InviteSessionTest : public ::testing::Test {
protected:
    void SetUp() override { InviteSession::ResetStatics(); }
    void TearDown() override { InviteSession::ResetStatics(); }
};

// The room id is pasted in unescaped, so pass only text that is already valid inside a JSON
// string. Since BuildPayload is not used, tests built on this helper check the reader
// independently of the writer.
std::string Payload(const std::string& roomId) {
    return "{\"type\":\"invite_join_room\",\"mode\":\"TwoPlayers\",\"roomId\":\"" + roomId + "\",\"v\":1}";
}

// Field order and the absence of spaces are part of the expected text. Empty strings and a
// negative version are written as given; refusing them is left to the reader.
TEST_F(InviteSessionTest, BuildPayloadWritesTheExactWireForm) {
    EXPECT_EQ(InviteSession::BuildPayload("r1", "TwoVsTwo", 1),
              R"({"type":"invite_join_room","mode":"TwoVsTwo","roomId":"r1","v":1})");
    EXPECT_EQ(InviteSession::BuildPayload("", "", -3),
              R"({"type":"invite_join_room","mode":"","roomId":"","v":-3})");

    std::string escaped;
    InviteJsonScanner::AppendJsonEscaped(escaped, std::string("a\"b\\c\t\n\r\b\f\x01\x7F\xC3\xA9", 14));
    EXPECT_EQ(escaped, "a\\\"b\\\\c\\t\\n\\r\\u0008\\u000c\\u0001\x7F\xC3\xA9");
}

// A brace counts only outside strings, and the backslashes before a quote decide whether it ends
// the string. After two backslashes the quote is real, so the next brace closes the object; after
// one it is text, and so is the brace behind it. An object that never closes gives no value.
TEST(InviteJsonScanner, ObjectsEndAtTheirOwnBraceOutsideStrings) {
    struct Case {
        std::string content;
        std::optional<std::string> object;
    };
    const Case cases[] = {
        {R"(say {"a":"}"} later)", std::string(R"({"a":"}"})")},
        {R"(x {"a":{"b":1},"c":"\"}"} y)", std::string(R"({"a":{"b":1},"c":"\"}"})")},
        {R"({"a":"x\\"} tail})", std::string(R"({"a":"x\\"})")},
        {R"({"a":"x\"}"} tail)", std::string(R"({"a":"x\"}"})")},
        {"no braces", std::nullopt},
        {R"({"open":{"inner":1})", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> object = InviteJsonScanner::ExtractJsonObject(c.content);
        ASSERT_EQ(object.has_value(), c.object.has_value()) << c.content;
        if (object) {
            EXPECT_EQ(std::string(*object), *c.object) << c.content;
        }
    }
    // The index is that of the key's opening quote: the brace, "v":1 and the comma fill 0 to 6, so
    // "roomId" starts at 7. The closing quote has to match too, or roomIds would be taken for
    // roomId.
    EXPECT_EQ(InviteJsonScanner::IndexOfKey(R"({"v":1,"roomId":"r"})", "roomId"), 7);
    EXPECT_EQ(InviteJsonScanner::IndexOfKey(R"({"roomIds":"r"})", "roomId"), -1);
    struct Number {
        const char* json;
        std::optional<double> value;
    };
    // The number ends at the first character that cannot belong to it, so 1e5 reads as 1 because
    // exponents are not understood. A sign or a dot without digits is no number, and the object
    // need not be closed.
    for (const Number& n : {Number{R"({"v": +2.5})", 2.5}, Number{R"({"v":-7,)", -7.0},
                            Number{R"({"v":-})", std::nullopt}, Number{R"({"v":1e5})", 1.0},
                            Number{R"({"v":.})", std::nullopt}, Number{R"({"v":null})", std::nullopt}}) {
        EXPECT_EQ(InviteJsonScanner::TryGetJsonNumberField(n.json, "v"), n.value) << n.json;
    }
}

TEST_F(InviteSessionTest, EveryRoomIdRoundTripsThroughTheWireForm) {
    const std::string roomIds[] = {"r1",
                                   "a\"quote",
                                   "back\\slash",
                                   "tab\there",
                                   "caf\xC3\xA9",
                                   "\xF0\x9F\x8D\x94 burger",
                                   std::string(256, 'x')};
    for (const std::string& roomId : roomIds) {
        const std::optional<InvitePayload> parsed =
            InviteSession::TryParsePayload(InviteSession::BuildPayload(roomId, "TwoVsTwo", 1));
        // The writer escapes the tab correctly, but the reader decodes it back into a control
        // character and refuses it. This is the one id in the list that must not survive the trip.
        if (roomId.find('\t') != std::string::npos) {
            EXPECT_FALSE(parsed.has_value()) << "control characters are refused: " << roomId;
            continue;
        }
        // A fatal check is needed here, because the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << roomId;
        EXPECT_EQ(parsed->RoomId, roomId);
        EXPECT_EQ(parsed->Mode, "TwoVsTwo");
        EXPECT_EQ(parsed->Version, 1);
    }
}

TEST_F(InviteSessionTest, ParseAcceptsTolerantFormsAndReadsTheVersion) {
    struct Case {
        std::string content;
        std::string roomId;
        std::string mode;
        int version;
    };
    const Case cases[] = {
        {"hey " + Payload("r1") + " see you", "r1", "TwoPlayers", 1},
        {R"({"v":3,"roomId":"r2","type":"invite_join_room"})", "r2", "", 3},
        {R"({"type":"invite_join_room","roomId":"r3"})", "r3", "", 1},
        {R"({"type":"invite_join_room","roomId":"r4","v":2.9})", "r4", "", 2},
        {R"({"type":"invite_join_room","roomId":"r5","v":-2.9})", "r5", "", -2},
        {R"({"type":"invite_join_room","roomId":"r6","v":"3"})", "r6", "", 1},
        {R"({"type":"invite_join_room","roomId":"r7","v":99999999999})", "r7", "", 2147483647},
        {R"({"type":"invite_join_room","roomId":"r8","v":1.2.3})", "r8", "", 1},
        {R"({"type" : "invite_join_room" , "roomId" : "r9"})", "r9", "", 1},
        {R"({"type":"invite_join_room","inner":{"roomId":"nested"},"roomId":"top"})", "nested", "", 1},
        {R"({"type":"invite_join_room","roomId":"\u0041\u00e9\ud83c\udf54"})", "A\xC3\xA9\xF0\x9F\x8D\x94",
         "", 1},
        {R"({"type":"invite_join_room","roomId":"a\/b\qc"})", "a/bqc", "", 1},
        {R"({"type":"invite_join_room","roomId":"x\uZZZZy"})", "xZZZZy", "", 1},
    };
    for (const Case& c : cases) {
        const InviteParseResult result = InviteSession::ParsePayload(c.content);
        ASSERT_TRUE(result.Accepted()) << c.content << ": " << InviteSession::DescribeRefusal(result.Refusal);
        EXPECT_EQ(result.Payload->RoomId, c.roomId) << c.content;
        EXPECT_EQ(result.Payload->Mode, c.mode) << c.content;
        EXPECT_EQ(result.Payload->Version, c.version) << c.content;
        EXPECT_EQ(result.Payload->Type, "invite_join_room");
    }
}

TEST_F(InviteSessionTest, ForgedOrOversizePayloadsAreRefusedWithAReason) {
    // The trailing spaces lie outside the object yet count toward the limit, so the length is
    // judged on the whole content and not on the invite inside it.
    const std::string longContent = Payload("r1") + std::string(4096, ' ');
    // 4096 units exactly is still looked at: pad a valid payload to the limit.
    std::string atLimit = Payload("r1");
    atLimit += std::string(4096 - atLimit.size(), ' ');
    ASSERT_TRUE(InviteSession::ParsePayload(atLimit).Accepted());

    struct Case {
        std::string content;
        InviteRefusal refusal;
    };
    const Case cases[] = {
        {"", InviteRefusal::EmptyContent},
        {" \t\n ", InviteRefusal::EmptyContent},
        {longContent, InviteRefusal::ContentTooLong},
        {"hello there", InviteRefusal::NoJsonObject},
        {R"({"type":"invite_join_room","roomId":"r1")", InviteRefusal::NoJsonObject},
        {R"({"type":"Invite_Join_Room","roomId":"r1"})", InviteRefusal::WrongType},
        {R"({"type":"invite_leave_room","roomId":"r1"})", InviteRefusal::WrongType},
        {R"({"roomId":"r1"})", InviteRefusal::WrongType},
        {R"({"type":"invite_join_room"})", InviteRefusal::MissingRoomId},
        {R"({"type":"invite_join_room","roomId":""})", InviteRefusal::MissingRoomId},
        {R"({"type":"invite_join_room","roomId":42})", InviteRefusal::MissingRoomId},
        {R"({"type":"invite_join_room","roomId":"unterminated})", InviteRefusal::NoJsonObject},
        {Payload(std::string(257, 'x')), InviteRefusal::RoomIdTooLong},
        {R"({"type":"invite_join_room","roomId":"r1","mode":")" + std::string(257, 'm') + "\"}",
         InviteRefusal::ModeTooLong},
        {R"({"type":"invite_join_room","roomId":"r1\nFriend accepted"})",
         InviteRefusal::ControlCharacterInField},
        {R"({"type":"invite_join_room","roomId":"r1\u0000"})", InviteRefusal::ControlCharacterInField},
        {R"({"type":"invite_join_room","roomId":"r1","mode":"Two\u001bVsTwo"})",
         InviteRefusal::ControlCharacterInField},
    };
    for (const Case& c : cases) {
        const InviteParseResult result = InviteSession::ParsePayload(c.content);
        EXPECT_FALSE(result.Accepted()) << c.content.substr(0, 80);
        EXPECT_EQ(result.Refusal, c.refusal)
            << c.content.substr(0, 80) << " gave " << InviteSession::DescribeRefusal(result.Refusal);
        // The optional-returning form must agree with ParsePayload on every refusal.
        EXPECT_FALSE(InviteSession::ParsePayloadOrNull(c.content).has_value());
    }
}

TEST_F(InviteSessionTest, LimitsCountUtf16UnitsNotBytes) {
    // 256 two-byte characters are 256 units (512 bytes) and pass; 129 four-byte
    // characters are 258 units and do not.
    std::string accented;
    for (int i = 0; i < 256; ++i) {
        accented += "\xC3\xA9";
    }
    // Measured in bytes these 512 would exceed the limit of 256, so this fails if the check ever
    // switches to byte length.
    EXPECT_TRUE(InviteSession::TryParsePayload(Payload(accented)).has_value());
    std::string emoji;
    for (int i = 0; i < 129; ++i) {
        emoji += "\xF0\x9F\x8D\x94";
    }
    // Counting whole characters would let 129 pass; only counting two units for each gives 258 and
    // the refusal.
    EXPECT_EQ(InviteSession::ParsePayload(Payload(emoji)).Refusal, InviteRefusal::RoomIdTooLong);
}

TEST_F(InviteSessionTest, ChatFramesYieldTheInviteAndItsSender) {
    // The backslashes are literal in this raw string: it is the invite as it looks once embedded
    // in the frame's content string.
    const std::string escapedPayload =
        R"({\"type\":\"invite_join_room\",\"mode\":\"TwoVsTwo\",\"roomId\":\"r1\",\"v\":1})";
    struct Case {
        std::string frame;
        bool found;
        std::string roomId;
        std::string sender;
        InviteRefusal refusal;
    };
    // The value of messageType is compared without regard to case, but the key itself is not, so
    // MessageType is no chat frame. The sender may come from userId or fromUid. When the content
    // holds no invite, the frame's own type and roomId can still supply one, as the r9 case shows.
    // Ordinary chat ends as WrongType, which is therefore an everyday result.
    const Case cases[] = {
        {R"({"messageType":"createChatMessage","userId":"u1","content":")" + escapedPayload + "\"}", true,
         "r1", "u1", InviteRefusal::None},
        {R"({"messageType":"UPDATECHATMESSAGE","fromUid":"u2","content":")" + escapedPayload + "\"}", true,
         "r1", "u2", InviteRefusal::None},
        {R"({"messageType":"createChatMessage","content":"plain words","type":"invite_join_room","roomId":"r9"})",
         true, "r9", "", InviteRefusal::None},
        {R"({"messageType":"inAppNoti","userId":"u1","content":")" + escapedPayload + "\"}", false, "", "",
         InviteRefusal::NotAChatFrame},
        {R"({"MessageType":"createChatMessage","content":")" + escapedPayload + "\"}", false, "", "",
         InviteRefusal::NotAChatFrame},
        {R"({"messageType":"createChatMessage","userId":"u1","content":"just chatting"})", false, "", "",
         InviteRefusal::WrongType},
        {"", false, "", "", InviteRefusal::EmptyContent},
        {R"({"messageType":"createChatMessage","content":")" + std::string(4100, 'a') + "\"}", false, "", "",
         InviteRefusal::ContentTooLong},
    };
    for (const Case& c : cases) {
        const InviteFrameResult result = InviteSession::TryExtractInviteFromWsFrame(c.frame);
        // Fatal on a mismatch, because the checks below dereference Invite whenever one is
        // expected.
        ASSERT_EQ(result.Invite.has_value(), c.found) << c.frame.substr(0, 80);
        EXPECT_EQ(result.Refusal, c.refusal) << c.frame.substr(0, 80);
        if (c.found) {
            EXPECT_EQ(result.Invite->Payload.RoomId, c.roomId);
            EXPECT_EQ(result.Invite->SenderUid, c.sender);
        }
    }
}

TEST_F(InviteSessionTest, CanSendChecksReasonsInTheirFixedOrder) {
    // With a send at 100, a try at 101 still has 6 seconds to run and one at 107 has none.
    InviteSession::RecordSuccessfulSend("cool", 100.0);
    struct Case {
        const char* roomId;
        int freeSeats;
        const char* phase;
        const char* own;
        const char* target;
        bool connecting;
        double now;
        InviteSendBlockReason reason;
    };
    const double nan = std::nan("");
    // Early rows break several rules at once, so they pass only if the reasons are tested in this
    // order: room id, running connect, seats, target, phase, cooldown. The enum's numbers follow a
    // different order and must not be used as a guide. An empty phase does not block, letter case
    // in the phase is ignored, and a time that is not a number never counts as cooling down.
    const Case cases[] = {
        {"", 0, "IN_MATCH", "me", "me", true, 100, InviteSendBlockReason::EmptyRoomId},
        {"r", 0, "IN_MATCH", "me", "me", true, 100, InviteSendBlockReason::ConnectInFlight},
        {"r", 0, "LOBBY", "me", "", false, 100, InviteSendBlockReason::NoSeats},
        {"r", 1, "IN_MATCH", "me", "", false, 100, InviteSendBlockReason::EmptyTarget},
        {"r", 1, "IN_MATCH", "me", "me", false, 100, InviteSendBlockReason::SelfTarget},
        {"r", 1, "IN_MATCH", "", "cool", false, 100, InviteSendBlockReason::PhaseNotLobby},
        {"r", 1, "lobby", "me", "cool", false, 101, InviteSendBlockReason::Cooldown},
        {"r", 1, "", "me", "cool", false, 101, InviteSendBlockReason::Cooldown},
        {"r", 1, "LOBBY", "me", "cool", false, nan, InviteSendBlockReason::None},
        {"r", 1, "LOBBY", "me", "cool", false, 107, InviteSendBlockReason::None},
        {"r", 3, "Lobby", "me", "other", false, 101, InviteSendBlockReason::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            InviteSession::CanSend(c.roomId, c.freeSeats, c.phase, c.own, c.target, c.connecting, c.now),
            c.reason)
            << "room '" << c.roomId << "' seats " << c.freeSeats << " phase '" << c.phase << "' target '"
            << c.target << "' now " << c.now;
    }
}

TEST_F(InviteSessionTest, CooldownRunsSevenSecondsPerFriend) {
    const double t = 1000.0;
    InviteSession::RecordSuccessfulSend("friend", t);
    // An empty uid must leave no entry; the size check further down relies on it.
    InviteSession::RecordSuccessfulSend("", t);
    struct Case {
        const char* uid;
        double now;
        double remaining;
    };
    // The wait ends exactly at 7 seconds. If the clock steps back to t - 1, the remainder stays at
    // 7 and does not grow to 8.
    const Case cases[] = {
        {"friend", t, 7.0},       {"friend", t + 4.5, 2.5}, {"friend", t + 7.0, 0.0},
        {"friend", t - 1.0, 7.0}, {"stranger", t, 0.0},     {"", t, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(InviteSession::GetCooldownRemainingSeconds(c.uid, c.now), c.remaining)
            << c.uid << " at t" << (c.now - t);
        EXPECT_EQ(InviteSession::IsOnCooldown(c.uid, c.now), c.remaining > 0) << c.uid;
    }
    EXPECT_EQ(InviteSession::CooldownsUnix().size(), 1u);

    // A later send replaces the old entry: one second after it, 7 - 1 = 6 seconds remain.
    InviteSession::RecordSuccessfulSend("friend", t + 10.0);
    EXPECT_DOUBLE_EQ(InviteSession::GetCooldownRemainingSeconds("friend", t + 11.0), 6.0);
    InviteSession::ClearCooldowns();
    EXPECT_FALSE(InviteSession::IsOnCooldown("friend", t + 11.0));
}

TEST_F(InviteSessionTest, SmallScreenRules) {
    struct Seats {
        int maximum, live, free;
    };
    // Too many members or a negative maximum gives 0 free seats, and a negative member count is
    // taken as 0, so the result never exceeds the maximum.
    for (const Seats& s : {Seats{4, 5, 0}, Seats{-1, 2, 0}, Seats{4, 1, 3}, Seats{4, -2, 4}}) {
        EXPECT_EQ(InviteSession::ComputeSeatsFree(s.maximum, s.live), s.free) << s.maximum << "/" << s.live;
    }

    // The empty uid is dropped although it is marked online, and a stays ahead of c as in the
    // input.
    EXPECT_EQ(InviteSession::SortOnlineFirst({{"a", false}, {"b", true}, {"", true}, {"c", false}}),
              (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(InviteSession::SortOnlineFirst({}).empty());
    EXPECT_EQ(InviteSession::DedupeKey("room", "sender"), "room|sender");
    EXPECT_EQ(InviteSession::DedupeKey("", ""), "|");

    struct Pvp {
        const char* mode;
        int level, unlock;
        bool allowed;
    };
    // The level matters only for the two-against-two spellings, in any letter case, and reaching
    // the unlock level exactly is enough. Other modes, the empty one included, are allowed at any
    // level.
    for (const Pvp& p : {Pvp{"2V2", 1, 2, false}, Pvp{"2v2", 2, 2, true}, Pvp{"twovstwo", 1, 2, false},
                         Pvp{"2vs2", 0, -5, true}, Pvp{"TwoPlayers", 0, 2, true}, Pvp{"", 0, 2, true}}) {
        EXPECT_EQ(InviteSession::IsPvpInviteAllowed(p.mode, p.level, p.unlock), p.allowed)
            << p.mode << " level " << p.level << " unlock " << p.unlock;
    }

    struct Popup {
        const char* scene;
        bool gameScene, menuPresent, show;
    };
    // A game scene suppresses the popup even while the main menu is present. Outside one, either
    // the menu's presence or a scene name containing mainmenu is enough.
    for (const Popup& p : {Popup{"Level_3", true, true, false}, Popup{"Level_3", true, false, false},
                           Popup{"Lobby", false, true, true}, Popup{"Boot/mainmenu", false, false, true},
                           Popup{"Lobby", false, false, false}, Popup{"", false, false, false}}) {
        EXPECT_EQ(InviteSession::ShouldShowInvitePopup(p.scene, p.gameScene, p.menuPresent), p.show)
            << p.scene << " game " << p.gameScene << " menu " << p.menuPresent;
    }
}

TEST_F(InviteSessionTest, NowUnixIsCurrentUtcWithMilliseconds) {
    const double now = InviteSession::NowUnix();
    const auto reference = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count() /
                           1000.0;
    // The clock is read twice, so up to a second is allowed between the readings.
    EXPECT_NEAR(now, reference, 1.0);
    // Times 1000 the value must be a whole number, which fails if finer fractions than
    // milliseconds slip in.
    EXPECT_DOUBLE_EQ(now * 1000.0, std::round(now * 1000.0));
}

}  // namespace
}  // namespace Hobnook::Net::Voice
