/*
 * Checks the rules of SocialGraph by running tables of inputs against expected results, one test
 * per group of related rules. Each test builds its own data and shares only the Noon constant, the
 * FixedClock class and the Message helper, so the tests can run in any order. Times are written as
 * offsets from Noon where a label depends on the current time, and the clock is passed in, so
 * results do not depend on the machine's time or zone. The loops use EXPECT checks and stream the
 * row's input, so one failing row is named and the remaining rows still run.
 */
#include "net/social/SocialGraph.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Net::Voice {
namespace {

// 2024-03-10T12:00:00Z
constexpr std::int64_t Noon = 1'710'072'000;

// A clock that stands still. Code under test that asks for the current time gets the same answer
// on every run, which makes exact labels such as "2h ago" checkable.
class FixedClock : public IDeviceClock {
public:
    FixedClock(std::int64_t now, std::optional<std::int64_t> offset) : _now(now), _offset(offset) {}
    std::int64_t UtcNowUnixSeconds() const override { return _now; }
    // Ignores the moment it is asked about, so one offset holds for past and future times alike.
    // An empty offset plays the part of a device whose zone cannot be determined.
    std::optional<std::int64_t> LocalOffsetSecondsAt(std::int64_t) const override { return _offset; }

private:
    std::int64_t _now;
    std::optional<std::int64_t> _offset;
};

// Each unit is tested one second before and exactly at its start, because the counts round down:
// 119 s is still "1m ago" and 120 s is "2m ago".
TEST(SocialGraph, TimeAgoBoundaries) {
    const FixedClock clock(Noon, 0);
    struct Case {
        std::int64_t difference;
        const char* text;
    };
    // Anything under a minute, and a time 30 s in the future, is raised to "1m ago". Months have
    // 30 days but years count 365: 31,104,000 s is 360 days, where the twelfth month would begin,
    // and already reads "1y ago", while "2y ago" waits for 63,072,000 s, which is 730 days.
    // Changing either length moves these edges.
    const Case cases[] = {
        {-30, "1m ago"},          {0, "1m ago"},          {59, "1m ago"},         {60, "1m ago"},
        {119, "1m ago"},          {120, "2m ago"},        {3'599, "59m ago"},     {3'600, "1h ago"},
        {86'399, "23h ago"},      {86'400, "1d ago"},     {2'591'999, "29d ago"}, {2'592'000, "1mo ago"},
        {31'103'999, "11mo ago"}, {31'104'000, "1y ago"}, {63'071'999, "1y ago"}, {63'072'000, "2y ago"},
    };
    for (const Case& c : cases) {
        const std::int64_t then = Noon - c.difference;
        EXPECT_EQ(SocialGraph::FormatTimeAgo(then, Noon, clock), c.text) << "difference " << c.difference;
        // The same moment in milliseconds must give the same label. This works because even the
        // oldest row, about 1.65 * 10^12 ms, lies above the limit at which values are read as
        // milliseconds.
        EXPECT_EQ(SocialGraph::FormatTimeAgo(then * 1000, Noon, clock), c.text)
            << "milliseconds, difference " << c.difference;
        // Passing 0 as now makes the function ask the clock, which also stands at Noon, so the
        // expected text does not change.
        EXPECT_EQ(SocialGraph::FormatTimeAgo(then, 0, clock), c.text)
            << "clock's now, difference " << c.difference;
    }
}

TEST(SocialGraph, NormalizeUnixSecondsTellsMillisecondsApart) {
    struct Case {
        std::int64_t in, out;
    };
    // The limit itself still counts as seconds, and only one more turns the value into
    // milliseconds: 1,000,000,000,001 becomes 1,000,000,000. The division drops the remainder, so
    // 999 ms do not round up to the next second, and negative values become 0, the value for no
    // time.
    for (const Case& c : {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{1'000'000'000'000, 1'000'000'000'000},
                          Case{1'000'000'000'001, 1'000'000'000}, Case{1'710'072'000'999, 1'710'072'000}}) {
        EXPECT_EQ(SocialGraph::NormalizeUnixSeconds(c.in), c.out) << c.in;
    }
}

TEST(SocialGraph, OfflineTimesParseByIsoThenByHand) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> unix;
    };
    // Offsets are subtracted to reach UTC: 14:00 at +02:00 and 07:30 at -0430 are both Noon. A
    // text without a zone is read as UTC, and fractions of a second are dropped. The lenient
    // reading by hand still checks the calendar, so February 29 passes in 2024 but not in 2023,
    // and hour 24 is refused. A date without a time, or with only an hour, gives no value.
    const Case cases[] = {
        {"2024-03-10T12:00:00Z", Noon},
        {"2024-03-10T12:00:00.123Z", Noon},
        {"2024-03-10T14:00:00+02:00", Noon},
        {"2024-03-10T07:30:00-0430", Noon},
        {"2024-03-10T12:00:00", Noon},
        {"2024-03-10T12:00", Noon},
        {"  2024-03-10T12:00:00Z  ", Noon},
        {"2024-03-10T12:00:ab", Noon},      // letters as seconds: by hand, 0 s
        {"2024-3-10T12:00:07Z", Noon + 7},  // unpadded month: by hand
        {"2024-03-10T12:00: 5Z", Noon + 5},
        {"2024-02-29T00:00:00Z", 1'709'164'800},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-13-10T12:00:00Z", std::nullopt},
        {"2024-03-32T12:00:00Z", std::nullopt},
        {"2024-03-10T24:00:00Z", std::nullopt},
        {"2024-03-10", std::nullopt},
        {"2024-03-10T12", std::nullopt},
        {"2024-03T12:00", std::nullopt},
        {"2024-03-10T12:00T00", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialGraph::TryParseOfflineIsoToUnix(c.text), c.unix) << "'" << c.text << "'";
    }
}

TEST(SocialGraph, ActiveStatusGivesOnlineFlagAndLabel) {
    const FixedClock clock(Noon, 0);
    struct Case {
        const char* status;
        FriendActiveStatus parsed;
    };
    // The status is trimmed and matched without regard to case. Only an offline text with a
    // readable date yields a last-active time: 10:00 is 7,200 s before Noon, hence "2h ago". An
    // unreadable date or an unknown word falls back to the default values of FriendActiveStatus
    // instead of failing.
    const Case cases[] = {
        {"  ONLINE ", {true, 0, "online"}},
        {"Recently", {false, 0, "recently"}},
        {"OFFLINE:2024-03-10T10:00:00Z", {false, Noon - 7'200, "2h ago"}},
        {"offline: 2024-03-09T12:00:00Z", {false, Noon - 86'400, "1d ago"}},
        {"offline:not a date", {false, 0, "offline"}},
        {"away", {false, 0, "offline"}},
        {"", {false, 0, "offline"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialGraph::ParseFriendActiveStatus(c.status, Noon, clock), c.parsed)
            << "'" << c.status << "'";
    }
    EXPECT_TRUE(SocialGraph::IsOnlineStatus(" Online\t"));
    // The whole trimmed text must match; starting with the right word is not enough.
    EXPECT_FALSE(SocialGraph::IsOnlineStatus("online now"));
    EXPECT_FALSE(SocialGraph::IsOnlineStatus(""));
}

TEST(SocialGraph, FriendRequestRules) {
    const std::vector<std::string> friends = {"f1", "f2"};
    const std::vector<std::string> outgoing = {"o1"};
    struct Case {
        const char *target, *self;
        const std::vector<std::string>* friends;
        const std::vector<std::string>* outgoing;
        bool canSend;
    };
    // An empty target and the user's own uid are refused before any list matters. A null list
    // blocks nothing, so "o1" is refused with the outgoing list and allowed without it. An empty
    // own uid does not block a request either, and "F1" passes because uids are compared with
    // their case.
    const Case cases[] = {
        {"", "me", nullptr, nullptr, false},      {"me", "me", nullptr, nullptr, false},
        {"f1", "me", &friends, &outgoing, false}, {"o1", "me", &friends, &outgoing, false},
        {"o1", "me", nullptr, nullptr, true},     {"x", "", &friends, &outgoing, true},
        {"F1", "me", &friends, &outgoing, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialGraph::CanSendFriendRequest(c.target, c.self, c.friends, c.outgoing), c.canSend)
            << c.target << " from " << c.self;
    }

    struct Query {
        const char *query, *self;
        FriendSearchQueryKind kind;
    };
    // Unlike uids, user names are compared trimmed and without case, so "  CHEF kim " finds "Chef
    // Kim". The match covers the whole name, so "kimberly" is a valid search for "kim", and a
    // blank own name never turns a query into a self search.
    for (const Query& q : {Query{"   ", "me", FriendSearchQueryKind::Empty},
                           Query{"  CHEF kim ", "Chef Kim", FriendSearchQueryKind::Self},
                           Query{"kim", "  ", FriendSearchQueryKind::Valid},
                           Query{"kimberly", "kim", FriendSearchQueryKind::Valid}}) {
        EXPECT_EQ(SocialGraph::ClassifySearchQuery(q.query, q.self), q.kind) << q.query << " / " << q.self;
    }

    // The message comes out with the server's letter case kept; ignoring case is left to the two
    // status checks that follow.
    EXPECT_EQ(SocialGraph::ExtractFriendRequestStatusMessage(R"({"message" : "Already_Friends"})"),
              "Already_Friends");
    EXPECT_TRUE(SocialGraph::IsAlreadyFriendsStatus("ALREADY_FRIENDS"));
    EXPECT_FALSE(SocialGraph::IsAlreadyFriendsStatus("already_pending"));
    EXPECT_TRUE(SocialGraph::IsAlreadyPendingStatus("already_Pending"));
    EXPECT_EQ(SocialGraph::ExtractFriendRequestStatusMessage("  "), "");

    EXPECT_TRUE(SocialGraph::IsFriendGraphNotiType("FRIENDREQUEST"));
    EXPECT_TRUE(SocialGraph::IsFriendGraphNotiType("acceptfriendrequest"));
    // A social update is not a friend-graph notification: the notification type and the push
    // message type are separate vocabularies with their own checks.
    EXPECT_FALSE(SocialGraph::IsFriendGraphNotiType("updateSocial"));
    EXPECT_TRUE(SocialGraph::ShouldRefreshSocialFromWs("INAPPNOTI"));
    EXPECT_FALSE(SocialGraph::ShouldRefreshSocialFromWs(""));
    EXPECT_TRUE(SocialGraph::IsDisplayableGender("Female"));
    EXPECT_FALSE(SocialGraph::IsDisplayableGender("male"));
}

TEST(SocialGraph, FriendSetsCompareAsSets) {
    const std::vector<std::string> ab = {"a", "b"};
    const std::vector<std::string> ba = {"b", "a"};
    const std::vector<std::string> ac = {"a", "c"};
    const std::vector<std::string> abb = {"a", "b", "b"};
    const std::vector<std::string> aab = {"a", "a", "b"};
    EXPECT_TRUE(SocialGraph::FriendSetsEqual(&ab, &ba));
    EXPECT_FALSE(SocialGraph::FriendSetsEqual(&ab, &ac));
    EXPECT_TRUE(SocialGraph::FriendSetsEqual(nullptr, nullptr));
    EXPECT_FALSE(SocialGraph::FriendSetsEqual(&ab, nullptr));
    // The number of entries is compared before membership, so a repeated uid makes lists differ
    // even when they hold the same distinct uids. With equal counts, as in the next check, it does
    // not matter which uid is repeated.
    EXPECT_FALSE(SocialGraph::FriendSetsEqual(&ab, &abb));
    EXPECT_TRUE(SocialGraph::FriendSetsEqual(&abb, &aab)) << "counts equal and every uid of b is in a";
}

TEST(SocialGraph, BusyGateAndOnlineOrder) {
    std::set<std::string, std::less<>> busy;
    // The first acquire puts the uid in the set and the second finds it there and fails, until the
    // release takes it out again. Other uids are not held up, as "u2" shows.
    EXPECT_TRUE(SocialGraph::TryAcquireBusyUid(&busy, "u1"));
    EXPECT_FALSE(SocialGraph::TryAcquireBusyUid(&busy, "u1"));
    EXPECT_TRUE(SocialGraph::TryAcquireBusyUid(&busy, "u2"));
    SocialGraph::ReleaseBusyUid(&busy, "u1");
    EXPECT_TRUE(SocialGraph::TryAcquireBusyUid(&busy, "u1"));
    // Without a uid or a set there is nothing to lock, so the acquire fails and the caller must
    // not start its action. Releasing on a null set is tolerated, so cleanup code needs no check
    // of its own.
    EXPECT_FALSE(SocialGraph::TryAcquireBusyUid(&busy, ""));
    EXPECT_FALSE(SocialGraph::TryAcquireBusyUid(nullptr, "u3"));
    SocialGraph::ReleaseBusyUid(nullptr, "u1");

    const std::vector<std::string> uids = {"a", "b", "", "c"};
    const std::map<std::string, bool, std::less<>> online = {{"b", true}, {"c", false}};
    // Online uids move to the front and both groups keep their incoming order. "a" has no entry in
    // the map and counts as offline just like "c", which is marked false; the empty uid is
    // dropped. Without a map the order stays as given.
    EXPECT_EQ(SocialGraph::SortOnlineFirst(&uids, &online), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(SocialGraph::SortOnlineFirst(&uids, nullptr), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(SocialGraph::SortOnlineFirst(nullptr, &online).empty());
}

TEST(SocialGraph, ChatTextsAreTrimmedCutAndPreviewed) {
    const std::string eightyOne(81, 'x');
    EXPECT_EQ(SocialGraph::NormalizeChatText(eightyOne, 80), std::string(80, 'x'));
    EXPECT_EQ(SocialGraph::NormalizeChatText("   ", 80), "");
    // A limit of 0 does not mean an empty result.
    EXPECT_EQ(SocialGraph::NormalizeChatText("  hi  ", 0), "hi");
    // 40 burgers are 80 units: an 81st unit would split a pair, so it stays out.
    std::string burgers;
    for (int i = 0; i < 41; ++i) {
        burgers += "\xF0\x9F\x8D\x94";
    }
    // Each burger is four UTF-8 bytes but two UTF-16 units. With the leading "a", 39 burgers reach
    // 79 units and the next would need units 80 and 81, so the cut falls one unit short of the
    // limit. In bytes that is 1 + 39 * 4.
    EXPECT_EQ(SocialGraph::NormalizeChatText("a" + burgers, 80), "a" + burgers.substr(0, 39 * 4));

    struct Case {
        std::string content;
        int max;
        std::string preview;
    };
    // The three dots come on top of the limit: 26 letters at limit 25 give 28 characters, while
    // exactly 25 letters stay as they are. A limit of 0 falls back to 25. A room invitation
    // travels as JSON in the message content, so the preview replaces it with a readable sentence.
    const Case cases[] = {
        {std::string(25, 'a'), 25, std::string(25, 'a')},
        {std::string(26, 'a'), 25, std::string(25, 'a') + "..."},
        {std::string(26, 'a'), 0, std::string(25, 'a') + "..."},
        {"  short  ", 25, "short"},
        {R"({"type":"invite_join_room","roomId":"r1"})", 25, "Join my room"},
        {"", 25, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialGraph::TruncateChatPreview(c.content, c.max), c.preview)
            << c.content << " max " << c.max;
    }
}

TEST(SocialGraph, WrapFillsLinesGreedilyAtSpaces) {
    struct Case {
        const char* text;
        int limit;
        const char* wrapped;
    };
    // "abcd efgh" takes 9 of 10 places, and adding " ijkl" would make 14, so the break replaces
    // that space. Runs of spaces shrink to one, a word longer than the limit gets its own line
    // without being split, and breaks already in the text survive. A limit of 0 does not force a
    // break after each word.
    const Case cases[] = {
        {"abcd efgh ijkl", 10, "abcd efgh\nijkl"},
        {"ab  cd", 10, "ab cd"},
        {"abcdefghijkl x", 10, "abcdefghijkl\nx"},
        {"x abcdefghijkl", 10, "x\nabcdefghijkl"},
        {"line\nbreak stays", 100, "line\nbreak stays"},
        {"    ", 10, ""},
        {"", 10, ""},
        {"a b", 0, "a b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialGraph::WrapMessageContent(c.text, c.limit), c.wrapped) << "'" << c.text << "'";
    }
}

TEST(SocialGraph, ChatTimestampsUseTheLocalTwelveHourClock) {
    struct Case {
        std::int64_t time;
        std::optional<std::int64_t> offset;
        const char* text;
    };
    // The offset is added before the hour is turned into 12-hour form: 17:07 UTC plus two hours is
    // 19:07, shown as "07:07 PM", and hour 0 is shown as 12 AM. The time 253,402,300,000 is still
    // within the year 9999 in UTC, with 799 s to spare; the one-hour offset carries it over, which
    // shows that the range is checked on the local time.
    const Case cases[] = {
        {Noon, 0, "12:00 PM"},
        {Noon, -12 * 3600, "12:00 AM"},
        {Noon * 1000 + 999, 0, "12:00 PM"},
        {Noon + 5 * 3600 + 7 * 60, 2 * 3600, "07:07 PM"},
        {Noon - 3 * 3600, 0, "09:00 AM"},
        {0, 3600, "01:00 PM"},                  // no time: the current local time
        {253'402'300'000LL, 3600, "01:00 PM"},  // past the year 9999 locally: the current local time
        {Noon, std::nullopt, "12:00 PM"},       // unknown zone: UTC
    };
    for (const Case& c : cases) {
        const FixedClock clock(Noon, c.offset);
        EXPECT_EQ(SocialGraph::FormatChatTimestamp(c.time, clock), c.text) << c.time;
    }
    EXPECT_EQ(SocialGraph::FormatChatTimestampNow(FixedClock(Noon + 60, 0)), "12:01 PM");
}

TEST(SocialGraph, LooseFieldsAndConversationIds) {
    struct Field {
        const char *json, *field, *value;
    };
    // Spaces around the colon are accepted. A null is not a quoted text and gives an empty result,
    // as does a value whose closing quote is missing. Since escapes are not decoded, \" becomes a
    // quote but \n becomes the letter n, not a line break.
    const Field fields[] = {
        {R"({"message" : "already_friends"})", "message", "already_friends"},
        {R"({"message":null})", "message", ""},
        {R"({"message":"say \"hi\" \n"})", "message", "say \"hi\" n"},
        {R"({"message":"open)", "message", ""},
        {R"({"other":"x"})", "message", ""},
        {R"({"message":"x"})", "", ""},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(SocialGraph::ExtractLooseQuotedField(f.json, f.field), f.value) << f.json;
    }

    struct Reply {
        std::string reply, id;
    };
    // "conversationId" wins over "convoId", which is used when the first is empty. A plain "id" is
    // too general to trust alone: it counts only when the reply also shows that a message was sent
    // or the receiver is online, and only below 80 characters, so 79 pass and 80 do not.
    const Reply replies[] = {
        {R"({"conversationId":"c1","convoId":"c2"})", "c1"},
        {R"({"conversationId":"","convoId":"c2"})", "c2"},
        {R"({"message":"Message sent","id":"abc"})", "abc"},
        {R"({"status":"RECEIVER_ONLINE","id":"abc"})", "abc"},
        {R"({"message":"Message sent","id":")" + std::string(79, 'i') + "\"}", std::string(79, 'i')},
        {R"({"message":"Message sent","id":")" + std::string(80, 'i') + "\"}", ""},
        {R"({"id":"abc"})", ""},
        {"  ", ""},
    };
    for (const Reply& r : replies) {
        EXPECT_EQ(SocialGraph::ExtractConversationIdFromResponseJson(r.reply), r.id) << r.reply.substr(0, 60);
    }
}

ConversationMessage Message(std::int64_t time, const char* user, const char* content) {
    return ConversationMessage{time, user, content};
}

TEST(SocialGraph, AppendRefusesRecentDuplicatesWithinTheLookback) {
    // The history holds 13 messages, one more than the lookback of 12 used below, so "hi" is just
    // out of reach while every filler is compared.
    std::vector<ConversationMessage> history = {Message(1000, "u", "hi")};
    for (int i = 0; i < 12; ++i) {
        history.push_back(ConversationMessage{2000 + i, "u", "filler " + std::to_string(i)});
    }
    struct Case {
        const char* name;
        std::int64_t time;
        const char* user;
        const char* content;
        bool append;
    };
    // The window includes its edge: 5 s after filler 0 is a duplicate and 6 s is not. User and
    // text must both match. A message with time 0 cannot be placed in the window, so matching user
    // and text are enough to refuse it.
    const Case cases[] = {
        {"thirteen back is outside the lookback", 1001, "u", "hi", true},
        {"5 s after a recent one", 2005, "u", "filler 0", false},
        {"6 s after a recent one", 2006, "u", "filler 0", true},
        {"same text from another user", 2000, "v", "filler 0", true},
        {"time 0", 0, "u", "filler 11", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialGraph::ShouldAppendConversationMessage(&history, c.time, c.user, c.content, 12, 5),
                  c.append)
            << c.name;
    }
    EXPECT_TRUE(SocialGraph::ShouldAppendConversationMessage(nullptr, 5, "u", "x", 12, 5));
    const std::vector<ConversationMessage> stamped0 = {Message(0, "u", "x")};
    // A lookback of 0 does not switch the comparison off; the earlier message is still found.
    EXPECT_FALSE(SocialGraph::ShouldAppendConversationMessage(&stamped0, 5000, "u", "x", 0, 5))
        << "an earlier copy without a time counts as the same message";
    const std::vector<ConversationMessage> recent = {Message(Noon, "u", "x")};
    EXPECT_FALSE(SocialGraph::ShouldAppendConversationMessage(&recent, (Noon + 3) * 1000, "u", "x", 12, 5))
        << "a time in milliseconds is compared in seconds";
    EXPECT_EQ(SocialGraph::MessageKey(1'710'072'000'500, "u", "x"), "1710072000|u|x");
}

TEST(SocialGraph, MergeKeepsServerMessagesAndOnlyNewLocalOnes) {
    // The list is deliberately out of order. The time 150,000 is far below the millisecond limit,
    // so it stays in seconds despite its text and sorts last.
    const std::vector<ConversationMessage> server = {Message(200, "a", "late"), Message(100, "a", "hello"),
                                                     Message(150'000, "b", "ms")};
    const std::vector<ConversationMessage> local = {
        Message(100, "a", "hello"),  // exact copy
        Message(103, "a", "hello"),  // the server's copy, 3 s apart
        Message(110, "a", "hello"),  // a real repeat, 10 s later
        Message(0, "a", "late"),     // no time, same user and text
        Message(120, "b", "local only"),
        Message(120, "b", "local only"),  // two equal local messages both stay
    };
    // The three server messages and the three local ones that remain are sorted by time. Local
    // messages are checked against the server's list and not against each other, which is why both
    // equal ones at 120 survive.
    const std::vector<ConversationMessage> expected = {
        Message(100, "a", "hello"),      Message(110, "a", "hello"), Message(120, "b", "local only"),
        Message(120, "b", "local only"), Message(200, "a", "late"),  Message(150'000, "b", "ms"),
    };
    EXPECT_EQ(SocialGraph::MergeConversationMessages(&server, &local), expected);
    EXPECT_EQ(SocialGraph::MergeConversationMessages(nullptr, nullptr).size(), 0u);
    // Merged times come out in seconds, so later comparisons and sorting need not handle two
    // units.
    const std::vector<ConversationMessage> inMilliseconds = {Message(5'000'000'000'000, "a", "x")};
    EXPECT_EQ(SocialGraph::MergeConversationMessages(&inMilliseconds, nullptr),
              (std::vector<ConversationMessage>{Message(5'000'000'000, "a", "x")}));
}

TEST(SocialGraph, ChatPushRouting) {
    // Equal conversation ids are enough without any uid. If the ids differ, the opened friend must
    // be the other party, which lets the screen move from "c0" to "c1". A push without a
    // conversation id offers nothing to bind, and two empty uids do not count as the same friend.
    EXPECT_TRUE(SocialGraph::ShouldBindOpenedChatOnPush("", "", "c1", "c1"));
    EXPECT_TRUE(SocialGraph::ShouldBindOpenedChatOnPush("f", "f", "c0", "c1"));
    EXPECT_FALSE(SocialGraph::ShouldBindOpenedChatOnPush("f", "f", "c1", ""));
    EXPECT_FALSE(SocialGraph::ShouldBindOpenedChatOnPush("", "", "c0", "c1"));

    struct Unread {
        bool create, fromOther;
        const char *openedChat, *conversation, *openedFriend, *other;
        bool increase;
    };
    // The unread count stays put for a chat-creation message, for the user's own message, and when
    // either the conversation or the friend is already open. The fourth row has differing ids but
    // the same friend "f", so it does not count; with "g" opened, it does.
    const Unread unread[] = {
        {true, true, "", "c1", "", "f", false},    {false, false, "", "c1", "", "f", false},
        {false, true, "c1", "c1", "", "f", false}, {false, true, "c0", "c1", "f", "f", false},
        {false, true, "c0", "c1", "g", "f", true}, {false, true, "", "c1", "", "f", true},
    };
    for (const Unread& u : unread) {
        EXPECT_EQ(SocialGraph::ShouldIncreaseUnreadOnChatPush(u.create, u.fromOther, u.openedChat,
                                                              u.conversation, u.openedFriend, u.other),
                  u.increase)
            << u.create << u.fromOther << " " << u.openedChat << "/" << u.conversation << " "
            << u.openedFriend << "/" << u.other;
    }

    // A push must name its conversation, even if the other ids agree. An opened chat id is
    // compared directly; while it is empty, the summary id of the open friend stands in, and that
    // path needs a friend uid, as the last check shows.
    EXPECT_FALSE(SocialGraph::ShouldAcceptWsChatForOpenConversation("c1", "", "f", "c1"));
    EXPECT_TRUE(SocialGraph::ShouldAcceptWsChatForOpenConversation("c1", "c1", "", ""));
    EXPECT_TRUE(SocialGraph::ShouldAcceptWsChatForOpenConversation("", "c1", "f", "c1"));
    EXPECT_FALSE(SocialGraph::ShouldAcceptWsChatForOpenConversation("", "c1", "f", "c2"));
    EXPECT_FALSE(SocialGraph::ShouldAcceptWsChatForOpenConversation("", "c1", "", "c1"));

    const std::vector<std::string> selfAndX = {"me", "x"};
    const std::vector<std::string> selfOnly = {"me"};
    // The sender is used when the push comes from someone else and names one; otherwise a
    // participant other than the user is looked up. In the third check the sender "s" is ignored
    // because the push is the user's own, and with no other participant the result is empty.
    EXPECT_EQ(SocialGraph::ResolveChatPushOtherUid("me", "", true, &selfAndX), "x");
    EXPECT_EQ(SocialGraph::ResolveChatPushOtherUid("me", "s", true, &selfAndX), "s");
    EXPECT_EQ(SocialGraph::ResolveChatPushOtherUid("me", "s", false, &selfOnly), "");
    EXPECT_EQ(SocialGraph::ResolveChatPushOtherUid("me", "", false, nullptr), "");
    EXPECT_TRUE(SocialGraph::IsSelfUid("a", "a"));
    // Two empty uids are not the same user, so a missing uid is never mistaken for the user's own.
    EXPECT_FALSE(SocialGraph::IsSelfUid("", ""));
}

}  // namespace
}  // namespace Hobnook::Net::Voice
