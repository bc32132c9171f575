#pragma once

#include <functional>
#include <string_view>

#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

// The two team scores of a match, written only by the host. The order
// service awards deliveries and takes expiry penalties, the round
// controller resets the scores at match start, replay playback sets them.
//
// The scores become synchronised values once the service sits on the
// networked match object; until then the server check is handed in.
class ScoreService {
public:
    // True while this peer runs the server; every write needs it.
    using ServerCheck = std::function<bool()>;

    explicit ScoreService(ServerCheck isServerRunning);
    ~ScoreService();
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    // The first live service; a later one does not replace it.
    static ScoreService* Instance();

    int BlueScore() const { return _blueScore; }
    int RedScore() const { return _redScore; }
    int ScoreFor(TeamType team) const;

    void Award(TeamType team, int reward);
    void Award(int reward);
    void Penalty(TeamType team, int penalty);
    void Penalty(int penalty);
    void ResetScore();
    void SetScoresForReplay(int blue, int red);

private:
    bool CanWrite(std::string_view operation) const;
    int& ScoreSlot(TeamType team);

    ServerCheck _isServerRunning;
    int _blueScore = 0;
    int _redScore = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
