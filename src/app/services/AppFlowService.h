#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/GameService.h"

namespace Hobnook::App {

class AppFlowBinding;
class LambdaSessionProvider;

// The app flow: the backend's session provider, the profile installer, the
// boot's hooks, the app root's subscriptions and the "Boot" scene that
// builds the app root and the scene router.
class AppFlowService : public GameService {
public:
    AppFlowService();
    ~AppFlowService() override;
    AppFlowService(const AppFlowService&) = delete;
    AppFlowService& operator=(const AppFlowService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    // The boot chain's hooks; the command line tells whether an autopilot run signs itself up.
    void RegisterBootHooks(const std::vector<std::string>& arguments);
    void RegisterBootScene(GameContext& context);
    // The app root's HUD subscriptions; again after the boot's start-up resets cleared them.
    void SubscribeMatchHud();
    // On each game-scene load in playback: the runner's exit, then the runner.
    static void MountReplayPlayback();

    std::unique_ptr<AppFlowBinding> _appFlow;
    std::unique_ptr<LambdaSessionProvider> _sessionProvider;
    std::uint64_t _matchOverSubscription = 0;
    std::uint64_t _settingsSubscription = 0;
    std::uint64_t _notificationSubscription = 0;
    bool _logoutHandlerBound = false;
    bool _replayMountBound = false;
};

}  // namespace Hobnook::App
