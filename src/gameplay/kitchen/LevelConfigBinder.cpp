/*
 * Picks the level that belongs to the scene this component sits in and hands its config to the
 * match's services when the component wakes. Awake resolves the scene to a definition by path,
 * then by name, binds the OrderService and RoundController on the same object, and for a versus
 * level also gives matching deliver counters their team. Failures are logged and leave _bound
 * null.
 */
#include "gameplay/kitchen/LevelConfigBinder.h"

#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Log;

// The file name of a project path, without folders and extension.
std::string SceneNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is sought after the folders are cut, and only the last one counts:
    // maps.v1/Kitchen.a.scene gives Kitchen.a.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

}  // namespace

LevelCatalog::Definition LevelConfigBinder::FindDefinitionForScene(const Platform::Engine::Scene& scene) const {
    return catalog != nullptr ? FindDefinition(*catalog, scene.Path(), scene.Name()) : nullptr;
}

LevelCatalog::Definition LevelConfigBinder::FindDefinition(const LevelCatalog& catalog, const std::string& scenePath,
                                                           const std::string& sceneName) {
    // Two passes, so that an exact path anywhere in the catalog beats a mere name match on an
    // earlier level. Levels without a builtScenePath are skipped, or an empty scene path would
    // match them. Names ignore folders, so of two levels sharing a file name the earlier in All
    // wins.
    const std::vector<LevelCatalog::Definition> all = catalog.All();
    for (const LevelCatalog::Definition& definition : all) {
        if (!definition->builtScenePath.empty() && definition->builtScenePath == scenePath) {
            return definition;
        }
    }
    for (const LevelCatalog::Definition& definition : all) {
        if (!definition->builtScenePath.empty() && SceneNameOfPath(definition->builtScenePath) == sceneName) {
            return definition;
        }
    }
    return nullptr;
}

void LevelConfigBinder::Awake() {
    // Cleared before the checks, so each early return leaves no level bound.
    _bound = nullptr;
    Platform::Engine::Scene* scene = GetGameObject().GetScene();
    const std::string sceneName = scene != nullptr ? scene->Name() : std::string();
    const std::string scenePath = scene != nullptr ? scene->Path() : std::string();
    if (catalog == nullptr) {
        Log::Error("[LevelConfigBinder] No LevelCatalog assigned \u2014 scene '" + sceneName +
                   "' will have no level config and the match will refuse to start. Assign the catalog on "
                   "LevelMatchShell.");
        return;
    }
    const LevelCatalog::Definition definition = scene != nullptr ? FindDefinitionForScene(*scene) : nullptr;
    if (definition == nullptr || definition->levelConfig == nullptr) {
        const char* reason = definition == nullptr ? "no LevelDefinition matched" : "definition has no levelConfig";
        Log::Error("[LevelConfigBinder] Scene '" + sceneName + "' (" + scenePath + ") has no level config in the "
                   "catalog (" + reason + "). The match will not start.");
        return;
    }
    // One of the two services is enough; only finding neither is an error.
    int bound = 0;
    if (OrderService* orders = GetComponent<OrderService>()) {
        orders->BindLevel(definition->levelConfig);
        ++bound;
    }
    if (RoundController* round = GetComponent<RoundController>()) {
        round->BindLevel(definition->levelConfig);
        round->levelAssetName = definition->levelId;
        ++bound;
    }
    if (bound == 0) {
        Log::Error("[LevelConfigBinder] Found neither OrderService nor RoundController on '" + Name() +
                   "' \u2014 nothing to bind. The binder must sit on the same object as the services.");
        return;
    }
    _bound = definition;
    Log::Info("[LevelConfigBinder] " + sceneName + " -> " + definition->levelId + " / " + definition->levelId +
              " " + "(bound " + std::to_string(bound) + " service(s))");
    // Runs last, because the teams come from the definition's own placements and matter only once
    // a level is bound.
    if (definition->mode == LevelDefinition::LevelMode::Pvp) {
        ApplyDeliverTeams(definition.get());
    }
}

std::optional<TeamType> LevelConfigBinder::DeliverTeamFor(const LevelDefinition* definition, int containerId) {
    if (definition == nullptr) {
        return std::nullopt;
    }
    // Kind and id have to match together, so a station of another kind with the same id is passed
    // over. The first match wins, and no match gives an empty optional rather than a default team.
    for (const LevelDefinition::CounterPlacement& placement : definition->counters) {
        if (placement.stationKind == LevelDefinition::StationKind::Deliver && placement.counterId == containerId) {
            return placement.teamType;
        }
    }
    return std::nullopt;
}

void LevelConfigBinder::ApplyDeliverTeams(const LevelDefinition* definition) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (definition == nullptr || runtime == nullptr) {
        return;
    }
    for (DeliverCounter* counter : runtime->FindObjectsOfType<DeliverCounter>(true)) {
        // A counter whose containerId has no deliver placement in the level is left as it was.
        if (const std::optional<TeamType> team = DeliverTeamFor(definition, counter->containerId)) {
            counter->ApplyImportedTeam(*team);
        }
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
