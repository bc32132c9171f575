#pragma once

#include <vector>

#include "gameplay/tutorial/TutorialWorldSnapshot.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class KitchenObject;
class KitchenPlayer;
class RecipeBook;
}  // namespace Hobnook::Gameplay::Kitchen
namespace Hobnook::Gameplay::Player {
class PlayerController;
}

namespace Hobnook::Gameplay::Tutorial {

// Looks at the running scene for the tutorial: who the local player is,
// what they carry, what lies on the table, and where the arrow hovers.
class TutorialWorldObserver {
public:
    using Vector3 = Platform::Engine::Vector3;

    // How far above its counter (or the counter's item) the arrow's target sits.
    static constexpr float GuidanceLift = 2.0f;

    // Among the active player characters, the first one this peer owns;
    // failing that the only one when there is exactly one; else none.
    static Player::PlayerController* FindLocalPlayer();
    static Player::PlayerController* FindLocalPlayer(const std::vector<Player::PlayerController*>& players);
    // What the player carries: the object manager's record, else the first
    // active carried item whose holder is the player; none for no player.
    static Kitchen::KitchenObject* FindHeld(const Kitchen::KitchenPlayer* player);
    static TutorialWorldSnapshot Capture(const Kitchen::KitchenPlayer* player, const Kitchen::CounterBase* tableCounter,
                                         int deliverySuccessBaseline, const Kitchen::RecipeBook* recipeBook);
    // Two units above the counter, or above the item on it when asked and
    // there is one; the origin for no counter.
    static Vector3 GuidanceWorldPosition(const Kitchen::CounterBase* counter, bool preferFoodOnCounter);
    // Orders delivered so far by the player's peer (the scene's first order service without a player); 0 without one.
    static int DeliverySuccessCount(const Kitchen::KitchenPlayer* player);
};

}  // namespace Hobnook::Gameplay::Tutorial
