/*
 * Drives the lobby screen over in-process room sessions and checks what a player would notice:
 * texts, toasts, buttons, slots and scene changes. A typical case makes players, installs one
 * player's session, stores a connect intent, shows the screen and runs frames until the connect
 * settles. The session, the intent and the router's held reveal are shared static state that the
 * screen picks up, so they are set before the screen is shown. Guests or owners without a screen
 * act directly on their sessions, and the visible screen must follow them.
 */
#include "ui/screens/lobby/LobbyScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/SocialData.h"
#include "core/LocalizationManager.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Net::Lobby::LobbyResult;
using Hobnook::Net::Session::LobbyConnectIntent;
using Platform::UI::UiDriver;
using Visibility = LobbyToolkitVisibility;

// Players over one in-process online world.
class LobbyScreenTest : public LobbyScreenTestScene {
protected:
    // Every player made here gets a backend on the same world, which is how one can join another's
    // room by its code. The optional callback lets a case claim that something else already owns
    // the lobby, which makes a host attempt fail.
    Player& AddLocalPlayer(const std::string& name, std::function<bool()> orchestratorOwnsLobby = {}) {
        return AddPlayer(name, std::make_unique<Platform::Eos::InProcessBackend>(devices.World()),
                         std::move(orchestratorOwnsLobby));
    }
    // Joins through the guest's session alone, with no screen and no stored intent, and hands back
    // the finished result. This keeps the one visible screen and the shared intent with the owner.
    LobbyResult JoinByCode(Player& guest, const std::string& code) {
        return Run(guest.session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById, code, "", 4));
    }

    Platform::Eos::EosTestDevices devices;
};

// Hosts a real room, because the room code line and the copy button depend on the mode: solo and
// offline screens hide copy.
TEST_F(LobbyScreenTest, TheTemplateHasEveryElementTheScreenUsesAndStartsInItsFirstState) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Document()->Settings().referenceResolution.x, 1280.0f);
    EXPECT_EQ(screen->Document()->Settings().referenceResolution.y, 720.0f);
    EXPECT_EQ(screen->Document()->Settings().sortingOrder, 1);
    EXPECT_EQ(screen->ToolkitRoot()->GetStyle().font, LobbyScreen::FontPath);
    ASSERT_EQ(screen->PlayerSlots().size(), 4u);
    // The colour class must carry the slot's own index, 0 to 3, so slots listed in another order
    // than their colours fail here.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(screen->PlayerSlots()[static_cast<std::size_t>(i)]->ClassListContains("slot-color-" +
                                                                                         std::to_string(i)));
    }
    auto* message = screen->ToolkitRoot()->Q<Platform::UI::Document::TextField>("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->MaxLength(), 256);
    EXPECT_FALSE(message->Multiline());
    // The later members' controls stay hidden until they arrive.
    for (const char* later : {"client-level", "map-review", "story-preview", "retry"}) {
        EXPECT_FALSE(Shown(later)) << later;
    }
    for (const char* shown : {"ready", "leave", "info", "message", "send", "owner-levels", "mic", "volume"}) {
        EXPECT_TRUE(Shown(shown)) << shown;
    }
    EXPECT_TRUE(Shown("room-id"));
    EXPECT_TRUE(Shown("copy"));
    EXPECT_TRUE(Shown("chefs"));
}

// Points the global asset store at an empty folder, so that building the screen has to throw, and
// checks the exact text of the error.
TEST_F(LobbyScreenTest, AMissingTemplateFailsTheBuildWithItsReason) {
    Platform::Engine::ResourceStore empty{folder.Path()};
    HNUIAssets::SetStore(&empty);
    ToolkitTemplates::Reset();
    // The panel settings are supplied so that the template is what the build lacks; otherwise the
    // error could come from the settings instead.
    WriteText("UI/RuntimePanelSettings.json", R"({"scaleMode": "ScaleWithScreenSize"})");
    try {
        (void)HNUIScreenRegistry::BuildOnCanvas("LobbyScreen");
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), LobbyScreen::MissingResourcesError);
    }
    // The store was given the address of a local object, so the packaged store goes back before
    // that object's scope ends.
    HNUIAssets::SetStore(&packaged);
}

// The screen hears the social cache while it lives: a change refreshes every
// slot's add-friend action (which stays hidden until friend requests come to
// the lobby), and the screen lets go of the event when it goes.
TEST_F(LobbyScreenTest, TheScreenFollowsSocialChangesWhileItLivesAndLetsGoAfter) {
    // Counted before the screen exists and compared as a difference, so listeners that were there
    // already do not matter.
    const std::size_t before = Hobnook::Backend::SocialData::Changed().Count();
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Hobnook::Backend::SocialData::Changed().Count(), before + 1);

    auto* addFriend = screen->PlayerSlots()[0]->Q<Platform::UI::Document::Button>({}, "add-friend-button");
    ASSERT_NE(addFriend, nullptr);
    // Forces the button visible and enabled, a state the refresh has to undo. Without this the
    // checks below would pass even if the screen never heard the event.
    Visibility::SetActive(addFriend, true);
    addFriend->SetEnabled(true);
    Hobnook::Backend::SocialData::Changed().Raise();
    EXPECT_FALSE(Visibility::IsActive(addFriend));
    EXPECT_FALSE(addFriend->EnabledSelf());

    // Destroyed at once rather than at the end of a frame, so the listener count can be checked on
    // the next line.
    Platform::Engine::Object::DestroyImmediate(&screen->GetGameObject());
    EXPECT_EQ(Hobnook::Backend::SocialData::Changed().Count(), before);
    // The destroyed screen leaves its room: let that leave finish before the scene goes.
    Frames(2.0);
}

// Something that moves the screen's tree under another element of its
// document is undone after the frame: the tree is the document's again.
TEST_F(LobbyScreenTest, AToolkitTreeMovedOffTheDocumentRootIsPutBackAfterTheFrame) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    Platform::UI::Document::Element& documentRoot = screen->Document()->RootElement();
    Platform::UI::Document::Element* tree = screen->ToolkitRoot();
    ASSERT_EQ(tree->Parent(), &documentRoot);
    auto* holder = documentRoot.AddNew<Platform::UI::Document::Element>();
    // Removing the tree hands over its ownership and the holder takes it, so the raw pointer stays
    // good and the same element can be followed through the move.
    holder->Add(tree->RemoveFromHierarchy());
    ASSERT_EQ(tree->Parent(), holder);

    Frame();
    EXPECT_EQ(tree->Parent(), &documentRoot);
    // One child means the foreign holder is gone as well, not merely that the tree came back
    // beside it.
    EXPECT_EQ(documentRoot.ChildCount(), 1);
    EXPECT_TRUE(tree->IsAttachedToPanel());
    EXPECT_EQ(UiDriver::Click("copy"), Platform::UI::UiLayer::Document) << "the screen takes input again";
}

// The owner hosts for four: the room line shows the six-character code; a
// second player joins by that code; both slots fill with the right names,
// the host badge only on the owner's; copy puts the lobby id on the clipboard.
TEST_F(LobbyScreenTest, HostForFourShowsTheCodeAndTheJoinedGuestBesideTheHost) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    const std::string code = owner.session->CurrentRoomCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(TextOf("room-id"), "Room ID: " + code);
    EXPECT_EQ(screen->VisibleSlotCount(), 4);
    EXPECT_EQ(Intent::Intent, LobbyConnectIntent::None) << "a successful connect consumes the intent";
    ASSERT_EQ(OccupiedSlots(*screen).size(), 1u);

    ASSERT_TRUE(JoinByCode(guest, code).Ok);
    // The join finished on the guest's session, but the owner's screen learns of it through later
    // frames, so the slot count is awaited instead of checked at once.
    ASSERT_TRUE(FramesUntil([&] { return OccupiedSlots(*screen).size() == 2u; }, 5.0));
    const auto slots = OccupiedSlots(*screen);
    EXPECT_EQ(slots[0]->NameLabel()->Text(), "Ann");
    EXPECT_EQ(slots[1]->NameLabel()->Text(), "Bob");
    EXPECT_TRUE(slots[0]->HostBadge()->IsDisplayed());
    EXPECT_FALSE(slots[1]->HostBadge()->IsDisplayed());
    EXPECT_TRUE(slots[1]->KickButton()->IsDisplayed()) << "the owner may remove a guest";
    EXPECT_FALSE(slots[0]->KickButton()->IsDisplayed());
    EXPECT_FALSE(slots[0]->NameLabel()->RichText());
    // The map is keyed by the member's user id and gives the slot index: the guest sits beside the
    // host, so the value is 1.
    EXPECT_EQ(screen->UidToSlot().at(guest.session->LocalUser().ToString()), 1);
    EXPECT_TRUE(screen->PlayerSlots()[2]->InviteView()->IsDisplayed()) << "free slots invite while in a room";

    EXPECT_EQ(UiDriver::Click("copy"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(clipboard.GetText(), owner.session->LobbyId());
    EXPECT_EQ(ToastCount("Room code copied"), 1);
    EXPECT_EQ(TextOf("status"), "Room code copied");
}

// A join by an unknown code keeps its intent: the message, the tried code on
// the room line and "Retry join"; Retry tries the same code again.
TEST_F(LobbyScreenTest, AnUnknownCodeShowsRoomNotFoundAndRetryTriesAgain) {
    Player& guest = AddLocalPlayer("Bob");
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById("ZZZZZZ", "FourPlayers", false);
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }));
    EXPECT_EQ(TextOf("status"), "Room not found");
    EXPECT_EQ(ToastCount("Room not found"), 1);
    EXPECT_TRUE(Shown("retry"));
    EXPECT_EQ(TextOf("retry"), "Retry join");
    EXPECT_EQ(TextOf("room-id"), "Room ID: ZZZZZZ");
    EXPECT_EQ(Intent::Intent, LobbyConnectIntent::JoinById) << "a failed join by id is kept";
    EXPECT_TRUE(OccupiedSlots(*screen).empty());
    EXPECT_FALSE(screen->CanInviteToCurrentRoom());

    // Each started connect raises the generation by one, so the difference proves that the click
    // began exactly one new attempt. The button hides while that attempt runs.
    const int generation = screen->ConnectGeneration();
    EXPECT_EQ(UiDriver::Click("retry"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(screen->ConnectGeneration(), generation + 1);
    EXPECT_FALSE(Shown("retry"));
    // Toasts add up over the case, so a count of two means the second attempt ran to its end and
    // failed in the same way.
    ASSERT_TRUE(FramesUntil([&] { return ToastCount("Room not found") == 2; }));
    EXPECT_TRUE(Shown("retry"));
}

// Retry after the stored join can no longer be re-armed says so and connects nothing.
TEST_F(LobbyScreenTest, RetryWithNothingLeftToRetrySaysSo) {
    Player& guest = AddLocalPlayer("Bob");
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById("ZZZZZZ", "FourPlayers", false);
    LobbyScreen* screen = ShowLobby();
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }));
    ASSERT_TRUE(Shown("retry"));
    Intent::Clear();  // the menus dropped the code meanwhile
    // Taken after the intent is cleared and compared after the click: an unchanged number, with no
    // connect in flight, shows that Retry stopped before starting anything.
    const int generation = screen->ConnectGeneration();
    EXPECT_EQ(UiDriver::Click("retry"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(TextOf("status"), "Nothing to retry");
    EXPECT_FALSE(Shown("retry"));
    EXPECT_EQ(screen->ConnectGeneration(), generation);
    EXPECT_FALSE(guest.session->IsConnectInFlight());
}

// A random join that finds no room in time is worth another try: Retry
// re-arms a random join with the same mode.
TEST_F(LobbyScreenTest, ARandomJoinThatTimesOutOffersRetryJoin) {
    Player& guest = AddLocalPlayer("Bob");
    Session::SetInstance(guest.session.get());
    // Bob is alone in this world, so there is no room to find. The search runs until its own time
    // limit, hence the wait of up to 60 seconds instead of the default.
    Intent::SetJoinRandom("TwoPlayers", false);
    LobbyScreen* screen = ShowLobby();
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }, 60.0));
    EXPECT_EQ(screen->LastAttemptedIntent(), LobbyConnectIntent::JoinRandom);
    EXPECT_EQ(TextOf("status"), "No room found in time \u2014 tap Retry");
    // Unlike a join by code, the intent is gone here while the screen still remembers the
    // attempted kind. The click below must therefore put both the intent and its mode label back.
    EXPECT_EQ(Intent::Intent, LobbyConnectIntent::None) << "a failed random join is reset";
    EXPECT_TRUE(Shown("retry"));
    EXPECT_EQ(TextOf("retry"), "Retry join");
    EXPECT_EQ(TextOf("room-id"), "Room ID: \u2026");
    // The slot count follows the chosen mode even though no room was joined: TwoPlayers gives 2.
    EXPECT_EQ(screen->VisibleSlotCount(), 2);
    EXPECT_EQ(UiDriver::Click("retry"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(Intent::Intent, LobbyConnectIntent::JoinRandom);
    EXPECT_EQ(Intent::ModeLabel, "TwoPlayers");
    EXPECT_EQ(TextOf("status"), "Joining room\u2026");
    ASSERT_TRUE(FramesUntil([&] { return ToastCount("No room found in time \u2014 tap Retry") == 2; }, 60.0))
        << "the re-armed random join runs and ends like the first";
}

// A failure another try cannot mend shows the offline placeholder and no Retry.
TEST_F(LobbyScreenTest, ANonRetriableFailureShowsTheOfflinePlaceholder) {
    // The callback says that another part owns the lobby, so the session refuses to host. Trying
    // again would meet the same answer, which is why no Retry is offered.
    Player& owner = AddLocalPlayer("Ann", [] { return true; });
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    LobbyScreen* screen = ShowLobby();
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }));
    EXPECT_EQ(TextOf("status"), "Already in another session lobby");
    EXPECT_FALSE(Shown("retry"));
    EXPECT_EQ(TextOf("room-id"), "Room ID: OFFLINE");
    EXPECT_FALSE(Shown("copy"));
    ASSERT_EQ(OccupiedSlots(*screen).size(), 1u);
    EXPECT_EQ(OccupiedSlots(*screen)[0]->NameLabel()->Text(), "You");
    // The offline placeholder is bound to "local", while the solo one uses "local-solo"; neither
    // is an online user id.
    EXPECT_EQ(OccupiedSlots(*screen)[0]->BoundUid(), "local");
}

// No session is installed before the host intent, so the connect has nothing to run on. The reveal
// held at the start must still be resolved, or the router would go on waiting for a lobby that
// never connects.
TEST_F(LobbyScreenTest, WithoutARoomSessionTheConnectFailsOnTheStatusLineOnly) {
    Hobnook::Core::SceneRouter::HoldNextLobbyRevealUntilRouted();
    Intent::SetHost("FourPlayers", false, true);
    LobbyScreen* screen = ShowLobby();
    Frames(0.1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->MultiplayerConnectFailed());
    EXPECT_EQ(TextOf("status"), "Lobby connect failed");
    EXPECT_TRUE(presenter.toasts.empty()) << "a connect that throws is told by the status line alone";
    EXPECT_EQ(TextOf("room-id"), "Room ID: OFFLINE");
    EXPECT_FALSE(Shown("retry"));
    EXPECT_TRUE(Hobnook::Core::SceneRouter::IsLobbyRouteResolved());
}

// Solo play needs no player, session or backend: the one slot is filled from the local identity
// alone and counts as the host.
TEST_F(LobbyScreenTest, SoloPlayShowsOnePlaceholderSlotAndNoRoom) {
    LobbyScreen::SetLocalIdentityProvider([] { return LobbyScreen::LocalIdentity{"Sam", "rabbit.default"}; });
    Intent::SetSolo("Singleplay");
    LobbyScreen* screen = ShowLobby();
    Frames(0.1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsSoloMode());
    EXPECT_EQ(screen->VisibleSlotCount(), 1);
    EXPECT_EQ(TextOf("room-id"), "Room ID: SOLO");
    EXPECT_FALSE(Shown("copy"));
    EXPECT_EQ(TextOf("status"), "Solo campaign");
    ASSERT_EQ(OccupiedSlots(*screen).size(), 1u);
    LobbyToolkitPlayerSlot* slot = OccupiedSlots(*screen)[0];
    EXPECT_EQ(slot->NameLabel()->Text(), "Sam");
    EXPECT_EQ(slot->BoundUid(), "local-solo");
    EXPECT_TRUE(slot->HostBadge()->IsDisplayed());
    // The card art follows the skin id: "rabbit.default" from the provider above leads to
    // card-rabbit.
    EXPECT_EQ(slot->GetStyle().backgroundImage, "UI/Lobby/Art/card-rabbit");
    EXPECT_FALSE(screen->PlayerSlots()[1]->IsDisplayed());
    EXPECT_FALSE(screen->CanInviteToCurrentRoom());
}

// A rejoin whose room is gone says so and goes back to the menu.
TEST_F(LobbyScreenTest, AFailedRejoinSaysTheGameEndedAndReturnsToTheMenu) {
    Player& guest = AddLocalPlayer("Bob");
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById("GONE00", "FourPlayers", false);
    // The lookup fails just as for an unknown code, but this flag changes the outcome: its own
    // toast replaces "Room not found", and the menu follows instead of a Retry.
    Intent::IsRejoinAttempt = true;
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ToastCount("That game has already ended") == 1; }));
    EXPECT_FALSE(Intent::IsRejoinAttempt) << "the screen clears the rejoin flag when it reads it";
    EXPECT_EQ(ToastCount("Room not found"), 0);
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "MainMenu"; }, 10.0));
}

// The router's held reveal: resolved by the grace 3 s after the join, or
// left to a co-load that took the route.
TEST_F(LobbyScreenTest, TheHeldRevealIsResolvedByTheGraceAfterAJoin) {
    Player& owner = AddLocalPlayer("Ann");
    Hobnook::Core::SceneRouter::HoldNextLobbyRevealUntilRouted();
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    ShowLobby();
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby(); }));
    // The two checks stand on either side of the 3 second grace: about 2.8 seconds after the join
    // the reveal is still held, and 0.4 later, at about 3.2, it is resolved.
    Frames(2.8);
    EXPECT_FALSE(Hobnook::Core::SceneRouter::IsLobbyRouteResolved()) << "too early";
    Frames(0.4);
    EXPECT_TRUE(Hobnook::Core::SceneRouter::IsLobbyRouteResolved());
}

// The counterpart of the case above: the same held reveal and the same join, but a match load
// starts before the grace runs out.
TEST_F(LobbyScreenTest, ACoLoadThatTookTheRouteLeavesTheHeldRevealToIt) {
    Player& owner = AddLocalPlayer("Ann");
    Hobnook::Core::SceneRouter::HoldNextLobbyRevealUntilRouted();
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    LobbyScreen* screen = ShowLobby();
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby(); }));
    screen->SetMatchLoadInFlight(true);
    // Four seconds is past the 3 second grace, so a reveal that is still held shows that the grace
    // gave way to the load and was not just late.
    Frames(4.0);
    EXPECT_FALSE(Hobnook::Core::SceneRouter::IsLobbyRouteResolved());
}

// A failure has no grace to wait for: the reveal must be resolved as soon as the screen reports
// the failed connect.
TEST_F(LobbyScreenTest, AFailedConnectResolvesTheHeldRevealAtOnce) {
    Player& guest = AddLocalPlayer("Bob");
    Hobnook::Core::SceneRouter::HoldNextLobbyRevealUntilRouted();
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById("NOPE99", "FourPlayers", false);
    LobbyScreen* screen = ShowLobby();
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }));
    EXPECT_TRUE(Hobnook::Core::SceneRouter::IsLobbyRouteResolved());
}

// Leaving the screen while the connect is awaited: the late result draws
// nothing and consumes no intent. (The session is kept for a co-load here,
// so that no leave on destroy clears the intent either.)
TEST_F(LobbyScreenTest, AStaleConnectResultChangesNothingAndConsumesNoIntent) {
    Player& owner = AddLocalPlayer("Ann");
    Session::SetInstance(owner.session.get());
    owner.session->PreserveLobbyForCoLoad = true;
    Intent::SetHost("FourPlayers", false, true);
    ShowLobby();
    // One frame is enough to start the connect but not to finish it. The check after it makes sure
    // that the destroy really falls in the middle of the attempt.
    Frame();
    ASSERT_TRUE(owner.session->IsConnectInFlight());
    Platform::Engine::Object::Destroy(screenObject);
    ASSERT_TRUE(FramesUntil([&] { return !owner.session->IsConnectInFlight(); }));  // cancelled by the destroy
    // Gives a late result time to arrive. The checks below are for things that must not happen, so
    // without the wait they could pass too early.
    Frames(0.5);
    EXPECT_EQ(Intent::Intent, LobbyConnectIntent::Host) << "the intent stays for the next screen";
    EXPECT_FALSE(log.Contains("product lobby ok"));
    EXPECT_TRUE(presenter.toasts.empty());
}

// The same interruption without the co-load flag: the screen's end now means leaving, so the
// session must not stay in a room that its connect reaches afterwards.
TEST_F(LobbyScreenTest, ALeaveOnDestroyDuringTheConnectClearsAPlainIntent) {
    Player& owner = AddLocalPlayer("Ann");
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    ShowLobby();
    Frame();
    ASSERT_TRUE(owner.session->IsConnectInFlight());
    Platform::Engine::Object::Destroy(screenObject);
    // A fixed wait, since the session is outside a room at first too: waiting for that state would
    // end at once and miss a join that completes late.
    Frames(5.0);
    EXPECT_FALSE(owner.session->IsInLobby()) << "a screen that went leaves what its connect joined";
    EXPECT_FALSE(log.Contains("product lobby ok"));
}

// Starts a second connect while the first is still pending. Both use the same code and the same
// screen, so only the generation tells their results apart.
TEST_F(LobbyScreenTest, ANewerConnectDropsTheOlderResult) {
    Player& guest = AddLocalPlayer("Bob");
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById("ABCDEF", "FourPlayers", false);
    LobbyScreen* screen = ShowLobby();
    screen->BeginProductLobbyConnect();  // the first attempt is now stale
    ASSERT_TRUE(FramesUntil([&] { return screen->MultiplayerConnectFailed(); }));
    // Runs on after the current attempt has failed, so that a toast from the older one would have
    // time to show up in the count.
    Frames(1.0);
    // The first attempt ends cancelled, and says nothing.
    EXPECT_EQ(presenter.toasts.size(), 1u) << "only the current attempt reports";
    EXPECT_EQ(ToastCount("Join cancelled"), 0);
}

// Two halves with opposite outcomes: a plain destroy takes the owner out of the room, while a
// destroy with the keep flag set leaves the second player in it.
TEST_F(LobbyScreenTest, TeardownLeavesTheRoomUnlessItIsKeptForACoLoad) {
    Player& owner = AddLocalPlayer("Ann");
    HostAndShow(owner);
    ASSERT_TRUE(owner.session->IsInLobby());
    Platform::Engine::Object::Destroy(screenObject);
    ASSERT_TRUE(FramesUntil([&] { return !owner.session->IsInLobby(); }, 10.0));

    Player& second = AddLocalPlayer("Cat");
    LobbyScreen* screen = HostAndShow(second);
    ASSERT_TRUE(second.session->IsInLobby());
    screen->SetPreserveLobbyForCoLoad(true);
    Platform::Engine::Object::Destroy(screenObject);
    // Staying in the room gives no event to wait for, so the time is fixed. The log line then
    // confirms that the leave was skipped and not merely slow.
    Frames(2.0);
    EXPECT_TRUE(second.session->IsInLobby()) << "the match scene needs the room";
    EXPECT_TRUE(log.Contains("leave and map-flow termination skipped"));
}

// A member loss is told once: the pending message is consumed when shown.
TEST_F(LobbyScreenTest, AGuestRemovedFromTheRoomIsToldOnceAndGoesToTheMenu) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    // The owner hosts through the session alone, because the screen and the shared intent belong
    // to the guest in this case.
    ASSERT_TRUE(Run(owner.session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 4)).Ok);
    Session::SetInstance(guest.session.get());
    Intent::SetJoinById(owner.session->CurrentRoomCode(), "FourPlayers", false);
    LobbyScreen* screen = ShowLobby();
    // Waits for the session and the drawn slots together, so that the kick hits a guest whose
    // screen has fully arrived and not one still joining.
    ASSERT_TRUE(FramesUntil([&] { return guest.session->IsInLobby() && OccupiedSlots(*screen).size() == 2u; }));
    ASSERT_TRUE(Run(owner.session->KickMemberAsync(guest.session->LocalUser())));
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "MainMenu"; }, 10.0));
    EXPECT_EQ(ToastCount(Session::RemovedMessage), 1);
    EXPECT_TRUE(guest.session->PendingDisconnectToast().empty());
}

// Focus is put in the message field first, so that covering the screen has something to take away.
TEST_F(LobbyScreenTest, CoverageDisablesTheTreeAndBlursTheFocusOnce) {
    Intent::SetSolo("Singleplay");
    LobbyScreen* screen = ShowLobby();
    Frames(0.05);
    auto* field = screen->ToolkitRoot()->Q<Platform::UI::Document::TextField>("message");
    screen->Document()->GetPanel().Focus(field);
    ASSERT_EQ(screen->Document()->GetPanel().FocusedElement(), field);
    screen->SetScreenCovered(true);
    EXPECT_FALSE(screen->ToolkitRoot()->EnabledSelf());
    EXPECT_EQ(screen->Document()->GetPanel().FocusedElement(), nullptr);
    // Coverage is a state and not a count: covering twice changes nothing more, and the single
    // uncover below enables the tree again.
    screen->SetScreenCovered(true);
    EXPECT_FALSE(screen->ToolkitRoot()->EnabledSelf());
    screen->SetScreenCovered(false);
    EXPECT_TRUE(screen->ToolkitRoot()->EnabledSelf());
}

// Shows the screen in one language and switches while it is up, so texts already drawn must change
// without the screen being built again.
TEST_F(LobbyScreenTest, ALanguageChangeRetranslatesTheBoundTexts) {
    // The table is added and reloaded before the screen appears. Its header names the locales, and
    // each row gives a key followed by the English and the French text.
    source.Add("Localization", "lobby", "keys,en,fr\nSolo campaign,Solo campaign,Campagne solo\nRoom ID:,Room ID:,Salle :\n");
    Hobnook::Core::LocalizationManager::Shared().Reload();
    Intent::SetSolo("Singleplay");
    ShowLobby();
    Frames(0.05);
    EXPECT_EQ(TextOf("status"), "Solo campaign");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    // No frame runs between the switch and this check, so the bound texts have to change within
    // the SetLocale call itself.
    EXPECT_EQ(TextOf("status"), "Campagne solo");
    // Just the label is translated: "Room ID:" becomes "Salle :", while SOLO has no row in the
    // table and stays as it is.
    EXPECT_EQ(TextOf("room-id"), "Salle : SOLO");
}

// The safe area is re-applied on the frame it changes; small roots take the
// layout classes.
TEST_F(LobbyScreenTest, SafeAreaMarginsAndCompactAndNarrowFollowTheScreen) {
    Intent::SetSolo("Singleplay");
    LobbyScreen* screen = ShowLobby();
    Frames(0.05);
    Platform::UI::Canvas::Screen::Set(2400.0f, 700.0f);
    // The rect is x, y, width and height with y counted from the bottom. The right gap is 2400 -
    // 120 - 2200 = 80 and the top gap 700 - 30 - 650 = 20, with 120 on the left and 30 below. The
    // margins are in the root's units, so each gap is scaled by the root's size over the screen's.
    Platform::UI::Canvas::Screen::SetSafeArea({120.0f, 30.0f, 2200.0f, 650.0f});
    Frames(0.05);
    Platform::UI::Document::Element* root = screen->ToolkitRoot();
    const float rw = root->ResolvedWidth();
    const float rh = root->ResolvedHeight();
    ASSERT_GT(rw, 0.0f);
    const auto& margin = screen->SafeArea()->GetStyle().margin;
    EXPECT_NEAR(margin.left, 120.0f * rw / 2400.0f, 0.01f);
    EXPECT_NEAR(margin.right, rw * 80.0f / 2400.0f, 0.01f);
    EXPECT_NEAR(margin.top, rh * 20.0f / 700.0f, 0.01f);
    EXPECT_NEAR(margin.bottom, 30.0f * rh / 700.0f, 0.01f);
    // Compact goes with a low root and narrow with a slim one. This wide, flat screen must take
    // the first class alone, and the tall one below the second alone.
    EXPECT_LT(rh, 650.0f);
    EXPECT_TRUE(root->ClassListContains("compact"));
    EXPECT_FALSE(root->ClassListContains("narrow"));

    Platform::UI::Canvas::Screen::Set(700.0f, 1400.0f);
    Platform::UI::Canvas::Screen::SetSafeArea({0.0f, 0.0f, 700.0f, 1400.0f});
    Frames(0.05);
    EXPECT_LT(root->ResolvedWidth(), 760.0f);
    EXPECT_TRUE(root->ClassListContains("narrow"));
    EXPECT_FALSE(root->ClassListContains("compact"));
    // The safe area now fills the screen, so the earlier left margin must return to zero and not
    // linger.
    EXPECT_NEAR(screen->SafeArea()->GetStyle().margin.left, 0.0f, 0.001f);
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
