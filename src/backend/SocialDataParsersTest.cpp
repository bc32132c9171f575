/*
 * Feeds literal JSON replies to the parsing functions of SocialData and compares the whole result.
 * Most tests are tables of a reply and its expected outcome, with the reply text printed on
 * failure so the broken row can be found. Between them they fix which alternative names and
 * nesting levels are accepted, what is skipped or defaulted, and which input throws. The parsers
 * keep no state between calls, so the tests need no fixture and may run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/SocialData.h"

namespace Hobnook::Backend {
namespace {

using Message = SocialData::ConversationMessage;
using Strings = std::vector<std::string>;

Json Parse(const char* text) {
    return Json::parse(text);
}

// Covers how entries are read and which level of the reply is used. Each row also goes through
// ParseFriendUids, which must agree with the full parser.
TEST(SocialDataParsers, FriendsAndSentRequestsInBothFormsKeepFirstOccurrences) {
    struct Case {
        const char* reply;
        Strings friends;
        Strings myRequests;
    };
    // In the second row the empty "uid" is present, so "otherUid" is not consulted and the entry
    // is dropped; the number 7 becomes "7" and {} gives nothing.
    const Case cases[] = {
        {R"({"friends":["a",{"uid":"b"},{"otherUid":"c"},{"uid":null,"otherUid":"d"},"a",""]})",
         {"a", "b", "c", "d"},
         {}},
        {R"({"friends":[{"uid":"","otherUid":"x"},{"uid":7},{}]})", {"7"}, {}},
        {R"({"friends":"a","myRequest":["m",{"uid":"n"},"m",""]})", {}, {"m", "n"}},
        {R"({"body":{"friends":["a"]}})", {"a"}, {}},
        // The top already holds "friends": the body is not read.
        {R"({"friends":[],"body":{"friends":["a"]}})", {}, {}},
        // "myRequest" alone does not keep the reader at the top.
        {R"({"myRequest":["x"],"body":{"friends":["a"]}})", {"a"}, {}},
        {R"({"data":{"friends":["d"]}})", {"d"}, {}},
        {R"({"body":"text","data":{"friends":["d"]}})", {"d"}, {}},
        // "data" as text or array: the top object is read and has nothing.
        {R"({"data":"text"})", {}, {}},
        {R"({"data":[1]})", {}, {}},
    };
    for (const Case& c : cases) {
        const Json reply = Parse(c.reply);
        const SocialSnapshot snapshot = SocialData::ParseGetMySocial(&reply);
        EXPECT_EQ(snapshot.Friends, c.friends) << c.reply;
        EXPECT_EQ(snapshot.MyRequests, c.myRequests) << c.reply;
        EXPECT_EQ(SocialData::ParseFriendUids(&reply), c.friends) << c.reply;
    }
}

TEST(SocialDataParsers, ReceivedRequestTimesReadEveryNumberForm) {
    // One request for each kind of time: 1.9 and -2.7 are cut toward zero to 1 and -2, "42" is
    // read as a number, and "x" and null become 0 without losing the request. Only the entry with
    // the empty uid disappears.
    const Json byUid =
        Parse(R"({"otherRequest":{"u1":5,"u2":1.9,"u3":"42","u4":"x","":9,"u5":null,"u6":-2.7}})");
    EXPECT_EQ(SocialData::ParseGetMySocial(&byUid).OtherRequests,
              (SocialData::RequestTimes{{"u1", 5}, {"u2", 1}, {"u3", 42}, {"u4", 0}, {"u5", 0}, {"u6", -2}}));

    // The array form has no times, so both survivors hold 0. The repeated "a" collapses, and
    // "otherUid" does not count as a uid here.
    const Json listed = Parse(R"({"otherRequest":["a",{"uid":"b"},"",{"otherUid":"c"},"a"]})");
    EXPECT_EQ(SocialData::ParseGetMySocial(&listed).OtherRequests,
              (SocialData::RequestTimes{{"a", 0}, {"b", 0}}));
}

TEST(SocialDataParsers, ChatSummariesTakeIdsTrimmedTextsAndCountFallbacks) {
    // "k2" and "k5" share the id "c9" on purpose, so the second must replace the first. Six
    // members thus leave four summaries: "k1", "c9", the empty id from "k3", and "k4".
    const Json reply = Parse(R"({"chatSummary":{
        "k1":{"otherUid":" u ","message":" hi ","newMessage":2},
        "k2":{"id":"c9","other_uid":"v","message":"a message far longer than twenty-five","new_message":null,"newMessage":3},
        "k3":{"id":"   ","otherUid":"w","message":"{\"type\":\"invite_join_room\"}","new_message":4},
        "k4":5,
        "":{"otherUid":"skipped"},
        "k5":{"id":"c9","otherUid":"later"}}})");
    const SocialSnapshot snapshot = SocialData::ParseGetMySocial(&reply);

    EXPECT_EQ(snapshot.ChatSummaries.at("k1"), (ChatSummaryInfo{"k1", "u", "hi", 2}));
    EXPECT_EQ(snapshot.ChatSummaries.at("c9"), (ChatSummaryInfo{"c9", "later", "", 0}))
        << "a later summary of the same id replaces the earlier";
    EXPECT_EQ(snapshot.ChatSummaries.at(""), (ChatSummaryInfo{"", "w", "Join my room", 4}))
        << "an id of blanks gives an empty id";
    EXPECT_EQ(snapshot.ChatSummaries.at("k4"), (ChatSummaryInfo{"k4", "", "", 0}))
        << "a summary that is no object";
    EXPECT_EQ(snapshot.ChatSummaries.size(), 4u);

    // A reply of its own, because the long message of "k2" above is overwritten before it can be
    // checked. The preview keeps the first 25 characters and adds three dots, and the count is
    // given as text.
    const Json longer = Parse(
        R"({"chatSummary":{"k":{"message":"a message far longer than twenty-five","new_message":"7"}}})");
    EXPECT_EQ(SocialData::ParseGetMySocial(&longer).ChatSummaries.at("k"),
              (ChatSummaryInfo{"k", "", "a message far longer than...", 7}));
}

TEST(SocialDataParsers, AnEntryOfAWrongKindRefusesTheWholeReply) {
    // Number, boolean, null, nested array and real are each tried, spread over the three lists.
    // The last reply shows that the check also holds inside "body".
    const char* replies[] = {
        R"({"friends":["a",5]})",      R"({"friends":[true]})",      R"({"friends":[null]})",
        R"({"otherRequest":[["a"]]})", R"({"myRequest":["a",1.5]})", R"({"body":{"friends":[["nested"]]}})",
    };
    for (const char* text : replies) {
        const Json reply = Parse(text);
        EXPECT_THROW(SocialData::ParseGetMySocial(&reply), SocialReplyError) << text;
    }
}

TEST(SocialDataParsers, RepliesThatAreNoObjectGiveNothing) {
    // Json() is a JSON null, which is a value of its own and differs from the null pointer tried
    // after the loop. The empty object is the one entry that gets unwrapped, and it simply has no
    // members to read.
    const Json values[] = {Json(), Json("text"), Json(3), Json::array({"a"}), Json::object()};
    for (const Json& value : values) {
        const SocialSnapshot snapshot = SocialData::ParseGetMySocial(&value);
        EXPECT_TRUE(snapshot.Friends.empty() && snapshot.OtherRequests.empty() &&
                    snapshot.MyRequests.empty() && snapshot.ChatSummaries.empty())
            << value.dump();
        EXPECT_TRUE(SocialData::ParseConversationMessages(&value).empty()) << value.dump();
    }
    EXPECT_TRUE(SocialData::ParseGetMySocial(nullptr).Friends.empty());
    EXPECT_TRUE(SocialData::ParseFindFriendResults(nullptr).empty());
    EXPECT_EQ(SocialData::UnwrapObject(nullptr), nullptr);
}

TEST(SocialDataParsers, FriendSearchTakesTheFirstArrayAndSkipsBlankUids) {
    struct Case {
        const char* reply;
        std::vector<FriendSearchResult> rows;
    };
    // The rows with two candidate arrays settle the search order: "body" goes before "users", and
    // a "body" that is an object is not searched, which leaves "data". The second row keeps both
    // "a" entries, as search rows are not de-duplicated.
    const Case cases[] = {
        {R"({"users":[{"uid":"  ","username":"x"},{"uid":"u2"},7]})", {{"u2", "", ""}}},
        {R"([{"uid":" a ","username":" Ann ","activeStatus":" online "},{"uid":"a"}])",
         {{"a", "Ann", "online"}, {"a", "", ""}}},
        {R"({"body":{"users":[{"uid":"nested"}]},"data":[{"uid":"d"}]})", {{"d", "", ""}}},
        {R"({"body":[{"uid":"b"}],"users":[{"uid":"u"}]})", {{"b", "", ""}}},
        {R"({"users":"none"})", {}},
        {R"("text")", {}},
    };
    for (const Case& c : cases) {
        const Json reply = Parse(c.reply);
        EXPECT_EQ(SocialData::ParseFindFriendResults(&reply), c.rows) << c.reply;
    }
}

TEST(SocialDataParsers, ConversationMessagesAreNormalisedAndSortedOldestFirst) {
    struct Case {
        const char* reply;
        std::vector<Message> messages;
    };
    // Expected messages are listed oldest first, not in reply order. In the third row "x" has no
    // readable time and sorts first at 0, "30" moves to its inner time 10, and "40" keeps its name
    // because "late" is no number. In the fourth row -4 is raised to 0 and stays behind the other
    // message at 0, which shows the sort is stable.
    const Case cases[] = {
        {R"({"messages":[{"uid":"a","message":"m","timestamp":5},{"userId":"b","content":"n","timestamp":3},"skip"]})",
         {{3, "b", "n"}, {5, "a", "m"}}},
        {R"({"messages":{"1700000000123":{"userId":"a","content":" hi "}}})", {{1700000000, "a", " hi "}}},
        {R"({"body":{"messages":{"20":"plain","x":7,"30":{"timestamp":"10","uid":" c "},"40":{"timestamp":"late"}}}})",
         {{0, "", ""}, {10, "c", ""}, {20, "", "plain"}, {40, "", ""}}},
        {R"({"messages":[{"userId":"a","content":"c","timestamp":null},{"content":"d","timestamp":-4},{"content":"e","timestamp":"9"}]})",
         {{0, "a", "c"}, {0, "", "d"}, {9, "", "e"}}},
        {R"({"messages":"none"})", {}},
        {R"({"data":{"messages":[{"content":"z","timestamp":2.9}]}})", {{2, "", "z"}}},
    };
    for (const Case& c : cases) {
        const Json reply = Parse(c.reply);
        EXPECT_EQ(SocialData::ParseConversationMessages(&reply), c.messages) << c.reply;
    }
}

// The lists passed here hold no repeated uid, which the comparison relies on.
TEST(SocialDataParsers, FriendListsEqualIgnoresOrderButNotCountOrCase) {
    EXPECT_TRUE(SocialData::FriendListsEqual({"a", "b"}, {"b", "a"}));
    EXPECT_TRUE(SocialData::FriendListsEqual({}, {}));
    EXPECT_FALSE(SocialData::FriendListsEqual({"a"}, {"a", "b"}));
    EXPECT_FALSE(SocialData::FriendListsEqual({"a", "b"}, {"A", "b"}));
}

}  // namespace
}  // namespace Hobnook::Backend
