/*
 * Pins the exact bytes of orders and order arrays, then checks that reading those bytes gives back
 * an equal value. Writing and reading both go through NetCodec, so the overloads are tested as the
 * codec picks them. Malformed input has to make the read fail, and the last test covers the clock
 * readings, which involve no bytes.
 */
#include "gameplay/kitchen/OrderState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/netcode/NetCodec.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Netcode::NetCodec;
using Platform::Netcode::NetReader;
using Platform::Netcode::NetWriter;
using Bytes = std::vector<std::uint8_t>;

// Returns a copy of the bytes, since the writer lives only for this call.
template <typename T>
Bytes Encode(const T& value) {
    NetWriter writer;
    NetCodec::Write(writer, value);
    return Bytes(writer.Data().begin(), writer.Data().end());
}

TEST(OrderStateWire, FieldsInOrderWithZigzagVarintsAndLittleEndianFloats) {
    struct Case {
        const char* name;
        OrderState order;
        Bytes bytes;
    };
    // Integers are zigzagged before the varint: id 3 becomes 6, and Blue, which is 1, becomes 2.
    // The string length 5 becomes 0x0A, and 45.0 is 0x42340000 sent low byte first. Id 64 becomes
    // 128, which no longer fits in seven bits and so takes 0x80 0x01.
    const Case cases[] = {
        {"plain order", OrderState(3, "salad", 45.0f, 180.0f, TeamType::Blue),
         {0x06, 0x0A, 's', 'a', 'l', 'a', 'd', 0x00, 0x00, 0x34, 0x42, 0x02, 0x00, 0x00, 0x34, 0x43}},
        {"red order, id 64 takes two bytes", OrderState(64, "", 0.5f, 0.0f, TeamType::Red),
         {0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"negative id zigzags to odd", OrderState(-1, "a", -2.0f, 1.0f, TeamType::Blue),
         {0x01, 0x02, 'a', 0x00, 0x00, 0x00, 0xC0, 0x02, 0x00, 0x00, 0x80, 0x3F}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.order), c.bytes) << c.name;
        NetReader reader(c.bytes);
        OrderState back;
        ASSERT_TRUE(NetCodec::Read(reader, back)) << c.name;
        // Bytes left over would mean the reader took less than the writer produced.
        EXPECT_TRUE(reader.AtEnd()) << c.name;
        EXPECT_EQ(back, c.order) << c.name;
    }
}

TEST(OrderStateWire, ArraysCarryACountAndMissingIsMinusOne) {
    const OrderStateArray missing{false, {}};
    const OrderStateArray empty{true, {}};
    const OrderStateArray two{true, {OrderState(1, "pizza", 70.0f, 100.0f, TeamType::Red),
                                     OrderState(2, "salad", 45.0f, 90.5f, TeamType::Blue)}};
    EXPECT_EQ(Encode(missing), (Bytes{0x01}));
    EXPECT_EQ(Encode(empty), (Bytes{0x00}));
    const Bytes twoBytes = Encode(two);
    ASSERT_FALSE(twoBytes.empty());
    EXPECT_EQ(twoBytes[0], 0x04) << "count 2, zigzagged";

    for (const OrderStateArray& array : {missing, empty, two}) {
        const Bytes bytes = Encode(array);
        NetReader reader(bytes);
        OrderStateArray back;
        // Starting from the opposite flag proves that the read sets it, rather than the default
        // happening to match.
        back.present = !array.present;
        ASSERT_TRUE(NetCodec::Read(reader, back));
        EXPECT_EQ(back, array);
    }
    // The list the replication layer sends: a plain vector in the same element form.
    EXPECT_EQ(Encode(two.items), twoBytes);
}

TEST(OrderStateWire, AMissingOutputIsMinusOneAndStaysApartFromAnEmptyOne) {
    OrderState missing(5, "", 20.0f, 60.0f, TeamType::Blue);
    missing.recipeOutputPresent = false;
    const OrderState empty(5, "", 20.0f, 60.0f, TeamType::Blue);
    const Bytes missingBytes = Encode(missing);
    const Bytes emptyBytes = Encode(empty);
    // Id 5 takes one byte, so the string length sits at index 1, and this check keeps the index in
    // range.
    ASSERT_GE(missingBytes.size(), 2u);
    EXPECT_EQ(missingBytes[1], 0x01) << "string length -1, zigzagged";
    EXPECT_EQ(emptyBytes[1], 0x00);
    for (const OrderState& order : {missing, empty}) {
        const Bytes bytes = Encode(order);
        NetReader reader(bytes);
        OrderState back;
        back.recipeOutputPresent = !order.recipeOutputPresent;
        ASSERT_TRUE(NetCodec::Read(reader, back));
        EXPECT_EQ(back, order);
    }
}

TEST(OrderStateWire, MalformedBytesAreRefusedNotTrusted) {
    struct Case {
        const char* name;
        bool asArray;
        Bytes bytes;
    };
    // 0x20 announces 16 string bytes where one is left. 0x7E announces 63 orders, which need at
    // least 693 bytes where none are left. 0x03 decodes to -2, and -1 is the only negative count
    // with a meaning.
    const Case cases[] = {
        {"truncated float", false, {0x02, 0x00, 0x00, 0x00}},
        {"string longer than the data", false, {0x02, 0x20, 'a'}},
        {"array count beyond the data", true, {0x7E}},
        {"array count below -1", true, {0x03}},
    };
    for (const Case& c : cases) {
        NetReader reader(c.bytes);
        OrderStateArray orders;
        OrderState order;
        const bool read = c.asArray ? NetCodec::Read(reader, orders) : NetCodec::Read(reader, order);
        EXPECT_FALSE(read) << c.name;
        EXPECT_TRUE(reader.Failed()) << c.name;
    }
}

TEST(OrderStateReadings, ElapsedAndRemainingOnACountdownClock) {
    const OrderState order(1, "salad", 20.0f, 150.0f, TeamType::Blue);
    struct Case {
        float now;
        float elapsed;
        float remaining;
    };
    // Spawned at 150 with 20 seconds of patience: at 140 half is used, at 100 the age of 50 has
    // passed the limit and remaining stops at 0, and at 160 the clock is ahead of the spawn, so
    // the order counts as new.
    const Case cases[] = {{150.0f, 0.0f, 20.0f}, {140.0f, 10.0f, 10.0f}, {100.0f, 50.0f, 0.0f}, {160.0f, 0.0f, 20.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(order.ElapsedAt(c.now), c.elapsed) << "now " << c.now;
        EXPECT_FLOAT_EQ(order.RemainingAt(c.now), c.remaining) << "now " << c.now;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
