#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// One built-in level as data: its id and name, its mode, its order
// configuration and the authored layout of its kitchen. User maps use the
// same placement records when they are turned into a kitchen.
struct LevelDefinition {
    enum class LevelMode : std::int32_t { Coop = 0, Pvp = 1, Tutorial = 2 };

    // What a placed object is. 0 to 9 are counters; SpawnFlag, Floor and
    // Decor are placed objects that are not counters. Unknown is 99 because
    // stored layouts carry that number.
    enum class StationKind : std::int32_t {
        Base = 0,
        FoodSpawn = 1,
        Cutting = 2,
        Stove = 3,
        Oven = 4,
        Sink = 5,
        Trash = 6,
        Deliver = 7,
        Conveyer = 8,
        NoiCom = 9,
        SpawnFlag = 10,
        Floor = 11,
        Decor = 12,
        Unknown = 99,
    };

    // One placed object of a kitchen layout, in authoring order.
    struct CounterPlacement {
        std::string name;
        // The object's type name in the earlier edition's level files.
        std::string godotType;
        StationKind stationKind = StationKind::Base;
        // The item a food source hands out; empty for other kinds.
        std::string itemType;
        // The counter's container id; negative means none.
        std::int32_t counterId = -1;
        Platform::Engine::Vector3 position{0.0f, 0.0f, 0.0f};
        // Euler angles in degrees.
        Platform::Engine::Vector3 rotationEuler{0.0f, 0.0f, 0.0f};
        Platform::Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
        // Id of the moving platform that carries the object; empty for none.
        std::string movingPlatformId;
        // The team a delivery counter serves in a versus level.
        TeamType teamType = TeamType::Blue;
    };

    struct MovingPlatformDefinition {
        std::string id;
        Platform::Engine::Vector3 authoredRootPosition{0.0f, 0.0f, 0.0f};
        Platform::Engine::Vector3 fromPosition{0.0f, 0.0f, 0.0f};
        Platform::Engine::Vector3 toPosition{0.0f, 0.0f, 0.0f};
        float speed = 1.0f;
        float delayAfterReach = 1.0f;
    };

    std::string levelId;
    std::string displayName;
    LevelMode mode = LevelMode::Coop;
    // The player level the level requires; nothing in the running game reads it.
    std::int32_t requireLevel = -1;
    // The level's order configuration; may be absent.
    std::shared_ptr<LevelConfig> levelConfig;
    std::vector<CounterPlacement> counters;
    std::vector<Platform::Engine::Vector3> playerSpawns;
    std::vector<MovingPlatformDefinition> movingPlatforms;
    // Project path of the scene built from this definition.
    std::string builtScenePath;

    int CounterCount() const { return static_cast<int>(counters.size()); }

    bool HasDeliverCounter() const {
        for (const CounterPlacement& placement : counters) {
            if (placement.stationKind == StationKind::Deliver) {
                return true;
            }
        }
        return false;
    }

    // The distinct non-empty item types of the food sources, first
    // occurrence first.
    std::vector<std::string> RequiredFoodSpawnItemTypes() const {
        std::vector<std::string> items;
        for (const CounterPlacement& placement : counters) {
            if (placement.stationKind != StationKind::FoodSpawn || placement.itemType.empty()) {
                continue;
            }
            bool seen = false;
            for (const std::string& item : items) {
                seen = seen || item == placement.itemType;
            }
            if (!seen) {
                items.push_back(placement.itemType);
            }
        }
        return items;
    }
};

}  // namespace Hobnook::Gameplay::Kitchen
