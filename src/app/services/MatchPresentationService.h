#pragma once

#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Platform::Engine {
class GameObject;
}
namespace Hobnook::Gameplay::Presentation {
class KitchenFeelLink;
class MatchPresentationLink;
class PlayerFeelLink;
}  // namespace Hobnook::Gameplay::Presentation
namespace Hobnook::Gameplay::HUD {
class HudPresentationLink;
}

namespace Hobnook::App {

// What a match shows and plays: the live audio service, the kitchen's and
// the players' feel links, the in-match HUD link, the camera shake, the
// animation drivers, the shaders and the outline templates.
class MatchPresentationService : public GameService {
public:
    MatchPresentationService();
    ~MatchPresentationService() override;
    MatchPresentationService(const MatchPresentationService&) = delete;
    MatchPresentationService& operator=(const MatchPresentationService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    Platform::Engine::GameObject* _audioObject = nullptr;
    std::unique_ptr<Gameplay::Presentation::KitchenFeelLink> _feelLink;
    std::unique_ptr<Gameplay::Presentation::MatchPresentationLink> _matchLink;
    std::unique_ptr<Gameplay::HUD::HudPresentationLink> _hudLink;
    std::unique_ptr<Gameplay::Presentation::PlayerFeelLink> _playerFeelLink;
    bool _bodyLookupBound = false;
    bool _clickCueBound = false;
};

}  // namespace Hobnook::App
