/*
 * Holds the blue and red scores in two synced variables. A write first passes the server guard,
 * then either sends the old value through the score rules or sets both scores outright. A
 * process-wide list of live services, joined in the constructor and left in the destructor,
 * answers the static lookups.
 */
#include "gameplay/kitchen/ScoreService.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/kitchen/ScoreRules.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// The list holds plain pointers and owns nothing; as a function-local static it is built on first
// use, before the first service registers.
std::vector<ScoreService*>& LiveServices() {
    static std::vector<ScoreService*> services;
    return services;
}

}  // namespace

ScoreService::ScoreService() {
    LiveServices().push_back(this);
}

// Erasing keeps the order of the others, so when the front service goes, Instance moves on to the
// next oldest.
ScoreService::~ScoreService() {
    auto& services = LiveServices();
    services.erase(std::remove(services.begin(), services.end(), this), services.end());
}

ScoreService* ScoreService::Instance() {
    return LiveServices().empty() ? nullptr : LiveServices().front();
}

ScoreService* ScoreService::ForNetwork(const Platform::Netcode::NetworkManager* network) {
    for (ScoreService* service : LiveServices()) {
        if (service->Manager() == network) {
            return service;
        }
    }
    return nullptr;
}

int ScoreService::ScoreFor(TeamType team) const {
    return ScoreRules::IsRed(team) ? RedScore() : BlueScore();
}

void ScoreService::Award(TeamType team, int reward) {
    if (!GuardServer("Award")) {
        return;
    }
    Platform::Netcode::SyncVar<std::int32_t>& score = ScoreSlot(team);
    score.Set(ScoreRules::AfterAward(score.Value(), reward));
}

// The guard is left to the two-argument overload, so a refused call warns once, under the name
// "Award".
void ScoreService::Award(int reward) {
    Award(TeamType::Blue, reward);
}

void ScoreService::Penalty(TeamType team, int penalty) {
    if (!GuardServer("Penalty")) {
        return;
    }
    Platform::Netcode::SyncVar<std::int32_t>& score = ScoreSlot(team);
    score.Set(ScoreRules::AfterPenalty(score.Value(), penalty));
}

void ScoreService::Penalty(int penalty) {
    Penalty(TeamType::Blue, penalty);
}

void ScoreService::ResetScore() {
    if (!GuardServer("ResetScore")) {
        return;
    }
    _blueScore.Set(0);
    _redScore.Set(0);
}

void ScoreService::SetScoresForReplay(int blue, int red) {
    if (!GuardServer("SetScoresForReplay")) {
        return;
    }
    _blueScore.Set(ScoreRules::ReplayScore(blue));
    _redScore.Set(ScoreRules::ReplayScore(red));
}

// Both conditions must hold, so a service that is not networked is refused just like a client's.
bool ScoreService::GuardServer(const char* operation) const {
    if (IsNetworked() && IsServerInitialized()) {
        return true;
    }
    WarnServerNotActive(std::string("ScoreService.") + operation);
    return false;
}

Platform::Netcode::SyncVar<std::int32_t>& ScoreService::ScoreSlot(TeamType team) {
    return ScoreRules::IsRed(team) ? _redScore : _blueScore;
}

}  // namespace Hobnook::Gameplay::Kitchen
