#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/kitchen/TeamType.h"

namespace Platform::Netcode {
class NetReader;
class NetWriter;
}  // namespace Platform::Netcode

namespace Hobnook::Gameplay::Kitchen {

// One open order as it travels to every client. The round clock counts
// down, so an order's age is its spawn clock minus the clock now.
struct OrderState {
    std::int32_t orderId = 0;
    std::string recipeOutput;
    // False for an order whose output travelled as a missing string (-1),
    // which hashes and encodes apart from an empty one.
    bool recipeOutputPresent = true;
    // Patience, in seconds.
    float totalWaitingTime = 0.0f;
    TeamType team = TeamType::Blue;
    // The round clock when the order was created.
    float spawnedAtRoundTime = 0.0f;

    OrderState() = default;
    OrderState(std::int32_t id, std::string output, float waitingTime, float spawnRoundTime, TeamType orderTeam)
        : orderId(id),
          recipeOutput(std::move(output)),
          totalWaitingTime(waitingTime),
          team(orderTeam),
          spawnedAtRoundTime(spawnRoundTime) {}

    float ElapsedAt(float roundClockNow) const;
    float RemainingAt(float roundClockNow) const;

    bool operator==(const OrderState&) const = default;
};

// An array of orders on the wire, which may be missing (count -1) as well
// as empty; a missing snapshot is never a valid one.
struct OrderStateArray {
    bool present = true;
    std::vector<OrderState> items;

    bool operator==(const OrderStateArray&) const = default;
};

// Wire forms: orderId (int32 varint), recipeOutput (string), totalWaitingTime
// (float32), team (int32 varint), spawnedAtRoundTime (float32); an array is
// an int32 varint count (-1 when missing) followed by its elements.
void WriteNetValue(Platform::Netcode::NetWriter& writer, const OrderState& order);
bool ReadNetValue(Platform::Netcode::NetReader& reader, OrderState& order);
void WriteNetValue(Platform::Netcode::NetWriter& writer, const OrderStateArray& orders);
bool ReadNetValue(Platform::Netcode::NetReader& reader, OrderStateArray& orders);

}  // namespace Hobnook::Gameplay::Kitchen
