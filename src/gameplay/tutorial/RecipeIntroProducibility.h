#pragma once

#include <string_view>
#include <vector>

#include "gameplay/kitchen/KitchenActionType.h"

namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class FoodSpawnCounter;
class RecipeBook;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Tutorial {

// Whether a kitchen has every crate and station the plan of a dish needs.
// The server's order service asks it before it adds an intro order. It
// never fails; it only answers false.
class RecipeIntroProducibility {
public:
    using Counters = std::vector<Kitchen::CounterBase*>;

    // Over the active counters of the running scene.
    static bool CanProduce(std::string_view output, const Kitchen::RecipeBook* book);
    // Over the given counters.
    static bool CanProduce(std::string_view output, const Kitchen::RecipeBook* book, const Counters& counters);
    // A present crate that is not a sink and gives exactly the item.
    static bool HasCrate(const std::vector<Kitchen::FoodSpawnCounter*>& crates, std::string_view itemType);
    // Chop and Pan: a cutting board set to it; any other action: a cooking station cooking it.
    static bool HasStation(Kitchen::KitchenActionType action);
    static bool HasStation(Kitchen::KitchenActionType action, const Counters& counters);

    // The active counters of the running scene, in engine order.
    static Counters SceneCounters();
};

}  // namespace Hobnook::Gameplay::Tutorial
