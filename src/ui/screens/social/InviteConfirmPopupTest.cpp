// The room-invite prompt through the UI driver: the match and versus gates,
// de-duplication, Accept with its join-by-id intent, and the sender-name
// update's refusals.

#include <gtest/gtest.h>

#include "net/session/intent/LobbySessionIntent.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/InviteConfirmPopup.h"
#include "ui/screens/social/SocialTestScene.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Session::LobbyConnectIntent;
using Hobnook::Net::Session::LobbySessionIntent;
using Testing::SocialTestScene;

// Runs the prompt with its surroundings replaced: joins are counted instead of loading a scene,
// and the clock and match state are plain members. The hooks read those members at each call, so a
// test can change them midway.
class InviteConfirmPopupTest : public SocialTestScene {
protected:
    void SetUp() override {
        SocialTestScene::SetUp();
        InviteConfirmPopup::SetLobbyLoader([this] { ++lobbyLoads; });
        InviteConfirmPopup::SetClock([this] { return now; });
        InviteConfirmPopup::SetMatchProbe([this] { return inMatch; });
    }

    InviteConfirmPopup* Build() {
        InviteConfirmPopup::Build(*manager->PopupRoot());
        return InviteConfirmPopup::Instance;
    }
    std::string Message() const {
        const auto* popup = InviteConfirmPopup::Instance;
        return popup != nullptr && popup->MessageLabel ? popup->MessageLabel->text : "<none>";
    }
    // Asks whether the object is active in the hierarchy, because Instance stays set while the
    // prompt is hidden.
    bool PromptShown() const {
        return InviteConfirmPopup::Instance != nullptr &&
               InviteConfirmPopup::Instance->GetGameObject().ActiveInHierarchy();
    }

    int lobbyLoads = 0;
    // Later than the open gate's 0, so the first join passes; that join then holds the gate until
    // 5003.
    double now = 5000.0;
    bool inMatch = false;
};

// Build is not called, so Instance is null: the invite ends at the error line and the name update
// returns false.
TEST_F(InviteConfirmPopupTest, WithoutAPromptAnInviteOnlyLogs) {
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "Ann", "ann-1");
    EXPECT_TRUE(log.Contains("[InviteConfirmPopup] No instance available"));
    EXPECT_EQ(InviteConfirmPopup::TryUpdateSenderName("room-1", "ann-1", "Ann"), false);
}

// Without a probe of its own the prompt asks the UI manager: only a gameplay
// scene keeps it hidden, and a scene outside the shell that is no level does not.
TEST_F(InviteConfirmPopupTest, TheDefaultMatchProbeIsTheUiManagersGameScene) {
    // A null function leaves the hook empty, which sends IsInMatchScene to the default probe.
    InviteConfirmPopup::SetMatchProbe(nullptr);
    runtime.RegisterScene("Level_2", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("Sandbox", [](Platform::Engine::Scene&) {});
    runtime.LoadScene("Level_2");
    runtime.RunFrame();
    EXPECT_TRUE(InviteConfirmPopup::IsInMatchScene());
    runtime.LoadScene("Sandbox");
    runtime.RunFrame();
    EXPECT_FALSE(InviteConfirmPopup::IsInMatchScene());
}

TEST_F(InviteConfirmPopupTest, TheMatchAndVersusGatesKeepThePromptHidden) {
    InviteConfirmPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(PromptShown()) << "built hidden";

    inMatch = true;
    // "Coop" needs no story level, so only the match gate can be what stops this invite.
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "Ann", "ann-1");
    Settle();
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(log.Contains("suppress invite during match"));

    inMatch = false;
    InviteConfirmPopup::ShowInvitePopup("room-2", "TwoVsTwo", "Ann", "ann-1");
    Settle();
    EXPECT_FALSE(PromptShown()) << "versus before level 2";
    EXPECT_EQ(LastToast(), "PvP mode requires level 2 completion");

    // Exactly the required level, which shows that the limit itself is enough.
    InviteConfirmPopup::StoryLevelProvider = [] { return 2; };
    InviteConfirmPopup::ShowInvitePopup("room-2", "TwoVsTwo", "<color=red>Ann</color>", "ann-1");
    Settle();
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(popup->MessageLabel->richText) << "the sender's name is shown as it is";
    EXPECT_EQ(Message(), "<color=red>Ann</color> invite you\nto join their room.\nMode: TwoVsTwo");
}

TEST_F(InviteConfirmPopupTest, ARepeatedInviteIsShownOnceAndADifferentOneReplacesIt) {
    InviteConfirmPopup* popup = Build();
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "Ann", "ann-1");
    Settle();
    // A repeat returns before the generation is raised, so an unchanged number proves that the
    // prompt was not shown anew.
    const int shown = popup->ShowGeneration();
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "Ann", "ann-1");
    Settle();
    EXPECT_EQ(popup->ShowGeneration(), shown);
    EXPECT_TRUE(log.Contains("dedupe — same invite already shown"));
    EXPECT_EQ(manager->PopupCount(), 1);

    // Another room and sender give another key, so the visible prompt takes over the new invite
    // instead of ignoring it.
    InviteConfirmPopup::ShowInvitePopup("room-2", "Coop", "Bob", "bob-1");
    Settle();
    EXPECT_GT(popup->ShowGeneration(), shown);
    EXPECT_EQ(popup->CurrentRoomId, "room-2");
    EXPECT_EQ(Message(), "Bob invite you\nto join their room.\nMode: Coop");
}

TEST_F(InviteConfirmPopupTest, AcceptSetsTheJoinByIdIntentOnceAndHides) {
    InviteConfirmPopup* popup = Build();
    InviteConfirmPopup::ShowInvitePopup("room-abcdefghij", "TwoVsTwo", "Ann", "ann-1");
    Settle();
    EXPECT_FALSE(PromptShown()) << "level 0";
    InviteConfirmPopup::StoryLevelProvider = [] { return 3; };
    // The refused call above returned before storing its key and left the prompt hidden, so the
    // same invite is not taken for a repeat.
    InviteConfirmPopup::ShowInvitePopup("room-abcdefghij", "TwoVsTwo", "Ann", "ann-1");
    Settle();
    ASSERT_TRUE(PromptShown());

    ASSERT_NE(Click("Accept"), Platform::UI::UiLayer::None);
    // Called directly because the first press has already hidden the prompt. The join flag stays
    // set after a successful join, so this returns at once.
    popup->OnAcceptPressed();
    Settle();
    EXPECT_EQ(lobbyLoads, 1) << "a second press while the join runs does nothing";
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "room-abcdefghij");
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "TwoVsTwo");
    EXPECT_TRUE(LobbySessionIntent::IsPvpModeSelected);
    // The log carries the shortened id: "room-abcdefghij" becomes "room-abc".
    EXPECT_TRUE(log.Contains("AcceptJoinRoom id=room-abc mode=TwoVsTwo"));
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(InviteConfirmPopup::Instance, popup) << "kept for the next invite";

    // A Join card inside the 3 s gate does nothing; after it, it joins.
    now += 1.0;
    // The clock reads 5001 and the first join closed the gate until 5003, so this one is refused.
    EXPECT_FALSE(InviteConfirmPopup::AcceptJoinRoom("room-2", "Coop", "bob"));
    // Opens the gate without moving the clock, so the next join passes while the time is still
    // 5001.
    InviteConfirmPopup::ResetAcceptJoinGate();
    EXPECT_TRUE(InviteConfirmPopup::AcceptJoinRoom("room-2", "Coop", "bob"));
    EXPECT_EQ(lobbyLoads, 2);
}

TEST_F(InviteConfirmPopupTest, ARefusedAcceptLeavesThePromptOpenAndUsable) {
    InviteConfirmPopup* popup = Build();
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "Ann", "ann-1");
    Settle();
    // The match begins after the prompt is up, so the refusal has to come from the check made on
    // Accept, not from the one made on showing.
    inMatch = true;
    Click("Accept");
    Settle();
    EXPECT_EQ(lobbyLoads, 0);
    EXPECT_EQ(LastToast(), "Cannot join a room during a match");
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(popup->JoinRequested());
    EXPECT_TRUE(popup->AcceptButton->interactable);
    inMatch = false;
    // The clock has not moved since the refusal. The retry works because a refused join returns
    // before it closes the timed gate.
    Click("Accept");
    Settle();
    EXPECT_EQ(lobbyLoads, 1) << "the retry joins";
}

TEST_F(InviteConfirmPopupTest, TheSenderNameUpdateTakesOnlyTheShownUnansweredInvite) {
    InviteConfirmPopup* popup = Build();
    EXPECT_FALSE(InviteConfirmPopup::TryUpdateSenderName("room-1", "ann-1", "Ann")) << "hidden prompt";
    // The uid is passed as the name too, as for a sender whose real name is not known yet, so a
    // wrongly accepted update would show in SenderName.
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "ann-1", "ann-1");
    Settle();
    struct Case {
        const char* what;
        const char* roomId;
        const char* senderUid;
        const char* name;
    };
    // The prompt is visible and unanswered throughout, so each refusal comes from the case's own
    // values. The blank name is trimmed to nothing, and the others fail to match the key of the
    // shown invite.
    for (const Case& c :
         {Case{"blank name", "room-1", "ann-1", "   "}, Case{"another room", "room-2", "ann-1", "Ann"},
          Case{"another sender", "room-1", "bob-1", "Bob"},
          Case{"no sender uid: another key", "room-1", "", "Ann"}}) {
        EXPECT_FALSE(InviteConfirmPopup::TryUpdateSenderName(c.roomId, c.senderUid, c.name)) << c.what;
    }
    EXPECT_EQ(popup->SenderName, "ann-1");
    // Room and sender match, and the spaces around the name are trimmed before it is stored and
    // rendered.
    EXPECT_TRUE(InviteConfirmPopup::TryUpdateSenderName("room-1", "ann-1", "  Ann  "));
    EXPECT_EQ(popup->SenderName, "Ann");
    EXPECT_EQ(Message(), "Ann invite you\nto join their room.\nMode: Coop");

    Click("Accept");
    // Accepting has set the join flag and hidden the prompt, and either one is enough to refuse a
    // later name.
    EXPECT_FALSE(InviteConfirmPopup::TryUpdateSenderName("room-1", "ann-1", "Annie")) << "answered";
}

// The prompt serves only as a visible panel to hold the kit's controls, so that the driver can
// reach the button with a real click.
TEST_F(InviteConfirmPopupTest, TheKitsIconButtonTakesClicksAndItsFieldIsPlainText) {
    InviteConfirmPopup* popup = Build();
    InviteConfirmPopup::ShowInvitePopup("room-1", "Coop", "Ann", "ann-1");
    Settle();
    Platform::UI::Canvas::RectTransform* panel = popup->MainPanel.Get();
    int clicks = 0;
    Platform::UI::Canvas::Button* icon = FriendUiKit::CreateSpriteIconButton(
        "KitIcon", panel, FriendUiKit::BtnSky, FriendUiKit::SearchIcon, [&clicks] { ++clicks; }, 0.2f);
    // Gives the button a definite size and place at the panel's centre before the driver clicks
    // it.
    HNUIFactory::SetAnchored(&Platform::UI::Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f},
                             {80.0f, 80.0f});
    Settle();
    EXPECT_EQ(Click("KitIcon"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(clicks, 1);
    Platform::UI::Canvas::InputField* field =
        FriendUiKit::CreateInputField("KitField", panel, "Enter text...");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->contentType, Platform::UI::Canvas::ContentType::Standard);
}

}  // namespace
}  // namespace HN::UI::Screens
