#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Gameplay::Tutorial {

// What the tutorial steps are judged on, taken once per check: what the
// local player holds, what lies on the table and how many orders were
// delivered before and since the tutorial started.
class TutorialWorldSnapshot {
public:
    TutorialWorldSnapshot() = default;
    TutorialWorldSnapshot(std::string heldObjectType, std::vector<std::string> heldIngredients,
                          std::vector<std::string> tableIngredients, bool isHoldingCompleteBurger,
                          std::int32_t deliverySuccessCount, std::int32_t deliverySuccessBaseline);

    const std::string& HeldObjectType() const { return _heldObjectType; }
    const std::vector<std::string>& HeldIngredients() const { return _heldIngredients; }
    // The table item's type, then its ingredient tokens, without repeats.
    const std::vector<std::string>& TableIngredients() const { return _tableIngredients; }
    bool IsHoldingCompleteBurger() const { return _isHoldingCompleteBurger; }
    std::int32_t DeliverySuccessCount() const { return _deliverySuccessCount; }
    std::int32_t DeliverySuccessBaseline() const { return _deliverySuccessBaseline; }

    // An empty type is never held.
    bool IsHolding(std::string_view objectType) const;
    // An empty ingredient is never on the table.
    bool TableHas(std::string_view ingredient) const;
    bool TableHasPlate() const { return TableHas("plate"); }
    // More orders delivered than when the tutorial started.
    bool HasNewDelivery() const { return _deliverySuccessCount > _deliverySuccessBaseline; }

private:
    std::string _heldObjectType;
    std::vector<std::string> _heldIngredients;
    std::vector<std::string> _tableIngredients;
    bool _isHoldingCompleteBurger = false;
    std::int32_t _deliverySuccessCount = 0;
    std::int32_t _deliverySuccessBaseline = 0;
};

}  // namespace Hobnook::Gameplay::Tutorial
