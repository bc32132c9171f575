/*
 * Drives the static AnalyticsEvents reporter through its public calls and compares what reaches a
 * recorder with the expected names, keys, values and order. Game type, mode, level, player count
 * and run id live in static state, so an earlier call changes what later events carry. Tests
 * therefore reset or clear between rounds, and the order of calls within a test matters. The cases
 * run from single payloads through run and match lifecycles to a service that throws or is not
 * ready yet.
 */
#include "telemetry/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "telemetry/AnalyticsRecorder.h"
#include "telemetry/AnalyticsSink.h"

namespace Hobnook::Telemetry {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test and calls SetUp after the members are
// constructed, so the platform and version set there come after anything the member constructors
// do.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsEvents::SetPlatform(EnginePlatform::LinuxPlayer, "LinuxPlayer");
        AnalyticsEvents::SetAppVersion("1.4.2");
    }

    // EXPECT_EQ records a failure but does not stop the function, so the empty case still needs a
    // default Event instead of calling back() on an empty vector. With several events the last one
    // is returned and the test is already marked failed.
    AnalyticsRecorder::Event OnlyEvent() const {
        const std::vector<AnalyticsRecorder::Event> events = _analytics.Events();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? AnalyticsRecorder::Event{} : events.back();
    }

    AnalyticsRecorder _analytics;
    LogCapture _log;
};

// Keys are compared as an ordered list, so a row fails on a misplaced key as well as on a missing
// or extra one.
TEST_F(AnalyticsEventsTest, CommonContextComesFirstInItsOrder) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        bool includeRunId;
        Strings keys;
    };
    const Strings base = {"game_type",    "game_mode", "is_multiplayer",
                          "player_count", "platform",  "app_version"};
    // Works on a copy, so base stays at its six keys for every row of the table.
    auto with = [&base](Strings extra) {
        Strings keys = base;
        keys.insert(keys.end(), extra.begin(), extra.end());
        return keys;
    };
    // Optional context keys sit between the six base keys and the caller's own "mine". The first
    // row asks for a run id while no run is active and expects no run_id key, so the flag alone
    // adds nothing.
    const Case cases[] = {
        {"defaults", [] {}, true, with({"mine"})},
        {"level", [] { AnalyticsEvents::SetLevelId("level_1"); }, false, with({"level_id", "mine"})},
        {"kelvo day only in kelvo",
         [] {
             // The day is set before the game type and still appears, so the game type that counts
             // is the one in force when the event is logged, not when the day was set.
             AnalyticsEvents::SetKelvoDay(3);
             AnalyticsEvents::SetGameType("kelvo");
         },
         false, with({"kelvo_day", "mine"})},
        {"kelvo day 0 left out", [] { AnalyticsEvents::SetGameType("kelvo"); }, false, with({"mine"})},
        {"day outside kelvo left out", [] { AnalyticsEvents::SetKelvoDay(3); }, false, with({"mine"})},
        {"run id when asked", [] { AnalyticsEvents::TrackRunStart("run_x"); }, true,
         with({"run_id", "mine"})},
        {"run id not asked", [] { AnalyticsEvents::TrackRunStart("run_x"); }, false, with({"mine"})},
    };
    for (const Case& c : cases) {
        // Context is static, so without this reset a level, day or run from one row would leak
        // into the next. The version is set again because SetUp ran only once, before the loop.
        AnalyticsEvents::ResetStatics();
        AnalyticsEvents::SetAppVersion("1.4.2");
        c.arrange();
        // Some arrange steps call TrackRunStart, which sends a run_start of its own. Clearing here
        // also stops a "probe" from the previous row from being taken for this one.
        _analytics.Clear();
        AnalyticsPayload extra;
        extra.AddInt("mine", 1);
        AnalyticsEvents::Log("probe", extra, c.includeRunId);
        EXPECT_EQ(_analytics.Last("probe")->Keys(), c.keys) << c.label;
    }
}

TEST_F(AnalyticsEventsTest, ContextValuesAndSetterRules) {
    struct Case {
        int playerCount;
        std::int64_t expectedCount;
        std::int64_t multiplayer;
    };
    // Counts below 1 are raised to 1, so -3 is sent as player_count 1 with is_multiplayer 0. The
    // flag turns to 1 from two players up.
    const Case cases[] = {{1, 1, 0}, {0, 1, 0}, {-3, 1, 0}, {2, 2, 1}, {4, 4, 1}};
    for (const Case& c : cases) {
        AnalyticsEvents::SetPlayerCount(c.playerCount);
        AnalyticsEvents::Log("probe", AnalyticsPayload(), false);
        const auto event = _analytics.Last("probe");
        EXPECT_EQ(event->IntegerOf("player_count"), c.expectedCount) << c.playerCount;
        EXPECT_EQ(event->IntegerOf("is_multiplayer"), c.multiplayer) << c.playerCount;
    }

    // Null and empty values become "unknown" while the key stays in the payload. The mode is
    // lower-cased, so "TwoVsTwo" is sent as "twovstwo".
    AnalyticsEvents::SetGameType(nullptr);
    AnalyticsEvents::SetGameMode("TwoVsTwo");
    AnalyticsEvents::SetAppVersion("");
    AnalyticsEvents::Log("probe", AnalyticsPayload(), false);
    auto event = _analytics.Last("probe");
    EXPECT_EQ(event->TextOf("game_type"), "unknown");
    EXPECT_EQ(event->TextOf("game_mode"), "twovstwo");
    EXPECT_EQ(event->TextOf("platform"), "linux");
    EXPECT_EQ(event->TextOf("app_version"), "unknown");

    // An empty mode replaces the earlier "twovstwo" with "unknown"; it does not leave the old
    // value standing.
    AnalyticsEvents::SetGameMode("");
    EXPECT_EQ(AnalyticsEvents::GameMode(), "unknown");
}

TEST_F(AnalyticsEventsTest, PlatformNames) {
    struct Case {
        EnginePlatform platform;
        const char* engineName;
        const char* expected;
    };
    // The enum value decides the name where it is a known platform, so MacEditor gives "macos"
    // whatever the engine name says. For Other the engine name is used in lower case: "PS5"
    // becomes "ps5".
    const Case cases[] = {
        {EnginePlatform::MacEditor, "OSXEditor", "macos"},
        {EnginePlatform::WindowsPlayer, "", "windows"},
        {EnginePlatform::IPhonePlayer, "", "ios"},
        {EnginePlatform::Android, "", "android"},
        {EnginePlatform::LinuxEditor, "", "linux"},
        {EnginePlatform::WebPlayer, "", "web"},
        {EnginePlatform::Other, "PS5", "ps5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsCommonContext::MapPlatform(c.platform, c.engineName), c.expected) << c.engineName;
    }
}

TEST_F(AnalyticsEventsTest, CallerKeysOverrideContextInPlaceAndNullsAreSkipped) {
    AnalyticsPayload extra;
    extra.AddText("game_mode", "custom");
    // A monostate value and an empty key each drop only their own entry. The event is still sent,
    // and "after" follows straight on from the context keys.
    extra.Set("nothing", std::monostate{});
    extra.AddText("", "keyless");
    extra.AddInt("after", 2);
    AnalyticsEvents::Log("probe", extra, false);

    const auto event = OnlyEvent();
    // The overridden game_mode keeps its second place and appears once; it is not moved to the end
    // with the caller's other keys.
    EXPECT_EQ(event.Keys(), (Strings{"game_type", "game_mode", "is_multiplayer", "player_count", "platform",
                                     "app_version", "after"}));
    EXPECT_EQ(event.TextOf("game_mode"), "custom");
}

TEST_F(AnalyticsEventsTest, TwentyFiveKeyLimitKeepsTheContext) {
    AnalyticsEvents::SetLevelId("level_1");
    AnalyticsEvents::TrackRunStart("run_limit");
    // Drops the run_start sent by TrackRunStart, since OnlyEvent expects exactly one event.
    _analytics.Clear();
    AnalyticsPayload extra;
    for (int index = 0; index < 20; ++index) {
        extra.AddInt("c" + std::to_string(index), index);
    }
    AnalyticsEvents::Log("wide", extra, true);

    const Strings keys = OnlyEvent().Keys();
    // Fatal on purpose: the iterator range and keys[8] below would read past the end of a shorter
    // list.
    ASSERT_EQ(keys.size(), 25u);
    EXPECT_EQ(Strings(keys.begin(), keys.begin() + 8),
              (Strings{"game_type", "game_mode", "is_multiplayer", "player_count", "platform", "app_version",
                       "level_id", "run_id"}));
    // Eight context keys leave 25 - 8 = 17 places, filled by c0 to c16 in the order they were
    // added. c17, c18 and c19 are cut.
    EXPECT_EQ(keys[8], "c0");
    EXPECT_EQ(keys.back(), "c16");
}

TEST_F(AnalyticsEventsTest, LongNamesAreWarnedAndSentLongTextsCut) {
    // One character over the limit of 40. The name is only warned about and goes out whole, while
    // the 150-character text is cut to its first 100.
    const std::string longName(41, 'n');
    AnalyticsPayload extra;
    extra.AddText("story", std::string(150, 's'));
    AnalyticsEvents::Log(longName, extra, false);
    // An empty name sends nothing, which is why OnlyEvent still finds a single event.
    AnalyticsEvents::Log("", AnalyticsPayload(), false);

    const auto event = OnlyEvent();
    EXPECT_EQ(event.name, longName);
    EXPECT_EQ(event.TextOf("story"), std::string(100, 's'));
    EXPECT_TRUE(_log.Contains("[AnalyticsEvents] event name longer than 40: " + longName, LogLevel::Warning));
    EXPECT_EQ(AnalyticsEvents::GetRecentEventNames(), Strings{longName}) << "an empty name is not recorded";
}

TEST_F(AnalyticsEventsTest, RingKeepsThe32NewestOldestFirst) {
    // One event more than the ring holds: e0 is pushed out by e32, which leaves e1 as the oldest.
    // The lookup is case-sensitive, so "E1" is not found.
    for (int index = 0; index < 33; ++index) {
        AnalyticsEvents::Log("e" + std::to_string(index), AnalyticsPayload(), false);
    }
    const Strings names = AnalyticsEvents::GetRecentEventNames();
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names.front(), "e1");
    EXPECT_EQ(names.back(), "e32");
    EXPECT_TRUE(AnalyticsEvents::RecentEventsContain("e32"));
    EXPECT_TRUE(AnalyticsEvents::RecentEventsContain("e1"));
    EXPECT_FALSE(AnalyticsEvents::RecentEventsContain("e0"));
    EXPECT_FALSE(AnalyticsEvents::RecentEventsContain("E1"));
    EXPECT_FALSE(AnalyticsEvents::RecentEventsContain(""));
}

TEST_F(AnalyticsEventsTest, DebugLineShowsTheWholePayload) {
    AnalyticsEvents::SetDebugLog(true);
    AnalyticsPayload extra;
    // 0.5 is exact in binary, so the printed text has no rounding digits that could upset the
    // comparison.
    extra.AddReal("ratio", 0.5f);
    AnalyticsEvents::Log("probe", extra, false);
    EXPECT_TRUE(
        _log.Contains("[AnalyticsEvents] probe {game_type=unknown, game_mode=unknown, is_multiplayer=0, "
                      "player_count=1, platform=linux, app_version=1.4.2, ratio=0.5}",
                      LogLevel::Info));
}

// Each round starts and ends a full match, so the next one begins without an active run and sends
// a new run_start.
TEST_F(AnalyticsEventsTest, MatchLifecycleLogsRunLevelAndStarEventsInOrder) {
    struct Case {
        int score;
        int stars;
        const char* result;
        bool hasScore;
    };
    // The result follows the stars, not the score: 35 points with no stars is still "lose". A
    // score of 0 is left out of level_end, yet star_threshold_crossed still carries it as
    // score_after.
    const Case cases[] = {{0, 0, "lose", false}, {35, 0, "lose", true}, {150, 2, "win", true}};
    for (const Case& c : cases) {
        _analytics.Clear();
        AnalyticsEvents::TrackMatchStart(2, "Level_1_1_3");
        // Moves the recorder's clock instead of waiting; run_end must then report a duration of 95
        // seconds.
        _analytics.AdvanceSeconds(95);
        AnalyticsEvents::TrackMatchEnd(c.score, c.stars);

        // Fatal, because the checks below index events 0 to 4 directly.
        ASSERT_EQ(_analytics.EventNames(),
                  (Strings{"run_start", "level_start", "star_threshold_crossed", "level_end", "run_end"}))
            << c.stars;
        const auto events = _analytics.Events();
        const std::string runId = *events[0].TextOf("run_id");
        EXPECT_TRUE(std::regex_match(runId, std::regex("run_[0-9a-f]{12}"))) << runId;
        EXPECT_EQ(events[0].TextOf("game_type"), "story");
        EXPECT_EQ(events[1].TextOf("run_id"), runId);
        EXPECT_EQ(events[1].TextOf("level_id"), "Level_1_1_3");
        EXPECT_EQ(events[1].IntegerOf("player_count"), 2);
        // Two stars give one event with star_level 2, not one event per star, and zero stars still
        // give one.
        EXPECT_EQ(events[2].IntegerOf("star_level"), c.stars);
        EXPECT_EQ(events[2].IntegerOf("score_after"), c.score);
        EXPECT_EQ(events[2].TextOf("run_id"), runId);
        EXPECT_EQ(events[3].TextOf("result"), c.result);
        EXPECT_EQ(events[3].Find("score") != nullptr, c.hasScore) << c.score;
        EXPECT_EQ(events[4].TextOf("result"), c.result);
        EXPECT_EQ(events[4].IntegerOf("duration_sec"), 95);
        EXPECT_FALSE(AnalyticsEvents::HasActiveRun());
    }
    // The last round ended its run, so later events must go out without a run_id.
    _analytics.Clear();
    AnalyticsEvents::TrackFoodBurned("meat_burnt", "meat_cooked", 3.0f, 4);
    EXPECT_EQ(_analytics.Last("food_burned")->Find("run_id"), nullptr) << "no run between matches";
    AnalyticsEvents::TrackRunEnd("lose");
    EXPECT_EQ(_analytics.Count("run_end"), 0) << "no run, nothing to end";
}

TEST_F(AnalyticsEventsTest, AJoinedMatchCarriesTheHostsContextWithoutItsEvents) {
    // What the host's own match start puts in the context.
    AnalyticsEvents::TrackMatchStart(2, "Level_1_1_1");
    // Taken before the reset and clear below, as the reference the joined copy is compared with.
    const auto host = _analytics.Last("level_start");
    ASSERT_TRUE(host.has_value());
    // Plays the part of a second copy of the game that has no context yet, so matching values can
    // only come from ApplyJoinedMatchContext.
    AnalyticsEvents::ResetStatics();
    AnalyticsEvents::SetAppVersion("1.4.2");
    _analytics.Clear();

    AnalyticsEvents::ApplyJoinedMatchContext(2);
    EXPECT_TRUE(_analytics.Events().empty()) << "the run and level events are the host's";
    EXPECT_FALSE(AnalyticsEvents::HasActiveRun());
    // Used here as a probe: an event that shows the context without starting a run or level.
    AnalyticsEvents::TrackLevelPlaytimeReached(10, false, "level_1_1_1", "");
    const auto joined = _analytics.Last("level_playtime_reached");
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->TextOf("game_type"), host->TextOf("game_type"));
    EXPECT_EQ(joined->TextOf("game_type"), "story");
    for (const char* key : {"is_multiplayer", "player_count"}) {
        EXPECT_EQ(joined->IntegerOf(key), host->IntegerOf(key)) << key;
    }
    EXPECT_EQ(joined->IntegerOf("is_multiplayer"), 1);
    EXPECT_EQ(AnalyticsEvents::PlayerCount(), 2);

    AnalyticsEvents::ApplyJoinedMatchContext(0);
    EXPECT_EQ(AnalyticsEvents::PlayerCount(), 1) << "the copy itself is a player";
}

TEST_F(AnalyticsEventsTest, RunStartRulesAndLevelStartWithoutRun) {
    // Starting a level without a run opens one first, so run_start comes before level_start and
    // both carry the same id. The empty level id is left out of the payload.
    AnalyticsEvents::TrackLevelStart("");
    ASSERT_EQ(_analytics.EventNames(), (Strings{"run_start", "level_start"}));
    const std::string runId = *_analytics.Events()[0].TextOf("run_id");
    EXPECT_EQ(_analytics.Events()[1].TextOf("run_id"), runId);
    EXPECT_EQ(_analytics.Events()[1].Find("level_id"), nullptr);
    EXPECT_EQ(_analytics.Events()[1].IntegerOf("after_interstitial"), 0);

    EXPECT_EQ(AnalyticsEvents::TrackRunStart(nullptr), runId) << "an active run keeps its id";
    // Unlike null, a given id replaces the active run's id and sends a new run_start.
    EXPECT_EQ(AnalyticsEvents::TrackRunStart("run_given"), "run_given");
    EXPECT_EQ(_analytics.Last("run_start")->TextOf("run_id"), "run_given");
}

TEST_F(AnalyticsEventsTest, VersusMatchDuration) {
    struct Case {
        int durationArgument;
        std::int64_t sent;
    };
    // A negative duration means "use the measured time", here the 42 seconds the clock advances.
    // Zero is a real value and is sent as 0.
    const Case cases[] = {{-1, 42}, {0, 0}, {17, 17}};
    for (const Case& c : cases) {
        // A null match id makes the reporter generate one, which it returns and repeats on the end
        // event.
        const std::string matchId = AnalyticsEvents::TrackPvpMatchStart(nullptr, "red", "");
        EXPECT_TRUE(std::regex_match(matchId, std::regex("match_[0-9a-f]{12}"))) << matchId;
        _analytics.AdvanceSeconds(42);
        AnalyticsEvents::TrackPvpMatchEnd("win", 3, 2, c.durationArgument, nullptr);
        const auto end = _analytics.Last("pvp_match_end");
        EXPECT_EQ(end->IntegerOf("duration_sec"), c.sent) << c.durationArgument;
        EXPECT_EQ(end->TextOf("match_id"), matchId);
        EXPECT_EQ(end->Find("team"), nullptr);
        // Ending the match clears its id; that is what makes the extra TrackPvpMatchEnd after the
        // loop send nothing.
        EXPECT_EQ(AnalyticsEvents::MatchId(), "");
    }
    const auto start = _analytics.Last("pvp_match_start");
    EXPECT_EQ(start->TextOf("team"), "red");
    EXPECT_EQ(start->Find("map_id"), nullptr);
    _analytics.Clear();
    AnalyticsEvents::TrackPvpMatchEnd("win", 1, 1, 5, "red");
    EXPECT_TRUE(_analytics.Events().empty()) << "no match, nothing to end";
}

TEST_F(AnalyticsEventsTest, ModeSelectionSetsTheContext) {
    AnalyticsEvents::TrackModeSelected("story", "Singleplay");
    auto event = _analytics.Last("mode_selected");
    EXPECT_EQ(event->TextOf("game_type"), "story");
    EXPECT_EQ(event->TextOf("game_mode"), "singleplay");
    EXPECT_EQ(AnalyticsEvents::GameMode(), "singleplay");

    // Empty and null arguments leave the context alone here, unlike SetGameType and SetGameMode,
    // which turn them into "unknown".
    AnalyticsEvents::TrackModeSelected("", nullptr);
    EXPECT_EQ(_analytics.Last("mode_selected")->TextOf("game_type"), "story") << "context value, unchanged";
}

TEST_F(AnalyticsEventsTest, AServiceThatThrowsNeverBreaksTheReporter) {
    // Keeps event calls failing until the count is set back to 0 below. The reporter must absorb
    // the failures so that game code calling it never sees an exception.
    _analytics.Sdk().FailEventCalls(-1);
    EXPECT_NO_THROW(AnalyticsEvents::TrackDeliveryAttempted(12, "red", 3));
    EXPECT_NO_THROW(AnalyticsEvents::TrackMatchEnd(10, 1));  // no run: no "run_end"
    EXPECT_TRUE(_log.Contains("refused", LogLevel::Warning));

    // By the time the next call returns, the waiting events have gone out ahead of its own
    // session_start.
    _analytics.Sdk().FailEventCalls(0);
    AnalyticsEvents::TrackSessionStart();
    // The first event was refused three times and dropped; the ones that
    // waited behind it went out in order once the service recovered.
    EXPECT_EQ(_analytics.EventNames(), (Strings{"star_threshold_crossed", "level_end", "session_start"}));
    EXPECT_TRUE(_log.Contains("dropped after 3 failed attempts: delivery_attempted", LogLevel::Warning));
}

// Uses no fixture because it wires the sink to its own SDK and has to log before that SDK is
// ready.
TEST(AnalyticsEventsStartUp, SessionStartBeforeReadyFollowsAppOpen) {
    Platform::Engine::LogCapture log;
    AnalyticsSink::ResetStatics();
    AnalyticsEvents::ResetStatics();
    Platform::Analytics::RecordingAnalyticsSdk sdk;
    std::vector<std::function<void()>> mainThread;
    // Work meant for the main thread is only collected, so the test decides when it runs.
    AnalyticsSink::Bootstrap(sdk, [&mainThread](std::function<void()> work) { mainThread.push_back(work); });
    AnalyticsEvents::TrackSessionStart();
    AnalyticsEvents::TrackLoadingScreenShown();
    // Both events were logged before this point and must be held, not lost. They then follow
    // app_open in the order they were logged.
    sdk.CompleteDependencyCheck();
    for (const std::function<void()>& work : mainThread) {
        work();
    }
    EXPECT_EQ(sdk.EventNames(), (Strings{"app_open", "session_start", "loading_screen_shown"}));
    EXPECT_EQ(sdk.Events()[2].Keys().size(), 6u) << "context keys only";
    // The SDK and the work list are locals of this test, so the sink is reset before they go out
    // of scope.
    AnalyticsSink::ResetStatics();
}

}  // namespace
}  // namespace Hobnook::Telemetry
