#pragma once

namespace Hobnook::Save {

// How a purchase with in-game currency ended. The backend decides every
// purchase; the device only refuses early.
enum class PurchaseOutcome : int {
    Success = 0,
    InsufficientFunds = 1,
    Failed = 2,
};

}  // namespace Hobnook::Save
