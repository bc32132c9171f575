/*
 * Builds the match objects through the same assembly call for both rigs and keeps, per network
 * manager, the pointers a test needs to reach that peer's services. In MatchRig the hooks are
 * installed first, then the harness calls back to build each peer, and the first peer built also
 * loads the scene. The recorders turn each hook call into a line of text, so tests compare
 * strings. All peers of a rig share one recorder, one data set and one level, so a change to these
 * is seen by the whole rig.
 */
#pragma once

// A match object on every peer for the order and round tests (MatchRig),
// or added to a running kitchen of real counters (MatchOnEveryPeer): a host and
// clients in one process, each peer with its own order service, round
// controller and score service, a recipe book, a level, and recordings of
// what the match reported and showed. Frames and network steps advance only
// when a test steps them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/kitchen/MatchReportHooks.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/OrderState.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Gameplay::Kitchen::Testing {

// What every peer's effects layer and HUD were asked for, in order.
class RecordingPresentation : public MatchPresentationHooks {
public:
    // Calls from all peers land in this one list, without a mark for the peer they came from.
    std::vector<std::string> calls;

    // Compares the whole text, so "removed 3" does not match "removed 3 completed".
    int Count(const std::string& call) const {
        int count = 0;
        for (const std::string& made : calls) {
            count += made == call ? 1 : 0;
        }
        return count;
    }
    void PlayDeliverySuccess(const Vector3&, int scoreDelta, bool perfect, TeamType team) override {
        // A perfect delivery worth 20 by the red team reads "delivery 20 perfect red". A team
        // other than Red is written as blue.
        calls.push_back("delivery " + std::to_string(scoreDelta) + (perfect ? " perfect" : "") +
                        (team == TeamType::Red ? " red" : " blue"));
    }
    void PlayOrderFail() override { calls.push_back("order fail"); }
    void NotifyOrderRemoved(int orderId, bool completed) override {
        calls.push_back("removed " + std::to_string(orderId) + (completed ? " completed" : " failed"));
    }
    void PlayCountdownOverlay() override { calls.push_back("countdown"); }
    void PlayGameplayMusic() override { calls.push_back("music"); }
    void StopMusic() override { calls.push_back("music stop"); }
    void PlayCue(MatchCue cue) override {
        // Indexed by the enum's number, so the names must stay in the order of MatchCue's values,
        // and a new cue needs an entry here.
        static const char* const names[] = {"lose", "win", "star claim"};
        calls.push_back(std::string("cue ") + names[static_cast<int>(cue)]);
    }
    void WarmParticlePool() override { calls.push_back("warm particles"); }
};

// What the host reported to telemetry and the replay recorder.
class RecordingReport : public MatchReportHooks {
public:
    std::vector<std::string> events;

    // An exact match on the full line, including the numbers and reasons the hook appended.
    bool Has(const std::string& event) const {
        for (const std::string& made : events) {
            if (made == event) {
                return true;
            }
        }
        return false;
    }
    void TrackOrderFailed(int orderId, std::string_view reason) override {
        events.push_back("order_failed " + std::to_string(orderId) + " " + std::string(reason));
    }
    void TrackDeliveryRejected(std::string_view reason, const std::string& orderId, std::string_view team) override {
        events.push_back("delivery_rejected " + std::string(reason) + " " + orderId + " " + std::string(team));
    }
    // The float argument is left out of the text, so a test cannot check it here.
    void TrackOrderCompleted(int orderId, int value, bool perfect, float) override {
        events.push_back("order_completed " + std::to_string(orderId) + " " + std::to_string(value) +
                         (perfect ? " perfect" : ""));
    }
    void TrackEarnVirtualCurrency(std::string_view currency, int value, std::string_view source,
                                  int balanceAfter) override {
        events.push_back("earn " + std::string(currency) + " " + std::to_string(value) + " " + std::string(source) +
                         " " + std::to_string(balanceAfter));
    }
    void TrackMatchStart(int players, const std::string& levelId) override {
        events.push_back("match_start " + std::to_string(players) + " " + levelId);
    }
    void TrackMatchTimeoutResolved(std::string_view result, int score, int target, int failed) override {
        events.push_back("timeout_resolved " + std::string(result) + " " + std::to_string(score) + " " +
                         std::to_string(target) + " " + std::to_string(failed));
    }
    void TrackMatchEnd(int score, int stars) override {
        events.push_back("match_end " + std::to_string(score) + " " + std::to_string(stars));
    }
    // Only the threshold is kept; the flag and both strings are dropped.
    void TrackLevelPlaytimeReached(int threshold, bool, const std::string&, const std::string&) override {
        events.push_back("playtime " + std::to_string(threshold));
    }
    void OnOrderCreated(const OrderState& order) override {
        events.push_back("created " + std::to_string(order.orderId) + " " + order.recipeOutput);
    }
    void OnOrderRemoved(int orderId, TeamType, bool completed) override {
        events.push_back("removed " + std::to_string(orderId) + (completed ? " completed" : " failed"));
    }
};

// Recipes with round numbers for the tests.
inline const char* TestRecipesJson() {
    // The rows differ on purpose in which fields they carry: tea has a waiting time of 0 and no
    // plate, toast sets justCompareOutput, and meat_cooked has an action and a step but no point
    // or waiting time. It is also an ingredient of burger, so renaming it means changing both
    // rows.
    return R"({"recipes": [
        {"output": "soup", "ingredients": ["water", "carrot"], "point": 7, "waitingTime": 10},
        {"output": "burger", "ingredients": ["bread", "meat_cooked"], "point": 20, "waitingTime": 40},
        {"output": "tea", "ingredients": ["leaf"], "point": 5, "waitingTime": 0, "addPlate": false},
        {"output": "toast", "ingredients": ["bread"], "point": 3, "waitingTime": 20, "justCompareOutput": true},
        {"output": "meat_cooked", "ingredients": ["meat_uncook"], "actionType": "Fry", "step": 5}
    ]})";
}

// Plain pointers copied from the built match object. Nothing here deletes them, so they must not
// be used after the harness is gone.
struct PeerMatch {
    OrderService* orders = nullptr;
    RoundController* round = nullptr;
    ScoreService* score = nullptr;
};

struct MatchRigOptions {
    int clients = 1;
    bool withRound = false;
    // Loaded before anything else is made; a versus scene is "Pvp_<x>".
    std::string sceneName = "Level_Test";
    std::string recipesJson = TestRecipesJson();
};

class MatchRig {
public:
    // Every peer of the rig builds its match object with this same scene id.
    static constexpr std::uint32_t MatchSceneId = 900;
    static constexpr float FrameSeconds = 1.0f / 30.0f;

    // The two references below point into this struct, so assigning to book or changing tuning
    // through the rig changes what BuildPeer hands to the assembly.
    Match::KitchenData data;
    BalanceConfig& tuning = data.tuning;
    std::shared_ptr<RecipeBook>& book = data.book;
    std::shared_ptr<LevelConfig> level = std::make_shared<LevelConfig>();
    RecordingPresentation presentation;
    RecordingReport report;
    // Read through the rig at every roll, so a test can change it between frames and steer the
    // next pick.
    float roll = 0.0f;

    // The order matters: the book and both recorders have to be in place before the harness
    // exists, because building a peer uses the data and may already call the hooks. The recipe
    // text must parse, since the parsed value is taken directly.
    explicit MatchRig(MatchRigOptions options = {}) : _options(std::move(options)) {
        DataParseResult<RecipeBook> parsed = RecipeBook::FromJson(_options.recipesJson);
        book = std::make_shared<RecipeBook>(std::move(*parsed.value));
        MatchPresentationHooks::Install(&presentation);
        MatchReportHooks::Install(&report);
        // The callback can run while this constructor is still going. That works because _options
        // and _peers are members, already constructed before the body starts.
        _harness = std::make_unique<Platform::Netcode::NetTestHarness>(
            _options.clients, [this](Platform::Netcode::NetworkManager& network) { BuildPeer(network); });
        _harness->Step(4);
    }

    // The harness goes first, so whatever the peers report while shutting down still reaches live
    // recorders. The hooks are then cleared, because the recorders die with this object and the
    // installed pointers would dangle.
    ~MatchRig() {
        _harness.reset();
        MatchPresentationHooks::Install(nullptr);
        MatchReportHooks::Install(nullptr);
    }

    Platform::Netcode::NetTestHarness& Harness() { return *_harness; }
    Platform::Netcode::NetworkManager& Host() { return _harness->Host(); }
    Platform::Netcode::NetworkManager& Client(int index) { return _harness->Client(index); }
    // Looked up with at(), so asking for a peer that was never built throws instead of adding an
    // empty entry.
    PeerMatch& Server() { return _peers.at(&Host()); }
    PeerMatch& OnClient(int index) { return _peers.at(&Client(index)); }

    // Frames of real time, each followed by a network step.
    void Frames(int count, float seconds = FrameSeconds) {
        // The clock moves before the frame runs, so the frame sees the new time, and the network
        // step then carries what the frame changed. With the default length, 30 rounds make about
        // one second.
        for (int i = 0; i < count; ++i) {
            _harness->FrameClock().Advance(seconds);
            _harness->Runtime().RunFrame();
            _harness->Step();
        }
    }
    // Lets what the server sent reach every client.
    void Sync() { _harness->Step(2); }

private:
    void BuildPeer(Platform::Netcode::NetworkManager& network) {
        // The map is empty only for the first peer built, so the scene is loaded once, and before
        // any match object exists that the load could take away.
        if (_peers.empty()) {
            LoadMatchScene(network);
        }
        Match::MatchObjectOptions options;
        options.sceneId = MatchSceneId;
        options.withRound = _options.withRound;
        options.levelAssetName = "level_test";
        // Captures the rig itself, not the current number, so later changes to roll take effect.
        options.roll = [this] { return roll; };
        const Match::MatchObject made = Match::MatchAssembly::BuildMatchObject(network, data, level, options);
        _peers[&network] = {made.orders, made.round, made.score};
    }

    void LoadMatchScene(Platform::Netcode::NetworkManager& hostNetwork) {
        // While make_unique is still building the harness, _harness has not been assigned and
        // reads as null. The runtime then has to come from the current one.
        Platform::Engine::Runtime& runtime = _harness == nullptr ? *Platform::Engine::Runtime::Current()
                                                                 : _harness->Runtime();
        // Marked before the load so that the network's own object outlives the scene change.
        runtime.DontDestroyOnLoad(&hostNetwork.GetGameObject());
        // The scene is registered with an empty builder because the load goes by name and the
        // match objects are added by code afterwards.
        runtime.RegisterScene(_options.sceneName, [](Platform::Engine::Scene&) {});
        runtime.LoadScene(_options.sceneName);
    }

    MatchRigOptions _options;
    std::unique_ptr<Platform::Netcode::NetTestHarness> _harness;
    std::map<Platform::Netcode::NetworkManager*, PeerMatch> _peers;
};

// The match object on every peer, added to a running kitchen: clients
// first, so that the host's spawn finds their copies.
class MatchOnEveryPeer {
public:
    static constexpr std::uint32_t SceneId = 900;

    // The scene's harness must already be running. The final sync lets the host's spawn reach the
    // clients before the test's first line.
    MatchOnEveryPeer(KitchenTestScene& scene, std::shared_ptr<LevelConfig> level) : _level(std::move(level)) {
        Platform::Netcode::NetTestHarness& harness = scene.Harness();
        for (int i = 0; i < harness.ClientCount(); ++i) {
            Build(harness.Client(i), scene);
        }
        Build(harness.Host(), scene);
        scene.Sync();
    }

    PeerMatch& On(Platform::Netcode::NetworkManager& network) { return _peers.at(&network); }

private:
    void Build(Platform::Netcode::NetworkManager& network, KitchenTestScene& scene) {
        Match::MatchObjectOptions options;
        options.sceneId = SceneId;
        options.levelAssetName = "level_1_1_1";
        // The roll is fixed at 0 here; unlike in MatchRig, a test cannot change it later.
        options.roll = [] { return 0.0f; };
        const Match::MatchObject made = Match::MatchAssembly::BuildMatchObject(network, scene.data, _level, options);
        _peers[&network] = {made.orders, made.round, made.score};
    }

    std::shared_ptr<LevelConfig> _level;
    std::map<Platform::Netcode::NetworkManager*, PeerMatch> _peers;
};

}  // namespace Hobnook::Gameplay::Kitchen::Testing
