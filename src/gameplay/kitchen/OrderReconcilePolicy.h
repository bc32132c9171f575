#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/kitchen/OrderState.h"

namespace Hobnook::Gameplay::Kitchen {

// What a view of the orders (the HUD's tickets) must add and drop to show
// the authoritative list.
struct OrderReconcilePlan {
    // Ascending: ids in the list that the view does not show.
    std::vector<std::int32_t> MissingIds;
    // Ascending: ids the view shows that the list does not have.
    std::vector<std::int32_t> OrphanIds;
    std::int32_t AuthoritativeUniqueCount = 0;
    bool HasDuplicateAuthoritativeIds = false;
};

class OrderReconcilePolicy {
public:
    static OrderReconcilePlan Build(const std::vector<OrderState>& authoritativeOrders,
                                    const std::vector<std::int32_t>& shownIds);
};

}  // namespace Hobnook::Gameplay::Kitchen
