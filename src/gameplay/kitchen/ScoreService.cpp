#include "gameplay/kitchen/ScoreService.h"

#include <string>
#include <utility>

#include "gameplay/kitchen/ScoreRules.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

ScoreService*& LiveInstance() {
    static ScoreService* instance = nullptr;
    return instance;
}

}  // namespace

ScoreService::ScoreService(ServerCheck isServerRunning) : _isServerRunning(std::move(isServerRunning)) {
    if (LiveInstance() == nullptr) {
        LiveInstance() = this;
    }
}

ScoreService::~ScoreService() {
    if (LiveInstance() == this) {
        LiveInstance() = nullptr;
    }
}

ScoreService* ScoreService::Instance() {
    return LiveInstance();
}

int ScoreService::ScoreFor(TeamType team) const {
    return ScoreRules::IsRed(team) ? _redScore : _blueScore;
}

void ScoreService::Award(TeamType team, int reward) {
    if (!CanWrite("Award")) {
        return;
    }
    int& score = ScoreSlot(team);
    score = ScoreRules::AfterAward(score, reward);
}

void ScoreService::Award(int reward) {
    Award(TeamType::Blue, reward);
}

void ScoreService::Penalty(TeamType team, int penalty) {
    if (!CanWrite("Penalty")) {
        return;
    }
    int& score = ScoreSlot(team);
    score = ScoreRules::AfterPenalty(score, penalty);
}

void ScoreService::Penalty(int penalty) {
    Penalty(TeamType::Blue, penalty);
}

void ScoreService::ResetScore() {
    if (!CanWrite("ResetScore")) {
        return;
    }
    _blueScore = 0;
    _redScore = 0;
}

void ScoreService::SetScoresForReplay(int blue, int red) {
    if (!CanWrite("SetScoresForReplay")) {
        return;
    }
    _blueScore = ScoreRules::ReplayScore(blue);
    _redScore = ScoreRules::ReplayScore(red);
}

bool ScoreService::CanWrite(std::string_view operation) const {
    if (_isServerRunning && _isServerRunning()) {
        return true;
    }
    Platform::Engine::Log::Warning("[ScoreService] " + std::string(operation) +
                                   " called while the server is not running; ignored.");
    return false;
}

int& ScoreService::ScoreSlot(TeamType team) {
    return ScoreRules::IsRed(team) ? _redScore : _blueScore;
}

}  // namespace Hobnook::Gameplay::Kitchen
