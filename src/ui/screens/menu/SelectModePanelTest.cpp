/*
 * Drives the picker and its two neighbouring popups through clicks, typing and direct calls inside
 * the main menu test scene. Open subscribes recorders to the panel's events, and the tests compare
 * those records with the static LobbySessionIntent, the analytics, the toasts and the log. That
 * covers both halves of a press: what was written and what was raised. The last two tests use the
 * same fixture for RejoinPopup and JoinByCodePopup and do not open the picker.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/Toggle.h"
#include "ui/screens/menu/JoinByCodePopup.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "ui/screens/menu/RejoinPopup.h"
#include "ui/screens/menu/SelectModePanel.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Lobby::GameMode;
using Hobnook::Net::Session::LobbyConnectIntent;
using Hobnook::Net::Session::LobbySessionIntent;
using Platform::UI::UiDriver;

// GoogleTest builds a new fixture for each test, so the recorders below start empty every time.
class SelectModePanelTest : public Testing::MainMenuTestScene {
protected:
    SelectModePanel* Open() {
        auto* panel = SelectModePanel::Build(Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject()))
                          ->GetComponent<SelectModePanel>();
        // Subscribed before the popup is pushed, so no event raised while it opens can be missed.
        panel->CreateRoomRequested.Subscribe([this](GameMode mode, bool isPublic) {
            created.push_back(mode);
            createdPublic.push_back(isPublic);
        });
        panel->RandomMatchRequested.Subscribe([this](GameMode) { ++randoms; });
        panel->JoinByIdRequested.Subscribe([this] { ++joinsById; });
        panel->JoinByCodeRequested.Subscribe([this] { ++joinsByCode; });
        panel->ModeSelected.Subscribe([this](GameMode mode) { selected.push_back(mode); });
        manager->PushPopup(panel, 0);
        Settle();
        return panel;
    }
    static float Scale(Platform::Engine::Component* tile) {
        return tile->GetTransform().LocalScale().x;
    }
    static float Alpha(Platform::Engine::Component* tile) {
        // Reads the image without a null check, so it may be used only on objects that carry one,
        // as the tiles do.
        return tile->GetGameObject().GetComponent<Platform::UI::Canvas::Image>()->color.a;
    }

    std::vector<GameMode> created;
    std::vector<bool> createdPublic;
    std::vector<GameMode> selected;
    int randoms = 0;
    int joinsById = 0;
    int joinsByCode = 0;
};

TEST_F(SelectModePanelTest, OpensOnTwoPlayersWithoutTouchingTheIntent) {
    // Plants an intent the picker would not write by itself, so the checks at the end can tell
    // "left alone" from "written again with defaults".
    LobbySessionIntent::SetJoinRandom("FourPlayers", false);
    SelectModePanel* panel = Open();
    EXPECT_EQ(panel->SelectedMode(), GameMode::TwoPlayers);
    EXPECT_FLOAT_EQ(Scale(panel->TwoPlayersButton.Get()), 1.1f);
    EXPECT_FLOAT_EQ(Alpha(panel->TwoPlayersButton.Get()), 1.0f);
    // The selected tile is the only one enlarged; the other three must sit at normal size and be
    // dimmed.
    for (auto* tile : {panel->SinglePlayerButton.Get(), panel->FourPlayersButton.Get(), panel->TwoVsTwoButton.Get()}) {
        EXPECT_FLOAT_EQ(Scale(tile), 1.0f);
        EXPECT_FLOAT_EQ(Alpha(tile), 0.7f);
    }
    EXPECT_TRUE(Shown("CreateRoom"));
    EXPECT_TRUE(Shown("RandomMatch"));
    EXPECT_FALSE(Shown("StartGame"));
    EXPECT_FALSE(Shown("PublicRoom")) << "nobody shows the public-room row";
    EXPECT_FALSE(Shown("Mode Lock"));
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinRandom);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "FourPlayers");
    ASSERT_NE(panel->SinglePlayerButton->GetGameObject().GetComponent<Platform::UI::Canvas::Image>()->sprite, "")
        << "the tiles are cut from the atlas";
}

TEST_F(SelectModePanelTest, SinglePlaySwapsTheButtonsAndTwoPlayersRestoresThem) {
    Open();
    Click("SinglePlayer");
    Settle(0.1f);
    EXPECT_TRUE(Shown("StartGame"));
    EXPECT_FALSE(Shown("CreateRoom"));
    EXPECT_FALSE(Shown("RandomMatch"));
    // The versus tile goes away along with the room buttons in single play.
    EXPECT_FALSE(Shown("TwoVsTwo"));
    EXPECT_TRUE(LobbySessionIntent::IsSingleplay);
    // Solo shows in the IsSingleplay flag while the intent kind stays None, so both have to be
    // checked.
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None);
    EXPECT_EQ(analytics.Count("mode_selected"), 1);
    Click("TwoPlayers");
    Settle(0.1f);
    EXPECT_TRUE(Shown("CreateRoom"));
    EXPECT_TRUE(Shown("RandomMatch"));
    EXPECT_TRUE(Shown("TwoVsTwo"));
    // Pressing the tile is enough to get a Host intent; Create Room has not been clicked.
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::Host);
    EXPECT_TRUE(LobbySessionIntent::IsPublicRoom);
    EXPECT_EQ(selected, (std::vector<GameMode>{GameMode::Singleplay, GameMode::TwoPlayers}));
    // The intent is logged by its name.
    EXPECT_EQ(LogCount("[SelectModePanel] Mode selected: Singleplay solo=True intent=None"), 1);
    EXPECT_EQ(LogCount("[SelectModePanel] Mode selected: TwoPlayers solo=False intent=Host"), 1);
}

TEST_F(SelectModePanelTest, CreateRoomReportsAndStartGameDoesNot) {
    Open();
    Click("FourPlayers");
    Settle(0.1f);
    Click("CreateRoom");
    ASSERT_EQ(created, (std::vector<GameMode>{GameMode::FourPlayers}));
    // Public because the checkbox starts ticked, even though its row is hidden.
    EXPECT_TRUE(createdPublic.front());
    const auto event = analytics.Last("lobby_create_started");
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(analytics.Count("lobby_create_started"), 1);
    Click("SinglePlayer");
    Settle(0.1f);
    Click("StartGame");
    // Start Game raises the same event as Create Room, hence two entries, while the report count
    // below stays at one.
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(analytics.Count("lobby_create_started"), 1) << "Start Game reports nothing";
    EXPECT_TRUE(LobbySessionIntent::IsSingleplay);
}

TEST_F(SelectModePanelTest, RandomMatchOnVersusAndJoinRoomWithATrimmedId) {
    SelectModePanel* panel = Open();
    Click("TwoVsTwo");
    Settle(0.1f);
    Click("RandomMatch");
    EXPECT_EQ(randoms, 1);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinRandom);
    // TwoVsTwo is the one mode the rules mark as versus, and a random join has to carry that mark
    // along.
    EXPECT_TRUE(LobbySessionIntent::IsPvpModeSelected);

    // Three blanks trim down to nothing, so the press must give the toast and no event.
    ASSERT_TRUE(UiDriver::Type("JoinRoomField", "   "));
    Click("JoinRoomBtn");
    EXPECT_EQ(ToastCount("Paste a room code first"), 1);
    EXPECT_EQ(joinsById, 0);
    // Set directly on the field, with blanks on both sides and a tab at the end, to show that the
    // id is cleaned on the press.
    panel->JoinRoomIdInput->SetText("  lobby-42 \t");
    Click("JoinRoomBtn");
    EXPECT_EQ(joinsById, 1);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "lobby-42");
    // Joining by id keeps the mode picked earlier in the test.
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "TwoVsTwo");

    Click("JoinByCode");
    EXPECT_EQ(joinsByCode, 1);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "lobby-42") << "Join by Code writes nothing";
}

TEST_F(SelectModePanelTest, ALockedVersusTileKeepsTheSelectionAndBusyLocksEveryControl) {
    SelectModePanel* panel = Open();
    panel->SetPvpLocked(true);
    Settle(0.1f);
    // Calls the handler directly, so what is tested is its own lock check, whatever the overlay
    // does with a click.
    panel->OnModeTilePressed(GameMode::TwoVsTwo);
    EXPECT_EQ(ToastCount("PvP mode requires level 2 completion"), 1);
    EXPECT_EQ(panel->SelectedMode(), GameMode::TwoPlayers);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None) << "the intent stays as it was";

    panel->SetBusy(true);
    // Mirrors the list in SetBusy; a control added there belongs here as well.
    for (Platform::UI::Canvas::Selectable* control :
         std::initializer_list<Platform::UI::Canvas::Selectable*>{
             panel->SinglePlayerButton.Get(), panel->TwoPlayersButton.Get(), panel->FourPlayersButton.Get(),
             panel->TwoVsTwoButton.Get(), panel->CreateRoomButton.Get(), panel->StartGameButton.Get(),
             panel->RandomMatchButton.Get(), panel->JoinByCodeButton.Get(), panel->JoinByIdButton.Get(),
             panel->CloseButton.Get(), panel->JoinRoomIdInput.Get(), panel->IsPublicRoomToggle.Get()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->interactable);
    }
    // Goes through a click because the block lies in the disabled control; calling the handler
    // directly would still raise the event.
    Click("CreateRoom");
    EXPECT_TRUE(created.empty()) << "a busy picker takes no press";
    panel->SetBusy(false);
    EXPECT_TRUE(panel->CreateRoomButton->interactable);
}

TEST_F(SelectModePanelTest, TheCustomMapVariantHidesTheRoomRoads) {
    SelectModePanel* panel = Open();
    panel->PrepareForCreateMap();
    Settle(0.1f);
    // The Host intent is there straight after the call, with no button pressed.
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::Host);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "TwoPlayers");
    // Each SelectMode recomputes the visibility, so going through the modes shows that none of
    // them brings the hidden ways in back. FourPlayers and TwoPlayers matter for TwoVsTwo, which
    // Singleplay would hide anyway.
    for (GameMode mode : {GameMode::Singleplay, GameMode::FourPlayers, GameMode::TwoPlayers}) {
        panel->SelectMode(mode);
        Settle(0.1f);
        EXPECT_FALSE(Shown("JoinByCode"));
        EXPECT_FALSE(Shown("JoinByIdRow"));
        EXPECT_FALSE(Shown("RandomMatch"));
        EXPECT_FALSE(Shown("TwoVsTwo"));
        // Accepts the close button under either name, or simply as an object active in the scene.
        EXPECT_TRUE(Shown("CloseButton") || Shown("Close") || panel->CloseButton->GetGameObject().ActiveInHierarchy());
    }
}

TEST_F(SelectModePanelTest, RejoinPopupBusyLocksBothButtonsAndSaysRejoining) {
    auto* popup = RejoinPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject()))
                      ->GetComponent<RejoinPopup>();
    manager->PushPopup(popup, 0);
    Settle();
    EXPECT_EQ(TextOf("Status"), "Go back to your game?");
    EXPECT_EQ(UiDriver::FindCanvasObject("CloseButton"), nullptr) << "no close button: the player answers";
    popup->SetBusy(true);
    EXPECT_FALSE(popup->RejoinButton->interactable);
    EXPECT_FALSE(popup->ExitButton->interactable);
    EXPECT_EQ(TextOf("Status"), "Rejoining...");
    popup->SetBusy(false);
    EXPECT_TRUE(popup->RejoinButton->interactable);
    // Ending the busy state gives the buttons back but does not restore the question.
    EXPECT_EQ(TextOf("Status"), "Rejoining...") << "the text stays as it was";
}

TEST_F(SelectModePanelTest, AJoinByCodePopupWhileBusyTakesNeitherTypingNorJoin) {
    auto* popup = JoinByCodePopup::Build(Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject()))
                      ->GetComponent<JoinByCodePopup>();
    std::vector<std::string> codes;
    popup->JoinRequested.Subscribe([&](const std::string& code) { codes.push_back(code); });
    manager->PushPopup(popup, 0);
    Settle();
    ASSERT_TRUE(UiDriver::Type("CodeInput", "k7m2p9"));
    // Enter submits the code without the Join button, and the lower-case input arrives in
    // capitals.
    Platform::UI::UiDriver::PressEnter("CodeInput");
    EXPECT_EQ(codes, (std::vector<std::string>{"K7M2P9"}));
    popup->SetBusy(true);
    EXPECT_FALSE(UiDriver::Type("CodeInput", "a"));
    Click("JoinButton");
    // Still the one code from before: neither the typing nor the click got through while busy.
    EXPECT_EQ(codes.size(), 1u);
}

}  // namespace
}  // namespace HN::UI::Screens
