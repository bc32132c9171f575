/*
 * Compares the authoritative order ids with those a view shows and lists the differences, counting
 * repeated ids once on both sides.
 */
#include "gameplay/kitchen/OrderReconcilePolicy.h"

#include <algorithm>
#include <set>

namespace Hobnook::Gameplay::Kitchen {

OrderReconcilePlan OrderReconcilePolicy::Build(const std::vector<OrderState>& authoritativeOrders,
                                               const std::vector<std::int32_t>& shownIds) {
    OrderReconcilePlan plan;
    std::set<std::int32_t> authoritative;
    for (const OrderState& order : authoritativeOrders) {
        // For ids 3, 1, 3 the third insert fails, which sets the flag and leaves a unique count of
        // 2.
        if (!authoritative.insert(order.orderId).second) {
            plan.HasDuplicateAuthoritativeIds = true;
        }
    }
    plan.AuthoritativeUniqueCount = static_cast<std::int32_t>(authoritative.size());

    std::set<std::int32_t> shown;
    for (const std::int32_t id : shownIds) {
        if (shown.insert(id).second && authoritative.count(id) == 0) {
            plan.OrphanIds.push_back(id);
        }
    }
    for (const std::int32_t id : authoritative) {
        if (shown.count(id) == 0) {
            plan.MissingIds.push_back(id);
        }
    }
    // Orphans follow the order of shownIds; MissingIds needs no sort because a std::set iterates
    // in ascending order.
    std::sort(plan.OrphanIds.begin(), plan.OrphanIds.end());
    return plan;
}

}  // namespace Hobnook::Gameplay::Kitchen
