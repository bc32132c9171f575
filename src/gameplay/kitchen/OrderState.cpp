/*
 * Works out an order's age and remaining patience from the round clock, and moves orders to and
 * from bytes. The array functions handle a count and then pass each element to the single-order
 * functions, so writer and reader must keep the same field sequence. Readers return false when a
 * value can't be read.
 */
#include "gameplay/kitchen/OrderState.h"

#include <algorithm>
#include <optional>

#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Hobnook::Gameplay::Kitchen {

// A clock still above the spawn time gives age 0: spawned at 150 and read at 160, the difference
// of -10 is raised to zero.
float OrderState::ElapsedAt(float roundClockNow) const {
    return std::max(0.0f, spawnedAtRoundTime - roundClockNow);
}

float OrderState::RemainingAt(float roundClockNow) const {
    const float remaining = totalWaitingTime - ElapsedAt(roundClockNow);
    // std::clamp needs an upper bound no lower than its lower one, so a negative waiting time
    // makes both bounds 0.
    return std::clamp(remaining, 0.0f, std::max(totalWaitingTime, 0.0f));
}

void WriteNetValue(Platform::Netcode::NetWriter& writer, const OrderState& order) {
    writer.WriteInt32(order.orderId);
    if (order.recipeOutputPresent) {
        writer.WriteString(std::string_view(order.recipeOutput));
    } else {
        writer.WriteString(std::optional<std::string>{});
    }
    writer.WriteFloat(order.totalWaitingTime);
    writer.WriteInt32(static_cast<std::int32_t>(order.team));
    writer.WriteFloat(order.spawnedAtRoundTime);
}

bool ReadNetValue(Platform::Netcode::NetReader& reader, OrderState& order) {
    const auto id = reader.ReadInt32();
    const auto output = reader.ReadNullableString();
    const auto waitingTime = reader.ReadFloat();
    const auto team = reader.ReadInt32();
    const auto spawnedAt = reader.ReadFloat();
    if (!id || !output || !waitingTime || !team || !spawnedAt) {
        return false;
    }
    // Any team number is kept as sent: whether it is a real team is the
    // snapshot check's to decide, not the reader's.
    order = OrderState(*id, output->value_or(std::string()), *waitingTime, *spawnedAt, static_cast<TeamType>(*team));
    // The constructor leaves this flag true, so it must be set after the assignment, or a missing
    // output would come back as an empty one.
    order.recipeOutputPresent = output->has_value();
    return true;
}

void WriteNetValue(Platform::Netcode::NetWriter& writer, const OrderStateArray& orders) {
    if (!orders.present) {
        writer.WriteCount(-1);
        return;
    }
    writer.WriteCount(static_cast<std::int32_t>(orders.items.size()));
    for (const OrderState& order : orders.items) {
        WriteNetValue(writer, order);
    }
}

bool ReadNetValue(Platform::Netcode::NetReader& reader, OrderStateArray& orders) {
    // An order takes at least 11 bytes: one per varint, 4 per float, 1 for the string length.
    constexpr std::size_t MinOrderBytes = 11;
    const auto count = reader.ReadCount(MinOrderBytes);
    if (!count) {
        return false;
    }
    orders.items.clear();
    orders.present = *count >= 0;
    for (std::int32_t i = 0; i < *count; ++i) {
        OrderState order;
        // Orders read before a failure stay in the list, so its contents count only when the
        // result is true.
        if (!ReadNetValue(reader, order)) {
            return false;
        }
        orders.items.push_back(std::move(order));
    }
    return true;
}

}  // namespace Hobnook::Gameplay::Kitchen
