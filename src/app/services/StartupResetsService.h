#pragma once

#include <string>
#include <vector>

#include "app/services/GameService.h"
#include "app/services/StartupHooks.h"

namespace Hobnook::App {

// The start-up resets of every area's static state, registered before
// anything binds, and the resets of what binding would otherwise drop.
class StartupResetsService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    // The resets of the voice and ads state that nothing binds to.
    static const std::vector<StartupHooks::NamedHook>& VoiceAndAdsResets();
    // The resets of the profile and the backend's caches: plain state, no
    // hook the root binds, so the boot may run them again after the binding.
    static const std::vector<StartupHooks::NamedHook>& ProfileResets();
    // The resets of the social cache and the UI kit's art cache: plain state,
    // nothing the root binds, so the boot runs them again safely.
    static const std::vector<StartupHooks::NamedHook>& SocialAndUiResets();
};

}  // namespace Hobnook::App
