#pragma once

#include <string_view>

#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

class KitchenObject;

// What a delivery window needs of the order stream: how many orders are
// open, whether any open order (of either team) is for a dish type, and the
// delivery itself. The order service installs itself; with nothing
// installed every delivery is refused.
class IDeliveryOrderBoard {
public:
    virtual ~IDeliveryOrderBoard() = default;

    static IDeliveryOrderBoard* Current();
    // nullptr removes it. The caller keeps ownership.
    static void Install(IDeliveryOrderBoard* board);

    virtual int PendingOrderCount() const = 0;
    virtual bool HasOrderWithOutput(std::string_view output) const = 0;
    // True when an open order took the dish (the window then removes it);
    // false leaves the dish in the hands. joinOrder is -1 when unknown.
    virtual bool RequestDelivery(KitchenObject* dish, TeamType team, int playerObjectId, int joinOrder) = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
