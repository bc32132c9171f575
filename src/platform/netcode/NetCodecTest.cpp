/*
 * Pins the wire format byte by byte and checks that the reader takes it back. Table-driven tests
 * run a value through NetWriter, compare the buffer with literal bytes and, for the integer,
 * string and array cases, feed the same buffer to NetReader. Order, with its WriteNetValue and
 * ReadNetValue pair, stands in for a game type going through NetCodec as an array element. The
 * last test works from hand-made bad bytes and expects a refusal, a fitting reason and a reader
 * that stays failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/netcode/NetCodec.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Platform::Netcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A match order as the kitchen sends it: its fields in wire order.
enum class Team : std::int32_t { Red = 0, Blue = 1 };
// Thrown is above 127 on purpose of the wire check: a byte-backed enum goes out as the single raw
// byte 200, where a varint would need two bytes. Team is int-backed and zigzagged, so Blue = 1 is
// sent as 0x02.
enum class ItemState : std::uint8_t { Free = 0, Held = 3, Thrown = 200 };

// The defaulted comparison lets the array test compare whole vectors after a round trip, so a
// field added here also has to be added to both functions below.
struct Order {
    std::int32_t orderId = 0;
    std::optional<std::string> recipeOutput;
    float totalWaitingTime = 0.0f;
    Team team = Team::Blue;
    float spawnedAtRoundTime = 0.0f;
    bool operator==(const Order&) const = default;
};

// The wire carries no field names or tags, so this order must match ReadNetValue exactly. Swapping
// two floats in one of them would still decode, but into the wrong fields.
void WriteNetValue(NetWriter& writer, const Order& order) {
    writer.WriteInt32(order.orderId);
    writer.WriteString(order.recipeOutput);
    writer.WriteFloat(order.totalWaitingTime);
    NetCodec::Write(writer, order.team);
    writer.WriteFloat(order.spawnedAtRoundTime);
}

// && runs left to right, which keeps the reads in wire order, and stops at the first failure.
// Fields after that point keep the values they had, so an order is usable only when this returns
// true.
bool ReadNetValue(NetReader& reader, Order& order) {
    return NetCodec::Read(reader, order.orderId) && NetCodec::Read(reader, order.recipeOutput) &&
           NetCodec::Read(reader, order.totalWaitingTime) && NetCodec::Read(reader, order.team) &&
           NetCodec::Read(reader, order.spawnedAtRoundTime);
}

TEST(NetCodec, Int32IsZigZagVarint) {
    struct Case {
        std::int32_t value;
        Bytes wire;
    };
    // The values sit on the edges of the encoding. -64 maps to 127, the largest one-byte varint,
    // and 64 maps to 128, the first that needs two. 300 maps to 600: its low seven bits are 0x58,
    // sent as 0xD8 with the continuation bit, and 600 >> 7 leaves 0x04. The two limits map to
    // 0xFFFFFFFE and 0xFFFFFFFF, which take five bytes.
    const Case cases[] = {
        {0, {0x00}},
        {-1, {0x01}},
        {1, {0x02}},
        {-64, {0x7F}},
        {64, {0x80, 0x01}},
        {300, {0xD8, 0x04}},
        {std::numeric_limits<std::int32_t>::max(), {0xFE, 0xFF, 0xFF, 0xFF, 0x0F}},
        {std::numeric_limits<std::int32_t>::min(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        NetWriter writer;
        writer.WriteInt32(c.value);
        EXPECT_EQ(writer.Data(), c.wire) << "value " << c.value;
        NetReader reader(writer.Data());
        EXPECT_EQ(reader.ReadInt32(), c.value) << "value " << c.value;
        // AtEnd is also true on a failed reader, because Remaining reports 0 then; the value check
        // above is what shows that the read worked.
        EXPECT_TRUE(reader.AtEnd()) << "value " << c.value;
    }
}

TEST(NetCodec, UInt32FloatBoolAndVectorWireBytes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*write)(NetWriter&);
        Bytes wire;
    };
    // Floats are sent lowest byte first: 1.0f has the bits 0x3F800000 and -2.5f has 0xC0200000.
    // The vector row is three such floats with no count in front.
    const Case cases[] = {
        {"uint 0", [](NetWriter& w) { w.WriteUInt32(0); }, {0x00}},
        {"uint 127", [](NetWriter& w) { w.WriteUInt32(127); }, {0x7F}},
        {"uint 128", [](NetWriter& w) { w.WriteUInt32(128); }, {0x80, 0x01}},
        {"uint max", [](NetWriter& w) { w.WriteUInt32(0xFFFFFFFFu); }, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"float 1", [](NetWriter& w) { w.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"float -2.5", [](NetWriter& w) { w.WriteFloat(-2.5f); }, {0x00, 0x00, 0x20, 0xC0}},
        {"bool",
         [](NetWriter& w) {
             w.WriteBool(true);
             w.WriteBool(false);
         },
         {0x01, 0x00}},
        {"vector",
         [](NetWriter& w) {
             w.WriteVector3({1.0f, 0.0f, -2.5f});
         },
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xC0}},
        {"byte enum", [](NetWriter& w) { NetCodec::Write(w, ItemState::Thrown); }, {200}},
        {"int enum", [](NetWriter& w) { NetCodec::Write(w, Team::Blue); }, {0x02}},
    };
    for (const Case& c : cases) {
        NetWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.Data(), c.wire) << c.name;
    }
}

TEST(NetCodec, MissingAndEmptyStringsDiffer) {
    NetWriter writer;
    writer.WriteString(std::optional<std::string>());
    writer.WriteString(std::string_view(""));
    writer.WriteString(std::string_view("pan"));
    // The lengths are zigzagged: -1 gives 0x01 for the missing string, 0 gives 0x00 for the empty
    // one and 3 gives 0x06 before "pan".
    EXPECT_EQ(writer.Data(), (Bytes{0x01, 0x00, 0x06, 'p', 'a', 'n'}));

    NetReader reader(writer.Data());
    const auto missing = reader.ReadNullableString();
    const auto empty = reader.ReadNullableString();
    const auto pan = reader.ReadString();
    // The outer optional says whether the read worked, the inner one whether a string was there.
    // ASSERT ends the test here on failure, so the dereferences below never touch an empty
    // optional.
    ASSERT_TRUE(missing && empty && pan);
    EXPECT_FALSE(missing->has_value());
    ASSERT_TRUE(empty->has_value());
    EXPECT_EQ(**empty, "");
    EXPECT_EQ(*pan, "pan");
}

TEST(NetCodec, OrderArrayFieldsInWireOrder) {
    const std::vector<Order> orders = {
        {7, std::string("burger"), 1.0f, Team::Red, -2.5f},
        {-1, std::nullopt, 0.0f, Team::Blue, 0.0f},
    };
    NetWriter writer;
    NetCodec::Write(writer, orders);
    // Count 2, id 7 and length 6 appear doubled by zigzag as 0x04, 0x0E and 0x0C. The last row is
    // the whole second order: id -1, missing string, four zero bytes, team Blue as 0x02, four zero
    // bytes.
    const Bytes expected = {
        0x04,                                     // two elements
        0x0E,                                     // orderId 7
        0x0C, 'b',  'u',  'r',  'g',  'e',  'r',  // recipeOutput
        0x00, 0x00, 0x80, 0x3F,                   // totalWaitingTime 1
        0x00,                                     // team Red
        0x00, 0x00, 0x20, 0xC0,                   // spawnedAtRoundTime -2.5
        0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(writer.Data(), expected);

    NetReader reader(writer.Data());
    std::vector<Order> back;
    ASSERT_TRUE(NetCodec::Read(reader, back)) << reader.FailureReason();
    EXPECT_EQ(back, orders);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(NetCodec, MissingArrayCountIsMinusOne) {
    NetWriter writer;
    writer.WriteCount(-1);
    EXPECT_EQ(writer.Data(), Bytes{0x01});
    NetReader reader(writer.Data());
    EXPECT_EQ(reader.ReadCount(), -1);
}

TEST(NetCodec, MalformedDataIsRefusedWithAReason) {
    struct Case {
        const char* name;
        Bytes wire;
        bool (*read)(NetReader&);
        const char* reason;
    };
    // Some rows fail earlier than their name suggests. "sixth varint byte" is refused at the fifth
    // byte, whose upper four bits are set. 0x0A announces 5 characters with one byte left, 0x03
    // decodes to -2 and 0x09 to -5. "huge count" decodes to 2147483647 with nothing behind it.
    // "order cut short" holds one element with id 7 and an empty string, then ends where the first
    // float should start.
    const Case cases[] = {
        {"empty int", {}, [](NetReader& r) { return r.ReadInt32().has_value(); }, "truncated varint"},
        {"unfinished varint",
         {0x80, 0x80},
         [](NetReader& r) { return r.ReadUInt32().has_value(); },
         "truncated varint"},
        {"sixth varint byte",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         [](NetReader& r) { return r.ReadUInt32().has_value(); },
         "does not fit"},
        {"fifth byte too big",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},
         [](NetReader& r) { return r.ReadUInt32().has_value(); },
         "does not fit"},
        {"short float",
         {0x00, 0x00, 0x80},
         [](NetReader& r) { return r.ReadFloat().has_value(); },
         "truncated"},
        {"bool 2", {0x02}, [](NetReader& r) { return r.ReadBool().has_value(); }, "neither 0 nor 1"},
        {"string longer than data",
         {0x0A, 'a'},
         [](NetReader& r) { return r.ReadString().has_value(); },
         "truncated"},
        {"string length -2",
         {0x03},
         [](NetReader& r) { return r.ReadString().has_value(); },
         "negative string length"},
        {"huge count",
         {0xFE, 0xFF, 0xFF, 0xFF, 0x0F},
         [](NetReader& r) { return r.ReadCount().has_value(); },
         "exceeds"},
        {"count -5",
         {0x09},
         [](NetReader& r) { return r.ReadCount().has_value(); },
         "negative element count"},
        {"order cut short",
         {0x02, 0x0E, 0x00},
         [](NetReader& r) {
             std::vector<Order> orders;
             return NetCodec::Read(r, orders);
         },
         "truncated"},
    };
    for (const Case& c : cases) {
        NetReader reader(c.wire);
        EXPECT_FALSE(c.read(reader)) << c.name;
        EXPECT_TRUE(reader.Failed()) << c.name;
        // A substring match, so "truncated" accepts both "truncated varint" and "truncated data".
        EXPECT_NE(reader.FailureReason().find(c.reason), std::string::npos)
            << c.name << ": " << reader.FailureReason();
        // A failed reader stays failed: nothing further is read from junk.
        EXPECT_FALSE(reader.ReadByte().has_value()) << c.name;
    }
}

}  // namespace
}  // namespace Platform::Netcode
