#include "BackendSocialActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendServiceFixture.h"

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;
using Testing::Account;
using Testing::Noon;
using Testing::PushRecorder;
using Testing::Reply;

class BackendSocialActionsTest : public Testing::BackendServiceFixture {
protected:
    void Befriend(const Account& from, const Account& to) {
        ASSERT_EQ(CallAs("sendFriendRequest", from, {{"otherUid", to.uid}}).status, 200);
        ASSERT_EQ(CallAs("acceptFriend", to, {{"otherUid", from.uid}}).status, 200);
    }
    std::string FirstMessage(const Account& from, const Account& to, const std::string& text) {
        const Reply sent = CallAs("createChatMessage", from, {{"otherUid", to.uid}, {"message", text}});
        EXPECT_EQ(sent.status, 200) << sent.body.dump();
        return sent.body.value("conversationId", "");
    }
};

TEST(BackendSocialRulesTest, ContainsPatternEscapesWildcards) {
    const std::pair<const char*, const char*> cases[] = {
        {"ann", "%ann%"}, {"50%", "%50\\%%"}, {"a_b", "%a\\_b%"}, {"back\\slash", "%back\\\\slash%"}, {"", "%%"},
    };
    for (const auto& [text, pattern] : cases) {
        EXPECT_EQ(BackendSocialActions::ContainsPattern(text), pattern) << text;
    }
    EXPECT_EQ(BackendSocialActions::CharacterCount("abc"), 3u);
    EXPECT_EQ(BackendSocialActions::CharacterCount("\xC3\xA9t\xC3\xA9"), 3u) << "two-byte letters count once";
    EXPECT_EQ(BackendSocialActions::CharacterCount("\xF0\x9F\x8D\xB3"), 1u);
    EXPECT_EQ(BackendSocialActions::IsoUtc(Noon), "2025-01-02T12:00:00Z");
}

TEST_F(BackendSocialActionsTest, FindFriendMatchesLiterallyIgnoringCaseAndCapsTheRows) {
    const Account me = SignUp("Seeker");
    for (const char* name : {"Ann_1", "annex", "Banner", "50% Chef", "500 Chef", "A_nn"}) {
        SignUp(name);
    }
    struct Case {
        const char* search;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ANN", {"Ann_1", "annex", "Banner"}},
        {"_", {"A_nn", "Ann_1"}},
        {"50%", {"50% Chef"}},
        {"%", {"50% Chef"}},
        {"  ", {}},
        {"nobody", {}},
    };
    for (const Case& c : cases) {
        const Reply found = CallAs("findFriend", me, {{"searchName", c.search}});
        ASSERT_EQ(found.status, 200) << c.search;
        std::vector<std::string> names;
        for (const json& user : found.body["users"]) {
            names.push_back(user.value("username", ""));
            EXPECT_EQ(user.value("activeStatus", "").rfind("offline:", 0), 0u);
            EXPECT_EQ(user.value("uid", "").size(), 32u);
        }
        EXPECT_EQ(names, c.names) << c.search;
    }
    for (int i = 0; i < 25; ++i) {
        SignUp("Crowd " + std::to_string(i));
    }
    EXPECT_EQ(CallAs("findFriend", me, {{"searchName", "crowd"}}).body["users"].size(), 20u);
}

TEST_F(BackendSocialActionsTest, RequestsAcceptDeclineAndDeleteTouchOnlyTheCallersOwn) {
    const Account ann = SignUp("Ann");
    const Account bob = SignUp("Bob");
    const Account cid = SignUp("Cid");
    PushRecorder annSocket;
    PushRecorder bobSocket;
    OpenSocket(ann, annSocket);
    OpenSocket(bob, bobSocket);

    EXPECT_EQ(CallAs("sendFriendRequest", ann, {{"otherUid", ann.uid}}).Message(), "cannot_friend_self");
    EXPECT_EQ(CallAs("sendFriendRequest", ann, {{"otherUid", std::string(32, 'f')}}).Message(), "user_not_exist");
    ASSERT_EQ(CallAs("sendFriendRequest", ann, {{"otherUid", bob.uid}, {"fromUserName", "Mallory"}}).status, 200);
    const Reply again = CallAs("sendFriendRequest", ann, {{"otherUid", bob.uid}});
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.Message(), "already_pending");
    ASSERT_EQ(bobSocket.OfType("inAppNoti").size(), 1u) << "the repeat pushes nothing";
    EXPECT_EQ(bobSocket.OfType("inAppNoti")[0]["data"],
              (json{{"notiType", "friendRequest"}, {"otherUid", ann.uid}, {"fromUserName", "Ann"}}));

    // Cid cannot settle a request made to Bob, nor accept one never made.
    EXPECT_EQ(CallAs("acceptFriend", cid, {{"otherUid", ann.uid}}).Message(), "no_pending_request");
    ASSERT_EQ(CallAs("declineFriend", cid, {{"otherUid", ann.uid}}).status, 200);
    EXPECT_EQ(CallAs("getMySocial", bob).body["otherRequest"], (json{{ann.uid, Noon}}));
    EXPECT_EQ(CallAs("getMySocial", ann).body["myRequest"], (json{bob.uid}));
    EXPECT_TRUE(annSocket.OfType("updateSocial").empty()) << "nothing was declined";

    ASSERT_EQ(CallAs("acceptFriend", bob, {{"otherUid", ann.uid}}).status, 200);
    ASSERT_EQ(annSocket.OfType("inAppNoti").size(), 1u);
    EXPECT_EQ(annSocket.OfType("inAppNoti")[0]["data"],
              (json{{"notiType", "acceptFriendRequest"}, {"otherUid", bob.uid}, {"fromUserName", "Bob"}}));
    EXPECT_EQ(CallAs("getMySocial", ann).body["friends"], (json{bob.uid}));
    EXPECT_EQ(CallAs("getMySocial", bob).body["friends"], (json{ann.uid}));
    EXPECT_EQ(CallAs("getMySocial", bob).body["otherRequest"], json::object());
    EXPECT_EQ(CallAs("sendFriendRequest", bob, {{"otherUid", ann.uid}}).Message(), "already_friends");

    // Cid deleting a friendship that is not his changes nothing.
    ASSERT_EQ(CallAs("deleteFriend", cid, {{"otherUid", ann.uid}}).status, 200);
    EXPECT_EQ(CallAs("getMySocial", bob).body["friends"], (json{ann.uid}));
    EXPECT_TRUE(annSocket.OfType("updateSocial").empty());

    ASSERT_EQ(CallAs("deleteFriend", bob, {{"otherUid", ann.uid}}).status, 200);
    EXPECT_EQ(annSocket.OfType("updateSocial").size(), 1u) << "the other party refetches";
    EXPECT_EQ(CallAs("getMySocial", ann).body["friends"], json::array());

    ASSERT_EQ(CallAs("sendFriendRequest", cid, {{"otherUid", bob.uid}}).status, 200);
    PushRecorder cidSocket;
    OpenSocket(cid, cidSocket);
    ASSERT_EQ(CallAs("declineFriend", bob, {{"otherUid", cid.uid}}).status, 200);
    EXPECT_EQ(cidSocket.OfType("updateSocial").size(), 1u) << "the requester hears the decline";
    EXPECT_EQ(CallAs("getMySocial", cid).body["myRequest"], json::array());
}

TEST_F(BackendSocialActionsTest, ChatCountsUnreadAndOnlyItsTwoParticipantsReadOrWrite) {
    const Account ann = SignUp("Ann");
    const Account bob = SignUp("Bob");
    const Account eve = SignUp("Eve");
    PushRecorder bobSocket;
    OpenSocket(bob, bobSocket);

    const std::string id = FirstMessage(ann, bob, "hi");
    ASSERT_EQ(id.size(), 32u);
    now += 5;
    const Reply second = CallAs("createChatMessage", ann, {{"otherUid", bob.uid}, {"message", "there"}});
    EXPECT_EQ(second.body.value("conversationId", ""), id) << "one conversation per pair";
    now += 5;
    const Reply synced = CallAs("syncChatMessage", ann, {{"convoId", id}, {"message", "again"}});
    EXPECT_EQ(synced.body.value("conversationId", ""), id);

    ASSERT_EQ(bobSocket.frames.size(), 3u);
    EXPECT_EQ(bobSocket.frames[0].value("messageType", ""), "createChatMessage");
    EXPECT_EQ(bobSocket.frames[1].value("messageType", ""), "updateChatMessage");
    EXPECT_EQ(bobSocket.frames[2].value("messageType", ""), "updateChatMessage");
    const std::vector<std::string> users = {std::min(ann.uid, bob.uid), std::max(ann.uid, bob.uid)};
    EXPECT_EQ(bobSocket.frames[1]["data"],
              (json{{"conversationId", id},
                    {"message", {{"content", "there"}, {"userId", ann.uid}, {"timestamp", Noon + 5}}},
                    {"users", users}}));

    const json summary = CallAs("getMySocial", bob).body["chatSummary"];
    EXPECT_EQ(summary[id],
              (json{{"id", id}, {"otherUid", ann.uid}, {"message", "again"}, {"new_message", 2}}))
        << "the message that opened the conversation is not unread, as the client counts the pushes";
    EXPECT_EQ(CallAs("getMySocial", ann).body["chatSummary"][id].value("new_message", -1), 0)
        << "the sender's own messages are not unread";

    EXPECT_EQ(CallAs("getConvoId", eve, {{"convoId", id}}).Message(), "not_a_participant");
    EXPECT_EQ(CallAs("syncChatMessage", eve, {{"convoId", id}, {"message", "psst"}}).Message(), "not_a_participant");
    EXPECT_EQ(CallAs("getConvoId", eve, {{"convoId", std::string(32, '0')}}).Message(), "not_a_participant");

    const Reply read = CallAs("getConvoId", bob, {{"convoId", id}});
    ASSERT_EQ(read.status, 200);
    ASSERT_EQ(read.body["messages"].size(), 3u);
    EXPECT_EQ(read.body["messages"][0], (json{{"timestamp", Noon}, {"userId", ann.uid}, {"content", "hi"}}));
    EXPECT_EQ(read.body["messages"][2].value("content", ""), "again");
    EXPECT_EQ(CallAs("getMySocial", bob).body["chatSummary"][id].value("new_message", -1), 0) << "read resets it";
    EXPECT_EQ(bobSocket.frames.size(), 3u) << "Eve's attempt reached nobody";
}

TEST_F(BackendSocialActionsTest, ContentsAreRelayedUnchangedUpToTheCap) {
    const Account ann = SignUp("Ann");
    const Account bob = SignUp("Bob");
    PushRecorder bobSocket;
    OpenSocket(bob, bobSocket);
    const std::string invite = R"({"type":"invite_join_room","mode":"TwoVsTwo","roomId":"r1","v":1})";
    const std::string letters(4096, 'a');
    std::string wide;
    for (int i = 0; i < 4096; ++i) {
        wide += "\xC3\xA9";
    }
    for (const std::string& content : {invite, letters, wide, std::string("\"quoted\" \\ back\nline")}) {
        ASSERT_EQ(CallAs("createChatMessage", ann, {{"otherUid", bob.uid}, {"message", content}}).status, 200);
        EXPECT_EQ(bobSocket.frames.back()["data"]["message"].value("content", ""), content);
    }
    EXPECT_EQ(CallAs("createChatMessage", ann, {{"otherUid", bob.uid}, {"message", letters + "a"}}).Message(),
              "message_too_long");
    EXPECT_EQ(CallAs("createChatMessage", ann, {{"otherUid", bob.uid}}).Message(), "bad_request");
    EXPECT_EQ(CallAs("createChatMessage", ann, {{"otherUid", ann.uid}, {"message", "me"}}).Message(),
              "cannot_message_self");
    EXPECT_EQ(bobSocket.frames.size(), 4u);
}

TEST_F(BackendSocialActionsTest, PresenceFollowsTheSocketsAndADeletedAccountLeavesItsFriends) {
    const Account ann = SignUp("Ann", {{"password", "secret-1"}});
    const Account bob = SignUp("Bob");
    PushRecorder bobSocket;
    OpenSocket(bob, bobSocket);
    ASSERT_EQ(CallAs("sendFriendRequest", ann, {{"otherUid", bob.uid}}).status, 200);
    ASSERT_EQ(CallAs("acceptFriend", bob, {{"otherUid", ann.uid}}).status, 200);
    const std::size_t heard = bobSocket.OfType("updateSocial").size();

    now += 60;
    {
        PushRecorder first;
        PushRecorder second;
        OpenSocket(ann, first);
        OpenSocket(ann, second);
        EXPECT_EQ(bobSocket.OfType("updateSocial").size(), heard + 1) << "only the first socket counts";
        EXPECT_EQ(CallAs("getUser", bob, {{"otherUid", ann.uid}}).body.value("activeStatus", ""), "online");
        first.session.reset();
        EXPECT_EQ(CallAs("getUser", bob, {{"otherUid", ann.uid}}).body.value("activeStatus", ""), "online");
        now += 60;
    }
    EXPECT_EQ(bobSocket.OfType("updateSocial").size(), heard + 2) << "the last one going counts";
    const Reply user = CallAs("getUser", bob, {{"otherUid", ann.uid}});
    EXPECT_EQ(user.body, (json{{"uid", ann.uid},
                               {"username", "Ann"},
                               {"gender", "Female"},
                               {"activeStatus", "offline:2025-01-02T12:02:00Z"},
                               {"lastActive", Noon + 120}}));
    EXPECT_EQ(CallAs("getUser", bob, {{"otherUid", std::string(32, 'e')}}).Message(), "user_not_exist");

    ASSERT_EQ(CallAs("deleteAccount", ann, {{"currentPassword", "secret-1"}}).status, 200);
    EXPECT_EQ(bobSocket.OfType("updateSocial").size(), heard + 3) << "former friends refetch";
    EXPECT_EQ(CallAs("getMySocial", bob).body["friends"], json::array());
    EXPECT_EQ(CallAs("getUser", bob, {{"otherUid", ann.uid}}).Message(), "user_not_exist");
}

}  // namespace
}  // namespace Hobnook::DevServer
