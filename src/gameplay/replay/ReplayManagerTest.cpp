/*
 * Drives the recorder and the playback entry points through their static interface, with a
 * temporary folder as the data path so that real files are written and read back. The first
 * fixture records with a hand-moved clock and fixed player poses, so timestamps and payloads can
 * be compared exactly. The second skips recording and stores a ready-made document, then follows
 * it into playback and out again. Since the classes under test keep static state, both fixtures
 * reset it before and after each test. Two plain tests cover the eligibility order and the
 * building of the roster.
 */
#include "gameplay/replay/ReplayManager.h"

#include <gtest/gtest.h>

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/replay/ReplayCaptureUtility.h"
#include "gameplay/replay/ReplayEligibility.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/replay/ReplayStore.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/TestFolder.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::LogCapture;

// The smallest context that is accepted: a host owner, a count of 2 and two roster rows. Tests
// spoil one field at a time to reach a particular refusal.
ReplayRecordContext TwoPlayerContext() {
    ReplayRecordContext context;
    context.IsHostOwner = true;
    context.PlayerCount = 2;
    context.LevelId = "level_1_1_1";
    context.Players = {{0, "host", "Host", "", "", 0, 0, true}, {1, "", "Player1", "", "", 1, 0, false}};
    return context;
}

class ReplayManagerTest : public ::testing::Test {
protected:
    Platform::Engine::TestFolder folder;
    // Starting at 100 and not at 0 shows that timestamps are measured from the start of the
    // recording and are not raw clock readings.
    Platform::Engine::ManualClock clock{100.0};
    std::vector<ReplayPlayerSnapshot> poses{{0, {1.0f, 0.0f, 2.0f}, 90.0f}, {1, {}, 0.0f}};
    // Counts calls to the kitchen provider, which shows how many snapshots were taken, since the
    // provider itself returns an empty list.
    int kitchenCaptures = 0;

    void SetUp() override {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
        ReplayStore::ResetStatics();
        ReplayManager::ResetStatics();
        ReplaySession::ResetStatics();
        // The clock and the providers go in after the resets, because ReplayManager::ResetStatics
        // would wipe the providers again.
        ReplayManager::SetClock(&clock);
        ReplayManager::SetPlayerSnapshotProvider([this] { return poses; });
        ReplayManager::SetKitchenSnapshotProvider([this] {
            ++kitchenCaptures;
            return std::vector<ReplayKitchenSnapshotEntry>{};
        });
    }
    void TearDown() override {
        // The providers capture this fixture, so they must be dropped before it is destroyed.
        ReplayManager::ResetStatics();
        // ResetStatics keeps the clock pointer, which would otherwise go on pointing at the
        // fixture's own clock after the test.
        ReplayManager::SetClock(nullptr);
        ReplayStore::ResetStatics();
        ReplaySession::ResetStatics();
        Platform::Engine::ApplicationPaths::Reset();
    }
    void Begin() {
        const ReplayRecordContext context = TwoPlayerContext();
        // A failed ASSERT returns only from this helper, so the calling test would carry on with
        // no recording active.
        ASSERT_TRUE(ReplayManager::BeginMatchRecording(&context));
    }
    // The pointers refer to events inside the document's own timeline. Appending more events may
    // move them, so tests collect them again after each further tick.
    static std::vector<const ReplayTimelineEvent*> OfType(const ReplayDocument& document, const std::string& type) {
        std::vector<const ReplayTimelineEvent*> found;
        for (const ReplayTimelineEvent& event : document.Timeline) {
            if (event.Type == type) {
                found.push_back(&event);
            }
        }
        return found;
    }
};

TEST(ReplayEligibilityTest, TheFirstReasonThatApplies) {
    using Context = ReplayEligibility::Context;
    struct Case {
        Context context;
        const char* reason;  // nullptr when eligible
    };
    // The arguments run: playback, tutorial, testing, map editor, Kelvo, host, player count.
    // Several rows fail more than one check to pin the order: tutorial is named ahead of a missing
    // host and a count of 1, map editor ahead of Kelvo, and playback ahead of everything else.
    const Case cases[] = {
        {Context(false, false, false, false, false, true, 2), nullptr},
        {Context(false, false, false, false, false, true, 4), nullptr},
        {Context(false, false, false, false, false, true, 1), "player_count"},
        {Context(false, false, false, false, false, false, 2), "not_host"},
        {Context(false, true, false, false, false, false, 1), "tutorial"},
        {Context(false, false, true, false, false, true, 2), "testing"},
        {Context(false, false, false, true, true, true, 2), "map_editor"},
        {Context(false, false, false, false, true, true, 2), "kelvo"},
        {Context(true, true, true, true, true, false, 0), "playback_mode"},
    };
    for (const Case& c : cases) {
        const auto reason = ReplayEligibility::FirstFailureReason(c.context);
        EXPECT_EQ(ReplayEligibility::IsEligible(c.context), c.reason == nullptr);
        EXPECT_EQ(reason.has_value() ? std::string(*reason) : std::string("eligible"),
                  c.reason != nullptr ? c.reason : "eligible");
    }
    // The name is matched in any letter case and at either end of the scene name.
    for (const char* scene : {"Kelvo_Day1", "level_KELVO", "kElVo"}) {
        EXPECT_TRUE(ReplayCaptureUtility::IsKelvoScene(scene)) << scene;
    }
    EXPECT_FALSE(ReplayCaptureUtility::IsKelvoScene("Level_1_1_1"));
}

TEST_F(ReplayManagerTest, RefusedStartsLeaveTheRecorderIdleAndSayWhy) {
    struct Case {
        // Applied to a fresh valid context, so each row has exactly one thing wrong and the logged
        // reason can only come from that.
        std::function<void(ReplayRecordContext&)> change;
        const char* logged;
    };
    const Case cases[] = {
        {[](ReplayRecordContext& c) { c.PlayerCount = 1; }, "[ReplayManager] Skip recording: player_count"},
        {[](ReplayRecordContext& c) { c.IsHostOwner = false; }, "[ReplayManager] Skip recording: not_host"},
        {[](ReplayRecordContext& c) { c.IsTutorial = true; }, "[ReplayManager] Skip recording: tutorial"},
        {[](ReplayRecordContext& c) { c.IsMapEditorRuntime = true; }, "[ReplayManager] Skip recording: map_editor"},
        {[](ReplayRecordContext& c) { c.IsKelvo = true; }, "[ReplayManager] Skip recording: kelvo"},
        {[](ReplayRecordContext& c) { c.Players.pop_back(); },
         "[ReplayManager] Recording aborted \u2014 roster has fewer than 2 players"},
    };
    for (const Case& c : cases) {
        ReplayRecordContext context = TwoPlayerContext();
        c.change(context);
        // A new capture for each row keeps a message logged for one case from satisfying the next.
        LogCapture log;
        EXPECT_FALSE(ReplayManager::BeginMatchRecording(&context)) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_FALSE(ReplayManager::IsRecordingActive());
    }
    // The context used here is valid, so playback mode alone causes the refusal.
    ReplaySession::SetPlayback(true);
    const ReplayRecordContext context = TwoPlayerContext();
    LogCapture log;
    EXPECT_FALSE(ReplayManager::BeginMatchRecording(&context));
    EXPECT_TRUE(log.Contains("[ReplayManager] Skip recording: playback_mode"));
    // The session is still in playback here, but the null check comes first, so the context is
    // never read.
    EXPECT_FALSE(ReplayManager::BeginMatchRecording(nullptr));
}

TEST_F(ReplayManagerTest, ALongFrameRecordsTwoSamplesThatStillAdvance) {
    Begin();
    // The clock and the tick are separate inputs: the clock gives the timestamps, and the seconds
    // passed to the sampler decide how many samples are due. Both are moved by the same amount, as
    // a real frame would do.
    clock.Advance(0.25);
    ReplayManager::TickTransformSampler(0.25f);
    const auto samples = OfType(*ReplayManager::ActiveRecording(), "transforms");
    ASSERT_EQ(samples.size(), 2u) << "0.25 -> 0.15 -> 0.05";
    EXPECT_EQ(samples[0]->TimestampMs, 250);
    EXPECT_EQ(samples[1]->TimestampMs, 350) << "not past the previous sample: previous + 100";
    EXPECT_EQ(samples[1]->EventOrder, 1);
    EXPECT_EQ(samples[0]->Payload["players"][0]["position"]["z"], 2.0f);
    EXPECT_EQ(samples[0]->Payload["players"][1]["peer_id"], 1);

    clock.Advance(0.05);
    ReplayManager::TickTransformSampler(0.05f);
    const auto next = OfType(*ReplayManager::ActiveRecording(), "transforms");
    ASSERT_EQ(next.size(), 3u) << "the 0.05 left over and this frame's 0.05 make a sample";
    // The clock stands at about 300 ms, behind the 350 given to the last sample, so this one is
    // again placed 100 ms after its predecessor.
    EXPECT_EQ(next[2]->TimestampMs, 450);
}

TEST_F(ReplayManagerTest, EventsOutsideTheTwentyTypesAreDropped) {
    Begin();
    // This type is not on the allowed list. The dash that follows still gets order 0, which shows
    // that the dropped event took no number.
    ReplayManager::RecordTimelineEvent("emote", ReplayJson{{"peer_id", 1}});
    ReplayManager::RecordTimelineEvent("dash", ReplayJson{{"peer_id", 1}}, 40);
    const ReplayDocument& recording = *ReplayManager::ActiveRecording();
    ASSERT_EQ(recording.Timeline.size(), 1u);
    EXPECT_EQ(recording.Timeline[0].Type, "dash");
    EXPECT_EQ(recording.Timeline[0].EventOrder, 0);
    EXPECT_EQ(recording.Header.TimelineEventCount, 1);
}

TEST_F(ReplayManagerTest, FinishingARecordingWritesOrDiscardsIt) {
    struct Case {
        std::function<void()> finish;
        bool written;
        const char* result;
        const char* reason;
        const char* logged;
    };
    // The first row's count of 2 is the dash plus the closing match_end event. The last row sets
    // the discard flag, so no file may appear, and its reason shows up in the log after
    // "discarded:".
    const Case cases[] = {
        {[] { ReplayManager::FinalizeMatchRecording(std::nullopt); }, true, "unknown", "",
         "[ReplayManager] Wrote last match replay (2 events)"},
        {[] { ReplayManager::FinalizeOnSceneExit(); }, true, "aborted", "scene_exit_short_relay",
         "[ReplayManager] Wrote last match replay"},
        {[] { ReplayManager::FinalizeMatchRecording(ReplayResultPayload{"lose", 0, true, "map_test_stop"}); }, false,
         nullptr, nullptr, "[ReplayManager] Discard recording: discarded:map_test_stop"},
    };
    for (const Case& c : cases) {
        // Without this, the file from an earlier row would still be there when the discard row
        // checks that nothing was written.
        ReplayStore::DeleteLast();
        Begin();
        ReplayManager::RecordTimelineEvent("dash", ReplayJson{{"peer_id", 0}});
        // The clock is not set back between rows, but each Begin takes a new start time, so every
        // row measures 1.5 seconds, or 1500 ms.
        clock.Advance(1.5);
        LogCapture log;
        c.finish();
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_FALSE(ReplayManager::IsRecordingActive());
        // Dropping the cached document makes the next load come from the file, so the checks below
        // cover what was really written.
        ReplayStore::InvalidateCache();
        const auto written = ReplayStore::LoadLast();
        ASSERT_EQ(written != nullptr, c.written) << c.logged;
        if (!c.written) {
            continue;
        }
        ASSERT_TRUE(written->Header.Result.has_value());
        EXPECT_EQ(written->Header.Result->Result, c.result);
        EXPECT_EQ(written->Header.Result->Reason, c.reason);
        // The cases pass 0 or no result at all, so 1500 can only be the time measured by the
        // recorder.
        EXPECT_EQ(written->Header.Result->DurationMs, 1500);
        const ReplayTimelineEvent& end = written->Timeline.back();
        EXPECT_EQ(end.Type, "match_end");
        EXPECT_EQ(end.TimestampMs, 1500);
        EXPECT_EQ(end.Payload, (ReplayJson{{"result", c.result}, {"duration_ms", 1500}, {"discard", false},
                                           {"reason", c.reason}}));
        // Never snapshotted during the match: the finish took it.
        EXPECT_EQ(written->InitialSnapshots.Players.size(), 2u);
        EXPECT_EQ(written->Players.size(), 2u);
    }
    // The two written rows each take one snapshot at the finish. The discarded row returns before
    // that step, so it adds none.
    EXPECT_EQ(kitchenCaptures, 2);
}

TEST_F(ReplayManagerTest, AFailingKitchenProviderLeavesTheKitchenSnapshotEmpty) {
    // Replaces the counting provider from SetUp. The player provider stays in place, to show that
    // one failing does not cost the other's half of the snapshot.
    ReplayManager::SetKitchenSnapshotProvider([]() -> std::vector<ReplayKitchenSnapshotEntry> {
        throw std::runtime_error("no kitchen");
    });
    // The recording has to be running first, since a capture while idle returns without calling
    // the providers.
    Begin();
    LogCapture log;
    ReplayManager::CaptureInitialSceneSnapshot();
    EXPECT_TRUE(log.Contains("[ReplayManager] kitchen snapshot provider failed: no kitchen"));
    EXPECT_EQ(ReplayManager::ActiveRecording()->InitialSnapshots.Players.size(), 2u);
    EXPECT_TRUE(ReplayManager::ActiveRecording()->InitialSnapshots.Kitchen.empty());
}

TEST(ReplayCaptureUtilityTest, TheRosterFromTheCharactersOrPlaceholdersWhenOneIsMissing) {
    ReplayCaptureUtility::HostFacts facts;
    facts.hostUid = "puid-host";
    facts.localIdentity = {"Åsa", "duck.default", "Male"};
    // The guest's name, skin and join order are known only here. The character is tied to this
    // entry by the shared uid.
    facts.liveRoster = std::vector<Net::Lobby::RosterMember>{{"puid-guest", "Bo", "cat.red", "Female", true, 1}};
    ReplayCaptureUtility::CharacterFacts guest;
    guest.ownerClientId = 3;
    guest.uid = "puid-guest";
    ReplayCaptureUtility::CharacterFacts host;
    host.ownerClientId = 0;
    host.ownerLocal = true;
    host.joinOrder = 0;
    host.skinId = "duck.blue";
    // The guest is listed first and the host twice, yet the host must come out first and only
    // once.
    facts.characters = {guest, host, host};

    const auto roster = ReplayCaptureUtility::BuildRoster(facts, 2, false);
    ASSERT_EQ(roster.size(), 2u) << "a peer seen twice counts once";
    // The host row is pieced together: the uid comes from the facts, the name and "Male" from the
    // local identity, and the skin from the character, whose "duck.blue" wins over the identity's
    // "duck.default".
    EXPECT_EQ(roster[0], (ReplayPlayerRosterEntry{0, "puid-host", "Åsa", "duck.blue", "Male", 0, 0, true}));
    EXPECT_EQ(roster[1], (ReplayPlayerRosterEntry{3, "puid-guest", "Bo", "cat.red", "Female", 1, 0, false}))
        << "the room's join order where the character has none";

    // One character for two expected players is not enough. The whole roster then falls back to
    // placeholders, and even the host's known name and skin are left out.
    facts.characters = {host};
    const auto placeholders = ReplayCaptureUtility::BuildRoster(facts, 2, false);
    ASSERT_EQ(placeholders.size(), 2u);
    EXPECT_EQ(placeholders[0], (ReplayPlayerRosterEntry{0, "puid-host", "Host", "", "", 0, 0, true}));
    EXPECT_EQ(placeholders[1], (ReplayPlayerRosterEntry{1, "", "Player1", "", "", 1, 0, false}));

    // The facts still hold a single character, so the host name comes from the placeholder row and
    // not from the local identity.
    const ReplayRecordContext context = ReplayCaptureUtility::BuildContext(facts, 2, "level_1_1_1", "One", 1, false);
    EXPECT_EQ(context.HostName, "Host");
    EXPECT_EQ(context.GameMode, "TwoPlayers");
    EXPECT_EQ(context.GameType, "story");
    EXPECT_FALSE(context.IsHostOwner) << "no server side, no room: not the owner";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay

namespace Hobnook::Gameplay::Replay {
namespace {

// Needs no clock or providers, because nothing is recorded here. It resets the map flow session
// instead, since clearing a playback can end a custom-map run kept there.
class ReplayManagerPlaybackTest : public ::testing::Test {
protected:
    Platform::Engine::TestFolder folder;

    void SetUp() override {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
        ReplayStore::ResetStatics();
        ReplaySession::ResetStatics();
        Maps::MapFlowSession::ResetStatics();
    }
    void TearDown() override {
        ReplayStore::ResetStatics();
        ReplaySession::ResetStatics();
        Maps::MapFlowSession::ResetStatics();
        Platform::Engine::ApplicationPaths::Reset();
    }
    // Builds a finished document by hand, with one timer event. The custom-map form leaves the
    // level id empty and carries a map id and the map's JSON in its place.
    static std::shared_ptr<ReplayDocument> Recorded(bool customMap) {
        auto document = std::make_shared<ReplayDocument>();
        document->Header.LevelId = customMap ? "" : "level_1_1_2";
        document->Header.PlayerCount = 2;
        document->Header.IsCustomMap = customMap;
        document->Header.CustomMapId = customMap ? "map-7" : "";
        document->Header.CustomMapJson = customMap ? "{\"objects\":[]}" : "";
        document->Header.Result = ReplayResultPayload{"win", 30000, false, "timeout"};
        document->Players = {{0, "host", "Host", "", "", 0, 0, true}, {1, "", "Guest", "", "", 1, 0, false}};
        document->Timeline = {{"timer", 1000, 0, ReplayJson{{"time_in_seconds", 29.0f}}}};
        return document;
    }
};

TEST_F(ReplayManagerPlaybackTest, WithoutAFileNothingStartsAndTheMenuHearsWhy) {
    LogCapture log;
    EXPECT_FALSE(ReplayManager::HasLastReplay());
    EXPECT_FALSE(ReplayManager::StartLastReplay());
    EXPECT_TRUE(log.Contains("[ReplayManager] No last replay file available"));
    // A failed load returns before the session is touched, so playback mode stays off.
    EXPECT_FALSE(ReplaySession::IsPlayback());
}

TEST_F(ReplayManagerPlaybackTest, StartingPlaysACopyOfTheLastFileAndClearingLeavesPlaybackOnce) {
    ASSERT_TRUE(ReplayStore::WriteLast(Recorded(false)));
    LogCapture log;
    ASSERT_TRUE(ReplayManager::HasLastReplay());
    ASSERT_TRUE(ReplayManager::StartLastReplay());
    EXPECT_TRUE(log.Contains("[ReplayManager] StartLastReplay level=level_1_1_2 players=2"));
    EXPECT_TRUE(ReplaySession::IsPlayback());
    EXPECT_EQ(ReplaySession::ActiveHeader().LevelId, "level_1_1_2");
    EXPECT_FALSE(ReplaySession::RunnerMounted());
    // Taking the document empties the slot, which is why the check for a pending one turns false
    // afterwards.
    const std::shared_ptr<const ReplayDocument> pending = ReplaySession::ConsumePendingPlaybackDocument();
    ASSERT_NE(pending, nullptr);
    // Compares pointers, not contents: playback must hold an object of its own.
    EXPECT_NE(pending, ReplayStore::LoadLast()) << "a copy, not the cached document";
    EXPECT_EQ(pending->Timeline.size(), 1u);
    EXPECT_FALSE(ReplaySession::HasPendingPlaybackDocument()) << "taken once";

    // The first call claims the ended event and the second is refused. After clearing, the call is
    // refused again because no playback is running.
    EXPECT_TRUE(ReplaySession::TryMarkPlaybackEndedAnalytics());
    EXPECT_FALSE(ReplaySession::TryMarkPlaybackEndedAnalytics()) << "one ended event per playback";
    ReplayManager::ClearActivePlaybackState();
    EXPECT_FALSE(ReplaySession::IsPlayback());
    EXPECT_EQ(ReplaySession::ActiveHeader().LevelId, "");
    EXPECT_FALSE(ReplaySession::TryMarkPlaybackEndedAnalytics()) << "none outside playback";
}

TEST_F(ReplayManagerPlaybackTest, ClearingACustomMapPlaybackEndsItsRunButALiveCustomMapRunIsLeftAlone) {
    ASSERT_TRUE(ReplayStore::WriteLast(Recorded(true)));
    ASSERT_TRUE(ReplayManager::StartLastReplay());
    // The menu's road for a custom map: the flow record carries the map to "KitchenGym".
    const ReplayHeader& header = ReplaySession::ActiveHeader();
    ASSERT_TRUE(header.IsCustomMap);
    // Starting a replay does not open a custom-map run by itself, so the test does it here from
    // the replay's header.
    Maps::MapFlowSession::PrepareCustomMapRun(header.CustomMapId, header.CustomMapJsonUrl, header.CustomMapName,
                                              header.CustomMapCreatorName);
    Maps::MapFlowSession::SetCustomMapSourceJson(header.CustomMapJson);
    ASSERT_TRUE(Maps::MapFlowSession::IsCustomMapContext());
    // Playback is still on at this point, so the custom-map state is cleared along with it.
    ReplayManager::ClearActivePlaybackState();
    EXPECT_FALSE(Maps::MapFlowSession::IsCustomMapContext()) << "the replay's custom-map run ends with it";

    // This run begins after playback has ended. The second clear finds no playback and returns
    // before it reaches the map state, so the live run survives.
    Maps::MapFlowSession::PrepareCustomMapRun("map-9", "", "Live", "Someone");
    ReplayManager::ClearActivePlaybackState();
    EXPECT_TRUE(Maps::MapFlowSession::IsCustomMapContext()) << "outside playback a custom-map run is not the replay's";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
