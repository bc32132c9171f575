/*
 * Exercises the process-wide social cache: applying whole replies, local changes, chats, presence
 * and the events raised for each. A reply is applied in two steps, a capture with BeginRemoteApply
 * when the request would start and TryApplyFromGetMySocial when the answer is there, and many
 * tests place a change between the two to see whether the reply still counts. The fixture resets
 * the cache around each test and counts events, so tests usually seed data, zero the counters and
 * then check what one action raised. The last test runs two threads against the cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestFakes.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/SocialData.h"
#include "platform/engine/Log.h"

namespace Hobnook::Backend {
namespace {

using Message = SocialData::ConversationMessage;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Gives the friend count read by the handler in the two-thread test somewhere to go; atomic
// because both threads may store to it at once.
std::atomic<std::size_t> readSink{0};

// Counts the three events; the cache is process-wide, so every test starts
// from the start-up reset.
class SocialDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before subscribing, since it also drops every handler. That makes
        // it possible for a test to call SetUp again midway without events being counted twice.
        SocialData::ResetStatics();
        SocialData::Changed().Subscribe([this] { ++changed; });
        SocialData::FriendsMembershipChanged().Subscribe([this] { ++membership; });
        SocialData::PresenceChanged().Subscribe([this](const std::string& uid, bool online) {
            presence.push_back(uid + (online ? ":on" : ":off"));
        });
    }
    // The handlers hold a pointer to this fixture while the cache lives on, so they must be gone
    // before the fixture is destroyed.
    void TearDown() override { SocialData::ResetStatics(); }

    // Zeroes the counters only; the cache and the subscriptions stay, so a test can seed first and
    // count from there.
    void ResetCounts() {
        changed = 0;
        membership = 0;
        presence.clear();
    }

    // The capture is passed in rather than made here, so that a test can change the cache between
    // capture and apply.
    static bool Apply(const char* reply, const SocialData::RemoteApply& generation) {
        const Json value = Json::parse(reply);
        return SocialData::TryApplyFromGetMySocial(&value, generation);
    }

    // Two friends with a chat each, one received and one sent request. The unread count of "c2" is
    // negative on purpose, for the tests on totals and increments. Seeding itself raises events,
    // which is why most tests call ResetCounts afterwards.
    static void Seed() {
        const Json reply = Json::parse(R"({"friends":["f1","f2"],"otherRequest":{"r1":11},"myRequest":["m1"],
            "chatSummary":{"c1":{"otherUid":"f1","message":"hello","new_message":2},
                           "c2":{"otherUid":"f2","message":"yo","new_message":-3}}})");
        ASSERT_TRUE(SocialData::TryApplyFromGetMySocial(&reply, SocialData::BeginRemoteApply()));
    }

    int changed = 0;
    int membership = 0;
    std::vector<std::string> presence;
};

TEST_F(SocialDataTest, AReplyAppliesWholeAndRaisesMembershipOnlyWhenTheSetChanges) {
    Seed();
    EXPECT_EQ(SocialData::Friends(), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(SocialData::OtherRequests(), (SocialData::RequestTimes{{"r1", 11}}));
    EXPECT_EQ(SocialData::MyRequests(), (SocialData::UidSet{"m1"}));
    EXPECT_EQ(SocialData::GetChatSummaryFor("f1"), (ChatSummaryInfo{"c1", "f1", "hello", 2}));
    // "c1" holds 2 and "c2" holds -3; the negative one counts as 0, so the total is 2 and not -1.
    EXPECT_EQ(SocialData::TotalNewMessages(), 2) << "a negative count adds nothing";
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(membership, 1);

    ResetCounts();
    // The reply replaces the graph as a whole: it names no received requests, so "r1" is gone
    // afterwards.
    EXPECT_TRUE(Apply(R"({"friends":["f2","f1"]})", SocialData::BeginRemoteApply()));
    EXPECT_EQ(SocialData::Friends(), (std::vector<std::string>{"f2", "f1"})) << "the reply's order is kept";
    EXPECT_EQ(SocialData::OtherRequestCount(), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(membership, 0) << "same friends in another order";
}

TEST_F(SocialDataTest, AFriendGraphChangeAfterTheCaptureVoidsTheReply) {
    // The reply was asked for before "m9" was added, so it cannot know about it; applying it would
    // wipe the player's newer change.
    const SocialData::RemoteApply captured = SocialData::BeginRemoteApply();
    SocialData::AddMyRequestLocal("m9");
    ResetCounts();
    EXPECT_FALSE(Apply(R"({"friends":["x"],"myRequest":[]})", captured));
    EXPECT_EQ(SocialData::MyRequests(), (SocialData::UidSet{"m9"}));
    EXPECT_TRUE(SocialData::Friends().empty());
    EXPECT_EQ(changed + membership, 0) << "a refused reply raises nothing";

    const SocialData::RemoteApply beforeClear = SocialData::BeginRemoteApply();
    SocialData::Clear();
    EXPECT_FALSE(Apply(R"({"friends":["x"]})", beforeClear)) << "a Clear voids a capture";

    // NoteLocalMutation alone voids a capture, even though it is called here without any change to
    // the data.
    const SocialData::RemoteApply beforeNote = SocialData::BeginRemoteApply();
    SocialData::NoteLocalMutation();
    EXPECT_FALSE(Apply(R"({"friends":["x"]})", beforeNote));
}

// A reply that lands after its player signed out, or after someone (even the same player) signed
// in again, is not the graph of whoever is signed in now.
TEST_F(SocialDataTest, AReplyAppliesOnlyWhileTheSignInThatAskedLasts) {
    Testing::IdentityAccount account;
    Backend::IBackendAccount* current = &account;
    // The function reads current by reference, so the loop below can switch between signed in and
    // signed out without installing it again.
    CurrentBackendAccount::Install([&current] { return current; });
    struct Case {
        const char* name;
        const char* uid;
        std::uint64_t generation;
        bool signedIn;
        bool applies;
    };
    const Case cases[] = {
        {"the same sign-in", "u1", 1, true, true},
        {"signed out", "u1", 1, false, false},
        {"another player signed in", "u2", 2, true, false},
        {"the same player signed in again", "u1", 2, true, false},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty cache, so friends applied by the first case are not
        // mistaken for a later one's.
        SocialData::ResetStatics();
        account.uid = "u1";
        account.generation = 1;
        current = &account;
        // Captured as "u1" in generation 1; the lines after it then swap the sign-in before the
        // reply lands. The last case keeps the uid and changes only the generation, which shows
        // that comparing uids would not be enough.
        const SocialData::RemoteApply captured = SocialData::BeginRemoteApply();
        account.uid = c.uid;
        account.generation = c.generation;
        current = c.signedIn ? &account : nullptr;
        EXPECT_EQ(Apply(R"({"friends":["f1"],"otherRequest":{"r1":11}})", captured), c.applies) << c.name;
        EXPECT_EQ(SocialData::Friends().size(), c.applies ? 1u : 0u) << c.name;
        EXPECT_EQ(SocialData::OtherRequestCount(), c.applies ? 1 : 0) << c.name;
    }
    // The installed function refers to locals of this test and must not be called once they are
    // gone.
    CurrentBackendAccount::ResetStatics();
}

TEST_F(SocialDataTest, ChatBookkeepingAfterTheCaptureLetsTheReplyApply) {
    Seed();
    // Presence, unread resets and previews change often while a request is under way. If they
    // voided the capture as graph changes do, replies would be refused needlessly.
    const SocialData::RemoteApply captured = SocialData::BeginRemoteApply();
    SocialData::SetPresence("f1", true);
    SocialData::ResetNewMessagesForChat("c1");
    SocialData::UpdateChatSummaryMessage("c1", "local", "f1");
    EXPECT_TRUE(Apply(
        R"({"friends":["f1","f2"],"chatSummary":{"c1":{"otherUid":"f1","message":"srv","new_message":5}}})",
        captured));
    EXPECT_EQ(SocialData::GetChatSummaryById("c1"), (ChatSummaryInfo{"c1", "f1", "srv", 5}))
        << "the unread count comes from the reply";
    EXPECT_EQ(SocialData::TryGetPresence("f1"), true) << "presence is not part of a reply";
    // Applying a reply does not void the capture it came with. The second reply leaves out "f2",
    // which therefore drops off the list.
    EXPECT_TRUE(Apply(R"({"friends":["f1"]})", captured)) << "two replies of one capture both apply";
    EXPECT_EQ(SocialData::Friends(), (std::vector<std::string>{"f1"}));
}

TEST_F(SocialDataTest, AReplyThatIsNoObjectEmptiesTheGraphButKeepsPresenceAndChats) {
    const Json notObjects[] = {Json("text"), Json(4), Json::array({"f1"})};
    for (const Json& reply : notObjects) {
        // Each round needs a fresh cache with a single set of handlers; otherwise messages and
        // presence of the previous reply would still be there.
        SetUp();
        Seed();
        SocialData::SetPresence("f1", true);
        ASSERT_TRUE(SocialData::AppendConversationMessage("c1", 100, "f1", "hi"));
        SocialData::SetCurrentOpenedChatId("c1");
        ResetCounts();
        // A reply of the wrong kind as a whole is applied as an empty graph and returns true, in
        // contrast to a wrong entry inside a list, which throws.
        EXPECT_TRUE(SocialData::TryApplyFromGetMySocial(&reply, SocialData::BeginRemoteApply()))
            << reply.dump();
        EXPECT_TRUE(SocialData::Friends().empty() && SocialData::MyRequests().empty() &&
                    SocialData::OtherRequests().empty() && !SocialData::GetChatSummaryById("c1"))
            << reply.dump();
        EXPECT_EQ(SocialData::TryGetPresence("f1"), true);
        EXPECT_TRUE(SocialData::TryGetConversationMessages("c1").has_value());
        EXPECT_EQ(SocialData::CurrentOpenedChatId(), "c1");
        EXPECT_EQ(membership, 1) << "friends were there before";
    }

    SetUp();
    ResetCounts();
    // A null pointer is treated as an empty graph too: Changed is raised even though nothing was
    // there to remove.
    EXPECT_TRUE(SocialData::TryApplyFromGetMySocial(nullptr, SocialData::BeginRemoteApply()));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(membership, 0) << "no friends before, none after";
}

TEST_F(SocialDataTest, AMalformedReplyLeavesTheCacheAsItWas) {
    Seed();
    ResetCounts();
    const std::int32_t generation = SocialData::ApplyGeneration();
    // The first entry is valid and the second is not, so a parser that wrote straight into the
    // cache would leave "new" behind.
    const Json reply = Json::parse(R"({"friends":["new",3],"myRequest":[]})");
    EXPECT_THROW(SocialData::TryApplyFromGetMySocial(&reply, SocialData::BeginRemoteApply()), SocialReplyError);
    EXPECT_EQ(SocialData::Friends(), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(SocialData::MyRequests(), (SocialData::UidSet{"m1"}));
    // An unmoved generation means that captures held by other requests are still good after the
    // failure.
    EXPECT_EQ(SocialData::ApplyGeneration(), generation);
    EXPECT_EQ(changed + membership, 0);
}

TEST_F(SocialDataTest, LocalGraphChangesMoveTheGenerationAndRaiseWhatChanged) {
    Seed();
    // Puts "r2" in both request lists, so that making it a friend below has something to remove
    // from each.
    SocialData::AddOtherRequestLocal("r2", 50);
    SocialData::AddMyRequestLocal("r2");
    ResetCounts();
    const std::int32_t before = SocialData::ApplyGeneration();

    SocialData::AddFriendLocal("f1");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(membership, 0) << "already a friend";
    // Becoming a friend settles the requests in both directions. Being a new friend, "r2" also
    // raises the membership event, which "f1" did not.
    SocialData::AddFriendLocal("r2");
    EXPECT_EQ(membership, 1);
    EXPECT_FALSE(SocialData::OtherRequests().contains("r2"));
    EXPECT_FALSE(SocialData::IsInMyRequest("r2"));
    EXPECT_TRUE(SocialData::IsFriend("r2"));
    SocialData::RemoveOtherRequestLocal("absent");
    EXPECT_EQ(changed, 3) << "a removal of nothing still tells";
    // Three calls count: the repeated "f1", the new "r2" and the removal of nothing. The
    // generation moves for each, even when the data stays the same.
    EXPECT_EQ(SocialData::ApplyGeneration(), before + 3);

    SocialData::AddFriendLocal("");
    SocialData::RemoveFriendLocal("");
    EXPECT_EQ(changed, 3) << "empty uids are ignored";
    EXPECT_EQ(SocialData::ApplyGeneration(), before + 3);
}

TEST_F(SocialDataTest, RemovingTheOpenChatsFriendClosesTheChatAndDropsItsMessages) {
    Seed();
    // Both chats get messages so that the removal can be seen to touch only the one belonging to
    // "f1".
    ASSERT_TRUE(SocialData::AppendConversationMessage("c1", 100, "f1", "hi"));
    ASSERT_TRUE(SocialData::AppendConversationMessage("c2", 100, "f2", "yo"));
    SocialData::SetPresence("f1", true);
    SocialData::SetCurrentOpenedFriendUid("f1");
    SocialData::SetCurrentOpenedChatId("c1");
    ResetCounts();

    // One call has to clear everything tied to the friend: summary, stored messages, presence and
    // both markers of the open chat. All of it is told with a single Changed.
    SocialData::RemoveFriendLocal("f1");
    EXPECT_EQ(SocialData::CurrentOpenedFriendUid(), "");
    EXPECT_EQ(SocialData::CurrentOpenedChatId(), "") << "its summary is gone";
    EXPECT_FALSE(SocialData::TryGetConversationMessages("c1").has_value());
    EXPECT_FALSE(SocialData::GetChatSummaryFor("f1").has_value());
    EXPECT_FALSE(SocialData::TryGetPresence("f1").has_value());
    EXPECT_TRUE(SocialData::TryGetConversationMessages("c2").has_value()) << "other chats stay";
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(membership, 1);

    // Not a friend but with a chat: the summary goes, membership stays.
    SocialData::UpdateChatSummaryMessage("c7", "hey", "stranger");
    ResetCounts();
    SocialData::RemoveFriendLocal("stranger");
    EXPECT_FALSE(SocialData::GetChatSummaryById("c7").has_value());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(membership, 0);
}

TEST_F(SocialDataTest, RepeatedMessagesWithinFiveSecondsAreDropped) {
    struct Case {
        std::int64_t first;
        std::int64_t second;
        bool kept;
    };
    const Case cases[] = {
        {1000, 1003, false}, {1000, 1006, true},    {0, 1000, false},
        {1000, 0, false},    {1000, 1003000, true},  // milliseconds: 1003 s after 1000 s
    };
    for (const Case& c : cases) {
        // Empties the chat before each pair, as a message left from the previous case could itself
        // make the new one a repeat.
        SocialData::ClearConversationMessages("cv");
        ASSERT_TRUE(SocialData::AppendConversationMessage("cv", c.first, "a", "same"));
        // Same sender and text, so only the times decide: 1003 is 3 seconds after 1000 and is
        // dropped, 1006 is 6 seconds after and is kept. A time of 0 on either side cannot show a
        // gap and counts as a repeat.
        EXPECT_EQ(SocialData::AppendConversationMessage("cv", c.second, "a", "same"), c.kept)
            << c.first << " then " << c.second;
    }
    EXPECT_TRUE(SocialData::AppendConversationMessage("cv", 1001, "b", "same")) << "another sender";
    EXPECT_FALSE(SocialData::AppendConversationMessage("", 1, "a", "x"));

    ASSERT_TRUE(SocialData::AppendConversationMessage("merge", 50, "a", "local"));
    const std::vector<Message> server{{10, "b", "old"}};
    // Setting the server's messages merges rather than replaces: the local message at 50 survives
    // beside the server's at 10, in time order. The call returns the same list it stored.
    const std::vector<Message> merged = SocialData::SetConversationMessages("merge", &server);
    EXPECT_EQ(merged, (std::vector<Message>{{10, "b", "old"}, {50, "a", "local"}}));
    EXPECT_EQ(SocialData::TryGetConversationMessages("merge"), merged);
    // An empty chat id stores nothing, so the server list is not returned either.
    EXPECT_TRUE(SocialData::SetConversationMessages("", &server).empty());
    EXPECT_FALSE(SocialData::TryGetConversationMessages("").has_value());
}

TEST_F(SocialDataTest, PresenceAndUnreadCountsFollowTheirRules) {
    SocialData::SetPresence("p", true);
    // Repeating the same state is silent; neither event is raised a second time.
    SocialData::SetPresence("p", true);
    EXPECT_EQ(presence, (std::vector<std::string>{"p:on"}));
    EXPECT_EQ(changed, 1);
    SocialData::SetPresence("p", false);
    EXPECT_EQ(presence, (std::vector<std::string>{"p:on", "p:off"}));
    EXPECT_EQ(changed, 2);

    Seed();
    // The increment starts from 0 and not from the stored -3, which would have given -2.
    SocialData::IncreaseNewMessagesForChat("c2");
    EXPECT_EQ(SocialData::GetChatSummaryById("c2")->NewMessage, 1) << "-3 counts as 0";
    ResetCounts();
    // Resetting an unknown chat does not create a summary for it, yet Changed is still raised.
    SocialData::ResetNewMessagesForChat("missing");
    EXPECT_FALSE(SocialData::GetChatSummaryById("missing").has_value());
    EXPECT_EQ(changed, 1);

    SocialData::UpdateChatSummaryMessage("new", "first words", "");
    EXPECT_EQ(SocialData::GetChatSummaryById("new"), (ChatSummaryInfo{"new", "", "first words", 0}));
    SocialData::IncreaseNewMessagesForChat("new");
    // Updating an existing summary overwrites the preview even with an empty text and fills in the
    // other player, but leaves the unread count at 1.
    SocialData::UpdateChatSummaryMessage("new", "", "other");
    EXPECT_EQ(SocialData::GetChatSummaryById("new"), (ChatSummaryInfo{"new", "other", "", 1}));
}

TEST_F(SocialDataTest, ThrowingHandlersAreLoggedAndTheChangeCompletes) {
    LogCapture log;
    bool laterPresenceHandlerRan = false;
    // The fixture subscribed first and handlers run in order of subscription, so its counters are
    // updated before anything throws. The two handlers added after the throwing ones show how the
    // events differ: presence goes on to the next handler, Changed stops.
    SocialData::PresenceChanged().Subscribe(
        [](const std::string&, bool) { throw std::runtime_error("bad row"); });
    SocialData::PresenceChanged().Subscribe(
        [&](const std::string&, bool) { laterPresenceHandlerRan = true; });
    SocialData::Changed().Subscribe([] { throw std::runtime_error("bad label"); });
    bool changedAfterTheThrowRan = false;
    SocialData::Changed().Subscribe([&] { changedAfterTheThrowRan = true; });

    EXPECT_NO_THROW(SocialData::SetPresence("p", true));
    EXPECT_EQ(SocialData::TryGetPresence("p"), true);
    EXPECT_TRUE(laterPresenceHandlerRan) << "the other presence handlers still run";
    EXPECT_EQ(changed, 1) << "Changed still follows";
    EXPECT_FALSE(changedAfterTheThrowRan) << "a throwing Changed handler ends its pass";
    EXPECT_TRUE(log.Contains("[SocialData] PresenceChanged handler threw: bad row", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[SocialData] Changed handler threw: bad label", LogLevel::Warning));

    // The push handling stores the message right after setting presence.
    SocialData::SetPresence("p", false);
    EXPECT_TRUE(SocialData::AppendConversationMessage("c", 10, "p", "kept"));
}

TEST_F(SocialDataTest, HandlersMayCallBackIntoTheCache) {
    std::vector<std::string> seen;
    // Reads and may change the cache from inside a raise, which would deadlock if the cache held
    // its lock while calling handlers. By then "echo" is already stored as a friend, so seen holds
    // it and the branch is not taken.
    SocialData::Changed().Subscribe([&seen] {
        seen = SocialData::Friends();
        if (!SocialData::IsFriend("echo")) {
            SocialData::AddMyRequestLocal("echo-request");
        }
    });
    // SetPresence raises events of its own, so this nests one raise inside another.
    SocialData::FriendsMembershipChanged().Subscribe([] { SocialData::SetPresence("echo", true); });
    SocialData::AddFriendLocal("echo");
    EXPECT_EQ(seen, (std::vector<std::string>{"echo"}));
    EXPECT_EQ(SocialData::TryGetPresence("echo"), true);
}

TEST_F(SocialDataTest, ClearEmptiesEverythingAndResetStaticsDropsHandlers) {
    Seed();
    SocialData::SetPresence("f1", true);
    SocialData::SetCurrentOpenedFriendUid("f1");
    ResetCounts();
    SocialData::Clear();
    EXPECT_TRUE(SocialData::Friends().empty());
    EXPECT_FALSE(SocialData::TryGetPresence("f1").has_value());
    EXPECT_EQ(SocialData::CurrentOpenedFriendUid(), "");
    EXPECT_EQ(SocialData::TotalNewMessages(), 0);
    EXPECT_EQ(changed, 1);
    // Two friends vanish here without a membership event, so code that follows friends must listen
    // to Changed as well to notice a Clear.
    EXPECT_EQ(membership, 0) << "Clear raises Changed only";

    SocialData::ResetStatics();
    // Staying at 1 shows that the reset drops the handlers before it clears; the other way round
    // would have counted one more.
    EXPECT_EQ(changed, 1) << "the reset's Clear reaches nobody";
    EXPECT_EQ(SocialData::Changed().Count(), 0u);
    EXPECT_EQ(SocialData::PresenceChanged().Count(), 0u);
}

TEST_F(SocialDataTest, TwoThreadsMutatingLeaveNoDuplicateFriend) {
    constexpr int Rounds = 400;
    // The fixture's counters are for one thread; these handlers may run on both.
    SocialData::ResetStatics();
    std::atomic<int> raised{0};
    // Reading the friends from inside the handler adds reads on one thread while the other is
    // writing.
    SocialData::Changed().Subscribe([&raised] {
        raised += 1;
        readSink = SocialData::Friends().size();
    });
    // Both threads walk the same 50 uids, one of them 13 steps ahead, so they add, remove and
    // replace the same friends at different moments.
    auto writer = [](int offset) {
        for (int i = 0; i < Rounds; ++i) {
            const std::string uid = "u" + std::to_string((i + offset) % 50);
            SocialData::AddFriendLocal(uid);
            SocialData::SetPresence(uid, i % 2 == 0);
            if (i % 7 == 0) {
                SocialData::RemoveFriendLocal(uid);
            }
            const Json reply = Json{{"friends", Json::array({uid, "shared"})}};
            // The result is ignored because either outcome is right: a graph change by the other
            // thread between capture and apply voids the reply.
            SocialData::TryApplyFromGetMySocial(&reply, SocialData::BeginRemoteApply());
            SocialData::AddFriendLocal("shared");
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 13);
    // Both threads must have ended before the checks, which expect a list that no longer changes.
    first.join();
    second.join();

    const std::vector<std::string> friends = SocialData::Friends();
    const std::set<std::string> unique(friends.begin(), friends.end());
    // A set drops repeats, so equal sizes mean that the list holds each uid once.
    EXPECT_EQ(unique.size(), friends.size());
    // Holds whatever the interleaving: every reply contains "shared", no RemoveFriendLocal call
    // names it, and each thread's last step adds it.
    EXPECT_TRUE(SocialData::IsFriend("shared"));
    // Each round calls AddFriendLocal twice, and that raises Changed even for an existing friend,
    // so the two threads give at least 1600. The bound of 400 is deliberately loose.
    EXPECT_GT(raised.load(), Rounds);
}

}  // namespace
}  // namespace Hobnook::Backend
