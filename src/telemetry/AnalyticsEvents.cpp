/*
 * Keeps one process-wide record of the current game, run and match, and turns reported happenings
 * into named events with key/value pairs. A Track method fills a payload with its own keys and
 * hands it to Log, which starts from the common context keys, merges the event's keys, applies the
 * limits, notes the name in a ring of recent events and passes the result to the sink. Setters and
 * start calls change the shared state, so they must run before the events that should carry the
 * new values. A run or match lasts from its start call to its end call, and ending one that is not
 * open sends nothing.
 */
#include "telemetry/AnalyticsEvents.h"

#include <array>
#include <cctype>
#include <chrono>
#include <exception>

#include "platform/engine/Log.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AdsFunnelContext.h"
#include "telemetry/AnalyticsIds.h"
#include "telemetry/AnalyticsLimitRules.h"
#include "telemetry/AnalyticsSink.h"

namespace Hobnook::Telemetry {
namespace {

using Platform::Engine::Log;

// Every kitchen match, hosted or joined, reports this game type.
constexpr const char* MatchGameType = "story";

// Holds everything that ResetStatics puts back. The recent-name fields form a ring:
// recentEventWrite is the next slot to fill and stays within 0 to capacity - 1, while
// recentEventCount grows up to the capacity and stays there. An empty id means that no run or
// match is open, and a start time of 0 means that nothing is being timed, so an id and its time
// are set and cleared together.
struct EventsState {
    // Adds a formatted log line per event in Log; it has no say in whether the event is sent.
    bool debugLog = false;
    std::array<std::string, AnalyticsEvents::RecentEventCapacity> recentEventNames;
    int recentEventWrite = 0;
    int recentEventCount = 0;
    // The run id is part of this context, so Build can add it to events of other kinds. matchId
    // below is outside it and reaches only the two PvP match events, which write it themselves.
    AnalyticsContextState context;
    std::int64_t runStartedAtUnix = 0;
    std::string matchId;
    std::int64_t matchStartedAtUnix = 0;
};

// Fills in the platform, which the member defaults leave empty. "unknown" is passed as the engine
// name, and MapPlatform uses that only when BuildPlatform yields Other; a Linux build, for
// example, starts with "linux".
EventsState FreshState() {
    EventsState state;
    state.context.platform =
        AnalyticsCommonContext::MapPlatform(AnalyticsCommonContext::BuildPlatform(), "unknown");
    return state;
}

// The static is built on the first call and not at program start, so code that runs during static
// initialisation can already report events. ResetStatics assigns into this same object, so
// references taken from it stay valid while their values change.
EventsState& State() {
    static EventsState state = FreshState();
    return state;
}

// Kept apart from EventsState, so ResetStatics leaves an installed clock in place. Until
// SetUnixClock stores one, it tests false and NowUnixSeconds reads the system clock.
AnalyticsEvents::UnixClock& Clock() {
    static AnalyticsEvents::UnixClock clock;
    return clock;
}

// Start times and the durations measured from them both come through here, so an installed clock
// governs both ends. Replacing the clock while a run or match is open would subtract times from
// two different sources.
std::int64_t NowUnixSeconds() {
    if (Clock()) {
        return Clock()();
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // duration_cast drops the fraction, so 12.9 seconds past the epoch counts as 12.
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

// Measures whole seconds and keeps the result within 0 to INT32_MAX. A start of 1000 and a clock
// at 1090 give 90. A start of 0 or less counts as never started and gives 0.
std::int32_t ElapsedSecondsSince(std::int64_t startUnix) {
    if (startUnix <= 0) {
        return 0;
    }
    const std::int64_t elapsed = NowUnixSeconds() - startUnix;
    // The clock can be set back while a run is open: a start of 1000 and a clock at 990 would give
    // -10, and 0 is reported instead.
    if (elapsed <= 0) {
        return 0;
    }
    // The comparison is made in 64 bits before the cast, since narrowing first could wrap a huge
    // gap into a wrong or negative number.
    return elapsed > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(elapsed);
}

// Works byte by byte, so the length stays the same. SetGameMode and TrackModeSelected both use it,
// which keeps the stored mode and the event's own key spelled alike.
std::string LowerInvariant(std::string_view text) {
    std::string lowered(text);
    for (char& character : lowered) {
        // std::tolower takes only unsigned char values or EOF. A plain char may be negative for
        // bytes above 127, and passing that on would be undefined behaviour.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return lowered;
}

// Overwrites the oldest name once the ring is full. With a capacity of 4, say, the sixth event
// goes to slot 1, the write index becomes 2 and the count stays at 4.
void RecordRecentName(EventsState& state, std::string_view name) {
    state.recentEventNames[static_cast<std::size_t>(state.recentEventWrite)] = std::string(name);
    state.recentEventWrite = (state.recentEventWrite + 1) % AnalyticsEvents::RecentEventCapacity;
    // The count stops at the capacity because the readers take it as the number of filled slots;
    // if it went on growing they would visit slots twice.
    if (state.recentEventCount < AnalyticsEvents::RecentEventCapacity) {
        ++state.recentEventCount;
    }
}

// The context's keys of an ad event; without a context the placement is
// "unknown" and the rest empty.
void AddPlacementKeys(AnalyticsPayload& payload, const AdPlacementContext* context) {
    // The three keys are written with or without a context, so an event that calls this has the
    // same set of keys either way.
    payload.AddText("placement_id", context != nullptr ? context->PlacementId() : std::string("unknown"));
    payload.AddText("ad_session_id", context != nullptr ? context->SessionId() : std::string());
    payload.AddText("skin_id", context != nullptr ? context->SkinId() : std::string());
}

}  // namespace

// The way out to the sink: Track methods end here directly or through one another. The payload is
// taken by value because its entries are moved from. includeRunId only permits the run_id key;
// Build still leaves it out while no run is open. Methods that write run_id themselves pass false.
void AnalyticsEvents::Log(std::string_view eventName, AnalyticsPayload extra, bool includeRunId) {
    // Tested ahead of the try block, so a nameless event leaves neither a recent name nor a
    // warning.
    if (eventName.empty()) {
        return;
    }
    // Reporting an event must never break the code that reports it.
    try {
        EventsState& state = State();
        // The common keys come from the state as it is at this moment. That is why
        // TrackModeSelected and TrackLevelStart update the context before they call Log.
        AnalyticsPayload payload = AnalyticsCommonContext::Build(state.context, includeRunId);
        for (AnalyticsPayload::Entry& entry : extra.MutableEntries()) {
            // Passing over an entry without a value leaves a common key of the same name as Build
            // wrote it.
            if (entry.key.empty() || std::holds_alternative<std::monostate>(entry.value)) {
                continue;
            }
            // An event's own level_id or player_count meets the common key of that name here,
            // after Build has written it. The value is moved out, so extra must not be read again
            // below.
            payload.Set(entry.key, std::move(entry.value));
        }
        if (AnalyticsLimitRules::IsEventNameTooLong(eventName)) {
            // Before the :: only types, namespaces and templates are looked up, so Log::Warning
            // finds the logger and not this member function of the same name. The warning is all
            // that happens: a long name does not stop the event.
            Log::Warning("[AnalyticsEvents] event name longer than 40: " + std::string(eventName));
        }
        // Runs on the merged payload, so common and event keys are treated together. It has to
        // come before Format and LogEvent, so that the debug line and the sink both get the
        // payload as the limits left it.
        AnalyticsLimitRules::Apply(payload);
        // Done before the hand-over, so the name is in the recent list even when the sink throws.
        // An exception in the steps above keeps it out.
        RecordRecentName(state, eventName);
        if (state.debugLog) {
            Log::Info("[AnalyticsEvents] " + std::string(eventName) + " " + payload.Format());
        }
        // Must be the last use of the payload, since it is moved away here; the debug line above
        // needs it whole.
        AnalyticsSink::LogEvent(eventName, std::move(payload));
    } catch (const std::exception& error) {
        // The exception stops here and Log returns normally, so a method such as TrackRunEnd still
        // reaches the clean-up that follows its Log call.
        Log::Warning("[AnalyticsEvents] event " + std::string(eventName) + " not logged: " + error.what());
    } catch (...) {
        // What was thrown does not derive from std::exception, so there is no message text to add.
        Log::Warning("[AnalyticsEvents] event " + std::string(eventName) + " not logged");
    }
}

// The text is stored as given, with no change of case. Build compares it with "kelvo" exactly, so
// "Kelvo" would keep kelvo_day out of the common keys. Null or empty resets the type to "unknown"
// and does not keep the old one.
void AnalyticsEvents::SetGameType(AnalyticsText gameType) {
    State().context.gameType = gameType.IsNullOrEmpty() ? std::string("unknown") : gameType.OrEmpty();
}

// Lower-cases the mode, unlike the game type: "CoOp" is stored as "coop".
void AnalyticsEvents::SetGameMode(AnalyticsText gameMode) {
    State().context.gameMode =
        gameMode.IsNullOrEmpty() ? std::string("unknown") : LowerInvariant(gameMode.View());
}

// Null or empty clears the level, and Build then leaves level_id out of later events. A caller
// that wants to keep the current level must not call this, which is how TrackLevelStart treats an
// absent id.
void AnalyticsEvents::SetLevelId(AnalyticsText levelId) {
    State().context.levelId = levelId.OrEmpty();
}

// Clamps to at least 1, so 0 and -3 both become 1 while 4 stays 4. Build derives is_multiplayer
// from the same number, so the common flag and count agree.
void AnalyticsEvents::SetPlayerCount(int playerCount) {
    State().context.playerCount = playerCount < 2 ? 1 : playerCount;
}

int AnalyticsEvents::PlayerCount() {
    return State().context.playerCount;
}

// Negative days become 0, which Build treats as no day. The stored day shows up in the common keys
// only while the game type is "kelvo". The day arguments of the kelvo events do not pass through
// here.
void AnalyticsEvents::SetKelvoDay(int day) {
    State().context.kelvoDay = day < 0 ? 0 : day;
}

// A run is open for as long as its id is not empty; the start time plays no part in the test.
bool AnalyticsEvents::HasActiveRun() {
    return !State().context.runId.empty();
}

// Clears id and start time together, so no later duration can be measured from a finished run. It
// sends nothing: code that wants a run_end event has to go through TrackRunEnd, which calls this
// last.
void AnalyticsEvents::ClearRunContext() {
    State().context.runId.clear();
    State().runStartedAtUnix = 0;
}

// The reference is to the live state, so its text changes with the next SetGameType or
// ResetStatics. Copy it to keep a value across such calls. The other getters that return a
// reference behave the same way.
const std::string& AnalyticsEvents::GameType() {
    return State().context.gameType;
}

const std::string& AnalyticsEvents::GameMode() {
    return State().context.gameMode;
}

const std::string& AnalyticsEvents::LevelId() {
    return State().context.levelId;
}

const std::string& AnalyticsEvents::RunId() {
    return State().context.runId;
}

// Empty unless a PvP match is open: TrackPvpMatchStart sets it, TrackPvpMatchEnd and ResetStatics
// clear it.
const std::string& AnalyticsEvents::MatchId() {
    return State().matchId;
}

// Maps nothing itself: it returns the name already worked out by FreshState or by the last
// SetPlatform call.
const std::string& AnalyticsEvents::MapPlatform() {
    return State().context.platform;
}

// Replaces the platform picked at compile time with the one the caller reports. ResetStatics goes
// back to the compile-time name, so this has to be called again after a reset.
void AnalyticsEvents::SetPlatform(EnginePlatform platform, std::string_view engineName) {
    State().context.platform = AnalyticsCommonContext::MapPlatform(platform, engineName);
}

// An empty version stays empty here and becomes "unknown" in Build when an event is sent.
void AnalyticsEvents::SetAppVersion(AnalyticsText version) {
    State().context.appVersion = version.OrEmpty();
}

bool AnalyticsEvents::DebugLog() {
    return State().debugLog;
}

void AnalyticsEvents::SetDebugLog(bool enabled) {
    State().debugLog = enabled;
}

// Returns copies, oldest first. The oldest name lies count steps behind the write index. With a
// capacity of 4 and six events sent, write is 2 and count is 4, so start is (2 - 4 + 4) % 4 = 2
// and the walk visits slots 2, 3, 0 and 1, which hold events three to six.
std::vector<std::string> AnalyticsEvents::GetRecentEventNames() {
    const EventsState& state = State();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(state.recentEventCount));
    // The capacity is added before the remainder is taken because % keeps the sign in C++. With
    // write 1 and count 4, 1 - 4 is -3, which would stay -3 and lead to a negative index.
    const int start =
        (state.recentEventWrite - state.recentEventCount + RecentEventCapacity) % RecentEventCapacity;
    for (int index = 0; index < state.recentEventCount; ++index) {
        names.push_back(
            state.recentEventNames[static_cast<std::size_t>((start + index) % RecentEventCapacity)]);
    }
    return names;
}

// Searches from newest to oldest, so a name just logged is found at once. Only names still in the
// ring count: an event pushed out by later ones gives false, as does a null or empty name. The
// comparison is exact, including case.
bool AnalyticsEvents::RecentEventsContain(AnalyticsText eventName) {
    if (eventName.IsNullOrEmpty()) {
        return false;
    }
    const EventsState& state = State();
    for (int index = 0; index < state.recentEventCount; ++index) {
        // Index 0 means the slot just before the write index. With a capacity of 4 and write at 2
        // the slots run 1, 0, 3, 2. Adding the capacity minus 1 keeps the sum at 0 or above even
        // for write 0 and the last index.
        const int slot = (state.recentEventWrite - index + RecentEventCapacity - 1) % RecentEventCapacity;
        if (state.recentEventNames[static_cast<std::size_t>(slot)] == eventName.View()) {
            return true;
        }
    }
    return false;
}

// Opens a run and returns its id. A given id wins, otherwise an id already set is kept, and only
// without either is a new one made. The start time is taken afresh in all three cases, so a second
// call without an id keeps the run's id but restarts its duration.
std::string AnalyticsEvents::TrackRunStart(AnalyticsText runIdOverride) {
    EventsState& state = State();
    if (!runIdOverride.IsNullOrEmpty()) {
        state.context.runId = runIdOverride.OrEmpty();
    } else if (state.context.runId.empty()) {
        state.context.runId = AnalyticsIds::NewPrefixedId("run_");
    }
    state.runStartedAtUnix = NowUnixSeconds();
    // A copy, so the caller gets the id that was sent, whatever later happens to the shared state.
    const std::string runId = state.context.runId;
    AnalyticsPayload payload;
    payload.AddText("run_id", runId);
    // run_id is already among the event's own keys, so the flag is false and Build does not add it
    // too.
    Log("run_start", std::move(payload), false);
    return runId;
}

// Closes the open run and sends its length. Without an open run nothing is sent, so a second call
// in a row does nothing.
void AnalyticsEvents::TrackRunEnd(AnalyticsText result) {
    EventsState& state = State();
    if (state.context.runId.empty()) {
        return;
    }
    AnalyticsPayload payload;
    payload.AddText("run_id", state.context.runId);
    payload.AddText("result", result.OrEmpty());
    // For a run started at 1000 with the clock now at 1300 this sends 300.
    payload.AddInt("duration_sec", ElapsedSecondsSince(state.runStartedAtUnix));
    Log("run_end", std::move(payload), false);
    // Has to follow the event, because id and start time are read above. From here on, events that
    // ask for a run_id go without one until a run starts again. Level, game type and player count
    // stay as they are.
    ClearRunContext();
}

// Makes sure that a run is open, so level_start can carry a run_id even when nobody called
// TrackRunStart. With a null or empty level the context keeps its own, and the event's level_id
// then comes from the common keys alone.
void AnalyticsEvents::TrackLevelStart(AnalyticsText levelId) {
    // The test keeps TrackMatchStart from sending run_start twice, since it opens the run before
    // it comes here. A run opened at this point logs run_start ahead of SetLevelId, so with the
    // level id held until then.
    if (!HasActiveRun()) {
        TrackRunStart(nullptr);
    }
    AnalyticsPayload payload;
    if (!levelId.IsNullOrEmpty()) {
        // Stored before Log runs, so this event and those after it agree on the level.
        SetLevelId(levelId);
        payload.AddText("level_id", levelId.OrEmpty());
    }
    // The flag is written for each level start, while the ad session id follows only when there is
    // one to link the level to.
    payload.AddFlag("after_interstitial", AdsFunnelContext::AfterInterstitial());
    if (!AdsFunnelContext::AdSessionId().empty()) {
        payload.AddText("ad_session_id", AdsFunnelContext::AdSessionId());
    }
    Log("level_start", std::move(payload), true);
}

// Leaves the run open and the level id set, so several levels can be played in one run and events
// after the end still name the last level.
void AnalyticsEvents::TrackLevelEnd(AnalyticsText result, int score) {
    AnalyticsPayload payload;
    payload.AddText("result", result.OrEmpty());
    // A score of 0 leaves the key out, so an event without a score can mean zero points. Negative
    // scores are sent.
    if (score != 0) {
        payload.AddInt("score", score);
    }
    Log("level_end", std::move(payload), true);
}

// Sends one event for the star level it is given. It does not work out whether a threshold was
// crossed and does not fill in lower stars: going from one star to three takes two calls if both
// steps are to be seen.
void AnalyticsEvents::TrackStarThresholdCrossed(int starLevel, int scoreAfter) {
    AnalyticsPayload payload;
    payload.AddInt("star_level", starLevel);
    payload.AddInt("score_after", scoreAfter);
    Log("star_threshold_crossed", std::move(payload), true);
}

// Sets the context, opens the run, then starts the level. The setters come first so that run_start
// already has the right player count and game type. With 3 players it sends run_start and then
// level_start, both with player_count 3 and the type "story".
void AnalyticsEvents::TrackMatchStart(int players, AnalyticsText levelId) {
    SetPlayerCount(players);
    SetGameType(MatchGameType);
    TrackRunStart(nullptr);
    // Only null becomes "unknown". An empty id is passed on, and TrackLevelStart then keeps the
    // level already in the context.
    TrackLevelStart(levelId.IsNull() ? AnalyticsText("unknown") : levelId);
}

// Gives a joined match the same player count and type as TrackMatchStart, but opens no run and
// sends nothing. Events that follow have no run_id unless a run is opened by another call.
void AnalyticsEvents::ApplyJoinedMatchContext(int players) {
    SetPlayerCount(players);
    SetGameType(MatchGameType);
}

// run_end must come last, because it clears the run id that the two events before it still use. A
// score of 120 with 2 stars sends star_threshold_crossed with level 2, level_end with "win" and
// 120, then run_end with "win".
void AnalyticsEvents::TrackMatchEnd(int score, int stars) {
    TrackStarThresholdCrossed(stars, score);
    // One star is enough for a win. With 0 stars the result is "lose", and the star event above
    // has still gone out with star_level 0.
    const char* result = stars > 0 ? "win" : "lose";
    TrackLevelEnd(result, score);
    TrackRunEnd(result);
}

// Opens a new match on each call. Unlike TrackRunStart it does not keep an id that is already set,
// so a start without an override replaces a match that is still open, and no end event is sent for
// the old one.
std::string AnalyticsEvents::TrackPvpMatchStart(AnalyticsText matchIdOverride, AnalyticsText team,
                                                AnalyticsText mapId) {
    EventsState& state = State();
    state.matchId =
        matchIdOverride.IsNullOrEmpty() ? AnalyticsIds::NewPrefixedId("match_") : matchIdOverride.OrEmpty();
    state.matchStartedAtUnix = NowUnixSeconds();
    const std::string matchId = state.matchId;
    AnalyticsPayload payload;
    // match_id is not one of the common keys, so an event that needs it has to write it.
    payload.AddText("match_id", matchId);
    if (!team.IsNullOrEmpty()) {
        payload.AddText("team", team.OrEmpty());
    }
    if (!mapId.IsNullOrEmpty()) {
        payload.AddText("map_id", mapId.OrEmpty());
    }
    // A run_id is asked for, but this method opens no run; the key appears only if one is already
    // under way.
    Log("pvp_match_start", std::move(payload), true);
    return matchId;
}

// Sends one end per start: the id is cleared afterwards, and with an empty id the call returns at
// once. The result and the scores go out as given, so nothing here checks that they fit together.
void AnalyticsEvents::TrackPvpMatchEnd(AnalyticsText result, int blueScore, int redScore, int durationSec,
                                       AnalyticsText team) {
    EventsState& state = State();
    if (state.matchId.empty()) {
        return;
    }
    // A negative duration asks for the measured one, while 0 is taken as a real length. With the
    // match started at 500 and the clock at 620, passing -1 sends 120 and passing 90 sends 90.
    const int duration = durationSec < 0 ? ElapsedSecondsSince(state.matchStartedAtUnix) : durationSec;
    AnalyticsPayload payload;
    payload.AddText("match_id", state.matchId);
    payload.AddText("result", result.OrEmpty());
    payload.AddInt("blue_score", blueScore);
    payload.AddInt("red_score", redScore);
    payload.AddInt("duration_sec", duration);
    if (!team.IsNullOrEmpty()) {
        payload.AddText("team", team.OrEmpty());
    }
    Log("pvp_match_end", std::move(payload), true);
    // Cleared only after the event has gone out, since id and start time are both read above.
    state.matchId.clear();
    state.matchStartedAtUnix = 0;
}

// Either part may be absent. An absent one is left out of the event's own keys and keeps its value
// in the context, whereas handing null to SetGameType or SetGameMode would reset it to "unknown".
void AnalyticsEvents::TrackModeSelected(AnalyticsText gameType, AnalyticsText gameMode) {
    AnalyticsPayload payload;
    if (!gameType.IsNullOrEmpty()) {
        payload.AddText("game_type", gameType.OrEmpty());
        SetGameType(gameType);
    }
    if (!gameMode.IsNullOrEmpty()) {
        // Lower-cased here too, because this key has the same name as the common one that
        // SetGameMode feeds: "Duel" becomes "duel" in both places.
        payload.AddText("game_mode", LowerInvariant(gameMode.View()));
        SetGameMode(gameMode);
    }
    // Comes after the setters, so the common keys already show the new choice.
    Log("mode_selected", std::move(payload), false);
}

// Has no keys of its own; Log still supplies the common ones.
void AnalyticsEvents::TrackSessionStart() {
    Log("session_start", AnalyticsPayload(), false);
}

void AnalyticsEvents::TrackOrderCompleted(int orderId, int orderValue, bool isPerfect,
                                          float completeTimeSec) {
    AnalyticsPayload payload;
    // The number is sent as text, as in order_failed, and delivery_rejected receives its order id
    // as text already. The order_id key thus has one type across the three events.
    payload.AddText("order_id", std::to_string(orderId));
    payload.AddInt("order_value", orderValue);
    payload.AddFlag("is_perfect", isPerfect);
    // Float arguments go through AddReal in this class, while AddDouble is used for ad revenue,
    // which arrives as a double.
    payload.AddReal("complete_time_sec", completeTimeSec);
    Log("order_completed", std::move(payload), true);
}

void AnalyticsEvents::TrackOrderFailed(int orderId, AnalyticsText failReason) {
    AnalyticsPayload payload;
    payload.AddText("order_id", std::to_string(orderId));
    payload.AddText("fail_reason", failReason.OrEmpty());
    Log("order_failed", std::move(payload), true);
}

// Serves several ad events: the caller supplies the event name, and the context supplies the keys
// that come first. The context is a reference here, so unlike TrackAdImpression this method cannot
// be called without one.
void AnalyticsEvents::TrackAdPlacementEvent(AnalyticsText eventName, AnalyticsText adFormat,
                                            AnalyticsText placement, const AdPlacementContext& context,
                                            int wasPreloaded) {
    AnalyticsPayload payload = context.Payload();
    // One int holds three cases: a negative value means not known and leaves the key out, while 0
    // and 1 are sent as they are. A bool could not express the first case.
    if (wasPreloaded >= 0) {
        payload.AddInt("was_preloaded", wasPreloaded);
    }
    // An absent format or placement leaves its key out.
    if (!adFormat.IsNull()) {
        payload.AddText("ad_format", adFormat.OrEmpty());
    }
    if (!placement.IsNull()) {
        payload.AddText("placement", placement.OrEmpty());
    }
    // An empty name makes Log return at once, and the payload built here is then dropped.
    Log(eventName.View(), std::move(payload), false);
}

// Null and empty differ here: a null id leaves its key out, while an empty one is still added.
// Format and placement are fixed, so this event can describe only the rewarded offer.
void AnalyticsEvents::TrackAdOfferShown(AnalyticsText placementId, AnalyticsText skinId) {
    AnalyticsPayload payload;
    if (!placementId.IsNull()) {
        payload.AddText("placement_id", placementId.OrEmpty());
    }
    if (!skinId.IsNull()) {
        payload.AddText("skin_id", skinId.OrEmpty());
    }
    payload.AddText("ad_format", "rewarded");
    payload.AddText("placement", "rewarded_default");
    Log("ad_offer_shown", std::move(payload), false);
}

// placement_id, ad_session_id and skin_id come from the context and placement from the argument.
// placement and placement_id are two separate keys and may hold different texts.
void AnalyticsEvents::TrackAdImpression(AnalyticsText adFormat, AnalyticsText adNetwork,
                                        AnalyticsText placement, AnalyticsText adUnitName, double revenue,
                                        const AdPlacementContext* context) {
    AnalyticsPayload payload;
    AddPlacementKeys(payload, context);
    payload.AddText("ad_platform", AdMediationPlatform);
    // The network goes out under two names, ad_source here and ad_network below, so a change to
    // the value has to be made in both places.
    payload.AddText("ad_source", adNetwork.OrEmpty());
    payload.AddText("ad_unit_name", adUnitName.OrEmpty());
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("ad_network", adNetwork.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddDouble("value", revenue);
    // The currency is fixed, so the revenue has to be handed over in US dollars; nothing is
    // converted here.
    payload.AddText("currency", "USD");
    Log("ad_impression", std::move(payload), false);
}

// Carries the amount under "revenue" and has no currency key, where ad_impression uses "value"
// together with one. The context keys come after format and network here but first in
// ad_impression, so sharing the opening lines between the two would change the key order.
void AnalyticsEvents::TrackAdRevenuePaid(AnalyticsText adFormat, AnalyticsText adNetwork, double revenue,
                                         AnalyticsText precision, AnalyticsText placement,
                                         const AdPlacementContext* context) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("ad_network", adNetwork.OrEmpty());
    AddPlacementKeys(payload, context);
    payload.AddDouble("revenue", revenue);
    payload.AddText("precision", precision.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    Log("ad_revenue_paid", std::move(payload), false);
}

void AnalyticsEvents::TrackWatchAdNotReady(AnalyticsText placement, bool onCooldown,
                                           const AdPlacementContext* context) {
    AnalyticsPayload payload;
    payload.AddText("placement", placement.OrEmpty());
    payload.AddFlag("on_cooldown", onCooldown);
    AddPlacementKeys(payload, context);
    Log("watch_ad_not_ready", std::move(payload), false);
}

// The title is added even when it is empty, the location only when there is one.
void AnalyticsEvents::TrackPageView(AnalyticsText pageTitle, AnalyticsText pageLocation) {
    AnalyticsPayload payload;
    payload.AddText("page_title", pageTitle.OrEmpty());
    if (!pageLocation.IsNullOrEmpty()) {
        payload.AddText("page_location", pageLocation.OrEmpty());
    }
    Log("page_view", std::move(payload), false);
}

// The keys are not in argument order: the count is written first and the lobby second.
void AnalyticsEvents::TrackAllPlayersReady(AnalyticsText lobbyId, int memberCount) {
    AnalyticsPayload payload;
    payload.AddInt("member_count", memberCount);
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    Log("all_players_ready", std::move(payload), false);
}

// Drops the run, the match, the context, the recent names and the debug switch without sending any
// end event. Call TrackRunEnd or TrackPvpMatchEnd first if an open run or match should still be
// reported.
void AnalyticsEvents::ResetStatics() {
    State() = FreshState();
}

// Passing an empty clock brings back the system clock. Install one before a run or match starts,
// so that its start and its end are read from the same source.
void AnalyticsEvents::SetUnixClock(UnixClock clock) {
    Clock() = std::move(clock);
}

// The catalogue: one builder per event, keys in wire order.

void AnalyticsEvents::TrackStoryLevelCompleted(int levelIndex, int stars, int prevBestStars, bool isNewBest,
                                               int coinsRewarded) {
    // The arguments go out as they come. is_new_best is not worked out from the two star counts,
    // so the caller has to compare them, for example 3 against a previous 2, before the stored
    // best is overwritten.
    AnalyticsPayload payload;
    payload.AddInt("level_index", levelIndex);
    payload.AddInt("stars", stars);
    payload.AddInt("prev_best_stars", prevBestStars);
    payload.AddFlag("is_new_best", isNewBest);
    payload.AddInt("coins_rewarded", coinsRewarded);
    Log("story_level_completed", std::move(payload), true);
}

// Reports how a timeout was settled and changes no state. Level and run stay as they are, so the
// usual end calls are still needed.
void AnalyticsEvents::TrackMatchTimeoutResolved(AnalyticsText result, int score, int targetScore,
                                                int ordersFailed) {
    AnalyticsPayload payload;
    payload.AddText("result", result.OrEmpty());
    payload.AddInt("score", score);
    payload.AddInt("target_score", targetScore);
    payload.AddInt("orders_failed", ordersFailed);
    Log("match_timeout_resolved", std::move(payload), true);
}

// level_id is a common key as well, and Log applies this argument after the context's level
// without changing the context. Unlike TrackLevelStart, this method takes both ad values from its
// arguments and not from AdsFunnelContext, and it adds the session key even when the id is empty.
void AnalyticsEvents::TrackLevelPlaytimeReached(int thresholdSec, bool afterInterstitial,
                                                AnalyticsText levelId, AnalyticsText adSessionId) {
    AnalyticsPayload payload;
    payload.AddInt("threshold_sec", thresholdSec);
    payload.AddFlag("after_interstitial", afterInterstitial);
    payload.AddText("level_id", levelId.OrEmpty());
    payload.AddText("ad_session_id", adSessionId.OrEmpty());
    Log("level_playtime_reached", std::move(payload), true);
}

// Leaves the run open. A caller that gives up a match has to call TrackRunEnd as well, otherwise
// the next TrackRunStart without an id goes on under the same run id.
void AnalyticsEvents::TrackMatchAbandoned(bool isHost, AnalyticsText destination, bool isOnline,
                                          bool isReplay) {
    AnalyticsPayload payload;
    payload.AddFlag("is_host", isHost);
    payload.AddText("destination", destination.OrEmpty());
    payload.AddFlag("is_online", isOnline);
    payload.AddFlag("is_replay", isReplay);
    Log("match_abandoned", std::move(payload), true);
}

void AnalyticsEvents::TrackDeliveryAttempted(int kitchenObjectId, AnalyticsText team, int pendingOrders) {
    AnalyticsPayload payload;
    payload.AddInt("kitchen_object_id", kitchenObjectId);
    // "blue" is the fallback for a null team, as in delivery_rejected. The dish events further
    // down turn null into an empty text, so an absent team looks different there.
    payload.AddText("team", team.OrWhenNull("blue"));
    payload.AddInt("pending_orders", pendingOrders);
    Log("delivery_attempted", std::move(payload), true);
}

// The order id is text, so a dish that fits no order can be reported with null, which is sent as
// an empty text.
void AnalyticsEvents::TrackDeliveryRejected(AnalyticsText reason, AnalyticsText orderId, AnalyticsText team) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddText("order_id", orderId.OrEmpty());
    payload.AddText("team", team.OrWhenNull("blue"));
    Log("delivery_rejected", std::move(payload), true);
}

// The balance is not computed from the value. For a gain of 30 that ends at 130 the caller passes
// 30 and 130, and it has to read the balance after the change.
void AnalyticsEvents::TrackEarnVirtualCurrency(AnalyticsText currencyType, int value, AnalyticsText source,
                                               int balanceAfter) {
    AnalyticsPayload payload;
    payload.AddText("currency_type", currencyType.OrEmpty());
    payload.AddInt("value", value);
    payload.AddText("source", source.OrEmpty());
    payload.AddInt("balance_after", balanceAfter);
    Log("earn_virtual_currency", std::move(payload), true);
}

// Nothing here decides what counts as stale; the caller has made that choice before it calls. Both
// times are floats in seconds.
void AnalyticsEvents::TrackStaleDishDelivered(AnalyticsText outputItem, float secondsSinceCooked,
                                              float orderWaitSec, AnalyticsText team) {
    AnalyticsPayload payload;
    payload.AddText("output_item", outputItem.OrEmpty());
    payload.AddReal("seconds_since_cooked", secondsSinceCooked);
    payload.AddReal("order_wait_sec", orderWaitSec);
    payload.AddText("team", team.OrEmpty());
    Log("stale_dish_delivered", std::move(payload), true);
}

// The class is not derived from the ingredient count sent beside it, so new limits between classes
// have to be applied where the call is made.
void AnalyticsEvents::TrackDeliveredDishComplexity(AnalyticsText outputItem, AnalyticsText dishClass,
                                                   int nonPlateIngredientCount, AnalyticsText team) {
    AnalyticsPayload payload;
    payload.AddText("output_item", outputItem.OrEmpty());
    payload.AddText("dish_class", dishClass.OrEmpty());
    payload.AddInt("non_plate_ingredient_count", nonPlateIngredientCount);
    payload.AddText("team", team.OrEmpty());
    Log("delivered_dish_complexity", std::move(payload), true);
}

void AnalyticsEvents::TrackIngredientPickedFromSource(AnalyticsText itemType, bool isConditionalSource,
                                                      int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddText("item_type", itemType.OrEmpty());
    payload.AddFlag("is_conditional_source", isConditionalSource);
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("ingredient_picked_from_source", std::move(payload), true);
}

// The action type goes out as a bare number, so renumbering the values behind it would change the
// meaning of data already collected.
void AnalyticsEvents::TrackIngredientChopped(AnalyticsText outputItem, int chopsRequired, int actionType,
                                             int chopperPeerId) {
    AnalyticsPayload payload;
    payload.AddText("output_item", outputItem.OrEmpty());
    payload.AddInt("chops_required", chopsRequired);
    payload.AddInt("action_type", actionType);
    payload.AddInt("chopper_peer_id", chopperPeerId);
    Log("ingredient_chopped", std::move(payload), true);
}

void AnalyticsEvents::TrackDishCooked(AnalyticsText outputItem, float cookTimeSec, AnalyticsText station,
                                      int cookerPeerId) {
    AnalyticsPayload payload;
    payload.AddText("output_item", outputItem.OrEmpty());
    payload.AddReal("cook_time_sec", cookTimeSec);
    payload.AddText("station", station.OrEmpty());
    payload.AddInt("cooker_peer_id", cookerPeerId);
    Log("dish_cooked", std::move(payload), true);
}

// Both the burnt result and the intended dish are sent, since the first alone would not tell what
// was lost.
void AnalyticsEvents::TrackFoodBurned(AnalyticsText burnOutput, AnalyticsText intendedOutput,
                                      float burnWindowSec, int counterId) {
    AnalyticsPayload payload;
    payload.AddText("burn_output", burnOutput.OrEmpty());
    payload.AddText("intended_output", intendedOutput.OrEmpty());
    payload.AddReal("burn_window_sec", burnWindowSec);
    payload.AddInt("counter_id", counterId);
    Log("food_burned", std::move(payload), true);
}

// The progress is sent unscaled, so its range is whatever the caller uses. Call sites have to
// agree on it, for example 0 to 1, or the values cannot be compared.
void AnalyticsEvents::TrackDishBurnRescued(AnalyticsText cookedOutput, float burnProgress, int counterId,
                                           int rescuerPeerId) {
    AnalyticsPayload payload;
    payload.AddText("cooked_output", cookedOutput.OrEmpty());
    payload.AddReal("burn_progress", burnProgress);
    payload.AddInt("counter_id", counterId);
    payload.AddInt("rescuer_peer_id", rescuerPeerId);
    Log("dish_burn_rescued", std::move(payload), true);
}

// The chance goes out with the event, so events sent before and after a balance change can be told
// apart.
void AnalyticsEvents::TrackStoveLuckyFryProc(AnalyticsText cookedOutput, float procChance, int cookerPeerId) {
    AnalyticsPayload payload;
    payload.AddText("cooked_output", cookedOutput.OrEmpty());
    payload.AddReal("proc_chance", procChance);
    payload.AddInt("cooker_peer_id", cookerPeerId);
    Log("stove_lucky_fry_proc", std::move(payload), true);
}

void AnalyticsEvents::TrackRicePotCookStarted(AnalyticsText inputItem, int counterId, int cookerPeerId) {
    AnalyticsPayload payload;
    payload.AddText("input_item", inputItem.OrEmpty());
    payload.AddInt("counter_id", counterId);
    payload.AddInt("cooker_peer_id", cookerPeerId);
    Log("rice_pot_cook_started", std::move(payload), true);
}

// Three texts stand side by side, so the compiler cannot catch a swap. The order is object,
// station, reason, for example "plate", "stove", "not_cookable".
void AnalyticsEvents::TrackCookStationRejectedItem(AnalyticsText objectType, AnalyticsText station,
                                                   AnalyticsText rejectReason, int counterId,
                                                   int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddText("object_type", objectType.OrEmpty());
    payload.AddText("station", station.OrEmpty());
    payload.AddText("reject_reason", rejectReason.OrEmpty());
    payload.AddInt("counter_id", counterId);
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("cook_station_rejected_item", std::move(payload), true);
}

void AnalyticsEvents::TrackIngredientCombined(AnalyticsText baseItem, AnalyticsText addedItem,
                                              AnalyticsText outputItem, int resultIngredientCount) {
    AnalyticsPayload payload;
    payload.AddText("base_item", baseItem.OrEmpty());
    payload.AddText("added_item", addedItem.OrEmpty());
    payload.AddText("output_item", outputItem.OrEmpty());
    payload.AddInt("result_ingredient_count", resultIngredientCount);
    Log("ingredient_combined", std::move(payload), true);
}

void AnalyticsEvents::TrackCombineFailed(AnalyticsText heldItem, AnalyticsText incomingItem,
                                         int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddText("held_item", heldItem.OrEmpty());
    payload.AddText("incoming_item", incomingItem.OrEmpty());
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("combine_failed", std::move(payload), true);
}

// non_plate_ingredient_count is also a key of delivered_dish_complexity; rename it in both or the
// plated and the delivered dish can no longer be compared.
void AnalyticsEvents::TrackDishPlated(AnalyticsText dishItem, int nonPlateIngredientCount,
                                      AnalyticsText platerVia) {
    AnalyticsPayload payload;
    payload.AddText("dish_item", dishItem.OrEmpty());
    payload.AddInt("non_plate_ingredient_count", nonPlateIngredientCount);
    payload.AddText("plater_via", platerVia.OrEmpty());
    Log("dish_plated", std::move(payload), true);
}

void AnalyticsEvents::TrackPlateWashed(int washerPeerId, int dirtyRemaining, int cleanAvailable) {
    AnalyticsPayload payload;
    payload.AddInt("washer_peer_id", washerPeerId);
    payload.AddInt("dirty_remaining", dirtyRemaining);
    payload.AddInt("clean_available", cleanAvailable);
    Log("plate_washed", std::move(payload), true);
}

// Dirty plates are counted as dirty_pending here, as dirty_remaining in plate_washed and as
// dirty_at_sink in clean_plate_taken. A query over the whole washing cycle has to read three keys.
void AnalyticsEvents::TrackSinkWashStarted(int dirtyPending, int washerPeerId) {
    AnalyticsPayload payload;
    payload.AddInt("dirty_pending", dirtyPending);
    payload.AddInt("washer_peer_id", washerPeerId);
    Log("sink_wash_started", std::move(payload), true);
}

void AnalyticsEvents::TrackCleanPlateTaken(int cleanRemaining, int dirtyAtSink, int takerPeerId) {
    AnalyticsPayload payload;
    payload.AddInt("clean_remaining", cleanRemaining);
    payload.AddInt("dirty_at_sink", dirtyAtSink);
    payload.AddInt("taker_peer_id", takerPeerId);
    Log("clean_plate_taken", std::move(payload), true);
}

// There is no test for 0 as there is for the score in level_end, so the tax is added to the
// payload even when none was taken.
void AnalyticsEvents::TrackItemTrashed(AnalyticsText itemType, int actorPeerId, int wasteTaxApplied) {
    AnalyticsPayload payload;
    payload.AddText("item_type", itemType.OrEmpty());
    payload.AddInt("actor_peer_id", actorPeerId);
    payload.AddInt("waste_tax_applied", wasteTaxApplied);
    Log("item_trashed", std::move(payload), true);
}

// Two counter ids of the same type: 4 followed by 7 means a move from counter 4 to counter 7, and
// a swapped call would compile and reverse the direction.
void AnalyticsEvents::TrackConveyorItemHandoff(AnalyticsText itemType, int fromCounterId, int toCounterId) {
    AnalyticsPayload payload;
    payload.AddText("item_type", itemType.OrEmpty());
    payload.AddInt("from_counter_id", fromCounterId);
    payload.AddInt("to_counter_id", toCounterId);
    Log("conveyor_item_handoff", std::move(payload), true);
}

void AnalyticsEvents::TrackItemThrown(int actorPeerId, bool usedSecondaryHand, float throwDistance) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    payload.AddFlag("used_secondary_hand", usedSecondaryHand);
    payload.AddReal("throw_distance", throwDistance);
    Log("item_thrown", std::move(payload), true);
}

void AnalyticsEvents::TrackItemAutoPickedOnBump(int pickerPeerId, AnalyticsText itemType,
                                                AnalyticsText handUsed, bool wasMerge) {
    AnalyticsPayload payload;
    payload.AddInt("picker_peer_id", pickerPeerId);
    payload.AddText("item_type", itemType.OrEmpty());
    payload.AddText("hand_used", handUsed.OrEmpty());
    payload.AddFlag("was_merge", wasMerge);
    Log("item_auto_picked_on_bump", std::move(payload), true);
}

void AnalyticsEvents::TrackHeldItemDropped(int dropperPeerId, AnalyticsText itemType) {
    AnalyticsPayload payload;
    payload.AddInt("dropper_peer_id", dropperPeerId);
    payload.AddText("item_type", itemType.OrEmpty());
    Log("held_item_dropped", std::move(payload), true);
}

void AnalyticsEvents::TrackDashUsed(int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("dash_used", std::move(payload), true);
}

// Nothing here limits the rate. A player who keeps pressing during the cooldown produces one event
// per call, so any thinning out has to happen in the caller.
void AnalyticsEvents::TrackDashBlockedCooldown(int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("dash_blocked_cooldown", std::move(payload), true);
}

void AnalyticsEvents::TrackPlayerFellOffMap(int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("player_fell_off_map", std::move(payload), true);
}

// This class does not tie the event to player_fell_off_map; whoever reads the data has to match
// the two by peer id.
void AnalyticsEvents::TrackPlayerRespawned(int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("player_respawned", std::move(payload), true);
}

void AnalyticsEvents::TrackInteractNoTarget(int actorPeerId, bool isHoldingItem) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    payload.AddFlag("is_holding_item", isHoldingItem);
    Log("interact_no_target", std::move(payload), true);
}

void AnalyticsEvents::TrackInteractRejectedTooFar(int actorPeerId, float distance, float maxAllowedDistance,
                                                  int counterId) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    payload.AddReal("distance", distance);
    payload.AddReal("max_allowed_distance", maxAllowedDistance);
    payload.AddInt("counter_id", counterId);
    Log("interact_rejected_too_far", std::move(payload), true);
}

void AnalyticsEvents::TrackCounterClimbed(int climberPeerId, int counterId, float distance,
                                          float counterHeight) {
    AnalyticsPayload payload;
    payload.AddInt("climber_peer_id", climberPeerId);
    payload.AddInt("counter_id", counterId);
    payload.AddReal("distance", distance);
    payload.AddReal("counter_height", counterHeight);
    Log("counter_climbed", std::move(payload), true);
}

// game_type is a common key too, and this argument is applied after it. Null becomes an empty text
// here and not the "unknown" that SetGameType would store, so the real type should be passed.
void AnalyticsEvents::TrackPlayerBumpedPlayer(int actorPeerId, AnalyticsText gameType) {
    AnalyticsPayload payload;
    payload.AddInt("actor_peer_id", actorPeerId);
    payload.AddText("game_type", gameType.OrEmpty());
    Log("player_bumped_player", std::move(payload), true);
}

// Only the one who slipped is named; whoever caused it is not part of the event.
void AnalyticsEvents::TrackPlayerSlipped(int victimPeerId, float stunDurationSec) {
    AnalyticsPayload payload;
    payload.AddInt("victim_peer_id", victimPeerId);
    payload.AddReal("stun_duration_sec", stunDurationSec);
    Log("player_slipped", std::move(payload), true);
}

// flow has to be the same text here and in round_start_countdown_done, since it is the one key of
// their own that the two events share.
void AnalyticsEvents::TrackRoundStartCountdownShown(AnalyticsText flow, int countFrom) {
    AnalyticsPayload payload;
    payload.AddText("flow", flow.OrEmpty());
    payload.AddInt("count_from", countFrom);
    Log("round_start_countdown_shown", std::move(payload), true);
}

void AnalyticsEvents::TrackRoundStartCountdownDone(AnalyticsText flow) {
    AnalyticsPayload payload;
    payload.AddText("flow", flow.OrEmpty());
    Log("round_start_countdown_done", std::move(payload), true);
}

// The streak is counted by the caller. This class keeps no counter, so ResetStatics has no effect
// on running streaks.
void AnalyticsEvents::TrackRecipeStreakReached(AnalyticsText recipeId, int streakLen, int actorPeerId) {
    AnalyticsPayload payload;
    payload.AddText("recipe_id", recipeId.OrEmpty());
    payload.AddInt("streak_len", streakLen);
    payload.AddInt("actor_peer_id", actorPeerId);
    Log("recipe_streak_reached", std::move(payload), true);
}

void AnalyticsEvents::TrackClutchDeliveryFinish(AnalyticsText team, int timeLeftSec, int reward,
                                                bool isPerfect) {
    AnalyticsPayload payload;
    payload.AddText("team", team.OrEmpty());
    payload.AddInt("time_left_sec", timeLeftSec);
    payload.AddInt("reward", reward);
    payload.AddFlag("is_perfect", isPerfect);
    Log("clutch_delivery_finish", std::move(payload), true);
}

// Passes false to Log, so no run_id is sent even when the ad is loaded in the middle of a run.
void AnalyticsEvents::TrackAdLoadStarted(AnalyticsText adFormat, AnalyticsText placement, bool isPreload) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddFlag("is_preload", isPreload);
    Log("ad_load_started", std::move(payload), false);
}

void AnalyticsEvents::TrackAdLoaded(AnalyticsText adFormat, AnalyticsText placement) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    Log("ad_loaded", std::move(payload), false);
}

// will_retry only reports the caller's decision; no retry is started from here.
void AnalyticsEvents::TrackAdNoFill(AnalyticsText adFormat, AnalyticsText placement,
                                    AnalyticsText errorMessage, bool willRetry) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddText("error_message", errorMessage.OrEmpty());
    payload.AddFlag("will_retry", willRetry);
    Log("ad_no_fill", std::move(payload), false);
}

void AnalyticsEvents::TrackAdShowAttempt(AnalyticsText adFormat, AnalyticsText placement) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    Log("ad_show_attempt", std::move(payload), false);
}

// was_preloaded is a bool and is added each time, whereas TrackAdPlacementEvent can leave the same
// key out by way of a negative number.
void AnalyticsEvents::TrackAdPresented(AnalyticsText adFormat, AnalyticsText placement, bool wasPreloaded) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddFlag("was_preloaded", wasPreloaded);
    Log("ad_presented", std::move(payload), false);
}

void AnalyticsEvents::TrackAdClicked(AnalyticsText adFormat, AnalyticsText placement) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    Log("ad_clicked", std::move(payload), false);
}

void AnalyticsEvents::TrackAdShowFailed(AnalyticsText adFormat, AnalyticsText placement,
                                        AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddText("reason", reason.OrEmpty());
    Log("ad_show_failed", std::move(payload), false);
}

// Tells whether a reward was earned but not which one; its type and value go out through
// TrackAdRewardEarned, which needs its own call.
void AnalyticsEvents::TrackAdDismissed(AnalyticsText adFormat, AnalyticsText placement, bool rewardEarned) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddFlag("reward_earned", rewardEarned);
    Log("ad_dismissed", std::move(payload), false);
}

void AnalyticsEvents::TrackAdRewardEarned(AnalyticsText adFormat, AnalyticsText placement,
                                          AnalyticsText rewardType, int rewardValue) {
    AnalyticsPayload payload;
    payload.AddText("ad_format", adFormat.OrEmpty());
    payload.AddText("placement", placement.OrEmpty());
    payload.AddText("reward_type", rewardType.OrEmpty());
    payload.AddInt("reward_value", rewardValue);
    Log("ad_reward_earned", std::move(payload), false);
}

// The reason comes first and the placement last, while in TrackAdShowFailed the placement precedes
// the reason. Both are texts, so a call written in the wrong order would still compile.
void AnalyticsEvents::TrackAdRewardClaimFailed(AnalyticsText reason, int retryAfterSeconds,
                                               AnalyticsText placement) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddInt("retry_after_seconds", retryAfterSeconds);
    payload.AddText("placement", placement.OrEmpty());
    Log("ad_reward_claim_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackAdRecoveryCreated(AnalyticsText placement, AnalyticsText state) {
    AnalyticsPayload payload;
    payload.AddText("placement", placement.OrEmpty());
    payload.AddText("state", state.OrEmpty());
    Log("ad_recovery_created", std::move(payload), false);
}

// Attempt number and age are kept by the caller. Nothing is counted here, so a counter that starts
// over shows up in the data as a second first attempt.
void AnalyticsEvents::TrackAdRecoveryAttempt(AnalyticsText placement, int attempt, int ageSeconds) {
    AnalyticsPayload payload;
    payload.AddText("placement", placement.OrEmpty());
    payload.AddInt("attempt", attempt);
    payload.AddInt("age_seconds", ageSeconds);
    Log("ad_recovery_attempt", std::move(payload), false);
}

void AnalyticsEvents::TrackAdRecoveryResult(AnalyticsText placement, AnalyticsText result, bool replayed) {
    AnalyticsPayload payload;
    payload.AddText("placement", placement.OrEmpty());
    payload.AddText("result", result.OrEmpty());
    payload.AddFlag("replayed", replayed);
    Log("ad_recovery_result", std::move(payload), false);
}

// Passes true to Log, unlike the ad events around it, so a reward granted while a run is open can
// be tied to that run.
void AnalyticsEvents::TrackShopAdRewardGranted(int coinAmount, int gemAmount, AnalyticsText placement) {
    AnalyticsPayload payload;
    payload.AddInt("coin_amount", coinAmount);
    payload.AddInt("gem_amount", gemAmount);
    payload.AddText("placement", placement.OrEmpty());
    Log("shop_ad_reward_granted", std::move(payload), true);
}

// player_count is a common key as well, and Log applies this argument after it. isSolo is not
// derived from playerCount, so the caller has to keep the two in step. An eligible check has no
// reason to give; null then sends an empty skip_reason.
void AnalyticsEvents::TrackInterstitialEligibilityChecked(bool eligible, AnalyticsText skipReason,
                                                          AnalyticsText surface, AnalyticsText adSessionId,
                                                          int spacingN, int skipsRemaining, bool wasPreloaded,
                                                          int playerCount, bool isSolo) {
    AnalyticsPayload payload;
    payload.AddFlag("eligible", eligible);
    payload.AddText("skip_reason", skipReason.OrEmpty());
    payload.AddText("surface", surface.OrEmpty());
    payload.AddText("ad_session_id", adSessionId.OrEmpty());
    payload.AddInt("spacing_n", spacingN);
    payload.AddInt("skips_remaining", skipsRemaining);
    payload.AddFlag("was_preloaded", wasPreloaded);
    payload.AddInt("player_count", playerCount);
    payload.AddFlag("is_solo", isSolo);
    Log("interstitial_eligibility_checked", std::move(payload), false);
}

// ad_session_id and surface are also keys of interstitial_eligibility_checked, which lets the two
// events be joined.
void AnalyticsEvents::TrackLobbyShownAfterResults(bool afterInterstitial, AnalyticsText destination,
                                                  AnalyticsText adSessionId, AnalyticsText surface) {
    AnalyticsPayload payload;
    payload.AddFlag("after_interstitial", afterInterstitial);
    payload.AddText("destination", destination.OrEmpty());
    payload.AddText("ad_session_id", adSessionId.OrEmpty());
    payload.AddText("surface", surface.OrEmpty());
    Log("lobby_shown_after_results", std::move(payload), false);
}

void AnalyticsEvents::TrackConsentFormShown(AnalyticsText trigger, bool formAvailable) {
    AnalyticsPayload payload;
    payload.AddText("trigger", trigger.OrEmpty());
    payload.AddFlag("form_available", formAvailable);
    Log("consent_form_shown", std::move(payload), false);
}

// Only reports the choice. Storing it and acting on it is left to the caller.
void AnalyticsEvents::TrackPreConsentChoice(bool accepted) {
    AnalyticsPayload payload;
    payload.AddFlag("accepted", accepted);
    Log("pre_consent_choice", std::move(payload), false);
}

// The fallback "app_init" is meant for a null source, so a popup opened from anywhere else has to
// name its source.
void AnalyticsEvents::TrackUserSetupPopupShown(AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("source", source.OrWhenNull("app_init"));
    Log("user_setup_popup_shown", std::move(payload), false);
}

// The fallback method depends on the event: "username" here, "saved_credentials" in login and
// login_failed.
void AnalyticsEvents::TrackSignUp(AnalyticsText method) {
    AnalyticsPayload payload;
    payload.AddText("method", method.OrWhenNull("username"));
    Log("sign_up", std::move(payload), false);
}

// Sends whether a referral code was used, not the code.
void AnalyticsEvents::TrackSignUpFailed(AnalyticsText reason, bool usedReferralCode) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddFlag("used_referral_code", usedReferralCode);
    Log("sign_up_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackLogin(AnalyticsText method) {
    AnalyticsPayload payload;
    payload.AddText("method", method.OrWhenNull("saved_credentials"));
    Log("login", std::move(payload), false);
}

void AnalyticsEvents::TrackLoginFailed(AnalyticsText reason, AnalyticsText method) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddText("method", method.OrWhenNull("saved_credentials"));
    Log("login_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackOnboardingGenderSelected(AnalyticsText gender, int activeTab) {
    AnalyticsPayload payload;
    payload.AddText("gender", gender.OrEmpty());
    payload.AddInt("active_tab", activeTab);
    Log("onboarding_gender_selected", std::move(payload), false);
}

void AnalyticsEvents::TrackOnboardingReferralFieldExpanded(bool isExpanded) {
    AnalyticsPayload payload;
    payload.AddFlag("is_expanded", isExpanded);
    Log("onboarding_referral_field_expanded", std::move(payload), false);
}

// level_id names the level chosen for the lobby, and Log applies it after the context's own. The
// context is not changed, so later events go on with the level set through SetLevelId.
void AnalyticsEvents::TrackLobbyCreateStarted(bool isPublic, AnalyticsText mode, AnalyticsText levelId,
                                              int maxMember) {
    AnalyticsPayload payload;
    payload.AddFlag("is_public", isPublic);
    payload.AddText("mode", mode.OrEmpty());
    payload.AddText("level_id", levelId.OrEmpty());
    payload.AddInt("max_member", maxMember);
    Log("lobby_create_started", std::move(payload), false);
}

// After the leading lobby_id the keys are those of lobby_create_started in the same order, so the
// two can be compared field by field. The id is absent there because it is not among that method's
// arguments.
void AnalyticsEvents::TrackLobbyCreated(AnalyticsText lobbyId, bool isPublic, AnalyticsText mode,
                                        AnalyticsText levelId, int maxMember) {
    AnalyticsPayload payload;
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddFlag("is_public", isPublic);
    payload.AddText("mode", mode.OrEmpty());
    payload.AddText("level_id", levelId.OrEmpty());
    payload.AddInt("max_member", maxMember);
    Log("lobby_created", std::move(payload), false);
}

// isPublic is the last argument here but the first in TrackLobbyCreateStarted, and there is no
// member limit, so an argument list cannot be copied over from there.
void AnalyticsEvents::TrackEosLobbyCreateFailed(AnalyticsText failureStage, AnalyticsText mode,
                                                AnalyticsText levelId, bool isPublic) {
    AnalyticsPayload payload;
    payload.AddText("failure_stage", failureStage.OrEmpty());
    payload.AddText("mode", mode.OrEmpty());
    payload.AddText("level_id", levelId.OrEmpty());
    payload.AddFlag("is_public", isPublic);
    Log("eos_lobby_create_failed", std::move(payload), false);
}

// Nothing is remembered between the attempt and its outcome. To be able to match them, pass the
// same lobby id to the success or failure event that follows.
void AnalyticsEvents::TrackLobbyJoinAttempt(AnalyticsText lobbyId, AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddText("source", source.OrEmpty());
    Log("lobby_join_attempt", std::move(payload), false);
}

void AnalyticsEvents::TrackLobbyJoinSuccess(AnalyticsText lobbyId, int memberCount) {
    AnalyticsPayload payload;
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddInt("member_count", memberCount);
    Log("lobby_join_success", std::move(payload), false);
}

void AnalyticsEvents::TrackLobbyJoinFailed(AnalyticsText lobbyId, AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddText("reason", reason.OrEmpty());
    Log("lobby_join_failed", std::move(payload), false);
}

// The three counts are independent here. For 5 candidates, 2 from the same country and 3 from
// others, the caller passes 5, 2 and 3, and no sum is checked.
void AnalyticsEvents::TrackRandomJoinNoMatch(int candidatesFound, int sameCountryCount, int otherCountryCount,
                                             AnalyticsText gameType) {
    AnalyticsPayload payload;
    payload.AddInt("candidates_found", candidatesFound);
    payload.AddInt("same_country_count", sameCountryCount);
    payload.AddInt("other_country_count", otherCountryCount);
    payload.AddText("game_type", gameType.OrEmpty());
    Log("random_join_no_match", std::move(payload), false);
}

// A join can fail before the map is known; null for the map or the payload error is then sent as
// an empty text.
void AnalyticsEvents::TrackCustomMapJoinFailed(AnalyticsText joinErrorCode, AnalyticsText lobbyId,
                                               AnalyticsText mapId, AnalyticsText payloadError) {
    AnalyticsPayload payload;
    payload.AddText("join_error_code", joinErrorCode.OrEmpty());
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddText("map_id", mapId.OrEmpty());
    payload.AddText("payload_error", payloadError.OrEmpty());
    Log("custom_map_join_failed", std::move(payload), false);
}

// Covers both directions, with is_ready false when a player takes it back. all_players_ready is
// not worked out from these events and needs its own call.
void AnalyticsEvents::TrackPlayerReadyToggled(bool isReady, AnalyticsText lobbyId) {
    AnalyticsPayload payload;
    payload.AddFlag("is_ready", isReady);
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    Log("player_ready_toggled", std::move(payload), false);
}

// Whether memberCount still includes the player who leaves is decided by the caller, so the call
// sites have to count in the same way.
void AnalyticsEvents::TrackLobbyLeft(AnalyticsText lobbyId, bool wasOwner, int memberCount) {
    AnalyticsPayload payload;
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddFlag("was_owner", wasOwner);
    payload.AddInt("member_count", memberCount);
    Log("lobby_left", std::move(payload), false);
}

void AnalyticsEvents::TrackLobbyPlayerKicked(AnalyticsText targetUid, AnalyticsText lobbyId, bool success) {
    AnalyticsPayload payload;
    payload.AddText("target_uid", targetUid.OrEmpty());
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    payload.AddFlag("success", success);
    Log("lobby_player_kicked", std::move(payload), false);
}

// The reason is added for successes as well, empty when null, so failures have to be picked out by
// success and not by the presence of a reason.
void AnalyticsEvents::TrackVoiceChatToggled(bool isMuted, AnalyticsText source, bool success,
                                            AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddFlag("is_muted", isMuted);
    payload.AddText("source", source.OrEmpty());
    payload.AddFlag("success", success);
    payload.AddText("reason", reason.OrEmpty());
    Log("voice_chat_toggled", std::move(payload), false);
}

// The message that could not be sent is not part of the event.
void AnalyticsEvents::TrackRtcChatSendFailed(AnalyticsText failureReason, AnalyticsText lobbyId) {
    AnalyticsPayload payload;
    payload.AddText("failure_reason", failureReason.OrEmpty());
    payload.AddText("lobby_id", lobbyId.OrEmpty());
    Log("rtc_chat_send_failed", std::move(payload), false);
}

// Run and match stay open, so a match that ends this way still needs its end calls.
void AnalyticsEvents::TrackMatchDisconnected(bool wasExpected, AnalyticsText transport, bool isOwner) {
    AnalyticsPayload payload;
    payload.AddFlag("was_expected", wasExpected);
    payload.AddText("transport", transport.OrEmpty());
    payload.AddFlag("is_owner", isOwner);
    Log("match_disconnected", std::move(payload), false);
}

void AnalyticsEvents::TrackMatchLinkRecovered(AnalyticsText resumeReason, AnalyticsText outcome,
                                              bool isOwner) {
    AnalyticsPayload payload;
    payload.AddText("resume_reason", resumeReason.OrEmpty());
    payload.AddText("outcome", outcome.OrEmpty());
    payload.AddFlag("is_owner", isOwner);
    Log("match_link_recovered", std::move(payload), false);
}

void AnalyticsEvents::TrackHostJoinConnectTimeout(float timeoutSec, bool isOwner) {
    AnalyticsPayload payload;
    payload.AddReal("timeout_sec", timeoutSec);
    payload.AddFlag("is_owner", isOwner);
    Log("host_join_connect_timeout", std::move(payload), false);
}

void AnalyticsEvents::TrackEosGameplayReconnectAttempt(AnalyticsText reason, bool isOwner,
                                                       bool linkDeadBefore) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddFlag("is_owner", isOwner);
    payload.AddFlag("link_dead_before", linkDeadBefore);
    Log("eos_gameplay_reconnect_attempt", std::move(payload), false);
}

// Key names differ between the invite events: the friend is friend_id here and friend_uid in the
// cooldown event, and the mode is "mode" here but "invite_mode" in the prompt and accept events.
void AnalyticsEvents::TrackFriendInviteSent(AnalyticsText friendId, AnalyticsText mode, AnalyticsText roomId,
                                            bool success) {
    AnalyticsPayload payload;
    payload.AddText("friend_id", friendId.OrEmpty());
    payload.AddText("mode", mode.OrEmpty());
    payload.AddText("room_id", roomId.OrEmpty());
    payload.AddFlag("success", success);
    Log("friend_invite_sent", std::move(payload), false);
}

void AnalyticsEvents::TrackFriendInviteCooldownBlocked(AnalyticsText friendUid, int remainingSeconds) {
    AnalyticsPayload payload;
    payload.AddText("friend_uid", friendUid.OrEmpty());
    payload.AddInt("remaining_seconds", remainingSeconds);
    Log("friend_invite_cooldown_blocked", std::move(payload), false);
}

void AnalyticsEvents::TrackRoomInvitePromptShown(AnalyticsText roomId, AnalyticsText inviteMode) {
    AnalyticsPayload payload;
    payload.AddText("room_id", roomId.OrEmpty());
    payload.AddText("invite_mode", inviteMode.OrEmpty());
    Log("room_invite_prompt_shown", std::move(payload), false);
}

void AnalyticsEvents::TrackFriendInviteAccepted(AnalyticsText roomId, AnalyticsText inviteMode,
                                                AnalyticsText senderUid) {
    AnalyticsPayload payload;
    payload.AddText("room_id", roomId.OrEmpty());
    payload.AddText("invite_mode", inviteMode.OrEmpty());
    payload.AddText("sender_uid", senderUid.OrEmpty());
    Log("friend_invite_accepted", std::move(payload), false);
}

// There is no separate event for a failed request; success false in this one says so.
void AnalyticsEvents::TrackFriendRequestSent(AnalyticsText targetUid, AnalyticsText source, bool success) {
    AnalyticsPayload payload;
    payload.AddText("target_uid", targetUid.OrEmpty());
    payload.AddText("source", source.OrEmpty());
    payload.AddFlag("success", success);
    Log("friend_request_sent", std::move(payload), false);
}

void AnalyticsEvents::TrackFriendRequestResponded(AnalyticsText requesterUid, AnalyticsText response,
                                                  bool success) {
    AnalyticsPayload payload;
    payload.AddText("requester_uid", requesterUid.OrEmpty());
    payload.AddText("response", response.OrEmpty());
    payload.AddFlag("success", success);
    Log("friend_request_responded", std::move(payload), false);
}

void AnalyticsEvents::TrackFriendRequestsPanelOpened(int pendingCount) {
    AnalyticsPayload payload;
    payload.AddInt("pending_count", pendingCount);
    Log("friend_requests_panel_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackFindFriendPanelOpened(AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("source", source.OrEmpty());
    Log("find_friend_panel_opened", std::move(payload), false);
}

// Sends the length of the query and not its text: "abcd" goes out as 4. is_error is needed beside
// the result count, since 0 results can mean an empty answer or a failed search.
void AnalyticsEvents::TrackFriendSearchPerformed(int queryLen, int resultCount, bool isError) {
    AnalyticsPayload payload;
    payload.AddInt("query_len", queryLen);
    payload.AddInt("result_count", resultCount);
    payload.AddFlag("is_error", isError);
    Log("friend_search_performed", std::move(payload), false);
}

void AnalyticsEvents::TrackChatListOpened(int totalUnread, AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddInt("total_unread", totalUnread);
    payload.AddText("source", source.OrEmpty());
    Log("chat_list_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackChatConversationOpened(AnalyticsText otherUid, AnalyticsText conversationId,
                                                  bool unreadCleared) {
    AnalyticsPayload payload;
    payload.AddText("other_uid", otherUid.OrEmpty());
    payload.AddText("conversation_id", conversationId.OrEmpty());
    payload.AddFlag("unread_cleared", unreadCleared);
    Log("chat_conversation_opened", std::move(payload), false);
}

// The message itself is not sent, only its length.
void AnalyticsEvents::TrackChatMessageSent(AnalyticsText otherUid, int charCount, bool isNewChat) {
    AnalyticsPayload payload;
    payload.AddText("other_uid", otherUid.OrEmpty());
    payload.AddInt("char_count", charCount);
    payload.AddFlag("is_new_chat", isNewChat);
    Log("chat_message_sent", std::move(payload), false);
}

// Names the chat by conversation_id, while chat_message_sent has only other_uid.
// chat_conversation_opened carries both and so can link the two.
void AnalyticsEvents::TrackChatMessageReceived(AnalyticsText conversationId, AnalyticsText senderUid,
                                               bool chatInFocus) {
    AnalyticsPayload payload;
    payload.AddText("conversation_id", conversationId.OrEmpty());
    payload.AddText("sender_uid", senderUid.OrEmpty());
    payload.AddFlag("chat_in_focus", chatInFocus);
    Log("chat_message_received", std::move(payload), false);
}

// popup_closed has the same two keys, which is what allows an opening to be paired with its
// closing; change them together.
void AnalyticsEvents::TrackPopupOpened(AnalyticsText popupName, int layer) {
    AnalyticsPayload payload;
    payload.AddText("popup_name", popupName.OrEmpty());
    payload.AddInt("layer", layer);
    Log("popup_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackPopupClosed(AnalyticsText popupName, int layer) {
    AnalyticsPayload payload;
    payload.AddText("popup_name", popupName.OrEmpty());
    payload.AddInt("layer", layer);
    Log("popup_closed", std::move(payload), false);
}

// Carries no layer, so it can be matched to popup_closed by name only.
void AnalyticsEvents::TrackPopupCloseButtonUsed(AnalyticsText popupName) {
    AnalyticsPayload payload;
    payload.AddText("popup_name", popupName.OrEmpty());
    Log("popup_close_button_used", std::move(payload), false);
}

// Pass the same explicit id here and to TrackTutorialComplete. Null is not treated alike: it
// becomes an empty text here, while the other method names "main_tutorial" as its fallback.
void AnalyticsEvents::TrackTutorialBegin(AnalyticsText tutorialId) {
    AnalyticsPayload payload;
    payload.AddText("tutorial_id", tutorialId.OrEmpty());
    Log("tutorial_begin", std::move(payload), false);
}

void AnalyticsEvents::TrackFirstTutorialRouteDecided(bool willLoadTutorial, bool forceReplay,
                                                     bool isPassTutorial) {
    AnalyticsPayload payload;
    payload.AddFlag("will_load_tutorial", willLoadTutorial);
    payload.AddFlag("force_replay", forceReplay);
    payload.AddFlag("is_pass_tutorial", isPassTutorial);
    Log("first_tutorial_route_decided", std::move(payload), false);
}

// The next step is sent and not assumed to be stepIndex + 1, so jumps become visible: 2 followed
// by 5 means that steps 3 and 4 were passed over.
void AnalyticsEvents::TrackTutorialStepCompleted(int stepIndex, AnalyticsText stepName, int nextStepIndex) {
    AnalyticsPayload payload;
    payload.AddInt("step_index", stepIndex);
    payload.AddText("step_name", stepName.OrEmpty());
    payload.AddInt("next_step_index", nextStepIndex);
    Log("tutorial_step_completed", std::move(payload), false);
}

// The name comes before the index, the other way round from tutorial_step_completed, in the
// arguments as well as in the keys.
void AnalyticsEvents::TrackTutorialCardShown(AnalyticsText stepName, int stepIndex, bool isLevelSpecific) {
    AnalyticsPayload payload;
    payload.AddText("step_name", stepName.OrEmpty());
    payload.AddInt("step_index", stepIndex);
    payload.AddFlag("is_level_specific", isLevelSpecific);
    Log("tutorial_card_shown", std::move(payload), false);
}

void AnalyticsEvents::TrackTutorialCompletedVia(AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("source", source.OrEmpty());
    Log("tutorial_completed_via", std::move(payload), false);
}

// The duration is the caller's to measure, since the shared state holds start times only for runs
// and PvP matches.
void AnalyticsEvents::TrackTutorialComplete(AnalyticsText tutorialId, int durationSec) {
    AnalyticsPayload payload;
    payload.AddText("tutorial_id", tutorialId.OrWhenNull("main_tutorial"));
    payload.AddInt("duration_sec", durationSec);
    Log("tutorial_complete", std::move(payload), false);
}

// A run_id is asked for, but once TrackRunEnd or TrackMatchEnd has run there is none left to add.
// Report the result screen before those calls if the event has to carry it.
void AnalyticsEvents::TrackRoundResultScreenShown(int levelIndex, int achievedStars, bool isLevelUnlocked,
                                                  int coinsRewarded) {
    AnalyticsPayload payload;
    payload.AddInt("level_index", levelIndex);
    payload.AddInt("achieved_stars", achievedStars);
    payload.AddFlag("is_level_unlocked", isLevelUnlocked);
    payload.AddInt("coins_rewarded", coinsRewarded);
    Log("round_result_screen_shown", std::move(payload), true);
}

void AnalyticsEvents::TrackResultReturnToLobbyPressed(AnalyticsText surface, int achievedStars, int score) {
    AnalyticsPayload payload;
    payload.AddText("surface", surface.OrEmpty());
    payload.AddInt("achieved_stars", achievedStars);
    payload.AddInt("score", score);
    Log("result_return_to_lobby_pressed", std::move(payload), true);
}

// Passes false where the two result events above pass true, so a save is reported without run_id.
// The error is added on success too, empty when null.
void AnalyticsEvents::TrackLevelProgressSaved(bool success, int levelIndex, int stars, int unlockedNext,
                                              AnalyticsText error) {
    AnalyticsPayload payload;
    payload.AddFlag("success", success);
    payload.AddInt("level_index", levelIndex);
    payload.AddInt("stars", stars);
    payload.AddInt("unlocked_next", unlockedNext);
    payload.AddText("error", error.OrEmpty());
    Log("level_progress_saved", std::move(payload), false);
}

// The replay's own type and player count have keys with a replay_ prefix, so they do not meet the
// common game_type and player_count, which go on describing the context.
void AnalyticsEvents::TrackReplayPlaybackStarted(AnalyticsText replayGameType, int replayPlayerCount,
                                                 bool isCustomMap) {
    AnalyticsPayload payload;
    payload.AddText("replay_game_type", replayGameType.OrEmpty());
    payload.AddInt("replay_player_count", replayPlayerCount);
    payload.AddFlag("is_custom_map", isCustomMap);
    Log("replay_playback_started", std::move(payload), true);
}

// Both times are in milliseconds, unlike the keys that end in _sec: 45000 of 60000 means that
// three quarters were played.
void AnalyticsEvents::TrackReplayPlaybackEnded(AnalyticsText reason, int elapsedMs, int durationMs) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddInt("elapsed_ms", elapsedMs);
    payload.AddInt("duration_ms", durationMs);
    Log("replay_playback_ended", std::move(payload), true);
}

void AnalyticsEvents::TrackDailyStreakDayReached(int loginStreak, bool canClaimToday, bool hasReferralBonus) {
    AnalyticsPayload payload;
    payload.AddInt("login_streak", loginStreak);
    payload.AddFlag("can_claim_today", canClaimToday);
    payload.AddFlag("has_referral_bonus", hasReferralBonus);
    Log("daily_streak_day_reached", std::move(payload), false);
}

// Base and referral parts are kept apart and not added up. 100 base coins and 20 referral coins go
// out as two keys, and the total of 120 is left to whoever reads the data.
void AnalyticsEvents::TrackDailyRewardClaimed(int streakDay, int baseCoin, int baseGem, int referralCoin,
                                              int referralGem) {
    AnalyticsPayload payload;
    payload.AddInt("streak_day", streakDay);
    payload.AddInt("base_coin", baseCoin);
    payload.AddInt("base_gem", baseGem);
    payload.AddInt("referral_coin", referralCoin);
    payload.AddInt("referral_gem", referralGem);
    Log("daily_reward_claimed", std::move(payload), false);
}

void AnalyticsEvents::TrackDailyRewardClaimFailed(int streakDay, AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddInt("streak_day", streakDay);
    payload.AddText("reason", reason.OrEmpty());
    Log("daily_reward_claim_failed", std::move(payload), false);
}

// The flags do not exclude one another, so more than one may be true in a single event.
void AnalyticsEvents::TrackDailyRewardDataLoadFailed(bool canReceiveError, bool configError,
                                                     bool invalidPayload) {
    AnalyticsPayload payload;
    payload.AddFlag("can_receive_error", canReceiveError);
    payload.AddFlag("config_error", configError);
    payload.AddFlag("invalid_payload", invalidPayload);
    Log("daily_reward_data_load_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackDailyMissionClaimed(AnalyticsText missionId, int rewardCoin, int rewardGem) {
    AnalyticsPayload payload;
    payload.AddText("mission_id", missionId.OrEmpty());
    payload.AddInt("reward_coin", rewardCoin);
    payload.AddInt("reward_gem", rewardGem);
    Log("daily_mission_claimed", std::move(payload), false);
}

// Reports that a code was copied and whether it came from the server, but not the code.
void AnalyticsEvents::TrackReferralCodeCopied(bool hasServerCode, int invitedCount) {
    AnalyticsPayload payload;
    payload.AddFlag("has_server_code", hasServerCode);
    payload.AddInt("invited_count", invitedCount);
    Log("referral_code_copied", std::move(payload), false);
}

void AnalyticsEvents::TrackRatePromptResponded(AnalyticsText response, AnalyticsText platformStore) {
    AnalyticsPayload payload;
    payload.AddText("response", response.OrEmpty());
    payload.AddText("platform_store", platformStore.OrEmpty());
    Log("rate_prompt_responded", std::move(payload), false);
}

void AnalyticsEvents::TrackShopOpened(bool adsBlocked, bool rewardedReady) {
    AnalyticsPayload payload;
    payload.AddFlag("ads_blocked", adsBlocked);
    payload.AddFlag("rewarded_ready", rewardedReady);
    Log("shop_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackShopTabViewed(AnalyticsText tabName, int tabIndex, bool userInitiated) {
    AnalyticsPayload payload;
    payload.AddText("tab_name", tabName.OrEmpty());
    payload.AddInt("tab_index", tabIndex);
    payload.AddFlag("user_initiated", userInitiated);
    Log("shop_tab_viewed", std::move(payload), false);
}

// This class does not track skins, so the caller has to read the previous id before it applies the
// new one.
void AnalyticsEvents::TrackSkinEquipped(AnalyticsText fullSkinId, AnalyticsText previousSkinId) {
    AnalyticsPayload payload;
    payload.AddText("full_skin_id", fullSkinId.OrEmpty());
    payload.AddText("previous_skin_id", previousSkinId.OrEmpty());
    Log("skin_equipped", std::move(payload), true);
}

// Close to spend_virtual_currency, with item_id added between sink and balance. Sending both for
// one purchase would make a sum over the two events count it twice.
void AnalyticsEvents::TrackSpendCurrency(AnalyticsText currencyType, int value, AnalyticsText sink,
                                         AnalyticsText itemId, int balanceAfter) {
    AnalyticsPayload payload;
    payload.AddText("currency_type", currencyType.OrEmpty());
    payload.AddInt("value", value);
    payload.AddText("sink", sink.OrEmpty());
    payload.AddText("item_id", itemId.OrEmpty());
    payload.AddInt("balance_after", balanceAfter);
    Log("spend_currency", std::move(payload), true);
}

void AnalyticsEvents::TrackSkinPurchaseFailed(AnalyticsText skinId, AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddText("skin_id", skinId.OrEmpty());
    payload.AddText("reason", reason.OrEmpty());
    Log("skin_purchase_failed", std::move(payload), true);
}

// The shortfall is not a key of its own but can be worked out: a required 500 against a balance of
// 320 leaves 180.
void AnalyticsEvents::TrackStoreItemPurchaseBlocked(AnalyticsText itemId, AnalyticsText currencyType,
                                                    int requiredAmount, int balance) {
    AnalyticsPayload payload;
    payload.AddText("item_id", itemId.OrEmpty());
    payload.AddText("currency_type", currencyType.OrEmpty());
    payload.AddInt("required_amount", requiredAmount);
    payload.AddInt("balance", balance);
    Log("store_item_purchase_blocked", std::move(payload), true);
}

void AnalyticsEvents::TrackPaywallShopOpened(AnalyticsText source, AnalyticsText itemId,
                                             AnalyticsText shortfallCurrency) {
    AnalyticsPayload payload;
    payload.AddText("source", source.OrEmpty());
    payload.AddText("item_id", itemId.OrEmpty());
    payload.AddText("shortfall_currency", shortfallCurrency.OrEmpty());
    Log("paywall_shop_opened", std::move(payload), false);
}

// The price is text, so it can hold a formatted amount but cannot be added up as a number.
void AnalyticsEvents::TrackOfferPopupViewed(AnalyticsText offerId, AnalyticsText price, int lockedLevelCount,
                                            bool isBuyable) {
    AnalyticsPayload payload;
    payload.AddText("offer_id", offerId.OrEmpty());
    payload.AddText("price", price.OrEmpty());
    payload.AddInt("locked_level_count", lockedLevelCount);
    payload.AddFlag("is_buyable", isBuyable);
    Log("offer_popup_viewed", std::move(payload), false);
}

// Price is text and balance is a number, so the two cannot be compared directly in the data; the
// reason has to say why the purchase was blocked.
void AnalyticsEvents::TrackOfferPurchaseBlocked(AnalyticsText offerId, AnalyticsText reason,
                                                AnalyticsText price, int balance) {
    AnalyticsPayload payload;
    payload.AddText("offer_id", offerId.OrEmpty());
    payload.AddText("reason", reason.OrEmpty());
    payload.AddText("price", price.OrEmpty());
    payload.AddInt("balance", balance);
    Log("offer_purchase_blocked", std::move(payload), false);
}

void AnalyticsEvents::TrackOfferLevelPreviewOpened(AnalyticsText offerId, int levelIndex) {
    AnalyticsPayload payload;
    payload.AddText("offer_id", offerId.OrEmpty());
    payload.AddInt("level_index", levelIndex);
    Log("offer_level_preview_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackSpendVirtualCurrency(AnalyticsText currencyType, int value, AnalyticsText sink,
                                                int balanceAfter) {
    AnalyticsPayload payload;
    payload.AddText("currency_type", currencyType.OrEmpty());
    payload.AddInt("value", value);
    payload.AddText("sink", sink.OrEmpty());
    payload.AddInt("balance_after", balanceAfter);
    Log("spend_virtual_currency", std::move(payload), true);
}

// Has the four keys of earn_virtual_currency, but with the balance ahead of the source, in both
// the arguments and the key order.
void AnalyticsEvents::TrackEarnCurrencyGrant(AnalyticsText currencyType, int value, int balanceAfter,
                                             AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("currency_type", currencyType.OrEmpty());
    payload.AddInt("value", value);
    payload.AddInt("balance_after", balanceAfter);
    payload.AddText("source", source.OrEmpty());
    Log("earn_currency_grant", std::move(payload), true);
}

void AnalyticsEvents::TrackCreateMapStarted(AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("source", source.OrEmpty());
    Log("create_map_started", std::move(payload), false);
}

void AnalyticsEvents::TrackMapBrowserNavigated(AnalyticsText tab, AnalyticsText filter) {
    AnalyticsPayload payload;
    payload.AddText("tab", tab.OrEmpty());
    payload.AddText("filter", filter.OrEmpty());
    Log("map_browser_navigated", std::move(payload), false);
}

// Gems come before coins here and in map_play_intent, while the reward events take coins first.
// All of these are ints, so a swapped pair would compile.
void AnalyticsEvents::TrackMapPreviewOpened(AnalyticsText mapId, AnalyticsText tab, bool isOwned,
                                            int priceGems, int priceCoins) {
    AnalyticsPayload payload;
    payload.AddText("map_id", mapId.OrEmpty());
    payload.AddText("tab", tab.OrEmpty());
    payload.AddFlag("is_owned", isOwned);
    payload.AddInt("price_gems", priceGems);
    payload.AddInt("price_coins", priceCoins);
    Log("map_preview_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackMapPlayIntent(AnalyticsText mapId, AnalyticsText action, int priceGems,
                                         int priceCoins) {
    AnalyticsPayload payload;
    payload.AddText("map_id", mapId.OrEmpty());
    payload.AddText("action", action.OrEmpty());
    payload.AddInt("price_gems", priceGems);
    payload.AddInt("price_coins", priceCoins);
    Log("map_play_intent", std::move(payload), false);
}

// The tab that was entered comes first and the one that was left second: "audio", "video" means a
// move from video to audio. TrackCollectionTabSwitched uses the same order.
void AnalyticsEvents::TrackSettingsTabSwitched(AnalyticsText tabId, AnalyticsText fromTabId) {
    AnalyticsPayload payload;
    payload.AddText("tab_id", tabId.OrEmpty());
    payload.AddText("from_tab_id", fromTabId.OrEmpty());
    Log("settings_tab_switched", std::move(payload), false);
}

// The value is text whatever type the setting has, so callers have to keep to one spelling per
// setting, such as "true" or "0.8".
void AnalyticsEvents::TrackSettingChanged(AnalyticsText setting, AnalyticsText newValue) {
    AnalyticsPayload payload;
    payload.AddText("setting", setting.OrEmpty());
    payload.AddText("new_value", newValue.OrEmpty());
    Log("setting_changed", std::move(payload), false);
}

void AnalyticsEvents::TrackSettingsFaqItemExpanded(AnalyticsText questionText, int itemIndex) {
    AnalyticsPayload payload;
    payload.AddText("question_text", questionText.OrEmpty());
    payload.AddInt("item_index", itemIndex);
    Log("settings_faq_item_expanded", std::move(payload), false);
}

void AnalyticsEvents::TrackSupportContactOpened(AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddText("source", source.OrEmpty());
    Log("support_contact_opened", std::move(payload), false);
}

void AnalyticsEvents::TrackCollectionTabSwitched(AnalyticsText tabId, AnalyticsText fromTabId) {
    AnalyticsPayload payload;
    payload.AddText("tab_id", tabId.OrEmpty());
    payload.AddText("from_tab_id", fromTabId.OrEmpty());
    Log("collection_tab_switched", std::move(payload), false);
}

void AnalyticsEvents::TrackOsPermissionPromptShown(AnalyticsText permission, AnalyticsText platformOs,
                                                   bool wasAlreadyGranted) {
    AnalyticsPayload payload;
    payload.AddText("permission", permission.OrEmpty());
    payload.AddText("platform_os", platformOs.OrEmpty());
    payload.AddFlag("was_already_granted", wasAlreadyGranted);
    Log("os_permission_prompt_shown", std::move(payload), false);
}

// The answer stands between permission and platform, whereas the prompt event has its flag last.
void AnalyticsEvents::TrackOsPermissionResolved(AnalyticsText permission, bool granted,
                                                AnalyticsText platformOs) {
    AnalyticsPayload payload;
    payload.AddText("permission", permission.OrEmpty());
    payload.AddFlag("granted", granted);
    payload.AddText("platform_os", platformOs.OrEmpty());
    Log("os_permission_resolved", std::move(payload), false);
}

// Nothing here remembers earlier launches, so the caller has to make sure that this is really the
// first one.
void AnalyticsEvents::TrackFirstOpen() {
    Log("first_open", AnalyticsPayload(), false);
}

// No start time is kept, so this event and loading_screen_dismissed give no loading time of their
// own.
void AnalyticsEvents::TrackLoadingScreenShown() {
    Log("loading_screen_shown", AnalyticsPayload(), false);
}

void AnalyticsEvents::TrackLoadingScreenDismissed() {
    Log("loading_screen_dismissed", AnalyticsPayload(), false);
}

// With attempts counted from 1, 3 and 3 means that the last allowed try has failed. This method
// neither counts nor retries.
void AnalyticsEvents::TrackAppInitTaskFailed(AnalyticsText taskName, int attempt, int maxAttempts) {
    AnalyticsPayload payload;
    payload.AddText("task_name", taskName.OrEmpty());
    payload.AddInt("attempt", attempt);
    payload.AddInt("max_attempts", maxAttempts);
    Log("app_init_task_failed", std::move(payload), false);
}

// The two bundle numbers are compared by the caller. The app_version in the common keys is a
// separate text that comes from SetAppVersion.
void AnalyticsEvents::TrackAppVersionOutdated(AnalyticsText platformName, int localBundle, int serverBundle) {
    AnalyticsPayload payload;
    payload.AddText("platform_name", platformName.OrEmpty());
    payload.AddInt("local_bundle", localBundle);
    payload.AddInt("server_bundle", serverBundle);
    Log("app_version_outdated", std::move(payload), false);
}

void AnalyticsEvents::TrackAppBackgrounded(AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    Log("app_backgrounded", std::move(payload), false);
}

// The time in the background is measured by the caller, because TrackAppBackgrounded stores
// nothing to measure it from.
void AnalyticsEvents::TrackAppForegrounded(AnalyticsText reason, int backgroundDurationSec,
                                           bool didForceReset) {
    AnalyticsPayload payload;
    payload.AddText("reason", reason.OrEmpty());
    payload.AddInt("background_duration_sec", backgroundDurationSec);
    payload.AddFlag("did_force_reset", didForceReset);
    Log("app_foregrounded", std::move(payload), false);
}

// func_name is the first key here and in the three events after it, so failures of one function
// can be gathered across all four.
void AnalyticsEvents::TrackNetworkTransportFailed(AnalyticsText funcName, AnalyticsText resultName,
                                                  int resultCode, bool willRetry) {
    AnalyticsPayload payload;
    payload.AddText("func_name", funcName.OrEmpty());
    payload.AddText("result_name", resultName.OrEmpty());
    payload.AddInt("result_code", resultCode);
    payload.AddFlag("will_retry", willRetry);
    Log("network_transport_failed", std::move(payload), false);
}

// The class is not derived from the code: for 503 the caller passes both 503 and its class, such
// as "5xx".
void AnalyticsEvents::TrackNetworkHttpErrorStatus(AnalyticsText funcName, int responseCode,
                                                  AnalyticsText statusClass) {
    AnalyticsPayload payload;
    payload.AddText("func_name", funcName.OrEmpty());
    payload.AddInt("response_code", responseCode);
    payload.AddText("status_class", statusClass.OrEmpty());
    Log("network_http_error_status", std::move(payload), false);
}

void AnalyticsEvents::TrackServerRequestFailed(AnalyticsText funcName, AnalyticsText reason, int responseCode,
                                               bool isNetworkError) {
    AnalyticsPayload payload;
    payload.AddText("func_name", funcName.OrEmpty());
    payload.AddText("reason", reason.OrEmpty());
    payload.AddInt("response_code", responseCode);
    payload.AddFlag("is_network_error", isNetworkError);
    Log("server_request_failed", std::move(payload), false);
}

// The text is not shortened here, so the caller decides how much of the reply goes out, ahead of
// the limits applied in Log.
void AnalyticsEvents::TrackServerResponseParseFailed(AnalyticsText funcName, AnalyticsText rawPrefix,
                                                     bool hadRawErrorContent) {
    AnalyticsPayload payload;
    payload.AddText("func_name", funcName.OrEmpty());
    payload.AddText("raw_prefix", rawPrefix.OrEmpty());
    payload.AddFlag("had_raw_error_content", hadRawErrorContent);
    Log("server_response_parse_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackIpLookupFailed(AnalyticsText stage, int resultCode, int responseCode,
                                          AnalyticsText failureKind) {
    AnalyticsPayload payload;
    payload.AddText("stage", stage.OrEmpty());
    payload.AddInt("result_code", resultCode);
    payload.AddInt("response_code", responseCode);
    payload.AddText("failure_kind", failureKind.OrEmpty());
    Log("ip_lookup_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackSaveFailed(AnalyticsText operation, AnalyticsText saveKey, int errorCode,
                                      bool wasEncrypted) {
    AnalyticsPayload payload;
    payload.AddText("operation", operation.OrEmpty());
    payload.AddText("save_key", saveKey.OrEmpty());
    payload.AddInt("error_code", errorCode);
    payload.AddFlag("was_encrypted", wasEncrypted);
    Log("save_failed", std::move(payload), false);
}

// The file size helps to tell an empty or cut-off file from a full one that cannot be read. It is
// an int, so a larger size type has to be converted by the caller.
void AnalyticsEvents::TrackSaveFileLoadCorrupt(int errorCode, bool wasEncrypted, int fileSizeBytes) {
    AnalyticsPayload payload;
    payload.AddInt("error_code", errorCode);
    payload.AddFlag("was_encrypted", wasEncrypted);
    payload.AddInt("file_size_bytes", fileSizeBytes);
    Log("save_file_load_corrupt", std::move(payload), false);
}

void AnalyticsEvents::TrackTutorialPassSaveFailed(AnalyticsText errorMessage) {
    AnalyticsPayload payload;
    payload.AddText("error_message", errorMessage.OrEmpty());
    Log("tutorial_pass_save_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackCriticalAssetLoadFailed(AnalyticsText assetName, bool isLazy) {
    AnalyticsPayload payload;
    payload.AddText("asset_name", assetName.OrEmpty());
    payload.AddFlag("is_lazy", isLazy);
    Log("critical_asset_load_failed", std::move(payload), false);
}

void AnalyticsEvents::TrackPersistentIconLoadFailed(AnalyticsText iconType, AnalyticsText assetPath) {
    AnalyticsPayload payload;
    payload.AddText("icon_type", iconType.OrEmpty());
    payload.AddText("asset_path", assetPath.OrEmpty());
    Log("persistent_icon_load_failed", std::move(payload), false);
}

// Both numbers are ints, so the caller rounds the average. They are not compared here, and nothing
// holds back repeated events while the rate stays low.
void AnalyticsEvents::TrackFpsLowDetected(int avgFps, int threshold) {
    AnalyticsPayload payload;
    payload.AddInt("avg_fps", avgFps);
    payload.AddInt("threshold", threshold);
    Log("fps_low_detected", std::move(payload), false);
}

// Does not call SetKelvoDay or SetLevelId. The arguments apply to this event alone, and later
// events carry the day and the level only if the caller has set them in the context.
void AnalyticsEvents::TrackKelvoDayStart(int kelvoDay, AnalyticsText levelId) {
    AnalyticsPayload payload;
    payload.AddInt("kelvo_day", kelvoDay);
    payload.AddText("level_id", levelId.OrEmpty());
    Log("kelvo_day_start", std::move(payload), true);
}

// Ends the day but not the run, so a run of several days keeps one run_id until TrackRunEnd.
void AnalyticsEvents::TrackKelvoDayEnd(int kelvoDay, AnalyticsText result, int scoreDay) {
    AnalyticsPayload payload;
    payload.AddInt("kelvo_day", kelvoDay);
    payload.AddText("result", result.OrEmpty());
    payload.AddInt("score_day", scoreDay);
    Log("kelvo_day_end", std::move(payload), true);
}

// from_day is separate from the common kelvo_day. If SetKelvoDay(4) has already run in a kelvo
// game, leaving day 3 sends from_day 3 beside kelvo_day 4, so the order of the two calls decides
// what is seen.
void AnalyticsEvents::TrackKelvoDayAdvanced(AnalyticsText action, int fromDay, int nextLevelIndex) {
    AnalyticsPayload payload;
    payload.AddText("action", action.OrEmpty());
    payload.AddInt("from_day", fromDay);
    payload.AddInt("next_level_index", nextLevelIndex);
    Log("kelvo_day_advanced", std::move(payload), true);
}

// Five ints in a row: the day, the gains, then the totals in the same order. The call (3, 50, 2,
// 450, 12) reports 50 coins and 2 gems for day 3, with totals of 450 and 12.
void AnalyticsEvents::TrackKelvoDayRewardGranted(int completedDay, int coins, int gems, int totalCoins,
                                                 int totalGems) {
    AnalyticsPayload payload;
    payload.AddInt("completed_day", completedDay);
    payload.AddInt("coins", coins);
    payload.AddInt("gems", gems);
    payload.AddInt("total_coins", totalCoins);
    payload.AddInt("total_gems", totalGems);
    Log("kelvo_day_reward_granted", std::move(payload), true);
}

// Reports the finished run without closing it. Call TrackRunEnd afterwards and not before, or the
// run_id is gone by the time this event is built.
void AnalyticsEvents::TrackKelvoRunCompleted(int finalDay, int accumulatedScore, int totalOrdersCompleted,
                                             int totalOrdersFailed, int livesRemaining) {
    AnalyticsPayload payload;
    payload.AddInt("final_day", finalDay);
    payload.AddInt("accumulated_score", accumulatedScore);
    payload.AddInt("total_orders_completed", totalOrdersCompleted);
    payload.AddInt("total_orders_failed", totalOrdersFailed);
    payload.AddInt("lives_remaining", livesRemaining);
    Log("kelvo_run_completed", std::move(payload), true);
}

// The order counts are order_success and order_failed here, but total_orders_completed and
// total_orders_failed in kelvo_run_completed, so a query has to use both spellings.
void AnalyticsEvents::TrackKelvoRoundSummaryShown(int score, int stars, float progressPct, int orderSuccess,
                                                  int orderFailed) {
    AnalyticsPayload payload;
    payload.AddInt("score", score);
    payload.AddInt("stars", stars);
    payload.AddReal("progress_pct", progressPct);
    payload.AddInt("order_success", orderSuccess);
    payload.AddInt("order_failed", orderFailed);
    Log("kelvo_round_summary_shown", std::move(payload), true);
}

void AnalyticsEvents::TrackKelvoFinalResultShown(int finalDay, bool isRunComplete, int coinReward,
                                                 int gemReward) {
    AnalyticsPayload payload;
    payload.AddInt("final_day", finalDay);
    payload.AddFlag("is_run_complete", isRunComplete);
    payload.AddInt("coin_reward", coinReward);
    payload.AddInt("gem_reward", gemReward);
    Log("kelvo_final_result_shown", std::move(payload), true);
}

// The ids go out as one text that the caller has joined, so the separator is chosen there. The
// count is sent on its own and is not taken from that text.
void AnalyticsEvents::TrackKelvoRunAchievementsBatch(int unlockedCount, AnalyticsText achievementIds,
                                                     bool runSuccess) {
    AnalyticsPayload payload;
    payload.AddInt("unlocked_count", unlockedCount);
    payload.AddText("achievement_ids", achievementIds.OrEmpty());
    payload.AddFlag("run_success", runSuccess);
    Log("kelvo_run_achievements_batch", std::move(payload), true);
}

void AnalyticsEvents::TrackKelvoMaxLivesIncreased(int oldMax, int newMax, int livesGranted,
                                                  int bigHeartBonus) {
    AnalyticsPayload payload;
    payload.AddInt("old_max", oldMax);
    payload.AddInt("new_max", newMax);
    payload.AddInt("lives_granted", livesGranted);
    payload.AddInt("big_heart_bonus", bigHeartBonus);
    Log("kelvo_max_lives_increased", std::move(payload), true);
}

void AnalyticsEvents::TrackKelvoOneLifeStreakRecorded(float elapsedSec, int day) {
    AnalyticsPayload payload;
    payload.AddReal("elapsed_sec", elapsedSec);
    payload.AddInt("day", day);
    Log("kelvo_one_life_streak_recorded", std::move(payload), true);
}

// The number of lives is remaining_lives here and new_lives in life_gained, so following it
// through a run takes both keys.
void AnalyticsEvents::TrackLifeLost(int remainingLives, AnalyticsText reason) {
    AnalyticsPayload payload;
    payload.AddInt("remaining_lives", remainingLives);
    payload.AddText("reason", reason.OrEmpty());
    Log("life_lost", std::move(payload), true);
}

void AnalyticsEvents::TrackLifeGained(int newLives, AnalyticsText source) {
    AnalyticsPayload payload;
    payload.AddInt("new_lives", newLives);
    payload.AddText("source", source.OrEmpty());
    Log("life_gained", std::move(payload), true);
}

// The day goes out as current_day, so it does not meet the common kelvo_day and both can stand in
// one event.
void AnalyticsEvents::TrackLastStandTriggered(float durationSec, int currentDay) {
    AnalyticsPayload payload;
    payload.AddReal("duration_sec", durationSec);
    payload.AddInt("current_day", currentDay);
    Log("last_stand_triggered", std::move(payload), true);
}

void AnalyticsEvents::TrackLastStandResolved(bool survived, int currentDay) {
    AnalyticsPayload payload;
    payload.AddFlag("survived", survived);
    payload.AddInt("current_day", currentDay);
    Log("last_stand_resolved", std::move(payload), true);
}

// Adds kelvo_day whatever the game type and even for day 0, while Build adds the common key of
// that name only for "kelvo" and a day above 0.
void AnalyticsEvents::TrackObjectiveTipShown(AnalyticsText cardId, int kelvoDay, AnalyticsText cardName) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddInt("kelvo_day", kelvoDay);
    payload.AddText("card_name", cardName.OrEmpty());
    Log("objective_tip_shown", std::move(payload), true);
}

void AnalyticsEvents::TrackKelvoChallengeCardGranted(AnalyticsText cardId, int challengeDay,
                                                     AnalyticsText cardName, int starLevel) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddInt("challenge_day", challengeDay);
    payload.AddText("card_name", cardName.OrEmpty());
    payload.AddInt("star_level", starLevel);
    Log("kelvo_challenge_card_granted", std::move(payload), true);
}

void AnalyticsEvents::TrackKelvoStoreOpened(AnalyticsText storeType, int kelvoDay) {
    AnalyticsPayload payload;
    payload.AddText("store_type", storeType.OrEmpty());
    payload.AddInt("kelvo_day", kelvoDay);
    Log("kelvo_store_opened", std::move(payload), true);
}

// store_type and kelvo_day are shared with kelvo_store_opened and serve to pair a visit's two
// events; the reason exists only for the closing.
void AnalyticsEvents::TrackKelvoStoreClosed(AnalyticsText storeType, int kelvoDay,
                                            AnalyticsText closeReason) {
    AnalyticsPayload payload;
    payload.AddText("store_type", storeType.OrEmpty());
    payload.AddInt("kelvo_day", kelvoDay);
    payload.AddText("close_reason", closeReason.OrEmpty());
    Log("kelvo_store_closed", std::move(payload), true);
}

// Describes a single slot, so an offer of three cards takes three calls, with slots 0, 1 and 2 for
// example.
void AnalyticsEvents::TrackShopCardOfferView(AnalyticsText cardId, AnalyticsText cardRarity, int slotIndex) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    payload.AddInt("slot_index", slotIndex);
    Log("shop_card_offer_view", std::move(payload), true);
}

void AnalyticsEvents::TrackShopCardPurchased(AnalyticsText cardId, AnalyticsText cardRarity, int cost,
                                             AnalyticsText currencyType) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    payload.AddInt("cost", cost);
    payload.AddText("currency_type", currencyType.OrEmpty());
    Log("shop_card_purchased", std::move(payload), true);
}

// Carries no cost or currency; those are in shop_card_purchased, which this method does not send.
// Whether a purchase is the first one is for the caller to know.
void AnalyticsEvents::TrackFirstCardPurchase(AnalyticsText cardId, AnalyticsText cardRarity,
                                             int deckSizeAfter) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    payload.AddInt("deck_size_after", deckSizeAfter);
    Log("first_card_purchase", std::move(payload), true);
}

void AnalyticsEvents::TrackShopRerollSucceeded(int rerollCost, int balanceAfter, bool isMultiplay) {
    AnalyticsPayload payload;
    payload.AddInt("reroll_cost", rerollCost);
    payload.AddInt("balance_after", balanceAfter);
    payload.AddFlag("is_multiplay", isMultiplay);
    Log("shop_reroll_succeeded", std::move(payload), true);
}

// Nothing was paid, so the key is balance and not the balance_after of a successful reroll: a cost
// of 10 with 7 in hand sends 10 and 7.
void AnalyticsEvents::TrackShopRerollFailed(int requiredCost, int balance) {
    AnalyticsPayload payload;
    payload.AddInt("required_cost", requiredCost);
    payload.AddInt("balance", balance);
    Log("shop_reroll_failed", std::move(payload), true);
}

// Does not compare the two counts. The caller should report only a real shortfall, such as 2 cards
// for a target of 3.
void AnalyticsEvents::TrackShopOfferUnderFilled(int cardsOffered, int targetCount,
                                                AnalyticsText generationPath) {
    AnalyticsPayload payload;
    payload.AddInt("cards_offered", cardsOffered);
    payload.AddInt("target_count", targetCount);
    payload.AddText("generation_path", generationPath.OrEmpty());
    Log("shop_offer_under_filled", std::move(payload), true);
}

void AnalyticsEvents::TrackCardPicked(AnalyticsText cardId, AnalyticsText cardRarity, int deckSizeAfter,
                                      bool isMvpMode) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    payload.AddInt("deck_size_after", deckSizeAfter);
    payload.AddFlag("is_mvp_mode", isMvpMode);
    Log("card_picked", std::move(payload), true);
}

// The old card id comes first and the new one second; swapped, the call would compile and describe
// the change backwards.
void AnalyticsEvents::TrackCardUpgraded(AnalyticsText baseCardId, AnalyticsText newCardId, int newLevel,
                                        AnalyticsText cardRarity) {
    AnalyticsPayload payload;
    payload.AddText("base_card_id", baseCardId.OrEmpty());
    payload.AddText("new_card_id", newCardId.OrEmpty());
    payload.AddInt("new_level", newLevel);
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    Log("card_upgraded", std::move(payload), true);
}

// One event serves opening and closing, told apart by is_opening. The context argument is a plain
// text and has nothing to do with the shared AnalyticsContextState.
void AnalyticsEvents::TrackCardInspected(AnalyticsText cardId, AnalyticsText context, bool isOpening) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("context", context.OrEmpty());
    payload.AddFlag("is_opening", isOpening);
    Log("card_inspected", std::move(payload), true);
}

void AnalyticsEvents::TrackCardSold(AnalyticsText cardId, AnalyticsText cardRarity, int value,
                                    AnalyticsText currencyType, int balanceAfter) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    payload.AddInt("value", value);
    payload.AddText("currency_type", currencyType.OrEmpty());
    payload.AddInt("balance_after", balanceAfter);
    Log("card_sold", std::move(payload), true);
}

// The amount is refund_amount here and value in card_sold, so a sum over both events has to read
// two keys.
void AnalyticsEvents::TrackCardSellRefundEarned(AnalyticsText cardId, int refundAmount, int balanceAfter) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddInt("refund_amount", refundAmount);
    payload.AddInt("balance_after", balanceAfter);
    Log("card_sell_refund_earned", std::move(payload), true);
}

void AnalyticsEvents::TrackMvpAnnounced(int mvpPlayerId) {
    AnalyticsPayload payload;
    payload.AddInt("mvp_player_id", mvpPlayerId);
    Log("mvp_announced", std::move(payload), true);
}

// Ranking and tie-breaking are finished before this call; the flag only records how the result
// came about.
void AnalyticsEvents::TrackMvpRankDetermined(AnalyticsText mvpId, int mvpScore, int candidateCount,
                                             bool wasTieBreak) {
    AnalyticsPayload payload;
    payload.AddText("mvp_id", mvpId.OrEmpty());
    payload.AddInt("mvp_score", mvpScore);
    payload.AddInt("candidate_count", candidateCount);
    payload.AddFlag("was_tie_break", wasTieBreak);
    Log("mvp_rank_determined", std::move(payload), true);
}

// Starts no timer. A selection that runs out is reported only when the caller comes back through
// TrackMvpSelectionTimedOut.
void AnalyticsEvents::TrackMvpSelectionPhaseStarted(AnalyticsText mvpId, bool isLocalPlayerMvp,
                                                    int selectionTimeLimit) {
    AnalyticsPayload payload;
    payload.AddText("mvp_id", mvpId.OrEmpty());
    payload.AddFlag("is_local_player_mvp", isLocalPlayerMvp);
    payload.AddInt("selection_time_limit", selectionTimeLimit);
    Log("mvp_selection_phase_started", std::move(payload), true);
}

void AnalyticsEvents::TrackMvpCardSelected(AnalyticsText cardId, AnalyticsText cardRarity,
                                           AnalyticsText selectionSource) {
    AnalyticsPayload payload;
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("card_rarity", cardRarity.OrEmpty());
    payload.AddText("selection_source", selectionSource.OrEmpty());
    Log("mvp_card_selected", std::move(payload), true);
}

// had_cards_available separates a player who let a real choice lapse from one who had nothing to
// choose.
void AnalyticsEvents::TrackMvpSelectionTimedOut(AnalyticsText mvpPlayerId, bool hadCardsAvailable,
                                                int currentDay) {
    AnalyticsPayload payload;
    payload.AddText("mvp_player_id", mvpPlayerId.OrEmpty());
    payload.AddFlag("had_cards_available", hadCardsAvailable);
    payload.AddInt("current_day", currentDay);
    Log("mvp_selection_timed_out", std::move(payload), true);
}

// Nothing is clamped here, so the caller passes what was really restored: from 4 of 5 lives that
// is at most 1, sent as 1, 5 and 5.
void AnalyticsEvents::TrackMvpSkipHealUsed(int restored, int livesAfter, int maxLives) {
    AnalyticsPayload payload;
    payload.AddInt("restored", restored);
    payload.AddInt("lives_after", livesAfter);
    payload.AddInt("max_lives", maxLives);
    Log("mvp_skip_heal_used", std::move(payload), true);
}

// An achievement without a card passes null, which is sent as an empty reward_card_id. The day is
// added for other game types too, as in objective_tip_shown.
void AnalyticsEvents::TrackAchievementUnlocked(AnalyticsText achievementId, AnalyticsText achievementName,
                                               AnalyticsText rewardCardId, int kelvoDay) {
    AnalyticsPayload payload;
    payload.AddText("achievement_id", achievementId.OrEmpty());
    payload.AddText("achievement_name", achievementName.OrEmpty());
    payload.AddText("reward_card_id", rewardCardId.OrEmpty());
    payload.AddInt("kelvo_day", kelvoDay);
    Log("achievement_unlocked", std::move(payload), true);
}

void AnalyticsEvents::TrackAchievementRewardCardUnlocked(AnalyticsText achievementId, AnalyticsText cardId,
                                                         AnalyticsText achievementName, bool wasNewUnlock) {
    AnalyticsPayload payload;
    payload.AddText("achievement_id", achievementId.OrEmpty());
    payload.AddText("card_id", cardId.OrEmpty());
    payload.AddText("achievement_name", achievementName.OrEmpty());
    payload.AddFlag("was_new_unlock", wasNewUnlock);
    Log("achievement_reward_card_unlocked", std::move(payload), true);
}

// The counts are not compared, so the caller has to check that all are unlocked, such as 40 of 40,
// before it calls.
void AnalyticsEvents::TrackAchievementCollectionCompleted(int unlockedCount, int totalCount,
                                                          AnalyticsText lastAchievementId) {
    AnalyticsPayload payload;
    payload.AddInt("unlocked_count", unlockedCount);
    payload.AddInt("total_count", totalCount);
    payload.AddText("last_achievement_id", lastAchievementId.OrEmpty());
    Log("achievement_collection_completed", std::move(payload), true);
}

// new_value is a number here but text in setting_changed, so the key name alone does not settle
// its type.
void AnalyticsEvents::TrackGlobalStatRecordSet(AnalyticsText statKey, int newValue, AnalyticsText scope) {
    AnalyticsPayload payload;
    payload.AddText("stat_key", statKey.OrEmpty());
    payload.AddInt("new_value", newValue);
    payload.AddText("scope", scope.OrEmpty());
    Log("global_stat_record_set", std::move(payload), true);
}
}  // namespace Hobnook::Telemetry
