#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Component.h"

namespace Platform::Engine {
class Scene;
}

namespace Hobnook::Gameplay::Kitchen {

// Binds a level scene to its definition when the match object is made:
// hands the level's order configuration to the order service and the
// round controller on the same object, and in a versus level gives every
// delivery counter its team. Set catalog before the object wakes.
class LevelConfigBinder : public Platform::Engine::Component {
public:
    std::shared_ptr<const LevelCatalog> catalog;

    void Awake() override;

    // The bound definition, after Awake; none when binding failed.
    const LevelCatalog::Definition& BoundDefinition() const { return _bound; }

    // The definition built into this scene: by scene path first, then by scene name.
    LevelCatalog::Definition FindDefinitionForScene(const Platform::Engine::Scene& scene) const;
    static LevelCatalog::Definition FindDefinition(const LevelCatalog& catalog, const std::string& scenePath,
                                                   const std::string& sceneName);
    static void ApplyDeliverTeams(const LevelDefinition* definition);
    // The team of the first delivery placement with this container id.
    static std::optional<TeamType> DeliverTeamFor(const LevelDefinition* definition, int containerId);

private:
    LevelCatalog::Definition _bound;
};

}  // namespace Hobnook::Gameplay::Kitchen
