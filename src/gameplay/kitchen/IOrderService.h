#pragma once

#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

class KitchenObject;

// How a delivery counter hands a dish to the order stream. True when an
// open order took the dish (the caller then despawns it); false leaves the
// dish where it is. The player id is not used for matching.
class IOrderService {
public:
    virtual ~IOrderService() = default;
    virtual bool RequestDelivery(KitchenObject* dish, TeamType team, int playerId) = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
