/*
 * Folds an order list into a 32-bit hash and uses it to judge snapshots and to decide when to ask
 * for a new one. ComputeIntegrity feeds each field through the Add functions, which all end in
 * AddByte, so a change in field order, width or rounding changes the hash and both peers must make
 * it together. IsValidSnapshot compares that hash first and then checks the orders themselves.
 * Nothing here keeps state; callers supply the timing and revision values.
 */
#include "gameplay/kitchen/OrderSyncPolicy.h"

#include <bit>
#include <cmath>
#include <limits>
#include <set>

namespace Hobnook::Gameplay::Kitchen {
namespace {

// UTF-8 to UTF-16 code units; a malformed byte counts as one unit of its own
// value, which keeps the hash defined for any bytes a peer sends.
std::vector<std::uint16_t> ToUtf16(const std::string& text) {
    std::vector<std::uint16_t> units;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t codePoint = lead;
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        }
        // The length test comes first so that the loop never reads past the end of the text when a
        // sequence is cut short.
        bool wellFormed = length > 1 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0u) == 0x80u;
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (length == 1 || !wellFormed) {
            units.push_back(lead);
            ++i;
            continue;
        }
        if (codePoint >= 0x10000u) {
            // Above 0xFFFF a code point needs two units. For 0x1F35C the offset is 0xF35C; its
            // upper bits, 0x3C, give D83C and its low ten bits, 0x35C, give DF5C.
            const std::uint32_t offset = codePoint - 0x10000u;
            units.push_back(static_cast<std::uint16_t>(0xD800u + (offset >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00u + (offset & 0x3FFu)));
        } else {
            units.push_back(static_cast<std::uint16_t>(codePoint));
        }
        i += length;
    }
    return units;
}

// Empty text counts as blank. Only ASCII whitespace is looked for, so a Unicode space makes the
// text non-blank.
bool IsBlank(const std::string& text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::uint32_t OrderSyncPolicy::AddByte(std::uint32_t hash, std::uint8_t value) {
    // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
    return (hash ^ value) * FnvPrime;
}

std::uint32_t OrderSyncPolicy::AddInt(std::uint32_t hash, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifting takes the low byte first on any machine, so the hash does not depend on the byte
    // order of the host.
    for (int shift = 0; shift < 32; shift += 8) {
        hash = AddByte(hash, static_cast<std::uint8_t>((bits >> shift) & 0xFFu));
    }
    return hash;
}

std::uint32_t OrderSyncPolicy::AddString(std::uint32_t hash, const std::string& value) {
    const std::vector<std::uint16_t> units = ToUtf16(value);
    hash = AddInt(hash, static_cast<std::int32_t>(units.size()));
    for (const std::uint16_t unit : units) {
        hash = AddByte(hash, static_cast<std::uint8_t>(unit & 0xFFu));
        hash = AddByte(hash, static_cast<std::uint8_t>(unit >> 8));
    }
    return hash;
}

std::uint32_t OrderSyncPolicy::AddMissingString(std::uint32_t hash) {
    return AddInt(hash, -1);
}

std::int32_t OrderSyncPolicy::QuantizeMilliseconds(float seconds) {
    if (std::isnan(seconds)) {
        // NaN needs a value of its own here, because converting it to an integer is undefined.
        // Negative infinity maps one higher, which keeps the two apart.
        return std::numeric_limits<std::int32_t>::min();
    }
    if (std::isinf(seconds)) {
        return seconds > 0.0f ? std::numeric_limits<std::int32_t>::max() : -std::numeric_limits<std::int32_t>::max();
    }
    // A double holds the product and both int32 limits exactly, so the comparisons below are exact
    // and the final cast stays in range. Halves round away from zero: 0.0625 seconds is 62.5 and
    // becomes 63.
    const double milliseconds = std::round(static_cast<double>(seconds) * 1000.0);
    if (milliseconds <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (milliseconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(milliseconds);
}

bool OrderSyncPolicy::IsFinite(float value) {
    // An exponent with all bits set marks both infinity and NaN.
    return (std::bit_cast<std::uint32_t>(value) & 0x7F800000u) != 0x7F800000u;
}

std::uint32_t OrderSyncPolicy::ComputeIntegrity(const std::vector<OrderState>& orders) {
    std::uint32_t hash = FnvOffset;
    // The count goes in first, so an empty list hashes as four zero bytes and not as the bare
    // offset. Orders are taken in list order, so the same orders in another sequence normally hash
    // differently.
    hash = AddInt(hash, static_cast<std::int32_t>(orders.size()));
    for (const OrderState& order : orders) {
        hash = AddInt(hash, order.orderId);
        hash = order.recipeOutputPresent ? AddString(hash, order.recipeOutput) : AddMissingString(hash);
        hash = AddInt(hash, QuantizeMilliseconds(order.totalWaitingTime));
        hash = AddInt(hash, static_cast<std::int32_t>(order.team));
        hash = AddInt(hash, QuantizeMilliseconds(order.spawnedAtRoundTime));
    }
    return hash;
}

bool OrderSyncPolicy::IsValidSnapshot(const OrderStateArray& orders, std::uint32_t expectedIntegrity) {
    // The flag has to be tested separately: a missing array holds no items and would match the
    // hash of an empty list.
    if (!orders.present || ComputeIntegrity(orders.items) != expectedIntegrity) {
        return false;
    }
    std::set<std::int32_t> seen;
    for (const OrderState& order : orders.items) {
        if (order.orderId < 1 || !seen.insert(order.orderId).second) {
            return false;
        }
        // A missing output is read in as empty text, so this turns it away as well.
        if (IsBlank(order.recipeOutput)) {
            return false;
        }
        // NaN compares false with everything and would slip past the range test alone.
        if (!IsFinite(order.totalWaitingTime) || order.totalWaitingTime <= 0.0f) {
            return false;
        }
        if (!IsFinite(order.spawnedAtRoundTime) || order.spawnedAtRoundTime < 0.0f) {
            return false;
        }
        const auto team = static_cast<std::int32_t>(order.team);
        if (team != 0 && team != 1) {
            return false;
        }
    }
    return true;
}

bool OrderSyncPolicy::ShouldRequestResync(bool isServer, std::uint32_t authoritativeRevision,
                                          std::uint32_t authoritativeIntegrity, std::uint32_t localIntegrity,
                                          float mismatchSeconds, float settleSeconds, bool cooldownElapsed) {
    // Revision 0 means there is nothing yet to compare with. A mismatch lasting exactly
    // settleSeconds already counts as settled.
    return !isServer && authoritativeRevision != 0 && authoritativeIntegrity != localIntegrity &&
           mismatchSeconds >= settleSeconds && cooldownElapsed;
}

}  // namespace Hobnook::Gameplay::Kitchen
