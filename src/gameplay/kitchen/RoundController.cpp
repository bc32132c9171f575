/*
 * Runs a kitchen match on the server and shares its state with the clients through synchronised
 * fields. A start leads either straight to StartMatch or into a wait, stepped once per frame,
 * until the expected party has connected and loaded. StartMatch sets the clock, the countdown and
 * the teaching queue; ServerStep then takes the match from the countdown through the teaching
 * orders to normal order generation and the timeout. EndMatch stores the result in fields that
 * BuildMatchOverPayload reads. Clients answer changes of those fields with music, the countdown
 * overlay and end cues.
 */
#include "gameplay/kitchen/RoundController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/kitchen/MatchReportHooks.h"
#include "gameplay/kitchen/MatchRoundSession.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RecipeIntroSelection.h"
#include "gameplay/kitchen/ResultsBindPolicy.h"
#include "gameplay/kitchen/ScoreService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TickClock.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Log;

// Holds the live controllers in construction order without owning them. The list sits inside a
// function so that it is built on first use, even for a controller created during static
// initialisation.
std::vector<RoundController*>& LiveControllers() {
    static std::vector<RoundController*> controllers;
    return controllers;
}

std::string JoinIds(const std::deque<std::string>& ids) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        joined += (i == 0 ? "" : ",") + ids[i];
    }
    return joined;
}

// Empty when there is no runtime or no active scene.
std::string ActiveSceneName() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        return {};
    }
    return runtime->ActiveScene()->Name();
}

}  // namespace

// The state of one wait for the committed party, stepped once per frame.
struct RoundController::PartyWait {
    explicit PartyWait(const std::vector<std::string>& expectedIds) : progress(expectedIds) {}

    MatchStartBarrierProgress progress;
    // A point on the clock that counts real time since startup, not a duration.
    double deadline = 0.0;
    bool quorumReached = false;
    // Stays set after a deadline passes, so the status worked out on later frames still takes it
    // into account. A change in the expected, connected or loaded count clears it.
    bool timedOut = false;
    // -1 matches no real count, so the first step registers as a change and sets the deadline
    // anew.
    int previousConnected = -1;
    int previousLoaded = -1;
    // Differs from any ordinary roster version, so the first step in a lobby fetches the member
    // list.
    int lastRosterVersion = INT_MIN;
};

RoundController::RoundController() {
    LiveControllers().push_back(this);
}

RoundController::~RoundController() {
    // Takes down only its own play state, since another controller may have installed a different
    // one in the meantime.
    if (IMatchPlayState::Current() == &_playState) {
        IMatchPlayState::Install(nullptr);
    }
    auto& controllers = LiveControllers();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), this), controllers.end());
}

// Returns the oldest controller still alive, or null when there is none.
RoundController* RoundController::Instance() {
    return LiveControllers().empty() ? nullptr : LiveControllers().front();
}

// Tells controllers apart when several network managers share one process. Returns null if no
// controller belongs to the given one.
RoundController* RoundController::ForNetwork(const Platform::Netcode::NetworkManager* network) {
    for (RoundController* controller : LiveControllers()) {
        if (controller->Manager() == network) {
            return controller;
        }
    }
    return nullptr;
}

void RoundController::Awake() {
    // The role flag is passed on because both handlers act only on the client-side notification.
    // The tokens are kept so that OnDestroy can remove exactly these two subscriptions.
    _matchActiveSubscription = MatchActive.OnChange.Subscribe(
        [this](const bool&, const bool& next, bool asServer) { OnMatchActiveChanged(next, asServer); });
    _countdownSubscription = CountdownSecondsLeft.OnChange.Subscribe(
        [this](const float&, const float& next, bool asServer) { OnCountdownChanged(next, asServer); });
}

void RoundController::OnDestroy() {
    MatchActive.OnChange.Unsubscribe(_matchActiveSubscription);
    CountdownSecondsLeft.OnChange.Unsubscribe(_countdownSubscription);
}

#if HOBNOOK_DEV_TOOLS
namespace {
// One value for the whole process, shared by all controllers; 0 stands for no override.
float& RoundSecondsOverrideSlot() {
    static float seconds = 0.0f;
    return seconds;
}
}  // namespace

void RoundController::SetRoundSecondsOverride(float seconds) {
    // Zero, negative and NaN input all clear the override, as none of them compares greater than
    // 0.
    RoundSecondsOverrideSlot() = seconds > 0.0f ? seconds : 0.0f;
}

float RoundController::RoundSecondsOverride() {
    return RoundSecondsOverrideSlot();
}
#endif

float RoundController::RoundSeconds() const {
#if HOBNOOK_DEV_TOOLS
    if (RoundSecondsOverrideSlot() > 0.0f) {
        return RoundSecondsOverrideSlot();
    }
#endif
    // Without a level or an override the round length is 0.
    return _level != nullptr ? _level->roundSeconds : 0.0f;
}

void RoundController::ApplyLevelConfig(std::shared_ptr<LevelConfig> level) {
    // A null argument keeps the level already bound. A clock that is already running is not
    // touched: the new round length reaches TimeRemaining at the next StartMatch.
    if (level != nullptr) {
        _level = std::move(level);
    }
}

// The operation name only feeds the warning. Callers leave at once when this returns false, before
// they change any state.
bool RoundController::GuardServer(const char* operation) const {
    if (IsNetworked() && IsServerInitialized()) {
        return true;
    }
    WarnServerNotActive(std::string("RoundController.") + operation);
    return false;
}

bool RoundController::IsPlayback() const {
    return KitchenReplayHooks::Current().IsPlayback();
}

int RoundController::ServerPlayerCount() const {
    Platform::Netcode::NetworkManager* manager = Manager();
    // At least 1, even with no manager or no clients, so that the star targets are never asked for
    // zero players.
    return std::max(1, manager != nullptr ? manager->ClientCount() : 1);
}

// ------------------------------------------------------------------ start

void RoundController::OnStartClient() {
    // A client fills only an empty slot. On a host the server start may have installed the state
    // already, and another controller's state is not displaced.
    if (IMatchPlayState::Current() == nullptr) {
        IMatchPlayState::Install(&_playState);
    }
}

void RoundController::OnStartServer() {
    // The server installs its state without looking, replacing whatever was current.
    IMatchPlayState::Install(&_playState);
    MatchSessionHooks& session = MatchSessionHooks::Current();
    const bool customMap = session.IsCustomMapContext();
    const bool hasJson = session.HasSourceJson();
    const bool gateClosed = session.RequiresUgcLayoutGate();
    // A custom map that still has source JSON or a closed layout gate does not start here, and
    // nothing in this method tries again: the start has to come from a later call, such as
    // RestartMatchForUgc. A custom map with neither goes on like a normal level.
    if (customMap && (hasJson || gateClosed)) {
        Log::Info(std::string("[RoundController] Deferred StartMatch \u2014 pending custom map apply ") +
                  "(hasJson=" + (hasJson ? "True" : "False") + " " + "layoutReady=" +
                  (gateClosed ? "False" : "True") + ")");
        return;
    }
    StartMatchOrWaitForParty();
}

MatchStartBarrierPlan RoundController::ResolveStartBarrierForSession(bool liveRoom, bool explicitSolo,
                                                                     const std::vector<std::string>& committedIds) {
    return MatchStartReadinessPolicy::ResolveEntry(liveRoom, explicitSolo, committedIds);
}

bool RoundController::CanActivateFromReadinessGate(int expected, int connected, int loaded, bool quorumSettled) {
    return MatchStartReadinessPolicy::CanActivate(expected, connected, loaded, quorumSettled);
}

MatchStartBarrierPlan RoundController::ResolveCurrentStartBarrierPlan() const {
    MatchSessionHooks& session = MatchSessionHooks::Current();
    const bool live = session.IsInLobby();
    std::vector<std::string> committed;
    // The roster is pinned only in a lobby. If pinning fails there, the policy also gets an empty
    // list, just as outside a lobby, and only the live flag tells the two cases apart.
    if (live) {
        committed = session.TryPinCommittedMatchRoster().value_or(std::vector<std::string>{});
    }
    return ResolveStartBarrierForSession(live, session.ResolveIsSingleplay(), committed);
}

void RoundController::StartMatchOrWaitForParty() {
    if (!GuardServer("StartMatchOrWaitForParty")) {
        return;
    }
    // Drops an earlier wait first. Otherwise a direct start below could be followed by a second
    // one when Update steps the old wait to its end.
    CancelPartyWait();
    const MatchStartBarrierPlan plan = ResolveCurrentStartBarrierPlan();
    if (!plan.MustWait) {
        StartMatch();
        return;
    }
    StartPartyWait(plan.ExpectedMemberIds, true);
}

void RoundController::StartMatch() {
    if (!GuardServer("StartMatch")) {
        return;
    }
    // Checked before any match field is written, so a refused start leaves the score, the clock
    // and the flags as they were.
    if (_level == nullptr) {
        Log::Error(
            "[RoundController] No LevelConfig bound for this scene \u2014 the match will not start. Check the scene "
            "has a LevelDefinition in the LevelCatalog.");
        return;
    }
    if (score != nullptr) {
        score->ResetScore();
    }
    TimeRemaining.Set(RoundSeconds());
    const Platform::Netcode::TickClock* clock = Manager() != nullptr ? Manager()->GetTickClock() : nullptr;
    const std::uint32_t tick = clock != nullptr ? clock->Tick() : 0u;
    MovingPlatformEpochTick.Set(tick);
    // Goes up with each start, so two starts can be told apart even if they fall on the same tick.
    MovingPlatformEpochGeneration.Set(MovingPlatformEpochGeneration.Value() + 1u);
    MovingPlatformEpochReady.Set(true);
    // The match counts as active during the countdown too; ServerStep returns before it touches
    // the clock until the start tick is reached.
    MatchActive.Set(true);

    // Playback leaves out the teaching queue, the countdown, the round series and the match
    // reports. Update stops ahead of ServerStep during playback, so the clock is not counted down
    // here either.
    if (IsPlayback()) {
        CountdownSecondsLeft.Set(0.0f);
        _gameplayStartTick = 0;
        _gameplayBegun = true;
        CurrentRoundIndex.Set(1);
        WarmFeelParticlesObserversRpc.Send();
        Log::Info("[RoundController] StartMatch in replay playback \u2014 simulation frozen");
        return;
    }

    // Has to be filled before the countdown ends, because ServerStep chooses between a teaching
    // order and normal generation by whether this queue is empty.
    BuildIntroQueue();
    const std::uint32_t rate = clock != nullptr ? clock->TickRate() : Platform::Netcode::TickClock::DefaultTickRate;
    // Rounded up to whole ticks so the countdown is not cut short: 2.5 seconds at 25 ticks a
    // second would be 62.5 ticks and become 63.
    _gameplayStartTick = tick + static_cast<std::uint32_t>(std::ceil(static_cast<double>(rate) * CountdownSeconds));
    CountdownSecondsLeft.Set(CountdownSeconds);

    const int total = MatchRoundSession::EffectiveTotalForStart(_totalRounds);
    CurrentRoundIndex.Set(MatchRoundSession::ConsumeRoundIndexForStart(total));
    // A running series outranks this controller's own count. The total is copied back so that
    // later fallbacks to _totalRounds agree with the series.
    if (MatchRoundSession::HasActiveSeries()) {
        _totalRounds = MatchRoundSession::TotalRounds;
    }

    // Rearms the one-time step in ServerStep that starts the orders. Without it a match restarted
    // in mid-play would run its clock with no orders coming.
    _gameplayBegun = false;
    // Sent while the countdown still holds play back, so the cost of warming up falls before the
    // action.
    WarmFeelParticlesObserversRpc.Send();
    const int players = ServerPlayerCount();
    MatchReportHooks::Current().TrackMatchStart(players, levelAssetName);
    TryBeginReplayRecording(players);
}

void RoundController::RestartMatchForUgc() {
    if (!GuardServer("RestartMatchForUgc")) {
        return;
    }
    // Orders are cleared before the path is chosen, so none of them lasts into the wait or the new
    // match.
    if (orders != nullptr) {
        orders->StopAndClear();
    }
    const bool wasActive = MatchActive.Value();
    const MatchStartBarrierPlan plan = ResolveCurrentStartBarrierPlan();
    CancelPartyWait();
    // A match that was already running restarts at once; only one that has not begun goes back to
    // waiting for the party. The false argument leaves the match exit unarmed on this path.
    if (!wasActive && plan.MustWait) {
        StartPartyWait(plan.ExpectedMemberIds, false);
        return;
    }
    StartMatch();
}

// ------------------------------------------------------------------ teaching orders

void RoundController::BuildIntroQueue() {
    // A restart can come in the middle of teaching, so leftover dishes and the intro fields are
    // cleared before new ones are chosen.
    _introQueue.clear();
    IntroActive.Set(false);
    IntroRecipeOutput.Set("");
    MatchSessionHooks& session = MatchSessionHooks::Current();
    // Teaching needs solo play on a map that is not custom.
    const bool allow = session.ResolveIsSingleplay() && !session.IsCustomMapContext();
    // A frozen match timer is what marks a tutorial level here.
    const bool tutorial = _level != nullptr && _level->freezeMatchTimer;
    const std::vector<std::string> dishes = RecipeIntroSelection::Select(
        _level != nullptr ? &_level->orderPool : nullptr,
        [&session](const std::string& dish) { return session.IsRecipeTaught(dish); }, allow, tutorial);
    for (const std::string& dish : dishes) {
        _introQueue.push_back(dish);
    }
    if (!_introQueue.empty()) {
        Log::Info("[RoundController] intro queue: " + JoinIds(_introQueue));
    }
}

void RoundController::BeginNextIntroOrder() {
    if (!GuardServer("BeginNextIntroOrder")) {
        return;
    }
    // Goes through the dishes until one spawns, so a refused dish cannot hold up the round. With A
    // and B queued and A refused, B is spawned and the queue is left empty; if B is refused too,
    // the loop ends and the normal round starts.
    while (!_introQueue.empty()) {
        const std::string dish = _introQueue.front();
        _introQueue.pop_front();
        if (orders != nullptr && orders->SpawnIntroOrder(dish)) {
            // Set only once an order really exists: IntroActive freezes the match clock, and
            // delivering that order is what moves the teaching on.
            IntroRecipeOutput.Set(dish);
            IntroActive.Set(true);
            return;
        }
        Log::Warning("[RoundController] intro for '" + dish + "' skipped \u2014 order spawn refused");
    }
    EndIntroAndStartRound();
}

void RoundController::ServerOnIntroOrderDelivered(const std::string& output) {
    if (!GuardServer("ServerOnIntroOrderDelivered")) {
        return;
    }
    // Marked on delivery rather than on spawn, so a teaching order left unfinished does not count
    // as taught here.
    MatchSessionHooks::Current().MarkRecipeTaught(output);
    if (_introQueue.empty()) {
        EndIntroAndStartRound();
    } else {
        BeginNextIntroOrder();
    }
}

// Reached after the last teaching delivery, or when none of the remaining dishes could be spawned.
// Clearing IntroActive lets the clock run unless the level itself freezes it, and customer orders
// begin in the same call.
void RoundController::EndIntroAndStartRound() {
    if (!GuardServer("EndIntroAndStartRound")) {
        return;
    }
    IntroActive.Set(false);
    IntroRecipeOutput.Set("");
    if (orders != nullptr) {
        orders->StartGeneration();
    }
}

// ------------------------------------------------------------------ frames

void RoundController::Update() {
    if (!IsServerInitialized()) {
        return;
    }
    // Stepped first, so a match started by the wait can get its first ServerStep in the same
    // frame.
    if (_wait != nullptr) {
        StepPartyWait();
    }
    // TryBeginReplayRecording sets the count to 2, so the snapshot is taken on the second pass.
    // The count is then parked at -1, and values of 0 or below are not counted down any further.
    if (_snapshotFramesLeft > 0 && --_snapshotFramesLeft == 0) {
        _snapshotFramesLeft = -1;
        if (MatchReportHooks::Current().IsRecordingActive()) {
            MatchReportHooks::Current().CaptureInitialSceneSnapshot();
        }
    }
    if (IsPlayback()) {
        return;
    }
    ServerStep(Platform::Engine::Time::DeltaTime());
}

void RoundController::ServerStep(float dt) {
    // Comes before the checks on the match flag and the countdown, so a running recording also
    // gets samples while the clock stands still.
    if (MatchReportHooks::Current().IsRecordingActive()) {
        RecordReplayHudSample(dt);
    }
    if (!MatchActive.Value()) {
        return;
    }
    const Platform::Netcode::TickClock* clock = Manager() != nullptr ? Manager()->GetTickClock() : nullptr;
    // A start tick of 0 or a missing clock means no countdown, and play begins at once. The
    // comparison also protects the unsigned subtraction below, which would wrap to a huge number
    // once the start tick had passed. With 50 ticks left at 0.02 seconds each, the field shows 1
    // second.
    if (_gameplayStartTick != 0 && clock != nullptr && clock->Tick() < _gameplayStartTick) {
        CountdownSecondsLeft.Set(
            static_cast<float>(clock->TickInterval() * static_cast<double>(_gameplayStartTick - clock->Tick())));
        return;
    }
    // Runs once per match, on the first step past the countdown.
    if (!_gameplayBegun) {
        _gameplayBegun = true;
        // The last countdown step can leave a tick's worth of time in the field, so it is set to
        // zero explicitly.
        CountdownSecondsLeft.Set(0.0f);
        if (_introQueue.empty()) {
            if (orders != nullptr) {
                orders->StartGeneration();
            }
        } else {
            // Comes before the frozen flag is worked out below, so the step that spawns a teaching
            // order already counts as frozen and takes nothing from the round time.
            BeginNextIntroOrder();
        }
    }
    const bool frozen = (_level != nullptr && _level->freezeMatchTimer) || IntroActive.Value();
    TimeRemaining.Set(KitchenGameplayMath::TickMatchTimer(TimeRemaining.Value(), dt, frozen));
    if (KitchenGameplayMath::IsTimeUp(TimeRemaining.Value(), MatchActive.Value(), frozen)) {
        TimeRemaining.Set(0.0f);
        EndMatch(true);
    }
}

void RoundController::RecordReplayHudSample(float dt) {
    MatchReportHooks& report = MatchReportHooks::Current();
    // Ticked on every step; the limit of one sample per second applies only to the clock and the
    // scores.
    report.TickTransformSampler(dt);
    _replayHudSampleAccum += dt;
    if (_replayHudSampleAccum < 1.0f) {
        return;
    }
    // Starts again from 0 and drops the overshoot: with steps of 0.4 seconds the sum reaches 1.2
    // on the third step, so samples lie 1.2 seconds apart.
    _replayHudSampleAccum = 0.0f;
    RecordReplayClockAndScores(report);
}

void RoundController::RecordReplayClockAndScores(MatchReportHooks& report) const {
    report.RecordTimelineEvent("timer", {{"time_in_seconds", TimeRemaining.Value()}});
    if (score == nullptr) {
        return;
    }
    const double blue = score->BlueScore();
    const double red = score->RedScore();
    // In each event the score key repeats the value of the team the event is about, here Blue,
    // while the two colour keys carry both teams.
    report.RecordTimelineEvent("score", {{"score", blue}, {"blue_score", blue}, {"red_score", red}});
    // The Red event is left out while Red stands at 0; the Blue event above still carries that 0.
    if (score->RedScore() != 0) {
        report.RecordTimelineEvent("red_score", {{"red_score", red}, {"score", red}, {"blue_score", blue}});
    }
}

// ------------------------------------------------------------------ end

int RoundController::StarsEarned(int finalScore, int players) const {
    // Without a level there is no target to measure against, so no star is earned.
    if (_level == nullptr) {
        return 0;
    }
    return KitchenGameplayMath::StarsEarned(finalScore, _level->baseTargetScore, players);
}

void RoundController::EndMatch(bool fromTimeout) {
    if (!GuardServer("EndMatch")) {
        return;
    }
    // A second call finds the flag already down and leaves, so the result is stored and reported
    // once per match.
    if (!MatchActive.Value()) {
        return;
    }
    MatchActive.Set(false);
    TimeRemaining.Set(0.0f);
    _introQueue.clear();
    IntroActive.Set(false);
    IntroRecipeOutput.Set("");

    // Taken once, so that the stars, the thresholds and the published player count all rest on the
    // same number even if a client leaves.
    const int players = ServerPlayerCount();
    // Stars are earned with Blue's points alone; without a score service the result is 0.
    const int finalScore = score != nullptr ? score->BlueScore() : 0;
    const int stars = StarsEarned(finalScore, players);
    FinalPlayerCount.Set(players);
    FinalStars.Set(stars);
    int thresholds[3] = {MissingThreshold, MissingThreshold, MissingThreshold};
    if (_level != nullptr) {
        // Stars count from 1 and the array from 0, so the target of star 1 lands in thresholds[0].
        // Without a level all three keep the missing marker.
        for (int star = 1; star <= 3; ++star) {
            thresholds[star - 1] = KitchenGameplayMath::StarTargetScore(_level->baseTargetScore, players, star);
        }
    }
    FinalStarThreshold1.Set(thresholds[0]);
    FinalStarThreshold2.Set(thresholds[1]);
    FinalStarThreshold3.Set(thresholds[2]);

    // Both counts are read before StopAndClear, so the report does not depend on what clearing
    // does to them.
    const int failed = orders != nullptr ? orders->FailedCount() : 0;
    const int delivered = orders != nullptr ? orders->SuccessCount() : 0;
    if (orders != nullptr) {
        orders->StopAndClear();
    }
    const char* result = stars > 0 ? "win" : "lose";
    MatchReportHooks& report = MatchReportHooks::Current();
    if (fromTimeout) {
        // Without a level the report gets 0 as the first target, not the missing marker.
        report.TrackMatchTimeoutResolved(result, finalScore, _level != nullptr ? thresholds[0] : 0, failed);
    }
    report.TrackMatchEnd(finalScore, stars);
    report.TrackStoryLevelCompleted(0, stars, 0, 0, 0);
    Log::Info("[RoundController] match over \u2014 score=" + std::to_string(finalScore) +
              " stars=" + std::to_string(stars) + " (1\u2605=" + std::to_string(thresholds[0]) +
              " 2\u2605=" + std::to_string(thresholds[1]) + " 3\u2605=" + std::to_string(thresholds[2]) +
              ") delivered=" + std::to_string(delivered) + " failed=" + std::to_string(failed));
    if (report.IsRecordingActive()) {
        // The clock and the scores are sampled once a second: as they stand at the end they go in
        // before the end itself, so what the last second delivered plays back too.
        RecordReplayClockAndScores(report);
        report.FinalizeMatchRecording(result, fromTimeout ? "timeout" : "end_match", false);
    }
}

void RoundController::AbortMatchForLocalStop() {
    if (!GuardServer("AbortMatchForLocalStop")) {
        return;
    }
    // With no match running there is no state to end, but orders that may still be around are
    // cleared all the same.
    if (!MatchActive.Value()) {
        if (orders != nullptr) {
            orders->StopAndClear();
        }
        return;
    }
    // Unlike EndMatch, this path works out no stars and sends no match-end report. The Final
    // fields keep the values they had before.
    MatchActive.Set(false);
    TimeRemaining.Set(0.0f);
    _introQueue.clear();
    IntroActive.Set(false);
    IntroRecipeOutput.Set("");
    if (orders != nullptr) {
        orders->StopAndClear();
    }
    if (MatchReportHooks::Current().IsRecordingActive()) {
        MatchReportHooks::Current().FinalizeMatchRecording("lose", "map_test_stop", true);
    }
    Log::Info("[RoundController] match aborted \u2014 map-editor stop test");
}

// ------------------------------------------------------------------ series

void RoundController::AdvanceToNextRound() {
    if (!GuardServer("AdvanceToNextRound")) {
        return;
    }
    // An index below 1 counts as round 1 completed.
    const int completed = CurrentRoundIndex.Value() < 1 ? 1 : CurrentRoundIndex.Value();
    MatchRoundSession::AdvanceAfterRoundSummary(completed, _totalRounds);
    // Asked again after the advance: if no series is active by then, the index stays on the round
    // just played.
    if (MatchRoundSession::HasActiveSeries()) {
        CurrentRoundIndex.Set(MatchRoundSession::NextRoundIndex1Based);
    }
}

bool RoundController::IsInterimRoundEnd() const {
    const int total = MatchRoundSession::HasActiveSeries() ? MatchRoundSession::TotalRounds : _totalRounds;
    // Without a valid round index the total alone decides: more than one round means the series
    // goes on.
    if (CurrentRoundIndex.Value() < 1) {
        return total > 1;
    }
    return MatchRoundSession::IsInterimRound(CurrentRoundIndex.Value(), total);
}

// Each of the three services may be null, and its part of the payload then falls back to zeros,
// missing thresholds or a single round. The payload is built from the fields EndMatch stored, with
// the level as the second source for thresholds and stars.
MatchOverPayload RoundController::BuildMatchOverPayload(const ScoreService* score, const RoundController* round,
                                                        const OrderService* orders, bool isPvp,
                                                        const std::string& levelId) {
    const int blue = score != nullptr ? score->BlueScore() : 0;
    const int red = score != nullptr ? score->RedScore() : 0;
    int stars = round != nullptr ? round->FinalStars.Value() : 0;
    int t1 = round != nullptr ? round->FinalStarThreshold1.Value() : MissingThreshold;
    int t2 = round != nullptr ? round->FinalStarThreshold2.Value() : MissingThreshold;
    int t3 = round != nullptr ? round->FinalStarThreshold3.Value() : MissingThreshold;
    const int players = round != nullptr && round->FinalPlayerCount.Value() >= 1 ? round->FinalPlayerCount.Value() : 1;
    // Covers a result whose fields are not filled in yet. The first threshold stands for all
    // three: if it is not valid, all of them and the stars are worked out again from the level and
    // Blue's score. The player count is 1 if none was stored, so the targets are then those for
    // one player.
    if (!ResultsBindPolicy::IsValidThreshold(t1) && round != nullptr && round->Level() != nullptr) {
        const int base = round->Level()->baseTargetScore;
        t1 = KitchenGameplayMath::StarTargetScore(base, players, 1);
        t2 = KitchenGameplayMath::StarTargetScore(base, players, 2);
        t3 = KitchenGameplayMath::StarTargetScore(base, players, 3);
        stars = ResultsBindPolicy::ComputeStars(blue, t1, t2, t3);
    }
    const int roundIndex = round != nullptr ? std::max(round->CurrentRoundIndex.Value(), 1) : 1;
    int totalRounds = round != nullptr ? round->TotalRounds() : 1;
    // The total of a running series replaces the controller's own count, as in IsInterimRoundEnd.
    if (MatchRoundSession::HasActiveSeries()) {
        totalRounds = MatchRoundSession::TotalRounds;
    }
    // The comparison of round and total marks an interim result: round 2 of 3 is one, round 3 of 3
    // is not.
    return MatchOverPayload(blue, red, stars, orders != nullptr ? orders->SuccessCount() : 0,
                            orders != nullptr ? orders->FailedCount() : 0,
                            orders != nullptr ? orders->RedSuccessCount() : 0,
                            orders != nullptr ? orders->RedFailedCount() : 0, t1, t2, t3, players, isPvp,
                            roundIndex < totalRounds, roundIndex, totalRounds, levelId);
}

// ------------------------------------------------------------------ replay

bool RoundController::TryBeginReplayRecording(int players) {
    if (!GuardServer("TryBeginReplayRecording") || IsPlayback()) {
        return false;
    }
    MatchRecordingContext context;
    context.players = players;
    // The scene name stands in when no level asset name is set, and the display name below is the
    // same text.
    context.levelId = levelAssetName.empty() ? ActiveSceneName() : levelAssetName;
    context.levelName = context.levelId;
    context.tutorial = _level != nullptr && _level->freezeMatchTimer;
    if (!MatchReportHooks::Current().BeginMatchRecording(context)) {
        return false;
    }
    // Arms the delayed scene snapshot in Update, and only for a recording that did begin.
    _snapshotFramesLeft = 2;
    return true;
}

// ------------------------------------------------------------------ start barrier

void RoundController::CancelPartyWait() {
    // Unlike EndPartyWait, this also resets the status, so a new start does not show the outcome
    // of the old wait.
    _wait.reset();
    _startGateStatus = MatchStartGateStatus::NotWaiting;
}

void RoundController::StartPartyWait(const std::vector<std::string>& expectedIds, bool armExit) {
    if (armExit) {
        // Armed before the first step below, because that step can already abort and ask for the
        // match exit.
        MatchSessionHooks& session = MatchSessionHooks::Current();
        session.ArmMatchExit(session.LobbyId(), session.CurrentMatchEpoch());
    }
    _wait = std::make_unique<PartyWait>(expectedIds);
    _wait->deadline = Platform::Engine::Time::RealtimeSinceStartup() + PartyConnectTimeoutSeconds;
    // Stepped at once instead of on the next frame, so a party that is already complete can start
    // here. The wait may therefore be gone when this returns.
    StepPartyWait();
}

// Leaves the start status alone, so the caller decides what it shows after the wait.
void RoundController::EndPartyWait() {
    _wait.reset();
}

// Appends without clearing, so the caller passes empty lists. An id is put in loaded only after it
// went into connected, which makes loaded a subset.
void RoundController::CollectCurrentMatchPeerIds(std::vector<std::string>& connected,
                                                 std::vector<std::string>& loaded) const {
    Platform::Netcode::NetworkManager* manager = Manager();
    if (manager == nullptr || !manager->IsServerStarted()) {
        return;
    }
    const MatchSessionHooks& session = MatchSessionHooks::Current();
    for (const Platform::Netcode::NetworkConnection* connection : manager->ClientConnections()) {
        if (connection == nullptr || !connection->IsActive()) {
            continue;
        }
        const std::optional<std::string> puid = session.TryGetClientPuid(connection->ClientId());
        // A connection without a known id counts as not connected for now. The lists are collected
        // anew on each step, so it is picked up once the session can name it.
        if (!puid || puid->empty()) {
            continue;
        }
        connected.push_back(*puid);
        if (session.HasClientLoadedCurrentMatch(connection->ClientId())) {
            loaded.push_back(*puid);
        }
    }
}

void RoundController::StepPartyWait() {
    // This reference dies with EndPartyWait. Whatever is needed after that call, such as the
    // expected count, is copied into locals beforehand.
    PartyWait& wait = *_wait;
    if (!IsServerInitialized()) {
        // Without a server nothing can start: the wait ends here.
        EndPartyWait();
        return;
    }
    MatchSessionHooks& session = MatchSessionHooks::Current();
    const double now = Platform::Engine::Time::RealtimeSinceStartup();
    const int before = wait.progress.ExpectedPeers();

    const bool live = session.IsInLobby();
    std::optional<std::vector<std::string>> observed;
    // The member list is fetched only when the roster version has moved. Otherwise Advance
    // receives no observation at all, which is not the same as an empty roster.
    if (live && session.RosterSnapshotVersion() != wait.lastRosterVersion) {
        observed = session.ResolveMemberIds();
        wait.lastRosterVersion = session.RosterSnapshotVersion();
    }
    std::vector<std::string> connected;
    std::vector<std::string> loaded;
    CollectCurrentMatchPeerIds(connected, loaded);
    const MatchStartBarrierTransition transition =
        wait.progress.Advance(live, observed, connected, loaded, static_cast<float>(now),
                              RosterShrinkConfirmationSeconds, QuorumSettleSeconds);

    // A changed party size clears the timeout and gives the remaining members the full time again.
    if (wait.progress.ExpectedPeers() != before) {
        Log::Warning(std::string("[RoundController] confirmed committed-roster removal: ") + "expected " +
                     std::to_string(before) + " -> " + std::to_string(wait.progress.ExpectedPeers()) + ". " +
                     "The start barrier now follows the remaining pinned identities.");
        wait.timedOut = false;
        wait.deadline = now + PartyConnectTimeoutSeconds;
    }
    const int connectedCount = wait.progress.CountExpected(connected);
    const int loadedCount = wait.progress.CountExpected(loaded);
    // A change in either direction counts, so a peer that drops out sets the deadline anew just
    // like one that arrives. The limit therefore measures time without any change, not the whole
    // wait.
    if (connectedCount != wait.previousConnected || loadedCount != wait.previousLoaded) {
        wait.timedOut = false;
        wait.previousConnected = connectedCount;
        wait.previousLoaded = loadedCount;
        wait.deadline = Platform::Engine::Time::RealtimeSinceStartup() + PartyConnectTimeoutSeconds;
    }
    const int expected = wait.progress.ExpectedPeers();
    // Set before the transition is handled, so that the branches below can replace it with a final
    // status.
    _startGateStatus = MatchStartReadinessPolicy::WaitingStatus(expected, connectedCount, loadedCount, wait.timedOut);

    if (transition == MatchStartBarrierTransition::AbortLobbyLost ||
        transition == MatchStartBarrierTransition::AbortNoParticipants) {
        // The wait is removed before the exit is requested, so Update does not step it again.
        EndPartyWait();
        HandleTerminalStartTransition(transition);
        return;
    }
    if (transition == MatchStartBarrierTransition::Activate) {
        wait.quorumReached = true;
        std::vector<std::string> connectedNow;
        std::vector<std::string> loadedNow;
        // Collected a second time just before activation, so the decision rests on who is
        // connected and loaded now, not on the lists given to Advance above.
        CollectCurrentMatchPeerIds(connectedNow, loadedNow);
        const int c = wait.progress.CountExpected(connectedNow);
        const int l = wait.progress.CountExpected(loadedNow);
        EndPartyWait();
        if (CanActivateFromReadinessGate(expected, c, l, true)) {
            _startGateStatus = MatchStartGateStatus::Ready;
            Log::Info(std::string("[RoundController] match readiness quorum reached: ") + "connected=" +
                      std::to_string(c) + "/" + std::to_string(expected) + ", " + "loadedCurrentMatch=" +
                      std::to_string(l) + "/" + std::to_string(expected));
            StartMatch();
        }
        return;
    }
    // Running out of time does not end the wait. The start is marked as blocked, and the new
    // deadline below makes the error repeat once per timeout period instead of on each frame.
    if (Platform::Engine::Time::RealtimeSinceStartup() >= wait.deadline) {
        wait.timedOut = true;
        _startGateStatus = MatchStartGateStatus::BlockedTimedOut;
        Log::Error(std::string("[RoundController] match start BLOCKED after ") + "20s: connected=" +
                   std::to_string(connectedCount) + "/" + std::to_string(expected) +
                   ", loadedCurrentMatch=" + std::to_string(loadedCount) + "/" + std::to_string(expected) +
                   ". Gameplay remains paused. Verify the peer's " +
                   "ProductLobbySession PUID/load-epoch mapping, or remove the disconnected member from the "
                   "authoritative lobby roster. Retrying automatically.");
        wait.deadline = Platform::Engine::Time::RealtimeSinceStartup() + PartyConnectTimeoutSeconds;
    }
}

void RoundController::HandleTerminalStartTransition(MatchStartBarrierTransition transition) {
    std::string reason;
    if (transition == MatchStartBarrierTransition::AbortLobbyLost) {
        reason = "product-lobby-lost-before-loaded-quorum";
        _startGateStatus = MatchStartGateStatus::AbortedLobbyLost;
    } else if (transition == MatchStartBarrierTransition::AbortNoParticipants) {
        reason = "committed-roster-empty-before-loaded-quorum";
        _startGateStatus = MatchStartGateStatus::AbortedNoParticipants;
    } else {
        // Other transitions are not terminal and change neither the status nor the match flag.
        return;
    }
    MatchActive.Set(false);
    Log::Error("[RoundController] match start aborted (" + reason +
               "); gameplay remains paused and the shared match-exit route is tearing down lobby/transport "
               "before navigation.");
    // Requested last, when the status and the match flag already show the abort.
    MatchSessionHooks::Current().RequestMatchExit(reason);
}

// ------------------------------------------------------------------ every peer

void RoundController::LateUpdate() {
    // Comes before the playback check, so a replay gets its end cue as well.
    PlayPendingEndCue();
    if (IsPlayback()) {
        return;
    }
    StepPlaytimeMilestones();
}

void RoundController::StepPlaytimeMilestones() {
    // A countdown of 0.05 seconds or less counts as finished.
    if (!MatchActive.Value() || CountdownSecondsLeft.Value() > 0.05f) {
        return;
    }
    float elapsed = 0.0f;
    // With a running clock the elapsed time follows from what is left: 170 of 180 seconds
    // remaining gives 10, which reaches the first milestone. A frozen clock would never advance
    // that way, so the unscaled frame times are summed instead.
    if (_level != nullptr && !_level->freezeMatchTimer && !IntroActive.Value()) {
        elapsed = std::max(0.0f, RoundSeconds() - TimeRemaining.Value());
    } else {
        _playtimeAccum += Platform::Engine::Time::UnscaledDeltaTime();
        elapsed = _playtimeAccum;
    }
    MatchSessionHooks& session = MatchSessionHooks::Current();
    const auto fire = [&](int threshold, bool& fired) {
        // The flag is passed by reference and stays set until the next match begins on this peer,
        // so each milestone is reported once. The test accepts any later time, so a long frame
        // that jumps past the threshold still reports it.
        if (threshold < 1 || fired || elapsed < static_cast<float>(threshold)) {
            return;
        }
        fired = true;
        MatchReportHooks::Current().TrackLevelPlaytimeReached(threshold, session.AfterInterstitial(),
                                                              _level != nullptr ? levelAssetName : std::string(),
                                                              session.AdSessionId());
    };
    fire(10, _firedPlaytime10);
    fire(30, _firedPlaytime30);
}

void RoundController::OnMatchActiveChanged(bool next, bool asServer) {
    // Music and cues belong to the client side; the server's own notification of the same change
    // is ignored.
    if (asServer) {
        return;
    }
    MatchPresentationHooks& presentation = MatchPresentationHooks::Current();
    if (next) {
        _playtimeAccum = 0.0f;
        _firedPlaytime10 = false;
        _firedPlaytime30 = false;
        presentation.PlayGameplayMusic();
        return;
    }
    presentation.StopMusic();
    // The stars travel in a later field of the same update than the match
    // flag, so the end cue waits for the rest of the update to be applied.
    _endCuePending = true;
}

void RoundController::PlayPendingEndCue() {
    if (!_endCuePending) {
        return;
    }
    // Cleared before the cues are played, so one match end plays them once.
    _endCuePending = false;
    MatchPresentationHooks& presentation = MatchPresentationHooks::Current();
    presentation.PlayCue(FinalStars.Value() < 1 ? MatchCue::LoseGame : MatchCue::WinGame);
    // The star cue comes on top of the winning cue, not instead of it.
    if (FinalStars.Value() >= 1) {
        presentation.PlayCue(MatchCue::StarClaim);
    }
}

void RoundController::OnCountdownChanged(float next, bool asServer) {
    // The server rewrites the field during the countdown, so this can run many times in one
    // countdown. The final 0 is skipped, as it marks the end.
    if (!asServer && next > 0.0f) {
        MatchPresentationHooks::Current().PlayCountdownOverlay();
    }
}

void RoundController::OnWarmFeelParticles() {
    MatchPresentationHooks::Current().WarmParticlePool();
}

}  // namespace Hobnook::Gameplay::Kitchen
