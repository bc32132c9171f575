// The chat panel of the friends popup through the UI driver: one send at a
// time, the 80-character cut, the conversation id of a first message, the
// rollback rule, pushed messages and the conversation load's generation.

#include <gtest/gtest.h>

#include "backend/LambdaServerConnect.h"
#include "backend/SocialData.h"
#include "net/social/InviteSession.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/TextField.h"
#include "ui/screens/social/FriendPopup.h"
#include "ui/screens/social/SocialTestScene.h"
#include "ui/screens/social/ToolkitChatMessage.h"
#include "ui/screens/social/ToolkitFriendItem.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::LambdaServerConnect;
using Hobnook::Backend::SocialData;
using Testing::SocialTestScene;

// Runs each test against a real popup whose backend replies are scripted through http: Answer sets
// a reply in advance, while Hold keeps a request pending until Release supplies one. SetUp signs
// in as me-1 and leaves popup open with Ann and Bob listed. Tests then open a chat by uid, type
// and send through the driver or push a message directly, and check both the panel and the static
// SocialData cache. Settle comes between an action that needs a reply and the checks on its
// result.
class FriendPopupChatTest : public SocialTestScene {
protected:
    void SetUp() override {
        SocialTestScene::SetUp();
        StartBackend();
        SignIn("me-1", "Cook");
        // Only Bob has a chat summary. Opening Ann therefore starts without a conversation id,
        // which is what the first-message tests rely on, while Bob's count of 2 gives the unread
        // badge something to clear.
        http.Answer("getMySocial", 200,
                    R"({"friends":["ann-1","bob-1"],)"
                    R"("chatSummary":{"c-bob":{"otherUid":"bob-1","message":"yo","new_message":2}}})");
        http.AnswerWhen("getUser", "otherUid", "ann-1", 200, R"({"username":"Ann","activeStatus":"online"})");
        http.AnswerWhen("getUser", "otherUid", "bob-1", 200, R"({"username":"Bob","activeStatus":"online"})");
        http.Answer("getConvoId", 200,
                    R"({"messages":[{"timestamp":1700000000,"userId":"bob-1","content":"yo"},)"
                    R"({"timestamp":1700000005,"userId":"me-1","content":"hey"}]})");
        // The replies above must be in place before this call, because opening the popup already
        // loads the friends and their profiles. A failed row count here keeps the test body from
        // running.
        popup = Open<FriendPopup>();
        ASSERT_EQ(popup->Rows().size(), 2u);
    }

    // Calls the row's click handler directly, so the target is picked by uid rather than by
    // position. A uid without a row opens nothing and reports no failure here.
    void OpenChat(const std::string& uid) {
        for (ToolkitFriendItem* row : popup->Rows()) {
            if (row->OtherUid == uid) {
                popup->OnFriendChatItemClicked(row);
            }
        }
        Settle();
    }
    // Empties the field first so that it ends up holding only the new text. A failed assertion
    // leaves just this helper; the calling test goes on.
    void Type(const std::string& text) {
        popup->ChatInputField->SetValueWithoutNotify("");
        ASSERT_TRUE(Platform::UI::UiDriver::Type("ChatInput", text));
    }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const ToolkitChatMessage* bubble : popup->ChatMessages()) {
            bodies.push_back(bubble->BodyLabel()->Text());
        }
        return bodies;
    }

    FriendPopup* popup = nullptr;
};

TEST_F(FriendPopupChatTest, OpeningAChatLoadsItsConversationAndClearsTheUnreadBadge) {
    // The name "Row" matches both friends, and the click lands on Ann. Bob's chat is then opened
    // by uid, so the checks below also cover moving from one friend to another.
    ASSERT_EQ(Click("Row"), Platform::UI::UiLayer::Document) << "Ann and Bob are both online; Ann is first";
    OpenChat("bob-1");
    EXPECT_TRUE(popup->ChatPanelShown());
    EXPECT_EQ(TextOf("ChatTitle"), "Bob");
    EXPECT_EQ(SocialData::CurrentOpenedChatId(), "c-bob");
    EXPECT_EQ(SocialData::CurrentOpenedFriendUid(), "bob-1");
    EXPECT_EQ(SocialData::GetChatSummaryFor("bob-1")->NewMessage, 0);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"yo", "hey"}));
    // The second scripted message carries the uid me-1, which is the signed-in user, so the bubble
    // says "You" instead of the user name "Cook".
    EXPECT_EQ(popup->ChatMessages()[1]->NameLabel()->Text(), "You");
    EXPECT_TRUE(popup->ChatMessages()[1]->ClassListContains("mine"));

    ASSERT_EQ(Click("CloseChat"), Platform::UI::UiLayer::Document);
    Settle();
    EXPECT_FALSE(popup->ChatPanelShown());
    EXPECT_TRUE(SocialData::CurrentOpenedChatId().empty());
    EXPECT_TRUE(popup->ChatMessages().empty());
}

TEST_F(FriendPopupChatTest, AConversationReplyAfterTheChatClosedPaintsNothing) {
    // The hold has to precede the opening, so that the conversation request is still pending when
    // the panel closes.
    http.Hold("getConvoId");
    OpenChat("bob-1");
    popup->SetActiveChatPanel(false);
    http.Release("getConvoId", 200, R"({"messages":[{"timestamp":1,"userId":"bob-1","content":"late"}]})");
    Settle();
    EXPECT_TRUE(popup->ChatMessages().empty());
}

TEST_F(FriendPopupChatTest, AFirstMessageCreatesTheChatAndTheNextUsesTheIdFromTheReply) {
    OpenChat("ann-1");
    // Keeps the first send in flight while a second one is tried.
    http.Hold("createChatMessage");
    // Typing stops at the field's 80 characters; text set otherwise is cut on sending.
    Type(std::string(100, 'y'));
    EXPECT_EQ(popup->ChatInputField->Value(), std::string(80, 'y'));
    // Setting the value directly gets round the typing limit, so 100 characters reach the send.
    // The letter differs from the one typed above, which shows that the 80 sent come from this
    // text.
    popup->ChatInputField->SetValueWithoutNotify(std::string(100, 'x'));
    ASSERT_TRUE(Platform::UI::UiDriver::PressEnter("ChatInput"));
    Settle();
    EXPECT_TRUE(popup->SendInFlight());
    EXPECT_EQ(Bodies(), std::vector<std::string>{std::string(80, 'x')}) << "the optimistic bubble";
    // The input takes new text while the first send is pending, but pressing Send neither issues a
    // request nor empties the field.
    Type("second");
    Click("Send");
    Settle();
    EXPECT_EQ(http.Count("createChatMessage"), 1) << "one send at a time";
    EXPECT_EQ(popup->ChatInputField->Value(), "second") << "the input keeps what was typed";
    ASSERT_NE(http.Last("createChatMessage"), nullptr);
    EXPECT_EQ(http.Last("createChatMessage")->params.value("message", ""), std::string(80, 'x'));
    EXPECT_EQ(http.Last("createChatMessage")->params.value("otherUid", ""), "ann-1");

    // The reply supplies the id that Ann's chat lacked. It becomes the open chat id and also
    // enters her cached summary.
    http.Release("createChatMessage", 200, R"({"message":"Message sent","conversationId":"c-ann"})");
    Settle();
    EXPECT_FALSE(popup->SendInFlight());
    EXPECT_EQ(SocialData::CurrentOpenedChatId(), "c-ann");
    ASSERT_TRUE(SocialData::GetChatSummaryFor("ann-1").has_value());
    EXPECT_EQ(SocialData::GetChatSummaryFor("ann-1")->Id, "c-ann");

    // The field still holds "second" from the refused attempt, so nothing is typed again. With an
    // id now known, the message goes out as syncChatMessage and the create count stays at 1.
    http.Answer("syncChatMessage", 200, R"({"ok":true})");
    Click("Send");
    Settle();
    ASSERT_NE(http.Last("syncChatMessage"), nullptr);
    EXPECT_EQ(http.Last("syncChatMessage")->params.value("convoId", ""), "c-ann");
    EXPECT_EQ(http.Last("syncChatMessage")->params.value("message", ""), "second");
    EXPECT_EQ(http.Count("createChatMessage"), 1);
}

TEST_F(FriendPopupChatTest, ACreateReplyWithoutAnIdFindsItThroughTheSocialReload) {
    OpenChat("ann-1");
    http.Answer("createChatMessage", 200, R"({"ok":true})");
    // Replaces the friends reply from SetUp before the send. The create reply names no
    // conversation, so the id can only come from this summary, where c-ann2 belongs to ann-1.
    http.Answer("getMySocial", 200,
                R"({"friends":["ann-1","bob-1"],"chatSummary":{"c-bob":{"otherUid":"bob-1","message":"yo"},)"
                R"("c-ann2":{"otherUid":"ann-1","message":"hi"}}})");
    Type("  hi  ");
    Click("Send");
    Settle();
    EXPECT_EQ(http.Last("createChatMessage")->params.value("message", ""), "hi") << "trimmed";
    EXPECT_EQ(SocialData::CurrentOpenedChatId(), "c-ann2");
    // The sent text must also be stored under the id found by the reload, as the newest message
    // and with the sender's own uid.
    const auto messages = SocialData::TryGetConversationMessages("c-ann2");
    ASSERT_TRUE(messages.has_value());
    EXPECT_EQ(messages->back().Content, "hi");
    EXPECT_EQ(messages->back().UserId, "me-1");
}

TEST_F(FriendPopupChatTest, AFailedSendGivesTheTextBackOnlyIntoTheSameOpenChatWithAnEmptyInput) {
    struct Case {
        const char* what;
        int change;  // 0 nothing, 1 typed anew, 2 switched friend
        const char* expectedInput;
    };
    // The cases share one popup, and closing the panel at the end of each pass lets the next one
    // open Ann's chat afresh. Sending empties the input, so "hello" returns only when nothing else
    // was typed and Ann is still open; "new text" survives, and Bob's input stays empty.
    for (const Case& c :
         {Case{"untouched", 0, "hello"}, Case{"typed anew", 1, "new text"}, Case{"switched to Bob", 2, ""}}) {
        OpenChat("ann-1");
        http.Hold("createChatMessage");
        Type("hello");
        Click("Send");
        Settle();
        if (c.change == 1) {
            Type("new text");
        } else if (c.change == 2) {
            OpenChat("bob-1");
        }
        // Counted after the change but before the failure arrives, so for Ann it includes the
        // optimistic bubble and must drop by one. After the switch the panel shows Bob's messages,
        // so that case skips the count.
        const std::size_t before = popup->ChatMessages().size();
        http.Release("createChatMessage", 400, R"({"message":"chat_down"})");
        Settle();
        EXPECT_EQ(popup->ChatInputField->Value(), c.expectedInput) << c.what;
        EXPECT_EQ(LastToast(), "chat_down") << c.what;
        if (c.change != 2) {
            EXPECT_EQ(popup->ChatMessages().size(), before - 1) << c.what << ": the bubble goes";
        }
        popup->SetActiveChatPanel(false);
    }
}

TEST_F(FriendPopupChatTest, PushesShowOnlyForTheOpenConversationAndNeverTheOwnMessageTwice) {
    OpenChat("bob-1");
    const std::size_t loaded = popup->ChatMessages().size();
    popup->OnWsChatMessage("c-other", "carl-1", "not for this panel");
    // This push names the open conversation but carries the user's own uid. The send has already
    // painted such a message, so a second bubble would duplicate it.
    popup->OnWsChatMessage("c-bob", "me-1", "my own echo");
    EXPECT_EQ(popup->ChatMessages().size(), loaded);

    popup->OnWsChatMessage("c-bob", "bob-1", "<b>new</b>");
    ASSERT_EQ(popup->ChatMessages().size(), loaded + 1);
    // Markup in a pushed message is shown literally, because the body label has rich text off.
    EXPECT_EQ(popup->ChatMessages().back()->BodyLabel()->Text(), "<b>new</b>");
    EXPECT_FALSE(popup->ChatMessages().back()->BodyLabel()->RichText());
    EXPECT_EQ(popup->ChatMessages().back()->NameLabel()->Text(), "Bob");

    // An invite travels as ordinary message content. The panel recognises the payload and takes
    // the room from it, while the sender is the uid given with the push.
    popup->OnWsChatMessage("c-bob", "bob-1",
                           Hobnook::Net::Voice::InviteSession::BuildPayload("room-5", "Coop", 1));
    ASSERT_EQ(popup->ChatMessages().size(), loaded + 2);
    EXPECT_TRUE(popup->ChatMessages().back()->IsInvite());
    EXPECT_EQ(popup->ChatMessages().back()->RoomId(), "room-5");
    EXPECT_EQ(popup->ChatMessages().back()->SenderUid(), "bob-1");
}

TEST_F(FriendPopupChatTest, ThePushClientsChatEventReachesTheOpenPanelWhileItLives) {
    // Closes the popup from SetUp so that the one under test opens when the push client already
    // exists.
    popup->Hide();
    Settle();
    LambdaServerConnect& client = LambdaServerConnect::EnsureInstance();
    popup = Open<FriendPopup>();
    OpenChat("bob-1");
    const std::size_t loaded = popup->ChatMessages().size();
    // No Settle follows, so the bubble has to be added during Raise itself.
    client.ChatMessageReceived.Raise("c-bob", "bob-1", "pushed");
    EXPECT_EQ(popup->ChatMessages().size(), loaded + 1);
    // Compared as a difference, so other subscribers to the same event do not affect the result.
    const std::size_t handlers = client.ChatMessageReceived.Count();
    popup->Hide();
    Settle();
    EXPECT_EQ(client.ChatMessageReceived.Count(), handlers - 1) << "the subscription goes with the popup";
    // The instance is shared through static calls, so it is removed here rather than left for
    // later tests.
    LambdaServerConnect::DestroyInstance();
}

}  // namespace
}  // namespace HN::UI::Screens
