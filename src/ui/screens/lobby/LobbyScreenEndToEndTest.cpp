// The lobby screen end to end: two room sessions against a real dev server
// process over loopback sockets, the screen driven and read through the UI
// driver.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/document/Label.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenServerTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Net::Session::LobbyConnectIntent;
using Platform::UI::UiDriver;

// Drives the shown screen from one of two server-backed sessions and reads the result back by
// element name and slot. Each test makes its session the current instance and sets the intent
// before ShowLobby, since the screen takes its role from them. It then pumps frames until a
// condition holds, because the room, the roster and a failed join all arrive some frames later.
class LobbyScreenEndToEndTest : public LobbyScreenServerTestScene {};

TEST_F(LobbyScreenEndToEndTest, AnOwnerHostsForFourAndASecondPlayerJoinsByTheCode) {
    Player& owner = AddServerPlayer("Ann");
    Player& guest = AddServerPlayer("Bob");
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);

    // Waits for the label as well as the membership: the room can be joined while the label still
    // holds its ellipsis placeholder, and the checks below read both.
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby() && TextOf("room-id") != "Room ID: \u2026"; }))
        << TextOf("status");
    const std::string code = owner.session->CurrentRoomCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(TextOf("room-id"), "Room ID: " + code);
    EXPECT_TRUE(Shown("copy"));
    EXPECT_EQ(screen->VisibleSlotCount(), 4);

    // Bob joins through his session alone. The current instance stays Ann's, so the screen under
    // test remains the owner's.
    const auto joined = Run(guest.session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById, code, "", 4));
    ASSERT_TRUE(joined.Ok) << joined.Error;
    EXPECT_EQ(joined.LobbyId, owner.session->LobbyId());

    // The owner's roster poll sees the guest.
    ASSERT_TRUE(FramesUntil([&] { return OccupiedSlots(*screen).size() == 2u; }, 10.0));
    const auto slots = OccupiedSlots(*screen);
    EXPECT_EQ(slots[0]->NameLabel()->Text(), "Ann");
    EXPECT_EQ(slots[1]->NameLabel()->Text(), "Bob");
    EXPECT_TRUE(slots[0]->HostBadge()->IsDisplayed());
    EXPECT_FALSE(slots[1]->HostBadge()->IsDisplayed());
    EXPECT_TRUE(Shown("players"));
    // Two of the four slots are taken, so index 2 is the first free one.
    EXPECT_TRUE(screen->PlayerSlots()[2]->InviteView()->IsDisplayed()) << "two free slots invite";

    // The button copies the lobby id, not the six-character code that the label shows.
    EXPECT_EQ(UiDriver::Click("copy"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(clipboard.GetText(), owner.session->LobbyId());
}

TEST_F(LobbyScreenEndToEndTest, AJoinByAnUnknownCodeShowsItsMessageAndRetry) {
    Player& guest = AddServerPlayer("Bob");
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById("QQQQQQ", "FourPlayers", false);
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }));
    EXPECT_EQ(TextOf("status"), "Room not found");
    EXPECT_TRUE(Shown("retry"));
    EXPECT_EQ(TextOf("retry"), "Retry join");
    EXPECT_EQ(TextOf("room-id"), "Room ID: QQQQQQ");
    EXPECT_EQ(UiDriver::Click("retry"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(TextOf("status"), "Joining room\u2026");
    // The count adds up over the test: the first join gave one toast, so a second proves that the
    // retry went out and was answered.
    ASSERT_TRUE(FramesUntil([&] { return ToastCount("Room not found") == 2; }));
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
