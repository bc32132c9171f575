#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/IMatchPlayState.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/MatchOverPayload.h"
#include "gameplay/kitchen/MatchStartBarrierProgress.h"
#include "gameplay/kitchen/MatchStartReadinessPolicy.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Gameplay::Kitchen {

class MatchReportHooks;
class OrderService;
class ScoreService;

// Runs one match on the host: waits for the committed party (the start
// barrier), counts down 4.5 s on the network tick clock, plays the teaching
// orders of new recipes in solo play, runs the round clock, ends the match
// when it runs out and works out the stars and their targets. It stamps
// the moving platforms' time epoch at match start and keeps the series of
// rounds across scene loads. Clients read its synced values and play the
// music, cues and countdown overlay from their changes.
//
// It answers the stations' questions about the round (IMatchPlayState): the
// host's controller once its server starts, else the first client's.
class RoundController : public Platform::Netcode::NetworkBehaviour {
public:
    static constexpr float CountdownSeconds = 4.5f;
    static constexpr float PartyConnectTimeoutSeconds = 20.0f;
    static constexpr float RosterShrinkConfirmationSeconds = 1.0f;
    static constexpr float QuorumSettleSeconds = 0.5f;
    static constexpr std::int32_t MissingThreshold = 2147483647;

    // Scene references.
    OrderService* orders = nullptr;
    ScoreService* score = nullptr;
    // The level's name in reports (its id); set with the level.
    std::string levelAssetName;

    // ---- synced by the server, in this order ----
    Platform::Netcode::SyncVar<float> TimeRemaining{this, 0.0f};
    Platform::Netcode::SyncVar<bool> MatchActive{this, false};
    Platform::Netcode::SyncVar<float> CountdownSecondsLeft{this, -1.0f};
    Platform::Netcode::SyncVar<std::uint32_t> MovingPlatformEpochTick{this, 0u};
    Platform::Netcode::SyncVar<std::uint32_t> MovingPlatformEpochGeneration{this, 0u};
    Platform::Netcode::SyncVar<bool> MovingPlatformEpochReady{this, false};
    Platform::Netcode::SyncVar<bool> IntroActive{this, false};
    Platform::Netcode::SyncVar<std::string> IntroRecipeOutput{this};
    Platform::Netcode::SyncVar<std::int32_t> FinalStars{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> FinalStarThreshold1{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> FinalStarThreshold2{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> FinalStarThreshold3{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> FinalPlayerCount{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> CurrentRoundIndex{this, 0};

    Platform::Netcode::ObserversRpc<> WarmFeelParticlesObserversRpc{
        this, "WarmFeelParticlesObserversRpc", [this]() { OnWarmFeelParticles(); }};

    RoundController();
    ~RoundController() override;

    static RoundController* Instance();
    static RoundController* ForNetwork(const Platform::Netcode::NetworkManager* network);

    void Awake() override;
    void OnDestroy() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void Update() override;

    // What stations ask of the round.
    const IMatchPlayState& PlayState() const { return _playState; }
    void LateUpdate() override;

    // ---- properties ----
    const std::shared_ptr<LevelConfig>& Level() const { return _level; }
    int TotalRounds() const { return _totalRounds; }
    void SetTotalRounds(int rounds) { _totalRounds = rounds < 1 ? 1 : rounds; }
    MatchStartGateStatus StartGateStatus() const { return _startGateStatus; }
    bool IsWaitingForParty() const { return _wait != nullptr; }
    bool GameplayBegun() const { return _gameplayBegun; }
    std::uint32_t GameplayStartTick() const { return _gameplayStartTick; }
    const std::deque<std::string>& IntroQueue() const { return _introQueue; }

    void BindLevel(std::shared_ptr<LevelConfig> level) { _level = std::move(level); }
    // The round's clock: the level's, unless a developer run set its own.
    float RoundSeconds() const;
#if HOBNOOK_DEV_TOOLS
    // A developer run's clock for every round that starts from now on; 0 or less gives the
    // levels their own again.
    static void SetRoundSecondsOverride(float seconds);
    static float RoundSecondsOverride();
#endif
    void ApplyLevelConfig(std::shared_ptr<LevelConfig> level);

    // ---- server ----
    void StartMatchOrWaitForParty();
    void StartMatch();
    void RestartMatchForUgc();
    void EndMatch(bool fromTimeout);
    void AbortMatchForLocalStop();
    void ServerOnIntroOrderDelivered(const std::string& output);
    void BeginNextIntroOrder();
    void EndIntroAndStartRound();
    void BuildIntroQueue();
    void AdvanceToNextRound();
    // One frame of the match on the server (the countdown, then the clock).
    void ServerStep(float dt);
    void CancelPartyWait();

    // ---- any side ----
    bool IsInterimRoundEnd() const;
    int StarsEarned(int finalScore, int players) const;
    MatchStartBarrierPlan ResolveCurrentStartBarrierPlan() const;
    static MatchStartBarrierPlan ResolveStartBarrierForSession(bool liveRoom, bool explicitSolo,
                                                               const std::vector<std::string>& committedIds);
    static bool CanActivateFromReadinessGate(int expected, int connected, int loaded, bool quorumSettled);
    static MatchOverPayload BuildMatchOverPayload(const ScoreService* score, const RoundController* round,
                                                  const OrderService* orders, bool isPvp,
                                                  const std::string& levelId);

private:
    struct PartyWait;

    // The round as the stations see it.
    class RoundPlayState : public IMatchPlayState {
    public:
        explicit RoundPlayState(const RoundController& round) : _round(round) {}
        bool MatchActive() const override { return _round.MatchActive.Value(); }
        float CountdownSecondsLeft() const override { return _round.CountdownSecondsLeft.Value(); }

    private:
        const RoundController& _round;
    };

    bool GuardServer(const char* operation) const;
    bool IsPlayback() const;
    int ServerPlayerCount() const;
    bool TryBeginReplayRecording(int players);
    void RecordReplayHudSample(float dt);
    void RecordReplayClockAndScores(MatchReportHooks& report) const;
    void StepPartyWait();
    void EndPartyWait();
    void StartPartyWait(const std::vector<std::string>& expectedIds, bool armExit);
    void CollectCurrentMatchPeerIds(std::vector<std::string>& connected, std::vector<std::string>& loaded) const;
    void HandleTerminalStartTransition(MatchStartBarrierTransition transition);
    void StepPlaytimeMilestones();
    void OnMatchActiveChanged(bool next, bool asServer);
    void OnCountdownChanged(float next, bool asServer);
    void OnWarmFeelParticles();
    void PlayPendingEndCue();

    RoundPlayState _playState{*this};
    std::shared_ptr<LevelConfig> _level;
    int _totalRounds = 1;
    MatchStartGateStatus _startGateStatus = MatchStartGateStatus::NotWaiting;
    std::unique_ptr<PartyWait> _wait;
    std::deque<std::string> _introQueue;
    std::uint32_t _gameplayStartTick = 0;
    bool _gameplayBegun = false;
    float _replayHudSampleAccum = 0.0f;
    int _snapshotFramesLeft = -1;
    bool _firedPlaytime10 = false;
    bool _firedPlaytime30 = false;
    float _playtimeAccum = 0.0f;
    bool _endCuePending = false;
    std::uint64_t _matchActiveSubscription = 0;
    std::uint64_t _countdownSubscription = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
