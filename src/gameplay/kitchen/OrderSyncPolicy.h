#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/kitchen/OrderState.h"

namespace Hobnook::Gameplay::Kitchen {

// The integrity rules clients use to tell whether their copy of the order
// list is the host's: an FNV-1a hash over the orders with the times in
// whole milliseconds, and what makes a received snapshot acceptable.
class OrderSyncPolicy {
public:
    static constexpr std::uint32_t FnvOffset = 2166136261u;
    static constexpr std::uint32_t FnvPrime = 16777619u;

    static std::uint32_t AddByte(std::uint32_t hash, std::uint8_t value);
    static std::uint32_t AddInt(std::uint32_t hash, std::int32_t value);
    // Length in UTF-16 code units, then each unit low byte first.
    static std::uint32_t AddString(std::uint32_t hash, const std::string& value);
    // A missing string hashes like the int -1.
    static std::uint32_t AddMissingString(std::uint32_t hash);
    static std::int32_t QuantizeMilliseconds(float seconds);
    static bool IsFinite(float value);
    static std::uint32_t ComputeIntegrity(const std::vector<OrderState>& orders);
    static bool IsValidSnapshot(const OrderStateArray& orders, std::uint32_t expectedIntegrity);
    static bool ShouldRequestResync(bool isServer, std::uint32_t authoritativeRevision,
                                    std::uint32_t authoritativeIntegrity, std::uint32_t localIntegrity,
                                    float mismatchSeconds, float settleSeconds, bool cooldownElapsed);
};

}  // namespace Hobnook::Gameplay::Kitchen
