/*
 * Answers the tutorial's questions about the running scene with static lookups that read the live
 * objects anew on each call and keep nothing between calls. Capture ties them together: it gets
 * the carried item from FindHeld, reads the item on the table counter, has the dish rules judge
 * completeness, and packs copies of it all into a TutorialWorldSnapshot with the delivery count
 * and the caller's baseline. Services are looked up by the player's network first, then through
 * the scene-wide instance.
 */
#include "gameplay/tutorial/TutorialWorldObserver.h"

#include <algorithm>
#include <string>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/tutorial/TutorialDishRules.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Tutorial {

using Kitchen::KitchenObject;
using Player::PlayerController;

// Filtering first matters for the overload's fallback: one active and one disabled character leave
// a list of one, so the active one is returned even if this peer does not own it.
PlayerController* TutorialWorldObserver::FindLocalPlayer() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    std::vector<PlayerController*> active;
    for (PlayerController* player : runtime->FindObjectsOfType<PlayerController>()) {
        if (player->IsActiveAndEnabled()) {
            active.push_back(player);
        }
    }
    return FindLocalPlayer(active);
}

PlayerController* TutorialWorldObserver::FindLocalPlayer(const std::vector<PlayerController*>& players) {
    for (PlayerController* player : players) {
        if (player != nullptr && player->IsOwner()) {
            return player;
        }
    }
    // Ownership wins at any position, while this fallback looks only at the list's size: two
    // unowned players give null, and a null entry counts towards the size too.
    return players.size() == 1 ? players.front() : nullptr;
}

KitchenObject* TutorialWorldObserver::FindHeld(const Kitchen::KitchenPlayer* player) {
    if (player == nullptr) {
        return nullptr;
    }
    Kitchen::KitchenObjectManager* manager = Kitchen::KitchenObjectManager::ForNetwork(player->Manager());
    if (manager == nullptr) {
        manager = Kitchen::KitchenObjectManager::Instance();
    }
    if (manager != nullptr) {
        // An empty answer is not final: the scan below still runs, so an item the manager has no
        // record of can be found by its own holder and state.
        if (KitchenObject* held = manager->GetHeld(player)) {
            return held;
        }
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    const int playerId = player->ObjectId();
    for (KitchenObject* item : runtime->FindObjectsOfType<KitchenObject>()) {
        // Both values must match, so an item that names this player as holder but is in another
        // state is passed over.
        if (item->IsActiveAndEnabled() && item->HolderId.Value() == playerId &&
            item->State.Value() == Kitchen::KitchenObjectState::Carried) {
            return item;
        }
    }
    return nullptr;
}

int TutorialWorldObserver::DeliverySuccessCount(const Kitchen::KitchenPlayer* player) {
    Kitchen::OrderService* orders =
        player != nullptr ? Kitchen::OrderService::ForNetwork(player->Manager()) : nullptr;
    // Reached without a player, and also when the player's network has no order service.
    if (orders == nullptr) {
        orders = Kitchen::OrderService::Instance();
    }
    return orders != nullptr ? orders->SuccessCount() : 0;
}

TutorialWorldSnapshot TutorialWorldObserver::Capture(const Kitchen::KitchenPlayer* player,
                                                     const Kitchen::CounterBase* tableCounter,
                                                     int deliverySuccessBaseline,
                                                     const Kitchen::RecipeBook* recipeBook) {
    std::string heldType;
    std::vector<std::string> heldIngredients;
    bool complete = false;
    if (const KitchenObject* held = FindHeld(player)) {
        heldType = held->ObjectType.Value();
        heldIngredients = held->IngredientTokens();
        if (recipeBook != nullptr) {
            // Completeness is worked out while heldIngredients still has its tokens, because the
            // list is moved into the snapshot at the end. Without a held item or a recipe book it
            // stays false.
            complete = TutorialDishRules::IsCompleteTutorialDish(
                &heldIngredients, [recipeBook](std::string_view output, const std::vector<std::string>& tokens) {
                    return recipeBook->HaveEnoughIngredients(output, tokens);
                });
        }
    }
    std::vector<std::string> table;
    if (const KitchenObject* onTable = tableCounter != nullptr ? tableCounter->CurrentObject() : nullptr) {
        if (!onTable->ObjectType.Value().empty()) {
            table.push_back(onTable->ObjectType.Value());
        }
        // The type goes in first, so a token equal to it is dropped as a repeat: type "plate" with
        // tokens "bun", "plate", "bun" gives "plate", "bun".
        for (const std::string& token : onTable->IngredientTokens()) {
            if (std::find(table.begin(), table.end(), token) == table.end()) {
                table.push_back(token);
            }
        }
    }
    return TutorialWorldSnapshot(std::move(heldType), std::move(heldIngredients), std::move(table), complete,
                                 DeliverySuccessCount(player), deliverySuccessBaseline);
}

Platform::Engine::Vector3 TutorialWorldObserver::GuidanceWorldPosition(const Kitchen::CounterBase* counter,
                                                                      bool preferFoodOnCounter) {
    if (counter == nullptr) {
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    const KitchenObject* item = counter->CurrentObject();
    const Vector3 base = preferFoodOnCounter && item != nullptr ? item->GetTransform().Position()
                                                                : counter->GetTransform().Position();
    return base + Vector3(0.0f, GuidanceLift, 0.0f);
}

}  // namespace Hobnook::Gameplay::Tutorial
