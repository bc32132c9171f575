#pragma once

#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Hobnook::Gameplay::Replay {
class ReplayMatchReportHooks;
class ReplayRecorderHooks;
}  // namespace Hobnook::Gameplay::Replay

namespace Hobnook::App {

// The host's match recorder and the last match's playback: the kitchen's and
// the match report's recorder hooks, the players' action recorder, the match
// exit's recording and playback slots, the HUD's playback query and the
// replay's start-up resets.
class ReplayService : public GameService {
public:
    ReplayService();
    ~ReplayService() override;
    ReplayService(const ReplayService&) = delete;
    ReplayService& operator=(const ReplayService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    std::unique_ptr<Gameplay::Replay::ReplayRecorderHooks> _kitchenHooks;
    std::unique_ptr<Gameplay::Replay::ReplayMatchReportHooks> _reportHooks;
    bool _actionRecorderBound = false;
    bool _playbackQueryBound = false;
};

}  // namespace Hobnook::App
