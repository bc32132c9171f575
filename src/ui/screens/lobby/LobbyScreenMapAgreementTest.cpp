// The custom-map agreement as the lobby screen runs it over real room
// sessions on the in-process online services: the owner's agreement, each
// member's proof of the map, the owner's gate on those proofs and the
// refusal of a start without a verified payload.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/maps/MapFlowSession.h"
#include "net/lobby/LobbyAttributeSchema.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "ui/screens/lobby/LobbyCustomMapHooks.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcRoomMapGrant;
using Hobnook::Gameplay::Maps::UgcVerifiedMapCapabilityResult;
using Hobnook::Net::Lobby::MapDownloadCapability;
using Hobnook::Net::Lobby::RoomMapDownloadCapabilityStatus;
using Hobnook::Net::Session::LobbyConnectIntent;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Status = RoomMapDownloadCapabilityStatus;

// The same text serves as the picked map's source and as the body of an allowed download, so a
// test can trace one payload from the answer to the stored capability or the launch.
constexpr const char* MapText = R"({"name":"Kitchen","objects":[]})";

// Fixture that replaces the two outer ends of the map flow: the catalog hooks, which record their
// calls, and the guest's map download, which the test answers by hand. The sessions, the lobby
// attributes and the screen between them run their own code, so tests mostly assert on what was
// recorded, on status text and toasts, and on what another member sees in the room.
class LobbyScreenMapAgreementTest : public LobbyScreenTestScene {
protected:
    void SetUp() override {
        LobbyScreenTestScene::SetUp();
        MapFlowSession::ResetStatics();
        // The first hook is the owner's host check and the second is the launch. A returned empty
        // string accepts the map, while any text refuses it and is shown after "Cannot host map:
        // ". The launch hook returns nullopt, which the screen takes as a started match. Both
        // capture this fixture, so they must not stay installed after it is gone.
        LobbyCustomMapHooks::Install(
            [this](std::string mapId, std::function<bool()>) -> Task<std::string> {
                verifiedMaps.push_back(mapId);
                co_return hostRefusal;
            },
            [this](LobbyCustomMapHooks::PlayRequest request) -> Task<std::optional<std::string>> {
                launches.push_back(request);
                co_return std::nullopt;
            });
    }
    void TearDown() override {
        // Probes still waiting on a download that never answers are let go, frames and all.
        for (const TaskCompletionSource<UgcVerifiedMapCapabilityResult>& download : pendingDownloads) {
            download.Abandon();
        }
        // The sources go only after each was abandoned, and before the scene comes down. The hooks
        // are reset last because they are static and hold a pointer to this fixture, which would
        // dangle in the next test.
        pendingDownloads.clear();
        LobbyScreenTestScene::TearDown();
        LobbyCustomMapHooks::ResetStatics();
        MapFlowSession::ResetStatics();
    }

    Player& AddLocalPlayer(const std::string& name) {
        // Every player gets a separate backend on the one shared world, which is how Bob can find
        // and join the room that Ann hosts.
        return AddPlayer(name, std::make_unique<Platform::Eos::InProcessBackend>(devices.World()));
    }
    Platform::Eos::InProcessBackend& Backend(Player& player) {
        // The cast is unchecked, so it holds only for players made by AddLocalPlayer, which passes
        // in exactly this backend type.
        return *static_cast<Platform::Eos::InProcessBackend*>(player.backend);
    }
    // The owner's room with a local user map picked for it.
    void PickMap(const std::string& mapId, const std::string& json = MapText) {
        // With the default text, two picks such as map-1 and map-2 carry identical JSON and differ
        // only in the id.
        MapFlowSession::PrepareCustomMapRun(mapId, "", "Kitchen", "Cook");
        MapFlowSession::SetCustomMapSourceJson(json);
    }
    void Join(Player& guest, Player& owner) {
        // The owner must already be in a room, since its code is what the guest joins by. A failed
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(Run(guest.session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById,
                                                              owner.session->CurrentRoomCode(), "", 4))
                        .Ok);
    }
    // The screen of a guest of the owner's room (the room created without a screen).
    LobbyScreen* GuestScreen(Player& owner, Player& guest) {
        // EXPECT is used here because ASSERT needs a function returning void; callers check the
        // returned screen for null instead.
        EXPECT_TRUE(Run(owner.session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 4)).Ok);
        // The guest's session and the join intent are set before the screen is shown, so the
        // screen comes up on the guest's side and joins by the owner's code. Waiting for two
        // occupied slots means tests start with both members in the room.
        Session::SetInstance(guest.session.get());
        Intent::SetJoinById(owner.session->CurrentRoomCode(), "FourPlayers", false);
        LobbyScreen* screen = ShowLobby();
        EXPECT_TRUE(FramesUntil([&] { return guest.session->IsInLobby() && OccupiedSlots(*screen).size() == 2u; }));
        return screen;
    }
    // Downloads answered by the test: each probe waits on its own answer.
    void HoldDownloads(LobbyScreen& screen) {
#if HOBNOOK_DEV_TOOLS
        // Each call records "mapId|hash" and adds one unanswered source, so downloads[N] and
        // pendingDownloads[N] belong to the same probe. Growing a deque at the end leaves its
        // existing elements in place, so earlier sources stay where they are while probes wait on
        // them.
        screen.MapCapabilityDownloadOverride = [this](std::string mapId, std::string hash) {
            downloads.push_back(mapId + "|" + hash);
            pendingDownloads.emplace_back();
            return pendingDownloads.back().Task();
        };
#else
        (void)screen;
#endif
    }
    // Completes the probe at that index, counted in the order the downloads began; at() throws if
    // no such probe was started. A refusal with explicitDenial set stands for a map that is not
    // owned, and without it for a download that merely failed. The screen treats the two
    // differently, as the denial tests show.
    void AnswerDownload(std::size_t index, bool allowed, bool explicitDenial = false) {
        UgcVerifiedMapCapabilityResult result;
        result.Allowed = allowed;
        result.ExplicitlyDenied = explicitDenial;
        result.Json = allowed ? MapText : "";
        result.Reason = allowed ? "" : "refused";
        pendingDownloads.at(index).TrySetResult(result);
    }
    // Reads the member's published proof as the watcher's session sees it, so waiting on it also
    // waits for replication. The text is version, verdict, hash and map id: "v1|A|hash-2|map-2" is
    // an allowed proof and D marks a denied one. An empty string means the member is present but
    // has published nothing, which "<absent>" keeps apart from not being in the room.
    std::string CapabilityOf(Player& watcher, Player& member) {
        for (const auto& row : watcher.session->GetMembers()) {
            if (row.Member == member.session->LocalUser()) {
                return row.MapDownloadCapability;
            }
        }
        return "<absent>";
    }

    Platform::Eos::EosTestDevices devices;
    std::string hostRefusal;
    std::vector<std::string> verifiedMaps;
    std::vector<LobbyCustomMapHooks::PlayRequest> launches;
    std::vector<std::string> downloads;
    std::deque<TaskCompletionSource<UgcVerifiedMapCapabilityResult>> pendingDownloads;
};

// The agreement succeeds trivially when no map is picked: the host check hook is not reached, and
// neither an id nor a hash appears on the room.
TEST_F(LobbyScreenMapAgreementTest, ARoomWithoutACustomMapIsAgreedWithoutChecksOrWrites) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Run(screen->EnsureHostCustomMapAgreementAsync(owner.session.get())));
    EXPECT_TRUE(verifiedMaps.empty());
    EXPECT_FALSE(owner.session->TryGetCustomMapId().has_value());
    EXPECT_FALSE(owner.session->TryGetCustomMapContentHash().has_value());
}

TEST_F(LobbyScreenMapAgreementTest, TheOwnerIsCheckedOncePerMapAndPublishesTheAgreement) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    PickMap("map-1");
    // Taken before the agreement runs, so the value published on the room is compared with the
    // hash of the picked source.
    const std::string hash = MapFlowSession::ContentHash();
    ASSERT_FALSE(hash.empty());

    EXPECT_TRUE(Run(screen->EnsureHostCustomMapAgreementAsync(owner.session.get())));
    EXPECT_EQ(owner.session->TryGetCustomMapId(), "map-1");
    EXPECT_EQ(owner.session->TryGetCustomMapContentHash(), hash);
    EXPECT_EQ(MapFlowSession::RequiredMapId(), "map-1");
    // The second call still returns true, but from the earlier verdict: the recorded checks stay
    // at one entry.
    EXPECT_TRUE(Run(screen->EnsureHostCustomMapAgreementAsync(owner.session.get())));
    EXPECT_EQ(verifiedMaps, std::vector<std::string>{"map-1"}) << "the same map is not checked again";

    PickMap("map-2");
    EXPECT_TRUE(Run(screen->EnsureHostCustomMapAgreementAsync(owner.session.get())));
    EXPECT_EQ(verifiedMaps, (std::vector<std::string>{"map-1", "map-2"}));
    EXPECT_EQ(owner.session->TryGetCustomMapId(), "map-2");

    // The hook now refuses. The agreement must fail before it writes to the room, which therefore
    // keeps map-2 from the previous success.
    hostRefusal = "paid map not owned";
    PickMap("map-3");
    EXPECT_FALSE(Run(screen->EnsureHostCustomMapAgreementAsync(owner.session.get())));
    EXPECT_EQ(TextOf("status"), "Cannot host map: paid map not owned");
    EXPECT_EQ(owner.session->TryGetCustomMapId(), "map-2") << "a refused map is never published";
}

TEST_F(LobbyScreenMapAgreementTest, WithoutTheCatalogsHostCheckNoMapIsHosted) {
    // Removes the hooks that SetUp installed. With no host check available the agreement refuses
    // the map rather than letting it through, and nothing is published.
    LobbyCustomMapHooks::ResetStatics();
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    PickMap("map-1");
    EXPECT_FALSE(Run(screen->EnsureHostCustomMapAgreementAsync(owner.session.get())));
    EXPECT_EQ(TextOf("status"), std::string("Cannot host map: ") + LobbyCustomMapHooks::NoHostCheck);
    EXPECT_FALSE(owner.session->TryGetCustomMapId().has_value());
}

TEST_F(LobbyScreenMapAgreementTest, RoomGrantsMatchTrimmedIdsAndHashesIgnoringCaseButNeverAnotherLobby) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    // Published straight through the session, without the screen's host check. The padded " Map-7
    // " comes back as "Map-7" in the grant: trimmed, with its case kept.
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync(" Map-7 ", "ABCDEF0123456789", {})));
    UgcRoomMapGrant grant;
    ASSERT_TRUE(LobbyScreen::TryCreateCurrentRoomMapGrant(owner.session.get(), grant));
    EXPECT_EQ(grant.MapId, "Map-7");
    // Case and outer spaces are ignored in the comparison, so "map-7 " matches "Map-7". The two
    // refusals below each change one field of a matching grant, first the lobby and then the hash.
    EXPECT_TRUE(LobbyScreen::IsCurrentRoomMapGrant(owner.session.get(),
                                                   UgcRoomMapGrant(owner.session->LobbyId(), "map-7 ", "abcdef0123456789")));
    EXPECT_FALSE(LobbyScreen::IsCurrentRoomMapGrant(owner.session.get(),
                                                    UgcRoomMapGrant("another-lobby", "map-7", "abcdef0123456789")));
    EXPECT_FALSE(LobbyScreen::IsCurrentRoomMapGrant(owner.session.get(),
                                                    UgcRoomMapGrant(owner.session->LobbyId(), "map-7", "ffff")));
    EXPECT_FALSE(LobbyScreen::TryCreateCurrentRoomMapGrant(nullptr, grant));
}

#if HOBNOOK_DEV_TOOLS

TEST_F(LobbyScreenMapAgreementTest, AnExplicitDenialIsCachedUntilTheRoomsMapChanges) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreen(owner, guest);
    ASSERT_NE(screen, nullptr);
    HoldDownloads(*screen);
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-7", "hash-7", {})));
    ASSERT_TRUE(FramesUntil([&] { return guest.session->IsCurrentCustomMapAgreement("map-7", "hash-7"); }));

    Task<Status> first = screen->EnsureLocalMapDownloadCapabilityAsync(guest.session.get(), true);
    ASSERT_TRUE(FramesUntil([&] { return !pendingDownloads.empty(); }));
    // The room change may already have started a probe before the explicit call, so the newest
    // download is answered rather than index 0.
    AnswerDownload(pendingDownloads.size() - 1, false, true);
    EXPECT_EQ(Run(first), Status::Denied);
    EXPECT_TRUE(screen->LocalCapabilityExplicitDenied());
    EXPECT_EQ(ToastCount("This paid map is not owned \u2014 purchase it before joining"), 1);
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, guest) == "v1|D|hash-7|map-7"; }));

    // The count is kept as a baseline. A repeated request must return Denied without raising it,
    // and changes the status line without a second toast.
    const std::size_t asked = downloads.size();
    EXPECT_EQ(Run(screen->EnsureLocalMapDownloadCapabilityAsync(guest.session.get(), true)), Status::Denied);
    EXPECT_EQ(downloads.size(), asked) << "an explicit denial is not asked again";
    EXPECT_EQ(TextOf("status"), "Map access unavailable \u2014 purchase this map or retry verification");
    EXPECT_EQ(ToastCount("This paid map is not owned \u2014 purchase it before joining"), 1);

    // Only the hash changes and the id stays map-7, so this shows that the cached denial is bound
    // to the content as well as to the map. The screen starts the new probe by itself; the test
    // makes no call for it.
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-7", "hash-8", {})));
    ASSERT_TRUE(FramesUntil([&] { return guest.session->IsCurrentCustomMapAgreement("map-7", "hash-8"); }));
    ASSERT_TRUE(FramesUntil([&] { return downloads.size() > asked; })) << "a new hash is verified again";
    EXPECT_EQ(downloads.back(), "map-7|hash-8");
}

TEST_F(LobbyScreenMapAgreementTest, ANewMapSupersedesARunningProbe) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreen(owner, guest);
    ASSERT_NE(screen, nullptr);
    HoldDownloads(*screen);
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-1", "hash-1", {})));
    ASSERT_TRUE(FramesUntil([&] { return pendingDownloads.size() == 1u; })) << "the room change starts a probe";
    EXPECT_TRUE(screen->MapCapabilityProbeInFlight());

    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-2", "hash-2", {})));
    ASSERT_TRUE(FramesUntil([&] { return pendingDownloads.size() == 2u; }));
    EXPECT_EQ(downloads.back(), "map-2|hash-2");
    AnswerDownload(0, true);  // the old map's answer arrives late
    // Frames run on so that a wrongly accepted late answer would have time to be stored or
    // published before the checks.
    Frames(0.2);
    EXPECT_EQ(screen->LocalCapabilityStatus(), Status::Unknown) << "a superseded answer is never stored";
    EXPECT_EQ(CapabilityOf(owner, guest), "");

    AnswerDownload(1, true);
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, guest) == "v1|A|hash-2|map-2"; }));
    EXPECT_EQ(screen->LocalCapabilityStatus(), Status::Allowed);
    EXPECT_EQ(screen->LocalVerifiedCapabilityJson(), MapText);
}

TEST_F(LobbyScreenMapAgreementTest, AnAnswerTheRoomNeverSawCountsAsUnknown) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreen(owner, guest);
    ASSERT_NE(screen, nullptr);
    HoldDownloads(*screen);
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-1", "hash-1", {})));
    ASSERT_TRUE(FramesUntil([&] { return pendingDownloads.size() == 1u; }));
    // Scripted before the download is answered, because the guest publishes its proof as soon as
    // the answer arrives. The download itself succeeds and only the write to the room fails.
    Backend(guest).ScriptResult("lobby.update", Platform::Eos::Result::UnexpectedError);
    AnswerDownload(0, true);
    // Waits for the probe to end rather than for Unknown, which is also the status of a screen
    // with no stored answer and would prove nothing here.
    ASSERT_TRUE(FramesUntil([&] { return !screen->MapCapabilityProbeInFlight(); }));
    EXPECT_EQ(screen->LocalCapabilityStatus(), Status::Unknown);
    // The JSON did arrive, but it is not kept: a payload counts only once the room has the proof.
    EXPECT_TRUE(screen->LocalVerifiedCapabilityJson().empty());
    EXPECT_EQ(TextOf("status"), "Could not publish map access check \u2014 retry Ready");
}

TEST_F(LobbyScreenMapAgreementTest, ADeniedMemberBlocksTheOwnerWithOneToastAndAPendingOneIsNamed) {
    Player& owner = AddLocalPlayer("Ann");
    Player& bob = AddLocalPlayer("Bob");
    Player& cid = AddLocalPlayer("Cid");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    HoldDownloads(*screen);
    Join(bob, owner);
    Join(cid, owner);
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-1", "hash-1", {})));
    // The owner's own proof is published first, so that only the two guests can hold the gate.
    // Neither has answered yet, and the status names Bob alone.
    ASSERT_TRUE(Run(owner.session->SetLocalMapDownloadCapabilityAsync("map-1", "hash-1", Status::Allowed)));
    ASSERT_TRUE(FramesUntil([&] { return owner.session->GetMembers().size() == 3u; }));

    EXPECT_FALSE(screen->GateHostOnReplicatedMapCapabilities(owner.session.get(), "map-1", "hash-1"));
    EXPECT_EQ(TextOf("status"), "Waiting for Bob to verify map access");

    ASSERT_TRUE(Run(bob.session->SetLocalMapDownloadCapabilityAsync("map-1", "hash-1", Status::Denied)));
    ASSERT_TRUE(Run(cid.session->SetLocalMapDownloadCapabilityAsync("map-1", "hash-1", Status::Denied)));
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, cid) == "v1|D|hash-1|map-1"; }));
    const std::string message = "Cannot start \u2014 Bob cannot access this map";
    // The two checks return opposite senses: Block is true when a denial stops the owner, Gate is
    // true when the owner may go on. Calling Block twice shows that a repeated check does not
    // repeat the toast.
    EXPECT_TRUE(screen->BlockHostOnReplicatedMapDenial(owner.session.get()));
    EXPECT_TRUE(screen->BlockHostOnReplicatedMapDenial(owner.session.get()));
    EXPECT_EQ(TextOf("status"), message);
    EXPECT_EQ(ToastCount(message), 1) << "the same denial is toasted once";
    EXPECT_FALSE(screen->GateHostOnReplicatedMapCapabilities(owner.session.get(), "map-1", "hash-1"));

    // Everyone ready: the owner still does not begin.
    ASSERT_TRUE(Run(bob.session->SetReadyAsync(true)));
    ASSERT_TRUE(Run(cid.session->SetReadyAsync(true)));
    // Ready flags do not outweigh a denial: the start press leaves the match unstarted and adds no
    // further toast.
    screen->OnStartGamePressed();
    Frames(0.5);
    EXPECT_FALSE(owner.session->IsMatchStartedAuthoritative());
    EXPECT_EQ(ToastCount(message), 1);

    ASSERT_TRUE(Run(bob.session->SetLocalMapDownloadCapabilityAsync("map-1", "hash-1", Status::Allowed)));
    ASSERT_TRUE(Run(cid.session->SetLocalMapDownloadCapabilityAsync("map-1", "hash-1", Status::Allowed)));
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, cid) == "v1|A|hash-1|map-1"; }));
    // A later Allowed replaces the earlier denial for the same map and hash, so both checks now
    // let the owner through.
    EXPECT_FALSE(screen->BlockHostOnReplicatedMapDenial(owner.session.get()));
    EXPECT_TRUE(screen->GateHostOnReplicatedMapCapabilities(owner.session.get(), "map-1", "hash-1"));
}

TEST_F(LobbyScreenMapAgreementTest, AStartByIdRefusesAPayloadVerifiedForAnotherHash) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreen(owner, guest);
    ASSERT_NE(screen, nullptr);
    HoldDownloads(*screen);
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-1", "hash-1", {})));
    ASSERT_TRUE(FramesUntil([&] { return pendingDownloads.size() == 1u; }));
    AnswerDownload(0, true);
    ASSERT_TRUE(FramesUntil([&] { return screen->LocalCapabilityStatus() == Status::Allowed; }));

    // A current payload launches through the catalog with the room's grant.
    EXPECT_TRUE(Run(screen->StartCustomMapByIdAsync("map-1")));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].verifiedJson, MapText);
    EXPECT_EQ(launches[0].grant.ContentHash, "hash-1");
    EXPECT_EQ(launches[0].creatorText, "lobby");
    // No real match loads behind the recording hook, so the flag is cleared by hand. The last
    // check of this test then speaks only for the refused start.
    screen->SetMatchLoadInFlight(false);

    // The host changes the hash: the payload no longer matches the grant.
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-1", "hash-2", {})));
    ASSERT_TRUE(FramesUntil([&] { return guest.session->IsCurrentCustomMapAgreement("map-1", "hash-2"); }));
    // The map id still matches, but the verified payload belongs to hash-1 while the room now asks
    // for hash-2. The start is refused before the launch hook, so the count stays at one.
    EXPECT_FALSE(Run(screen->StartCustomMapByIdAsync("map-1")));
    EXPECT_EQ(TextOf("status"), "Verified map payload expired \u2014 unready and verify again");
    EXPECT_EQ(launches.size(), 1u);
    EXPECT_FALSE(screen->MatchLoadInFlight());
}

#endif  // HOBNOOK_DEV_TOOLS

TEST_F(LobbyScreenMapAgreementTest, AGuestWhoseMapCannotBeFetchedPublishesADenialAndIsNotReady) {
    Player& owner = AddLocalPlayer("Ann");
    Player& guest = AddLocalPlayer("Bob");
    LobbyScreen* screen = GuestScreen(owner, guest);
    ASSERT_NE(screen, nullptr);
    // No backend here: the real download refuses, and the room hears a denial.
    ASSERT_TRUE(Run(owner.session->PublishAndConfirmCustomMapAgreementAsync("map-7", "hash-7", {})));
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, guest) == "v1|D|hash-7|map-7"; }));
    EXPECT_EQ(screen->LocalCapabilityStatus(), Status::Denied);
    // The room gets the same D as for an unowned map, but locally the denial is not explicit, so
    // the status asks for a retry instead of a purchase.
    EXPECT_FALSE(screen->LocalCapabilityExplicitDenied());
    EXPECT_EQ(TextOf("status"), "Map access could not be verified \u2014 retry Ready");
    // On a guest's screen this press is the attempt to get ready, and a denied map must keep the
    // ready flag off.
    screen->OnStartGamePressed();
    Frames(0.3);
    EXPECT_FALSE(guest.session->LocalReady());
}

TEST_F(LobbyScreenMapAgreementTest, LeavingTheLobbyClearsTheMapFlowUnlessTheMatchIsLoading) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    PickMap("map-1");
    screen->SetMatchLoadInFlight(true);
    // The loading flag spares the map context on this first termination and is itself cleared by
    // it.
    screen->TerminateLobbyMapFlowForExit(false);
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext()) << "the loading match keeps its map";
    EXPECT_FALSE(screen->MatchLoadInFlight());
    // The flag is already off here, so only the once-per-screen rule keeps this second call from
    // clearing the map.
    screen->TerminateLobbyMapFlowForExit(true);
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext()) << "the termination runs once per screen";
    EXPECT_FALSE(screen->CanInviteToCurrentRoom());
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
