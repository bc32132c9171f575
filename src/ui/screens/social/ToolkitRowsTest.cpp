// The social rows through the UI driver: friend rows, chat bubbles with
// invite cards, and person rows with their busy guard.

#include <gtest/gtest.h>

#include "net/social/InviteSession.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/social/FindFriendPopup.h"
#include "ui/screens/social/FriendPopup.h"
#include "ui/screens/social/FriendRequestActions.h"
#include "ui/screens/social/InviteConfirmPopup.h"
#include "ui/screens/social/SocialTestScene.h"
#include "ui/screens/social/ToolkitChatMessage.h"
#include "ui/screens/social/ToolkitFriendItem.h"
#include "ui/screens/social/ToolkitPersonItem.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Voice::InviteSession;
using Testing::SocialTestScene;

// Replaces the lobby loader, the clock and the match probe of InviteConfirmPopup with fixture
// members, so a test counts lobby loads in lobbyLoads and steers time and match state by assigning
// now and inMatch. Nothing has to wait for real seconds.
class ToolkitRowsTest : public SocialTestScene {
protected:
    void SetUp() override {
        SocialTestScene::SetUp();
        StartBackend();
        SignIn();
        // The answer is registered before the popup opens, so a friend list requested on opening
        // comes back empty and the tests add their own rows.
        http.Answer("getMySocial", 200, R"({"friends":[]})");
        InviteConfirmPopup::SetLobbyLoader([this] { ++lobbyLoads; });
        InviteConfirmPopup::SetClock([this] { return now; });
        InviteConfirmPopup::SetMatchProbe([this] { return inMatch; });
        friends = Open<FriendPopup>();
    }

    // Sender, time and sender id are fixed, so the bubbles of a test differ only in the four
    // values that decide about the invite.
    ToolkitChatMessage* Bubble(const std::string& message, bool isInvite, const std::string& roomId,
                               const std::string& mode) {
        return friends->AddChatMessage("Ann", message, "10:00 AM", isInvite, roomId, mode, "ann-1", false);
    }

    FriendPopup* friends = nullptr;
    int lobbyLoads = 0;
    double now = 1000.0;
    bool inMatch = false;
};

TEST_F(ToolkitRowsTest, AFriendRowShowsPresenceUnreadAndGenderAsGiven) {
    ASSERT_NE(friends->FriendListContent, nullptr);
    // The row gets both online = true and a last-seen text, so the checks below can tell which of
    // the two wins.
    auto* row = friends->FriendListContent->AddNew<ToolkitFriendItem>("<b>Ann</b>", "hi", "5m ago", true, 0);
    EXPECT_FALSE(row->UserNameLabel->RichText()) << "another player's name is never markup";
    EXPECT_FALSE(row->MessageLabel->RichText());
    EXPECT_EQ(row->TimeAgoText(), "online") << "online wins over a last-seen text";
    EXPECT_TRUE(row->OnlineElement()->ClassListContains("online"));
    EXPECT_TRUE(row->UnreadLabel()->ClassListContains("hidden"));
    // A count below zero is treated like zero: -3 gives the text "0" and keeps the badge hidden.
    row->UpdateNewMessageCount(-3);
    EXPECT_TRUE(row->UnreadLabel()->ClassListContains("hidden"));
    EXPECT_EQ(row->UnreadLabel()->Text(), "0");
    row->UpdateNewMessageCount(4);
    EXPECT_FALSE(row->UnreadLabel()->ClassListContains("hidden"));
    EXPECT_EQ(row->UnreadLabel()->Text(), "4");
    row->SetOnline(false, "5m ago");
    EXPECT_EQ(row->TimeAgoText(), "5m ago");
    EXPECT_FALSE(row->OnlineElement()->ClassListContains("online"));

    struct Case {
        const char* gender;
        bool shown;
        const char* icon;
    };
    // One row is reused for all cases, so the order matters: after "Female" has shown the icon,
    // the empty gender must hide it again. Matching is exact, which is why "male" in lower case
    // shows nothing.
    for (const Case& c : {Case{"Male", true, "Textures/LayerLab/Pictoicon_Male"},
                          Case{"Female", true, "Textures/LayerLab/Pictoicon_Female"}, Case{"", false, ""},
                          Case{"male", false, ""}, Case{"Other", false, ""}}) {
        row->ApplyGender(c.gender);
        EXPECT_EQ(!row->GenderIcon()->ClassListContains("hidden"), c.shown) << c.gender;
        if (c.shown) {
            EXPECT_EQ(row->GenderIcon()->Source(), c.icon);
        }
    }
}

TEST_F(ToolkitRowsTest, InviteBubblesComeFromPayloadsOrTheFlagAndJoinOnlyWhenAllowed) {
    // Level 1 is just under the level 2 that the versus modes ask for, so the two versus cases
    // have a room id and still may not join.
    InviteConfirmPopup::StoryLevelProvider = [] { return 1; };
    struct Case {
        const char* what;
        std::string message;
        bool isInvite;
        const char* roomId;
        const char* mode;
        bool invite;
        bool joinEnabled;
        const char* expectedRoom;
        const char* expectedMode;
    };
    // An invite is recognised in two ways. A payload in the text is enough without the flag and
    // supplies room and mode itself, but only if it names a room; otherwise the bubble is plain.
    // The flag alone also makes an invite, even with no room, and then Join is there but disabled.
    // An empty mode on a flagged bubble becomes "TwoPlayers".
    const std::vector<Case> cases = {
        {"payload text, empty room id", InviteSession::BuildPayload("room-9", "Coop", 1), false, "", "", true,
         true, "room-9", "Coop"},
        {"payload without a room", R"({"type":"invite_join_room","mode":"Coop","roomId":""})", false, "", "",
         false, false, "", ""},
        {"flagged without a room", "come", true, "", "Coop", true, false, "", "Coop"},
        {"flagged, empty mode", "come", true, "room-1", "", true, true, "room-1", "TwoPlayers"},
        {"versus below level 2", "come", true, "room-2", "TwoVsTwo", true, false, "room-2", "TwoVsTwo"},
        {"2v2 below level 2", "come", true, "room-3", "2v2", true, false, "room-3", "2v2"},
        {"plain text", "hello", false, "", "", false, false, "", ""},
    };
    for (const Case& c : cases) {
        ToolkitChatMessage* bubble = Bubble(c.message, c.isInvite, c.roomId, c.mode);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->IsInvite(), c.invite) << c.what;
        EXPECT_FALSE(bubble->BodyLabel()->RichText()) << c.what;
        // A plain bubble has no button at all, so the loop moves on before the checks that
        // dereference JoinButton().
        if (!c.invite) {
            EXPECT_EQ(bubble->JoinButton(), nullptr) << c.what << ": no Join on a plain bubble";
            continue;
        }
        ASSERT_NE(bubble->JoinButton(), nullptr) << c.what;
        EXPECT_EQ(bubble->JoinButton()->EnabledSelf(), c.joinEnabled) << c.what;
        EXPECT_EQ(bubble->RoomId(), c.expectedRoom) << c.what;
        EXPECT_EQ(bubble->Mode(), c.expectedMode) << c.what;
        // The note is expected exactly when Join is disabled, so the Coop invite without a room
        // carries it as well as the two versus cases.
        const bool noted = bubble->BodyLabel()->Text().find("(Requires level 2)") != std::string::npos;
        EXPECT_EQ(noted, !c.joinEnabled) << c.what;
    }
    // The raised level is checked on a newly added bubble; the bubbles built at level 1 are not
    // looked at again.
    InviteConfirmPopup::StoryLevelProvider = [] { return 2; };
    EXPECT_TRUE(Bubble("come", true, "room-4", "TwoVsTwo")->JoinButton()->EnabledSelf())
        << "level 2 unlocks versus";
}

TEST_F(ToolkitRowsTest, TheChatJoinSetsTheIntentAndSharesTheThreeSecondGateWithThePrompt) {
    friends->SetActiveChatPanel(true);
    ToolkitChatMessage* bubble = Bubble("come", true, "room-7", "Coop");
    int joinClicks = 0;
    bubble->JoinClicked.Subscribe([&joinClicks] { ++joinClicks; });
    Settle();
    ASSERT_EQ(Click("Join"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(joinClicks, 1);
    EXPECT_EQ(lobbyLoads, 1);
    // The intent is static state rather than part of the popup, so it is read straight from
    // LobbySessionIntent after the click.
    EXPECT_EQ(Hobnook::Net::Session::LobbySessionIntent::Intent,
              Hobnook::Net::Session::LobbyConnectIntent::JoinById);
    EXPECT_EQ(Hobnook::Net::Session::LobbySessionIntent::JoinLobbyId, "room-7");

    // The join happened at 1000.0, so the clock now reads 1002.9, still within three seconds. Both
    // the prompt and the chat button are refused, which shows that they share one gate.
    now += 2.9;
    EXPECT_FALSE(InviteConfirmPopup::AcceptJoinRoom("room-8", "Coop", "bob")) << "inside the gate";
    Click("Join");
    EXPECT_EQ(lobbyLoads, 1);
    // At 1003.1 the gate is open again. Had the refused tries at 1002.9 restarted it, this accept
    // would fail too.
    now += 0.2;
    EXPECT_TRUE(InviteConfirmPopup::AcceptJoinRoom("room-8", "Coop", "bob"));
    EXPECT_EQ(lobbyLoads, 2);

    // Ten more seconds put the clock at 1013.1, well past the gate opened by the second join, so
    // only the match probe can be what stops this click.
    now += 10.0;
    inMatch = true;
    Click("Join");
    EXPECT_EQ(lobbyLoads, 2);
    EXPECT_EQ(LastToast(), "Cannot join a room during a match");
}

// Adds the friend search popup on top of the same setup. The friend popup is hidden first, so the
// clicks of these tests go to the search results.
class PersonRowTest : public ToolkitRowsTest {
protected:
    void SetUp() override {
        ToolkitRowsTest::SetUp();
        friends->Hide();
        Settle();
        finder = Open<FindFriendPopup>();
    }
    FindFriendPopup* finder = nullptr;
};

TEST_F(PersonRowTest, ARowRunsOneActionAtATimeAndStaysUsableAfterAFailure) {
    ToolkitPersonItem* row = finder->AddResultItem("Ann", true);
    // Without an id Respond returns at once and the click below would send nothing.
    row->SetUid("ann-1");
    ToolkitPersonItem* none = finder->AddResultItem("Zed", false);
    EXPECT_TRUE(none->AcceptButton()->ClassListContains("hidden")) << "no add button when none may be sent";
    EXPECT_TRUE(none->DeclineButton()->ClassListContains("hidden"));
    EXPECT_FALSE(none->UserNameLabel()->RichText());
    // Holding the request keeps the action pending, which gives the test time to look at the busy
    // row before it releases the answer.
    http.Hold("sendFriendRequest");
    Settle();
    ASSERT_EQ(Click("Accept"), Platform::UI::UiLayer::Document) << "the first shown add button is Ann's";
    Settle();
    EXPECT_TRUE(row->IsBusy());
    EXPECT_FALSE(row->AcceptButton()->EnabledSelf());
    (void)row->Respond(true);
    Settle();
    // The direct call to Respond does not pass through the disabled button, so the busy flag has
    // to keep the count at 1.
    EXPECT_EQ(http.Count("sendFriendRequest"), 1) << "a busy row starts nothing";
    http.Release("sendFriendRequest", 400, R"({"message":"server_down"})");
    Settle();
    // Whether the action returns false or throws, Respond clears the flag and enables the buttons
    // before it looks at the outcome.
    EXPECT_FALSE(row->IsBusy());
    EXPECT_TRUE(row->AcceptButton()->EnabledSelf()) << "a failed request leaves the add button usable";
    EXPECT_FALSE(row->AcceptButton()->ClassListContains("hidden"));

    // The second click on the same row shows that a retry works after the failure.
    http.Answer("sendFriendRequest", 200, R"({"message":"Friend request sent"})");
    Click("Accept");
    Settle();
    // The row pointer is still good here because a search row stays in the list after success,
    // unlike an answered request row.
    EXPECT_TRUE(row->AcceptButton()->ClassListContains("hidden")) << "a sent request hides the add button";
    EXPECT_EQ(LastToast(), "Friend request sent");
}

}  // namespace
}  // namespace HN::UI::Screens
