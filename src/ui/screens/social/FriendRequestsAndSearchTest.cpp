// The friend-request popup and the player search through the UI driver,
// with their process-wide busy sets and the request replies.

#include <gtest/gtest.h>

#include "backend/LambdaServerConnect.h"
#include "backend/SocialData.h"
#include "platform/async/Task.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/TextField.h"
#include "ui/screens/social/FindFriendPopup.h"
#include "ui/screens/social/FriendRequestActions.h"
#include "ui/screens/social/FriendRequestPopup.h"
#include "ui/screens/social/FriendSearchActions.h"
#include "ui/screens/social/SocialTestScene.h"
#include "ui/screens/social/ToolkitPersonItem.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::SocialData;
using Testing::SocialTestScene;

class FriendRequestsTest : public SocialTestScene {
protected:
    void SetUp() override {
        SocialTestScene::SetUp();
        StartBackend();
        SignIn();
    }
};

TEST_F(FriendRequestsTest, AnEmptyListSaysSoAndReportsTheOpenedPanel) {
    http.Answer("getMySocial", 200, R"({"friends":[],"otherRequest":{}})");
    FriendRequestPopup* popup = Open<FriendRequestPopup>();
    EXPECT_EQ(popup->StatusText(), "No pending requests");
    EXPECT_EQ(analytics.Count("friend_requests_panel_opened"), 1);
    EXPECT_TRUE(popup->Rows().empty());
}

TEST_F(FriendRequestsTest, AcceptThenDeclineOfOneRequestSendsOnlyTheAccept) {
    http.Answer("getMySocial", 200, R"({"friends":[],"otherRequest":{"ann-uid-0123456789":100}})");
    http.Answer("getUser", 500, R"({"message":"boom"})");
    FriendRequestPopup* popup = Open<FriendRequestPopup>();
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_EQ(popup->Rows()[0]->UserNameLabel()->Text(), "ann-uid-01\xE2\x80\xA6")
        << "a failed profile fetch keeps the short uid";
    EXPECT_EQ(popup->StatusText(), "1 request(s)");

    http.Hold("acceptFriend");
    ASSERT_EQ(Click("Accept"), Platform::UI::UiLayer::Document);
    Settle();
    // The decline of the same uid, from this row or any other place, waits for nothing and sends nothing.
    auto decline = FriendRequestActions::DeclineFriendRequestAsync("ann-uid-0123456789");
    Settle();
    ASSERT_TRUE(decline.IsCompleted());
    EXPECT_FALSE(decline.Result());
    ASSERT_EQ(popup->Rows().size(), 1u);
    (void)popup->Rows()[0]->Respond(false);
    Settle();
    EXPECT_EQ(http.Count("declineFriend"), 0);

    http.Answer("getMySocial", 200, R"({"friends":["ann-uid-0123456789"],"otherRequest":{}})");
    http.Release("acceptFriend", 200, R"({"message":"accepted"})");
    Settle();
    EXPECT_EQ(http.Count("acceptFriend"), 1);
    EXPECT_TRUE(SocialData::IsFriend("ann-uid-0123456789"));
    EXPECT_EQ(SocialData::OtherRequestCount(), 0);
    EXPECT_TRUE(popup->Rows().empty()) << "the answered row removes itself";
    EXPECT_EQ(popup->StatusText(), "No pending requests");
    EXPECT_EQ(ToastCount("Friend added"), 1);
    EXPECT_TRUE(FriendRequestActions::BusyUids.empty());
}

TEST_F(FriendRequestsTest, AFailedAnswerShowsTheServerMessageAndKeepsTheRow) {
    http.Answer("getMySocial", 200, R"({"friends":[],"otherRequest":{"ann-1":100}})");
    http.Answer("getUser", 200, R"({"username":"Ann"})");
    http.Answer("declineFriend", 400, R"({"message":"request_gone"})");
    FriendRequestPopup* popup = Open<FriendRequestPopup>();
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_EQ(popup->Rows()[0]->UserNameLabel()->Text(), "Ann");
    Click("Decline");
    Settle();
    EXPECT_EQ(LastToast(), "request_gone");
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_TRUE(popup->Rows()[0]->DeclineButton()->EnabledSelf());
}

TEST_F(FriendRequestsTest, ALoadReplyAfterTheCloseRendersNothing) {
    http.Hold("getMySocial");
    FriendRequestPopup* popup = Open<FriendRequestPopup>();
    EXPECT_EQ(popup->StatusText(), "Loading\xE2\x80\xA6");
    Platform::Engine::Handle<FriendRequestPopup> handle(popup);
    popup->Hide();
    Settle();
    EXPECT_FALSE(handle) << "destroyed when hidden";
    http.Release("getMySocial", 200, R"({"otherRequest":{"late-1":100}})");
    Settle();
    EXPECT_EQ(http.Count("getUser"), 0) << "nothing rendered for the late reply";
}

TEST_F(FriendRequestsTest, APushedRequestReloadsFromTheBackendAndOneAnsweredElsewhereLeavesFromTheCache) {
    http.Answer("getMySocial", 200, R"({"otherRequest":{"ann-1":100}})");
    http.Answer("getUser", 200, R"({"username":"Someone"})");
    Hobnook::Backend::LambdaServerConnect& client = Hobnook::Backend::LambdaServerConnect::EnsureInstance();
    FriendRequestPopup* popup = Open<FriendRequestPopup>();
    ASSERT_EQ(popup->Rows().size(), 1u);
    const int loads = http.Count("getMySocial");

    http.Answer("getMySocial", 200, R"({"otherRequest":{"ann-1":100,"bob-1":200}})");
    client.SocialDataUpdate.Raise();
    Settle();
    EXPECT_EQ(http.Count("getMySocial"), loads + 1);
    EXPECT_EQ(popup->Rows().size(), 2u);
    EXPECT_EQ(popup->StatusText(), "2 request(s)");

    SocialData::RemoveOtherRequestLocal("ann-1");
    Settle();
    EXPECT_EQ(http.Count("getMySocial"), loads + 1) << "a cache change reloads from the cache only";
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_EQ(popup->Rows()[0]->Uid(), "bob-1");
    popup->Hide();
    Settle();
    EXPECT_EQ(client.SocialDataUpdate.Count(), 0u) << "the push subscription goes with the popup";
    Hobnook::Backend::LambdaServerConnect::DestroyInstance();
}

class FindFriendTest : public FriendRequestsTest {
protected:
    void Search(const std::string& text) {
        ASSERT_TRUE(Platform::UI::UiDriver::Type("SearchInput", text));
        ASSERT_TRUE(Platform::UI::UiDriver::PressEnter("SearchInput"));
        Settle();
    }
};

TEST_F(FindFriendTest, TheOwnNameIsRefusedWhateverItsCaseAndBlanksAndABlankQuerySendsNothing) {
    FindFriendPopup* popup = Open<FindFriendPopup>();
    for (const char* query : {"Cook", "  cook ", "COOK"}) {
        popup->TextField->SetValueWithoutNotify("");
        Search(query);
        EXPECT_EQ(popup->StatusText(), "That's you") << query;
        EXPECT_EQ(LastToast(), "You can't add yourself") << query;
    }
    popup->TextField->SetValueWithoutNotify("");
    Search("   ");
    EXPECT_EQ(popup->StatusText(), "Enter a username to search");
    EXPECT_EQ(http.Count("findFriend"), 0);
}

TEST_F(FindFriendTest, ResultsSkipTheOwnAccountAndOfferAddOnlyWhereARequestMaySend) {
    SocialData::AddFriendLocal("friend-1");
    SocialData::AddMyRequestLocal("pending-1");
    FindFriendPopup* popup = Open<FindFriendPopup>();
    http.Hold("findFriend");
    Search("Co");
    EXPECT_TRUE(popup->SearchInFlight());
    EXPECT_TRUE(Platform::UI::UiDriver::PressEnter("SearchInput"));
    Settle();
    EXPECT_EQ(http.Count("findFriend"), 1) << "Enter during a search does nothing";
    http.Release(
        "findFriend", 200,
        R"([{"uid":"me-1","username":"Cook2"},{"uid":"new-1","username":"Co"},)"
        R"({"uid":"friend-1","username":"Cobb"},{"uid":"pending-1","username":"Cole"},{"uid":"nameless-1"}])");
    Settle();
    const auto rows = popup->Rows();
    ASSERT_EQ(rows.size(), 4u) << "the own account is not listed";
    struct Expect {
        const char* name;
        bool add;
    };
    const Expect expected[] = {{"Co", true}, {"Cobb", false}, {"Cole", false}, {"nameless-1", true}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->UserNameLabel()->Text(), expected[i].name);
        EXPECT_EQ(!rows[i]->AcceptButton()->ClassListContains("hidden"), expected[i].add) << expected[i].name;
    }
    EXPECT_EQ(popup->StatusText(), "4 result(s)");
    EXPECT_TRUE(popup->SearchButton->EnabledSelf());
}

TEST_F(FindFriendTest, RequestRepliesRecordOnlyWhatIsPending) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool result;
        bool recorded;
        const char* toast;
    };
    const Case cases[] = {
        {"already friends", 200, R"({"message":"already_friends"})", true, false, "Already friends"},
        {"already pending", 200, R"({"message":"ALREADY_PENDING"})", true, true, "Request already pending"},
        {"sent", 200, R"({"message":"ok"})", true, true, "Friend request sent"},
        {"self, lower case", 400, R"({"message":"cannot_friend_self"})", false, false,
         "You can't add yourself"},
        {"self, mixed case", 400, R"({"message":"Error: Cannot_Friend_SELF"})", false, false,
         "You can't add yourself"},
        {"other failure", 400, R"({"message":"user_not_exist"})", false, false, "user_not_exist"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string uid = "target-" + std::to_string(n++);
        http.AnswerWhen("sendFriendRequest", "otherUid", uid, c.status, c.body);
        auto task = FriendSearchActions::SendFriendRequestAsync(uid);
        Settle();
        ASSERT_TRUE(task.IsCompleted()) << c.what;
        EXPECT_EQ(task.Result(), c.result) << c.what;
        EXPECT_EQ(SocialData::IsInMyRequest(uid), c.recorded) << c.what;
        EXPECT_EQ(LastToast(), c.toast) << c.what;
    }
    EXPECT_TRUE(FriendSearchActions::BusyUids.empty());
}

}  // namespace
}  // namespace HN::UI::Screens
