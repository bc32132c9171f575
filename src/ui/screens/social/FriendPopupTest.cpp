// The friends popup through the UI driver: the one-deep reload queue,
// dropped late replies, enrichment and its order, presence, removal.

#include <gtest/gtest.h>

#include "backend/SocialData.h"
#include "platform/engine/Handle.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/social/FriendPopup.h"
#include "ui/screens/social/SocialTestScene.h"
#include "ui/screens/social/ToolkitFriendItem.h"
#include "ui/toolkit/FloatingBubbleChat.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::SocialData;
using Platform::Engine::Handle;
using Testing::SocialTestScene;

// Exercises the friend list from loading to removal, with the backend scripted through http:
// Answer and AnswerWhen set replies in advance, and Hold with Release decides when a pending one
// arrives. A load first fetches getMySocial for the uids and chat summaries, then asks getUser for
// each friend's name and status before the rows are complete. Unlike a fixture with a ready popup,
// this one leaves opening to the tests, since their replies must be scripted beforehand. Checks
// read the popup, the request counts and the static SocialData cache.
class FriendPopupTest : public SocialTestScene {
protected:
    void SetUp() override {
        SocialTestScene::SetUp();
        StartBackend();
        SignIn();
    }

    // Ties the reply to one uid, so several friends can have different profiles at once. Name and
    // status are pasted into the JSON unescaped and must not contain quotes or backslashes.
    void User(const std::string& uid, const std::string& name, const std::string& status) {
        http.AnswerWhen("getUser", "otherUid", uid, 200,
                        R"({"body":{"username":")" + name + R"(","gender":"Female","activeStatus":")" +
                            status + R"("}})");
    }

    static std::vector<std::string> Names(const FriendPopup* popup) {
        std::vector<std::string> names;
        for (const ToolkitFriendItem* row : popup->Rows()) {
            names.push_back(row->UserName());
        }
        return names;
    }
};

TEST_F(FriendPopupTest, ASoftReloadDuringAHardOneKeepsExactlyOneHardFollowUp) {
    // One hold for each of the two expected loads: the one started by opening and its follow-up.
    http.Hold("getMySocial");
    http.Hold("getMySocial");
    FriendPopup* popup = Open<FriendPopup>();
    EXPECT_TRUE(popup->LoadInFlight());
    EXPECT_EQ(popup->StatusText(), "Loading friends\xE2\x80\xA6");
    // One soft and two hard requests arrive while the first load is pending. They collapse into a
    // single follow-up, and the hard kind wins over the soft one that was queued first.
    popup->StartReload(false);
    popup->StartReload(true);
    popup->StartReload(true);
    Settle();
    EXPECT_EQ(http.Count("getMySocial"), 1) << "one load at a time";

    // Finishing the first load is what starts the queued one, so the count moves from 1 to 2 only
    // now. The loading text showing again marks the follow-up as hard.
    http.Release("getMySocial", 200, R"({"friends":[]})");
    Settle();
    EXPECT_EQ(http.Count("getMySocial"), 2) << "one follow-up";
    EXPECT_EQ(popup->StatusText(), "Loading friends\xE2\x80\xA6") << "and it is the hard one";
    http.Release("getMySocial", 200, R"({"friends":[]})");
    Settle();
    EXPECT_EQ(http.Count("getMySocial"), 2) << "nothing more queued";
    EXPECT_EQ(popup->StatusText(), "No friends yet \xE2\x80\x94 try Find Friend");
}

TEST_F(FriendPopupTest, AReplyAfterTheCloseIsDroppedWithoutTouchingAnything) {
    http.Hold("getMySocial");
    FriendPopup* popup = Open<FriendPopup>();
    // The handle reports whether the popup still exists. The raw pointer cannot be used for that
    // once the popup has closed.
    Handle<FriendPopup> handle(popup);
    Click("Close");
    Settle();
    EXPECT_FALSE(handle);
    // The late reply names a friend on purpose: had the load carried on, it would have asked for
    // her profile and getUser would not stay at 0.
    http.Release("getMySocial", 200, R"({"friends":["ann-1"]})");
    Settle();
    EXPECT_EQ(http.Count("getUser"), 0) << "the late load stops before its enrichment";
}

TEST_F(FriendPopupTest, FriendsAreListedOnlineFirstInCacheOrderAndAFailedProfileKeepsTheShortUid) {
    // The order of this friends array is the cache order that the rows keep within the online and
    // offline groups. The two otherRequest entries give the request count of 2.
    http.Answer("getMySocial", 200,
                R"({"friends":["a-1","b-1","unknown-uid-123456","d-1"],"otherRequest":{"r-1":5,"r-2":6},)"
                R"("chatSummary":{"c-1":{"otherUid":"d-1","message":"see you","new_message":3}}})");
    User("a-1", "Ann", "offline:2020-01-01T00:00:00Z");
    User("b-1", "Bob", "online");
    User("d-1", "Dee", "online");
    // Serves the one uid that has no reply of its own, so only that friend's profile fails.
    http.Answer("getUser", 500, R"({"message":"boom"})");
    FriendPopup* popup = Open<FriendPopup>();
    // Bob and Dee are online and keep their array order, followed by Ann and the failed profile in
    // theirs. Without a name, the row shows the first ten characters of the uid and an ellipsis.
    EXPECT_EQ(Names(popup), (std::vector<std::string>{"Bob", "Dee", "Ann", "unknown-ui\xE2\x80\xA6"}));
    const auto rows = popup->Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->TimeAgoText(), "online");
    EXPECT_EQ(rows[3]->TimeAgoText(), "offline") << "a failed getUser shows offline";
    // Only the unit is compared, because the number of years since the 2020 timestamp grows with
    // the clock.
    EXPECT_NE(rows[2]->TimeAgoText().find("y ago"), std::string::npos) << rows[2]->TimeAgoText();
    EXPECT_EQ(rows[1]->MessageLabel->Text(), "see you");
    EXPECT_FALSE(rows[1]->UnreadLabel()->ClassListContains("hidden"));
    EXPECT_EQ(rows[0]->MessageLabel->Text(), "Say hi to your friend");
    EXPECT_EQ(popup->StatusText(), "4 friend(s) \xC2\xB7 2 online");
    EXPECT_EQ(TextOf("RequestCount"), "2");
    EXPECT_EQ(SocialData::TryGetPresence("b-1"), std::optional<bool>(true));

    // A friend seen only as "offline" text keeps what the row shows when presence turns offline again.
    SocialData::SetPresence("a-1", true);
    EXPECT_EQ(rows[2]->TimeAgoText(), "online");
    SocialData::SetPresence("a-1", false);
    EXPECT_NE(rows[2]->TimeAgoText().find("y ago"), std::string::npos);
}

TEST_F(FriendPopupTest, EnrichmentAsksAtMostSixProfilesAtATime) {
    // Builds a list from "f-0" to "f-7" and holds one profile request per friend, so none
    // completes until it is released.
    std::string friends = "[";
    for (int i = 0; i < 8; ++i) {
        friends += (i ? "," : "") + std::string("\"f-") + std::to_string(i) + "\"";
        http.Hold("getUser");
    }
    http.Answer("getMySocial", 200, R"({"friends":)" + friends + "]}");
    FriendPopup* popup = Open<FriendPopup>();
    EXPECT_EQ(http.Count("getUser"), 6);
    EXPECT_EQ(popup->StatusText(), "Loading 8 friend(s)\xE2\x80\xA6");
    // Each finished profile makes room for another. With six released, the remaining two requests
    // go out and the total becomes 8.
    for (int i = 0; i < 6; ++i) {
        http.Release("getUser", 200, R"({"username":"F","activeStatus":"online"})");
    }
    Settle();
    EXPECT_EQ(http.Count("getUser"), 8);
    // The last two replies have no activeStatus, yet both friends still get a row.
    http.Release("getUser", 200, R"({"username":"F"})");
    http.Release("getUser", 200, R"({"username":"F"})");
    Settle();
    EXPECT_EQ(popup->Rows().size(), 8u);
}

TEST_F(FriendPopupTest, PressingDeleteTwiceSendsOneRemoval) {
    http.Answer("getMySocial", 200, R"({"friends":["ann-1"]})");
    User("ann-1", "Ann", "online");
    FriendPopup* popup = Open<FriendPopup>();
    ASSERT_EQ(popup->Rows().size(), 1u);
    // Opens Ann's chat through her row, so that the removal has an open chat to close.
    ASSERT_EQ(Click("Row"), Platform::UI::UiLayer::Document);
    Settle();
    EXPECT_EQ(popup->OpenChatUid(), "ann-1");

    // The first removal stays pending while the second call comes in. That call is dropped, since
    // the uid is already marked as busy.
    http.Hold("deleteFriend");
    popup->StartDeleteFriend("ann-1");
    popup->StartDeleteFriend("ann-1");
    Settle();
    EXPECT_EQ(http.Count("deleteFriend"), 1);
    // Set before the release, so that a load following the removal no longer lists Ann.
    http.Answer("getMySocial", 200, R"({"friends":[]})");
    http.Release("deleteFriend", 200, R"({"ok":true})");
    Settle();
    EXPECT_FALSE(SocialData::IsFriend("ann-1"));
    EXPECT_EQ(ToastCount("Friend removed"), 1);
    EXPECT_TRUE(popup->OpenChatUid().empty()) << "the removed friend's chat closes";
    EXPECT_FALSE(popup->ChatPanelShown());
    EXPECT_EQ(popup->StatusText(), "No friends yet \xE2\x80\x94 try Find Friend");
    // The set belongs to the class rather than to this popup, so a uid left in it would outlast
    // the popup.
    EXPECT_TRUE(FriendPopup::DeleteBusyUids.empty());
}

TEST_F(FriendPopupTest, DeleteWithoutASelectedFriendOnlyToasts) {
    http.Answer("getMySocial", 200, R"({"friends":[]})");
    FriendPopup* popup = Open<FriendPopup>();
    // No row was clicked, so there is no friend to remove. The single popup counted below is the
    // friends popup itself.
    popup->OnDeletePressed();
    EXPECT_EQ(LastToast(), "No friend selected");
    EXPECT_EQ(manager->PopupCount(), 1) << "no confirmation";
}

TEST_F(FriendPopupTest, TheRemovalAsksFirstAndConfirmingRemoves) {
    http.Answer("getMySocial", 200, R"({"friends":["ann-1"]})");
    http.Answer("deleteFriend", 200, R"({"ok":true})");
    User("ann-1", "Ann", "online");
    Open<FriendPopup>();
    Click("Row");
    Settle();
    ASSERT_EQ(Click("DeleteFriend"), Platform::UI::UiLayer::Document);
    Settle();
    EXPECT_EQ(manager->PopupCount(), 2) << "the confirmation is up";
    EXPECT_EQ(http.Count("deleteFriend"), 0);
    // The confirmation is found in the canvas layer, whereas the popup's own buttons are in the
    // document layer. Until this click no deleteFriend request has been sent.
    ASSERT_EQ(Click("Confirm"), Platform::UI::UiLayer::Canvas);
    Settle();
    EXPECT_EQ(http.Count("deleteFriend"), 1);
}

TEST_F(FriendPopupTest, ACacheChangeOfTheSameFriendsUpdatesRowsInPlaceAndANewFriendReloads) {
    http.Answer(
        "getMySocial", 200,
        R"({"friends":["ann-1"],"chatSummary":{"c-1":{"otherUid":"ann-1","message":"old","new_message":0}}})");
    User("ann-1", "Ann", "online");
    FriendPopup* popup = Open<FriendPopup>();
    ASSERT_EQ(popup->Rows().size(), 1u);
    // Keeps the row's address and the load count, to tell an update in place from a rebuilt list
    // that merely looks the same.
    ToolkitFriendItem* row = popup->Rows()[0];
    const int loads = http.Count("getMySocial");

    // Both calls change only the summary of a friend already listed. The unread count starts at 0
    // in the scripted reply and becomes 1.
    SocialData::UpdateChatSummaryMessage("c-1", "fresh news", "ann-1");
    SocialData::IncreaseNewMessagesForChat("c-1");
    Settle();
    EXPECT_EQ(http.Count("getMySocial"), loads) << "same friends: no reload";
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_EQ(popup->Rows()[0], row) << "updated in place";
    EXPECT_EQ(row->MessageLabel->Text(), "fresh news");
    EXPECT_EQ(row->UnreadLabel()->Text(), "1");

    // The new replies must be ready before the cache change, because adding an unlisted friend
    // sets off the reload. The check asks for more loads than before, not for an exact number.
    http.Answer("getMySocial", 200, R"({"friends":["ann-1","bob-1"]})");
    User("bob-1", "Bob", "online");
    SocialData::AddFriendLocal("bob-1");
    Settle();
    EXPECT_GT(http.Count("getMySocial"), loads) << "another set of friends reloads";
    EXPECT_EQ(popup->Rows().size(), 2u);
}

TEST_F(FriendPopupTest, FloatingChatBubblesStayHiddenWhileThePopupIsOpen) {
    http.Answer("getMySocial", 200, R"({"friends":[]})");
    auto* early = Platform::Engine::GameObject::Create("FloatingBubbleChat");
    Open<FriendPopup>();
    EXPECT_FALSE(early->ActiveSelf()) << "hidden when the popup opens";

    auto* late = Platform::Engine::GameObject::Create("FloatingBubbleChat");
    // From here on the scan gets its bubbles from this function, which returns the object made
    // after opening as well as the first one.
    FriendPopup::SetBubbleFinder([early, late] {
        return std::vector<Platform::Engine::GameObject*>{early, late};
    });
    // Lets enough time pass for the repeated scan to run, since the later bubble did not exist
    // when the popup opened.
    Settle(0.3f);
    EXPECT_FALSE(late->ActiveSelf()) << "one made later is hidden by the next scan";

    Click("Close");
    Settle();
    EXPECT_TRUE(early->ActiveSelf()) << "shown again when the popup closes";
    EXPECT_TRUE(late->ActiveSelf());
    Platform::Engine::Object::DestroyImmediate(early);
    Platform::Engine::Object::DestroyImmediate(late);
}

TEST_F(FriendPopupTest, TheRealChatBubbleIsHiddenWhileThePopupIsOpen) {
    http.Answer("getMySocial", 200, R"({"friends":[]})");
    auto& parent = Platform::UI::Canvas::RectTransform::Create("BubbleHost");
    // Uses the bubble that the toolkit builds instead of a bare object with the same name, so this
    // also covers how the popup finds the real one without a custom finder.
    Platform::Engine::Handle<Platform::Engine::GameObject> bubble(FloatingBubbleChat::Build(parent));
    Open<FriendPopup>();
    EXPECT_FALSE(bubble->ActiveSelf());
    Click("Close");
    Settle();
    EXPECT_TRUE(bubble->ActiveSelf());
    // The bubble was built under this host, so cleaning up starts at the host.
    Platform::Engine::Object::DestroyImmediate(&parent.GetGameObject());
}

}  // namespace
}  // namespace HN::UI::Screens
