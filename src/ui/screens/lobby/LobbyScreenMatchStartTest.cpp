// The lobby screen's match start over one in-process online world: the
// screen under test is one player's, the other players are room sessions
// the test drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ServerConfigCache.h"
#include "gameplay/levels/LevelSession.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/TextField.h"
#include "profile/UserData.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Core::LevelSession;
using Hobnook::Net::Lobby::LobbyResult;
using Hobnook::Net::Session::LobbyConnectIntent;

class LobbyScreenMatchStartTest : public LobbyScreenTestScene {
protected:
    // Longer than the session's leave watchdog.
    static constexpr double LeaveSettleSeconds = 9.0;

    void SetUp() override {
        LobbyScreenTestScene::SetUp();
        for (const char* scene : {"Level_1_1_1", "Level_1_1_2"}) {
            runtime.RegisterScene(scene, [](Platform::Engine::Scene&) {});
        }
        // Twelve story levels and two versus maps; only the first two
        // levels' scenes are in this build.
        LevelSession::SetCatalogLoader([] {
            Hobnook::Core::LevelCatalog catalog;
            catalog.coopLevels.emplace();
            for (int n = 1; n <= 12; ++n) {
                catalog.coopLevels->push_back({"level_1_1_" + std::to_string(n), ""});
            }
            catalog.pvpLevels = std::vector<Hobnook::Core::LevelDefinition>{{"pvp_1", ""}, {"pvp_2", ""}};
            return std::optional<Hobnook::Core::LevelCatalog>(catalog);
        });
    }
    void TearDown() override {
        // The screen goes first and its room work ends while the sessions
        // still live, so no task is left waiting on a session that went.
        DestroyManager();
        Frames(LeaveSettleSeconds);
        Hobnook::Save::UserData::SetCurrentUser(nullptr);
        Hobnook::Backend::ServerConfigCache::Clear();
        LobbyScreenTestScene::TearDown();
        LevelSession::SetCatalogLoader({});
    }

    Player& AddLocalPlayer(const std::string& name) {
        return AddPlayer(name, std::make_unique<Platform::Eos::InProcessBackend>(devices.World()));
    }
    // The screen of a player joining the owner's room.
    LobbyScreen* JoinAndShow(Player& guest, Player& owner) {
        Session::SetInstance(guest.session.get());
        Intent::SetJoinById(owner.session->CurrentRoomCode(), "FourPlayers", false);
        LobbyScreen* screen = ShowLobby();
        EXPECT_TRUE(FramesUntil([&] { return guest.session->IsInLobby() && OccupiedSlots(*screen).size() == 2u; }))
            << "the guest did not join";
        return screen;
    }
    LobbyResult Join(Player& guest, Player& owner) {
        return Run(guest.session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById, owner.session->CurrentRoomCode(),
                                                         "", 4));
    }
    // The owner's screen once the guest, with no screen of its own, joined
    // the owner's room and shows in it; null when any step failed.
    LobbyScreen* OwnerScreenWithGuest(Player& owner, Player& guest) {
        LobbyScreen* screen = HostAndShow(owner);
        if (screen == nullptr) {
            return nullptr;
        }
        if (!Join(guest, owner).Ok) {
            ADD_FAILURE() << "the guest could not join";
            return nullptr;
        }
        if (!FramesUntil([&] { return OccupiedSlots(*screen).size() == 2u; }, 5.0)) {
            ADD_FAILURE() << "the owner's screen does not show the guest";
            return nullptr;
        }
        return screen;
    }
    // The guest's screen in a room the owner hosts with no screen of its
    // own; null when the room was not created.
    LobbyScreen* GuestScreenInRoomOf(Player& owner, Player& guest) {
        if (!Run(owner.session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 4)).Ok) {
            ADD_FAILURE() << "the owner's room was not created";
            return nullptr;
        }
        return JoinAndShow(guest, owner);
    }
    int LogCount(const std::string& text) const {
        int count = 0;
        for (const Platform::Engine::LogLine& line : log.Lines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::size_t LogIndex(const std::string& text) const {
        const std::vector<Platform::Engine::LogLine> lines = log.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) {
                return i;
            }
        }
        return lines.size();
    }
    // The screen's and the router's lines, for a failure message.
    std::string Trail() const {
        std::string trail;
        for (const Platform::Engine::LogLine& line : log.Lines()) {
            if (line.text.find("[LobbyScreen]") != std::string::npos ||
                line.text.find("[SceneRouter]") != std::string::npos) {
                trail += line.text + "\n";
            }
        }
        return trail;
    }
    // The two members' ids in the order the match roster keeps them.
    static std::vector<std::string> SortedIds(const Player& owner, const Player& guest) {
        std::vector<std::string> ids = {owner.session->LocalUser().ToString(),
                                        guest.session->LocalUser().ToString()};
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    Platform::Eos::EosTestDevices devices;
};

// The main road in one process: both members ready, the owner pressing
// last; the owner's gate logs its state once, publishes the level, begins
// with the two ids in ordinal order and loads the level; the guest's
// session pins the same roster.
TEST_F(LobbyScreenMatchStartTest, TwoReadyMembersBeginWithSortedIdsAndTheOwnerLoadsTheLevel) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = OwnerScreenWithGuest(owner, guest);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("ready-label"), "NOT READY (2/4) \u21922P");
    ASSERT_TRUE(Run(guest.session->SetReadyAsync(true)));
    Frames(1.5);
    const int gateLines = LogCount("host-begin gate: ");
    EXPECT_GE(LogCount("host-begin gate: begin=False live=2 roster=2 expected=2"), 1);
    Frames(3.0);
    EXPECT_EQ(LogCount("host-begin gate: "), gateLines) << "the gate's reason is written once per change, not per poll";

    screen->OnStartGamePressed();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Level_1_1_1"; }, 10.0));
    EXPECT_EQ(LogCount("host-begin gate: begin=True live=2 roster=2 expected=2"), 1);
    const std::vector<std::string> ids = SortedIds(owner, guest);
    EXPECT_EQ(owner.session->TryPinCommittedMatchRoster(), ids);
    ASSERT_TRUE(FramesUntil([&] { return guest.session->TryPinCommittedMatchRoster().has_value(); }, 5.0));
    EXPECT_EQ(guest.session->TryPinCommittedMatchRoster(), ids);
    EXPECT_EQ(guest.session->TryGetSelectedLevel(), 1);
    // The match scene replaced the lobby's: its screen went, keeping the room.
    EXPECT_TRUE(log.Contains("leave and map-flow termination skipped"));
    EXPECT_TRUE(owner.session->PreserveLobbyForCoLoad);
    EXPECT_TRUE(owner.session->IsInLobby());
    EXPECT_FALSE(Hobnook::Net::Session::LobbySessionIntent::LastMatchWasSolo);
}

// A guest notices the opened match on its next roster event, waits for the
// pinned roster and the level, and loads the same scene.
TEST_F(LobbyScreenMatchStartTest, AGuestCoLoadsTheRoomsLevelOnceTheRosterIsPinned) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreenInRoomOf(owner, guest);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsOwnerView());
    ASSERT_TRUE(Run(owner.session->SetSelectedLevelAsync(2)));
    ASSERT_TRUE(FramesUntil([&] { return screen->SelectedLevel() == 2; }, 5.0)) << "the guest follows the room's level";
    ASSERT_TRUE(Run(owner.session->SetReadyAsync(true)));
    screen->OnStartGamePressed();
    ASSERT_TRUE(FramesUntil([&] { return guest.session->LocalReady(); }, 5.0));
    const std::vector<std::string> ids = SortedIds(owner, guest);
    std::vector<bool> voiceVersus;
    Intent::SetVoiceVersusMode = [&voiceVersus](bool versus) { voiceVersus.push_back(versus); };
    ASSERT_TRUE(Run(owner.session->BeginMatchAsync(ids)));
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Level_1_1_2"; }, 10.0)) << Trail();
    Intent::SetVoiceVersusMode = nullptr;
    EXPECT_EQ(voiceVersus, std::vector<bool>{false}) << "voice is told the match is co-op, once, before the load";
    EXPECT_EQ(guest.session->TryPinCommittedMatchRoster(), ids);
    EXPECT_EQ(LevelSession::SelectedCoopIndex1Based, 2);
}

// A co-load that sees no pinned roster gives up after 20 s, clears its
// flags and resolves the held reveal; the next roster event with the match
// still open starts a fresh window.
TEST_F(LobbyScreenMatchStartTest, ACoLoadWithoutAPinnedRosterTimesOutAndTheNextEventRetries) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreenInRoomOf(owner, guest);
    ASSERT_NE(screen, nullptr);
    // The room shows an open match without its committed roster.
    ASSERT_TRUE(Run(owner.session->Epoch()->OpenNextEpochAsync()).Ok);
    ASSERT_TRUE(Run(owner.session->SetReadyAsync(true)));
    ASSERT_TRUE(FramesUntil([&] { return screen->MatchLoadInFlight(); }, 5.0));
    EXPECT_TRUE(guest.session->PreserveLobbyForCoLoad);
    Frames(1.0);
    EXPECT_EQ(TextOf("status").rfind("Connecting\u2026 ", 0), 0u) << TextOf("status");
    ASSERT_TRUE(FramesUntil([&] { return !screen->MatchLoadInFlight(); }, 21.0));
    EXPECT_EQ(TextOf("status"), "Match connect timed out");
    EXPECT_EQ(ToastCount("Could not connect \u2014 try again"), 1);
    EXPECT_FALSE(screen->PreserveLobbyForCoLoad());
    EXPECT_FALSE(guest.session->PreserveLobbyForCoLoad);
    EXPECT_EQ(screen->MatchConnectStartedAt(), -1.0);
    EXPECT_EQ(ActiveScene(), "Boot");
    EXPECT_TRUE(guest.session->IsInLobby());

    ASSERT_TRUE(Run(owner.session->SetReadyAsync(false)));
    ASSERT_TRUE(FramesUntil([&] { return screen->MatchLoadInFlight(); }, 5.0)) << "the next event retries";
    // A fresh 20 s window: the retry waits its own time out.
    Frames(15.0);
    EXPECT_TRUE(screen->MatchLoadInFlight());
    EXPECT_TRUE(FramesUntil([&] { return !screen->MatchLoadInFlight(); }, 6.0));
    EXPECT_EQ(ToastCount("Could not connect \u2014 try again"), 2);
    // The match is closed so that no further co-load starts.
    ASSERT_TRUE(Run(owner.session->ReturnToLobbyAsync()));
}

// The owner's room still shows a match this owner already finished: the
// next roster events close it once.
TEST_F(LobbyScreenMatchStartTest, AStaleOpenMatchIsResetToTheLobbyOnce) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = OwnerScreenWithGuest(owner, guest);
    ASSERT_NE(screen, nullptr);
    screen->SetMatchLoadInFlight(true);  // the owner is "in the match" while it opens
    ASSERT_TRUE(Run(owner.session->Epoch()->OpenNextEpochAsync()).Ok);
    ASSERT_TRUE(Run(owner.session->MarkLocalMatchLoaded(owner.session->CurrentMatchEpoch())));
    owner.session->MarkLocalMatchFinished();
    ASSERT_TRUE(owner.session->IsCurrentEpochFinishedLocally());
    screen->SetMatchLoadInFlight(false);
    screen->OnProductMembersChanged();
    screen->OnProductMembersChanged();
    ASSERT_TRUE(FramesUntil([&] { return !owner.session->IsMatchStartedAuthoritative(); }, 5.0)) << Trail();
    Frames(1.5);
    EXPECT_EQ(LogCount("room still IN_MATCH for a finished epoch"), 1);
    EXPECT_EQ(ActiveScene(), "Boot") << "a reset loads nothing";
}

// A load the router refuses (another load holds it) is reported as not
// issued: the in-flight flags clear and the next roster event tries again.
TEST_F(LobbyScreenMatchStartTest, ARefusedLoadClearsTheInFlightFlags) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreenInRoomOf(owner, guest);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Run(guest.session->SetReadyAsync(true)));
    ASSERT_TRUE(Run(owner.session->SetReadyAsync(true)));
    ASSERT_TRUE(router->TryLoad("Level_1_1_2"));
    ASSERT_TRUE(router->IsLoading());
    const std::vector<std::string> ids = SortedIds(owner, guest);
    ASSERT_TRUE(Run(owner.session->BeginMatchAsync(ids)));
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("scene router refused the match load"); }, 5.0));
    ASSERT_TRUE(router->IsLoading());
    Frames(0.05);
    EXPECT_FALSE(screen->MatchLoadInFlight());
    EXPECT_FALSE(screen->PreserveLobbyForCoLoad());
    EXPECT_FALSE(guest.session->PreserveLobbyForCoLoad);
}

// A ready owner alone in a co-op room turns it into a solo game: the room
// is left without "Left the lobby", the intent becomes single play and the
// level loads.
TEST_F(LobbyScreenMatchStartTest, AReadyLoneOwnerOfACoopRoomPlaysSolo) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("ready-label"), "SINGLE PLAYER");
    screen->OnStartGamePressed();
    // The level scene replaces the lobby's, screen and all.
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Level_1_1_1"; }, 10.0));
    EXPECT_FALSE(owner.session->IsInLobby());
    EXPECT_TRUE(Intent::ResolveIsSingleplay());
    EXPECT_EQ(Intent::ModeLabel, "Singleplay");
    EXPECT_TRUE(Intent::LastMatchWasSolo);
    EXPECT_EQ(ToastCount("Left the lobby"), 0);
    EXPECT_TRUE(log.Contains("lone-member room \u2192 solo start"));
}

// Leave pressed twice leaves once; the owner drops the room's map
// agreement before leaving, then the menu loads.
TEST_F(LobbyScreenMatchStartTest, LeaveTwiceLeavesOnceAndTheOwnerClearsTheMapAgreementFirst) {
    runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-7", "hash-7", {})));
    screen->OnLeaveRoomPressed();
    screen->OnLeaveRoomPressed();
    EXPECT_TRUE(screen->LeaveInFlight());
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "MainMenu"; }, 10.0));
    EXPECT_EQ(LogCount("Product lobby left"), 1);
    EXPECT_LT(LogIndex("map agreement cleared"), LogIndex("Product lobby left"));
    EXPECT_FALSE(owner.session->IsInLobby());
    EXPECT_EQ(Intent::Intent, LobbyConnectIntent::None);
}

// The last other member leaves before a match: the owner is told and stays.
TEST_F(LobbyScreenMatchStartTest, TheOwnerStaysWhenTheLastGuestLeaves) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = OwnerScreenWithGuest(owner, guest);
    ASSERT_NE(screen, nullptr);
    Run(guest.session->LeaveAsync(true));
    ASSERT_TRUE(FramesUntil([&] { return OccupiedSlots(*screen).size() == 1u; }, 5.0));
    Frames(0.5);
    EXPECT_GE(ToastCount("A player left the lobby"), 1);
    EXPECT_TRUE(log.Contains("staying in the lobby"));
    EXPECT_TRUE(owner.session->IsInLobby());
    EXPECT_EQ(ActiveScene(), "Boot");
}

// Chat is a local echo: blank lines do nothing, others show trimmed above
// the sender's own slot as plain text and the field empties.
TEST_F(LobbyScreenMatchStartTest, ChatOfSpacesIsIgnoredAndOtherLinesShowTrimmedOnTheOwnSlot) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreenInRoomOf(owner, guest);
    ASSERT_NE(screen, nullptr);
    auto* input = screen->ToolkitRoot()->Q<Platform::UI::Document::TextField>("message");
    ASSERT_NE(input, nullptr);
    const int own = screen->UidToSlot().at(guest.session->LocalUser().ToString());
    ASSERT_EQ(own, 1);
    input->SetValue("    ");
    screen->OnMessageSubmitted(input->Value());
    EXPECT_EQ(input->Value(), "    ");
    EXPECT_FALSE(screen->PlayerSlots()[1]->MessageBubble()->IsDisplayed());
    input->SetValue("  <b>hi</b>  ");
    screen->OnMessageSubmitted(input->Value());
    EXPECT_EQ(input->Value(), "");
    EXPECT_TRUE(screen->PlayerSlots()[1]->MessageBubble()->IsDisplayed());
    EXPECT_EQ(screen->PlayerSlots()[1]->MessageBubble()->Text(), "<b>hi</b>");
    EXPECT_FALSE(screen->PlayerSlots()[1]->MessageBubble()->RichText());
    EXPECT_FALSE(screen->PlayerSlots()[0]->MessageBubble()->IsDisplayed()) << "nothing reaches the owner's slot";
}

// The kick: the owner's own slot does nothing, a guest is removed; a guest
// may not kick.
TEST_F(LobbyScreenMatchStartTest, TheOwnerKicksAGuestButNotItself) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = OwnerScreenWithGuest(owner, guest);
    ASSERT_NE(screen, nullptr);
    screen->OnSlotKickRequested(owner.session->LocalUser().ToString());
    EXPECT_FALSE(log.Contains("Removing player"));
    screen->OnSlotKickRequested(guest.session->LocalUser().ToString());
    EXPECT_EQ(TextOf("status"), "Removing player\u2026");
    ASSERT_TRUE(FramesUntil([&] { return TextOf("status") == "Player removed"; }, 5.0));
    ASSERT_TRUE(FramesUntil([&] { return !guest.session->IsInLobby(); }, 5.0));
}

// The picker's tiles follow the profile: level 2 opens with a star on 1, a
// bundle level stays locked and shows the bundle's price ("399" when the
// configured one does not parse).
TEST_F(LobbyScreenMatchStartTest, TheTilesFollowStarsOwnershipAndTheBundle) {
    Hobnook::Backend::ServerConfigCache::Set(
        Hobnook::Backend::Json::parse(R"({"beginnerBundle": {"startLevel": 8, "price": "free"}})"));
    auto user = std::make_shared<Hobnook::Save::UserData>("u1", "Ann", "M");
    user->RecordLevelStars(1, 2);
    user->RecordLevelStars(8, 3);
    Hobnook::Save::UserData::SetCurrentUser(user);
    LevelSession::SelectedCoopIndex1Based = 40;
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    const auto& tiles = screen->LevelItems();
    ASSERT_GE(tiles.size(), 9u);
    EXPECT_EQ(screen->SelectedLevel(), 1) << "an index out of range selects level 1";
    EXPECT_TRUE(tiles[0]->IsUnlocked());
    EXPECT_EQ(tiles[0]->DetailText(), "\u2605\u2605");
    EXPECT_TRUE(tiles[0]->ClassListContains("selected"));
    EXPECT_TRUE(tiles[1]->IsUnlocked()) << "a star on level 1 opens level 2";
    EXPECT_EQ(tiles[1]->DetailText(), "");
    EXPECT_FALSE(tiles[2]->IsUnlocked()) << "no star on level 2";
    EXPECT_EQ(tiles[2]->DetailText(), "Locked");
    EXPECT_FALSE(tiles[8]->IsUnlocked()) << "a bundle level stays locked with stars on its predecessor";
    EXPECT_EQ(tiles[8]->DetailText(), "399 \u2666");

    screen->OnLevelItemPressed(*tiles[2]);
    EXPECT_EQ(screen->SelectedLevel(), 1) << "a locked tile selects nothing";
    screen->OnLevelItemPressed(*tiles[1]);
    EXPECT_EQ(screen->SelectedLevel(), 2);
    EXPECT_TRUE(tiles[1]->ClassListContains("selected"));
    EXPECT_FALSE(tiles[0]->ClassListContains("selected"));
    ASSERT_TRUE(FramesUntil([&] { return owner.session->TryGetSelectedLevel() == 2; }, 5.0))
        << "the owner publishes its choice";
}

// A selected level whose scene is not in the build falls back to the first
// level; in a two-against-two room a co-op level is refused with its text.
TEST_F(LobbyScreenMatchStartTest, AMissingSceneFallsBackAndAVersusRoomRefusesACoopLevel) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    Intent::IsPvpModeSelected = true;
    Intent::ModeLabel = "TwoVsTwo";
    LevelSession::SelectCoopIndex(1);
    ASSERT_TRUE(screen->IsTwoVsTwoRoom());
    EXPECT_FALSE(Run(screen->LoadCampaignSceneOrToastAsync()));
    EXPECT_EQ(TextOf("status"), "Cannot start 2 vs 2 \u2014 PvP map unavailable");
    EXPECT_EQ(ToastCount("Cannot start 2 vs 2 on a co-op map"), 1);
    EXPECT_EQ(ActiveScene(), "Boot");

    Intent::IsPvpModeSelected = false;
    Intent::ModeLabel = "FourPlayers";
    LevelSession::SelectCoopIndex(3);
    EXPECT_TRUE(Run(screen->LoadCampaignSceneOrToastAsync()));
    EXPECT_TRUE(log.Contains("Scene 'Level_1_1_3' not loadable \u2014 fallback Level_1_1_1")) << Trail();
    EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "Level_1_1_1"; }, 10.0));
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
