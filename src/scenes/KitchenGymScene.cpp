/*
 * Provides the level that the user map scene starts from and prepares its built kitchen for a map.
 * LoadLevel runs before there is a scene and turns the stored text into a definition, while Setup
 * works on the counters the scene has already made.
 */
#include "scenes/KitchenGymScene.h"

#include <optional>
#include <string>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "scenes/LevelMatchHost.h"
#include "scenes/LevelSceneBuilder.h"

namespace Hobnook::Core {

using Platform::Engine::GameObject;
using Platform::Engine::Log;

std::shared_ptr<const Gameplay::Kitchen::LevelDefinition> KitchenGymScene::LoadLevel(
    Platform::Engine::ResourceStore& store) {
    const std::optional<std::string> text = store.LoadText(LevelResource);
    if (!text) {
        Log::Error(std::string("[KitchenGymScene] the gym's level \"") + LevelResource + "\" is missing");
        return nullptr;
    }
    // A refusal comes back as an empty value with the reason beside it, so the value is tested
    // before it is moved out.
    Gameplay::Kitchen::DataParseResult<Gameplay::Kitchen::LevelDefinition> parsed =
        Gameplay::Kitchen::LevelCatalog::DefinitionFromJson(*text);
    if (!parsed.value) {
        Log::Error(std::string("[KitchenGymScene] the gym's level was refused: ") + parsed.error);
        return nullptr;
    }
    return std::make_shared<const Gameplay::Kitchen::LevelDefinition>(std::move(*parsed.value));
}

void KitchenGymScene::Setup(const LevelSceneContext& context) {
    GameObject* counters = GameObject::Create(Gameplay::Maps::MapBuilder::DefaultCountersRootName);
    // Counters of every peer's kitchen go under the one root.
    for (const LevelMatchHost::PeerMatch& peer : context.match.Peers()) {
        for (Gameplay::Kitchen::CounterBase* counter : peer.kitchen.counters) {
            if (counter != nullptr) {
                counter->GetTransform().SetParent(&counters->GetTransform(), true);
            }
        }
    }
    auto* bootstrap = GameObject::Create(BootstrapObjectName)->AddComponent<Gameplay::MapEditor::MapTestPlayBootstrap>();
    if (context.level.levelConfig) {
        // The bootstrap gets its own copy, so a map's changes to it leave the level's config as it
        // was. Without a config the override stays unset.
        bootstrap->LevelConfigOverride = std::make_shared<Gameplay::Kitchen::LevelConfig>(*context.level.levelConfig);
    }
}

}  // namespace Hobnook::Core
